#include "framework/docview/status_text.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>

#include "framework/core/language.h"
#include "framework/window/main_widget.h"

#include <algorithm>

QString CutStatusText(const QFontMetrics& fm, const QString& text, int width) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fm.elidedText(line, Qt::ElideRight, width);
}

void ShowWholeStatusText(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromLocal8Bit(AfxGetAppName()),
                                QString(), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("wholeStatusText"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A path in the text is shown as it is, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->open();
}

StatusPaneLabel::StatusPaneLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void StatusPaneLabel::Show(const QString& text) {
    if (QLabel::text() == text)
        return;
    setText(text);
    UpdateToolTip();
}

bool StatusPaneLabel::IsCut() const {
    const QString whole = text();
    if (whole.contains(QLatin1Char('\n')))
        return true;
    const int width = contentsRect().width() - 2 * margin();
    return fontMetrics().horizontalAdvance(whole) > width;
}

void StatusPaneLabel::UpdateToolTip() {
    const QString tip = IsCut() ? text() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}

void StatusPaneLabel::paintEvent(QPaintEvent* event) {
    if (!IsCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString line = CutStatusText(fontMetrics(), text(), area.width());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, area, static_cast<int>(align | Qt::TextSingleLine), palette(),
                          isEnabled(), line, foregroundRole());
}

void StatusPaneLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void StatusPaneLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A selection made by dragging over a selectable pane is left to be copied.
    if (event->button() == Qt::LeftButton && IsCut() && !hasSelectedText())
        ShowWholeStatusText(window(), text());
}

StatusMessageBar::StatusMessageBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, [this](const QString&) { UpdateToolTip(); });
}

QRect StatusMessageBar::MessageRect() const {
    int right = width() - 12;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isHidden() && !widget->isWindow() &&
            (qobject_cast<QSizeGrip*>(widget) || widget->property(kPermanentPane).toBool()))
            right = std::min(right, widget->x() - 2);
    }
    return QRect(6, 0, right - 6, height());
}

bool StatusMessageBar::MessageIsCut() const {
    const QString message = currentMessage();
    return !message.isEmpty() && (message.contains(QLatin1Char('\n')) ||
                                  fontMetrics().horizontalAdvance(message) > MessageRect().width());
}

void StatusMessageBar::UpdateToolTip() {
    const QString tip = MessageIsCut() ? currentMessage() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}

void StatusMessageBar::paintEvent(QPaintEvent* event) {
    if (!MessageIsCut()) {
        QStatusBar::paintEvent(event);
        return;
    }
    // As QStatusBar paints a message, with the message cut to its area.
    QPainter painter(this);
    QStyleOption bar;
    bar.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &bar, &painter, this);
    for (QObject* child : children()) {
        auto* pane = qobject_cast<QWidget*>(child);
        if (!pane || pane->isWindow() || !pane->isVisible() ||
            !pane->property(kPermanentPane).toBool())
            continue;
        const QRect frame = pane->geometry().adjusted(-2, -1, 2, 1);
        if (!event->rect().intersects(frame))
            continue;
        QStyleOption item(0);
        item.rect = frame;
        item.palette = palette();
        item.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &item, &painter, pane);
    }
    const QRect area = MessageRect();
    painter.setPen(palette().windowText().color());
    painter.drawText(area, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     CutStatusText(fontMetrics(), currentMessage(), area.width()));
}

void StatusMessageBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    UpdateToolTip();
}

void StatusMessageBar::mouseReleaseEvent(QMouseEvent* event) {
    QStatusBar::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && MessageIsCut() &&
        MessageRect().contains(event->position().toPoint()))
        ShowWholeStatusText(window(), currentMessage());
}
