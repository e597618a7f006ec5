// Dialog 100, the About box, and the version block.
#include "framework/core/command_ids.h"
#include "framework/core/interface_text.h"
#include "res/resource.h"
#include "shell/program.h"

// PROGRAM_TEXT takes a text for each of the two programs, so a change of wording has to be made in
// both. QT_TRANSLATE_NOOP only marks a text for translation and leaves it in Chinese here; the
// lookup has to come later. DS_SETFONT belongs with the font name and size above it. The controls
// fit the width of 235: the button starts at 178 and is 50 wide, so it ends at 228.
DialogTemplate AboutDialog() {
    return {PROGRAM_TEXT(QT_TRANSLATE_NOOP("Interface", "关于 discblend"),
                         QT_TRANSLATE_NOOP("Interface", "关于 pixpeek")),
            "宋体",
            9,
            235,
            55,
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {
                {ControlKind::icon, -1, "128", 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
                {ControlKind::left_text, -1,
                 PROGRAM_TEXT(QT_TRANSLATE_NOOP("Interface", "discblend 1.0 版"),
                              QT_TRANSLATE_NOOP("Interface", "pixpeek 1.0 版")),
                 40, 10, 119, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX},
                {ControlKind::default_push_button, 1, QT_TRANSLATE_NOOP("Interface", "确定"), 178,
                 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
            }};
}

// The version stands here both as numbers and as text, and the About box shows it as 1.0, so a new
// version means changing all of them. PROGRAM_NAME must be a string literal, since it is joined to
// its neighbours at compile time.
VersionInfo ProgramVersion() {
    return {{1, 0, 0, 1},
            {1, 0, 0, 1},
            0x0804,
            1200,
            {
                {"CompanyName", ""},
                {"FileDescription", PROGRAM_NAME " 24 位 BMP 图片程序"},
                {"FileVersion", "1, 0, 0, 1"},
                {"InternalName", PROGRAM_NAME},
                {"LegalCopyright", "版权所有 (C) 2024"},
                {"LegalTrademarks", ""},
                {"OriginalFilename", PROGRAM_NAME ".EXE"},
                {"ProductName", PROGRAM_NAME " 应用程序"},
                {"ProductVersion", "1, 0, 0, 1"},
            }};
}
