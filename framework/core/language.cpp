#include "framework/core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/interface_text.h"

namespace {

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsCLocale(const char* locale) {
    // The "C." prefix covers names with an encoding, such as C.UTF-8.
    return std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0 ||
           StartsWith(locale, "C.");
}

bool LoadQtChinese(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    // Either catalogue is enough for success; one that fails to load is deleted at once, and the
    // others belong to app.
    for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(name, dir)) {
            QCoreApplication::installTranslator(translator);
            loaded = true;
        } else {
            delete translator;
        }
    }
    return loaded;
}

std::string TranslateInterfaceText(const char* text) {
    return QCoreApplication::translate(kInterfaceContext, text).toStdString();
}

}  // namespace

// The first non-empty variable decides the locale. With LANG=de_DE and LANGUAGE=fr:en:zh, fr is
// passed over and en gives English before zh is reached.
InterfaceLanguage ChooseInterfaceLanguage(const std::function<const char*(const char*)>& variable) {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Decided before LANGUAGE is read, so a C locale gives Chinese even with LANGUAGE=en.
    if (!locale || IsCLocale(locale))
        return InterfaceLanguage::chinese;
    if (const char* list = variable("LANGUAGE")) {
        for (const char* entry = list; *entry;) {
            if (StartsWith(entry, "zh"))
                return InterfaceLanguage::chinese;
            if (StartsWith(entry, "en"))
                return InterfaceLanguage::english;
            const char* colon = std::strchr(entry, ':');
            if (!colon)
                break;
            entry = colon + 1;
        }
    }
    // No entry of LANGUAGE matched: a locale such as fr_FR falls back to English.
    return StartsWith(locale, "zh") ? InterfaceLanguage::chinese : InterfaceLanguage::english;
}

InterfaceLanguage UserInterfaceLanguage() {
    return ChooseInterfaceLanguage([](const char* name) { return std::getenv(name); });
}

bool LoadInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language) {
    if (language == InterfaceLanguage::chinese)
        return LoadQtChinese(app);
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/translations/interface_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    fw::SetTextTranslator(TranslateInterfaceText);
    return true;
}

QString fw::ShownText(const char* text) {
    if (!text)
        return QString();
    return QString::fromStdString(fw::Translated(text));
}
