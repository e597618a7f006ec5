// Menu 128 and accelerators 128.
#include "framework/core/command_ids.h"
#include "framework/core/interface_text.h"
#include "res/resource.h"
#include "shell/program.h"

namespace {
// Command id 0 with a null text marks a gap between groups of items. Code that walks an item list
// must test the text before it reads or translates it.
constexpr MenuItem kSeparator{0, nullptr, 0};
}

MenuResource ProgramMenu() {
    return {
        {QT_TRANSLATE_NOOP("Interface", "文件(&F)"),
         {
             {ID_FILE_NEW, QT_TRANSLATE_NOOP("Interface", "新建(&N)\tCtrl+N"), 0},
             {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Interface", "打开(&O)...\tCtrl+O"), 0},
             {ID_FILE_SAVE, QT_TRANSLATE_NOOP("Interface", "保存(&S)\tCtrl+S"), 0},
             {ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Interface", "另存为(&A)..."), 0},
             kSeparator,
             {ID_FILE_PRINT, QT_TRANSLATE_NOOP("Interface", "打印(&P)...\tCtrl+P"), 0},
             {ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Interface", "打印预览(&V)"), 0},
             {ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("Interface", "打印设置(&R)..."), 0},
             kSeparator,
             {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Interface", "最近文件"), MF_GRAYED},
             kSeparator,
             {ID_APP_EXIT, QT_TRANSLATE_NOOP("Interface", "退出(&X)"), 0},
         }},
        {QT_TRANSLATE_NOOP("Interface", "编辑(&E)"),
         {
             {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Interface", "撤消(&U)\tCtrl+Z"), 0},
             kSeparator,
             {ID_EDIT_CUT, QT_TRANSLATE_NOOP("Interface", "剪切(&T)\tCtrl+X"), 0},
             {ID_EDIT_COPY, QT_TRANSLATE_NOOP("Interface", "复制(&C)\tCtrl+C"), 0},
             {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Interface", "粘贴(&P)\tCtrl+V"), 0},
         }},
        {QT_TRANSLATE_NOOP("Interface", "查看(&V)"),
         {
             {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Interface", "工具栏(&T)"), 0},
             {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Interface", "状态栏(&S)"), 0},
             kSeparator,
             {ID_VIEW_RELOAD, QT_TRANSLATE_NOOP("Interface", "重新载入(&R)\tF5"), 0},
#if PROGRAM_ZOOMS
             kSeparator,
             {ID_VIEW_ZOOM_IN, QT_TRANSLATE_NOOP("Interface", "放大(&I)\tCtrl++"), 0},
             {ID_VIEW_ZOOM_OUT, QT_TRANSLATE_NOOP("Interface", "缩小(&O)\tCtrl+-"), 0},
             {ID_VIEW_ZOOM_ACTUAL, QT_TRANSLATE_NOOP("Interface", "实际大小(&A)\tCtrl+0"), 0},
             {ID_VIEW_ZOOM_FIT, QT_TRANSLATE_NOOP("Interface", "适合窗口(&W)"), 0},
             kSeparator,
             {ID_VIEW_NEXT_FRAME, QT_TRANSLATE_NOOP("Interface", "下一帧(&N)"), 0},
             {ID_VIEW_PREV_FRAME, QT_TRANSLATE_NOOP("Interface", "上一帧(&P)"), 0},
             kSeparator,
             {ID_VIEW_BACKDROP_CHECKER, QT_TRANSLATE_NOOP("Interface", "透明背景：棋盘格(&C)"), 0},
             {ID_VIEW_BACKDROP_WHITE, QT_TRANSLATE_NOOP("Interface", "透明背景：白色(&H)"), 0},
             {ID_VIEW_BACKDROP_COLOUR, QT_TRANSLATE_NOOP("Interface", "透明背景：颜色(&L)..."), 0},
             kSeparator,
             {ID_FILE_NEXT_PICTURE, QT_TRANSLATE_NOOP("Interface", "下一张图片(&E)\tSpace"), 0},
             {ID_FILE_PREV_PICTURE, QT_TRANSLATE_NOOP("Interface", "上一张图片(&B)\tBackspace"), 0},
#endif
             kSeparator,
             {ID_VIEW_FULL_SCREEN, QT_TRANSLATE_NOOP("Interface", "全屏(&U)\tF11"), 0},
         }},
        {QT_TRANSLATE_NOOP("Interface", "帮助(&H)"),
         {
             {ID_APP_ABOUT,
              PROGRAM_TEXT(QT_TRANSLATE_NOOP("Interface", "关于 discblend(&A)..."),
                           QT_TRANSLATE_NOOP("Interface", "关于 pixpeek(&A)...")),
              0},
         }},
    };
}

AcceleratorTable ProgramAccelerators() {
    constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
    constexpr BYTE kShift = FVIRTKEY | FSHIFT;
    return {
        {kCtrl, 'N', ID_FILE_NEW}, {kCtrl, 'O', ID_FILE_OPEN}, {kCtrl, 'S', ID_FILE_SAVE},
            {kCtrl, 'P', ID_FILE_PRINT}, {kCtrl, 'Z', ID_EDIT_UNDO}, {kCtrl, 'X', ID_EDIT_CUT},
            {kCtrl, 'C', ID_EDIT_COPY}, {kCtrl, 'V', ID_EDIT_PASTE},
            {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO}, {kShift, VK_DELETE, ID_EDIT_CUT},
            {kCtrl, VK_INSERT, ID_EDIT_COPY}, {kShift, VK_INSERT, ID_EDIT_PASTE},
            {FVIRTKEY, VK_F6, ID_NEXT_PANE}, {kShift, VK_F6, ID_PREV_PANE},
            {FVIRTKEY, VK_F5, ID_VIEW_RELOAD}, {FVIRTKEY, VK_F11, ID_VIEW_FULL_SCREEN},
#if PROGRAM_ZOOMS
            {kCtrl, VK_ADD, ID_VIEW_ZOOM_IN}, {kCtrl, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
            {kCtrl, VK_OEM_MINUS, ID_VIEW_ZOOM_OUT}, {kCtrl, '0', ID_VIEW_ZOOM_ACTUAL},
            // A viewer's single keys: F fits, 1 actual size, + and - zoom, Space and Backspace
            // step through the folder's pictures.
            {FVIRTKEY, 'F', ID_VIEW_ZOOM_FIT}, {FVIRTKEY, '1', ID_VIEW_ZOOM_ACTUAL},
            {FVIRTKEY, VK_ADD, ID_VIEW_ZOOM_IN}, {FVIRTKEY, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
            {FVIRTKEY, VK_OEM_MINUS, ID_VIEW_ZOOM_OUT}, {FVIRTKEY, VK_SPACE, ID_FILE_NEXT_PICTURE},
            {FVIRTKEY, VK_BACK, ID_FILE_PREV_PICTURE},
#endif
    };
}
