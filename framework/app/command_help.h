// What a program says about itself on the command line before it opens any window: the help
// (--help, -h), the version (--version, -v), and the line that explains a missing display. The
// help is in the language the interface would speak (UserInterfaceLanguage), the line about the
// display Chinese under a Chinese locale and English otherwise; the program's name, version and
// description come from its resources.
#pragma once

#include <string>
#include <vector>

namespace fw {

// Whether the user's locale for messages is Chinese: the first of LC_ALL, LC_MESSAGES and LANG
// that is set begins with "zh".
bool UserLocaleIsChinese();

std::string UsageText(bool chinese);
// "NAME VERSION".
std::string VersionText();

// When args (the program's arguments without its name) ask for the help or the version, prints
// it on standard output and returns true: the program then ends with exit code 0.
bool PrintHelpOrVersion(const std::vector<std::string>& args);

// Whether a window system is there to show windows on: DISPLAY or WAYLAND_DISPLAY is set, or
// QT_QPA_PLATFORM names the platform to use.
bool DisplayAvailable();
// One line: the program needs a display, and how it runs without one.
std::string NoDisplayText(bool chinese);

}  // namespace fw
