/*
 * Sets the default locale, then tries two catalogues in Qt's translations folder and installs
 * those that load.
 */
#include "framework/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadChineseTranslations(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        // The application owns an installed translator, since installTranslator does not take
        // ownership.
        auto* translator = new QTranslator(&app);
        if (translator->load(name, dir)) {
            app.installTranslator(translator);
            loaded = true;
        } else {
            delete translator;
        }
    }
    // One catalogue is enough for true.
    return loaded;
}
