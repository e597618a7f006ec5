// The language the user interface speaks: Simplified Chinese, in which its texts are written, or
// English, chosen once at start-up from the locale the user's environment names.
#pragma once

#include <functional>

class QCoreApplication;
class QString;

enum class InterfaceLanguage { chinese, english };

// Chooses as gettext chooses a catalogue for messages. The locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; when it is C or POSIX (C.UTF-8 included) or none
// is set, the interface speaks Chinese. Otherwise the colon-separated list in LANGUAGE decides by
// its first entry that names Chinese ("zh…") or English ("en…"), and then the locale itself:
// Chinese for a "zh…" locale, English for every other. `variable` gives an environment variable's
// value or nullptr.
InterfaceLanguage ChooseInterfaceLanguage(const std::function<const char*(const char*)>& variable);
// The choice for this process's environment.
InterfaceLanguage UserInterfaceLanguage();

// Installs what makes `app` speak `language`. Chinese: the default locale becomes zh_CN and Qt's
// own zh_CN translations are installed, so that Qt's dialogs and buttons speak Chinese too;
// returns false when Qt's translations are not installed. English: the program's English texts,
// built into it, translate every marked text; Qt's own texts are English already; returns false
// when the English texts cannot be loaded.
bool LoadInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language);

namespace fw {

// A text on its way to the screen (UTF-8): its translation when it is a marked source text and a
// translation is installed, the text itself otherwise.
QString ShownText(const char* text);

}  // namespace fw
