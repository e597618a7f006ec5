/*
 * Neutralizes what Qt would interpret in titles, menu items and tooltips.
 */
#include "framework/window/plain_text.h"

#include <QTextDocument>

QString PlainWindowTitle(const QString& text) {
    // "[*][*]" shows as "[*]".
    return QString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString PlainMenuText(const QString& text) {
    return QString(text).replace('&', QStringLiteral("&&")).replace('\t', ' ');
}

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    // The pre style keeps line breaks and runs of spaces, which rich text would otherwise
    // collapse.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}
