/*
 * Turns arguments, handed over one at a time, into a shell command and the names it works on.
 * Switches set the command or a flag, plain words fill the name fields in order, and the argument
 * marked as last settles the default command.
 */
#include "framework/app/command_line.h"

#include <strings.h>

namespace {
bool EqualsNoCase(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}
}  // namespace

// p, pt and dde must match in case, so "/P" is a path.
bool IsSwitchWord(const std::string& word) {
    return word == "p" || word == "pt" || word == "dde" || EqualsNoCase(word, "Unregister") ||
           EqualsNoCase(word, "Unregserver") || EqualsNoCase(word, "Embedding") ||
           EqualsNoCase(word, "Automation");
}

// "/pt" is a switch, "/home/a.png" a file, and a lone "-" a plain word.
bool IsSwitchArgument(const std::string& arg) {
    return arg.size() > 1 && (arg[0] == '-' || (arg[0] == '/' && IsSwitchWord(arg.substr(1))));
}

void CCommandLineInfo::ParseParam(const char* param, bool is_switch, bool is_last) {
    if (is_switch) {
        ParseSwitch(param);
    } else {
        ParseWord(param);
    }
    // Comes after the argument itself has been stored, since ParseLast looks at the file name.
    if (is_last)
        ParseLast();
}

void CCommandLineInfo::ParseSwitch(const std::string& word) {
    if (word == "pt") {
        m_nShellCommand = FilePrintTo;
    } else if (word == "p") {
        m_nShellCommand = FilePrint;
    } else if (EqualsNoCase(word, "Unregister") || EqualsNoCase(word, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (word == "dde") {
        m_nShellCommand = FileDDE;
    } else if (EqualsNoCase(word, "Embedding")) {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (EqualsNoCase(word, "Automation")) {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    }
}

// Printer, driver and port are taken only once -pt has been seen; surplus words are dropped.
void CCommandLineInfo::ParseWord(const std::string& word) {
    if (m_strFileName.empty()) {
        m_strFileName = word;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
        m_strPrinterName = word;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty()) {
        m_strDriverName = word;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.empty()) {
        m_strPortName = word;
    }
}

// An explicit command stays: "-p a.png" still prints.
void CCommandLineInfo::ParseLast() {
    if (m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
}
