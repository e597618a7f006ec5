// The program's command line as the framework reads it.
#pragma once

#include <string>

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing,
    };

    virtual ~CCommandLineInfo() = default;
    // One argument: a switch word (sign removed) when is_switch, else a plain word.
    virtual void ParseParam(const char* param, bool is_switch, bool is_last);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bShowSplash = true;

private:
    void ParseSwitch(const std::string& word);
    void ParseWord(const std::string& word);
    void ParseLast();
};

// Whether word, after a leading "/" or "-", is one of the framework's switch words. On POSIX every
// absolute path begins with "/", so "/" starts a switch only for these words; "-" always does.
bool IsSwitchWord(const std::string& word);
// Whether arg, one of the program's arguments, is a switch rather than a file name or a printer.
bool IsSwitchArgument(const std::string& arg);
