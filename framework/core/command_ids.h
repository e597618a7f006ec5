// The framework's standard command ids, indicator ids and the styles of frames and control bars.
#pragma once

#include "framework/core/afx_types.h"

// Commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;  // the sixteenth entry
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
// Zoom of a view that can zoom.
constexpr UINT ID_VIEW_ZOOM_IN = 59410;
constexpr UINT ID_VIEW_ZOOM_OUT = 59411;
constexpr UINT ID_VIEW_ZOOM_ACTUAL = 59412;
constexpr UINT ID_VIEW_ZOOM_FIT = 59413;
// Reads every shown file again, whatever its stamps say.
constexpr UINT ID_VIEW_RELOAD = 59414;
// Frames of an animated picture.
constexpr UINT ID_VIEW_NEXT_FRAME = 59415;
constexpr UINT ID_VIEW_PREV_FRAME = 59416;
// The next and previous picture of the opened one's folder; the main window on the whole screen.
constexpr UINT ID_FILE_NEXT_PICTURE = 59417;
constexpr UINT ID_FILE_PREV_PICTURE = 59418;
constexpr UINT ID_VIEW_FULL_SCREEN = 59419;
// What shows behind a transparent picture: a checkerboard, white, or a colour chosen.
constexpr UINT ID_VIEW_BACKDROP_CHECKER = 59440;
constexpr UINT ID_VIEW_BACKDROP_WHITE = 59441;
constexpr UINT ID_VIEW_BACKDROP_COLOUR = 59442;
constexpr UINT AFX_IDW_TOOLBAR = ID_VIEW_TOOLBAR;
constexpr UINT AFX_IDW_STATUS_BAR = ID_VIEW_STATUS_BAR;
constexpr UINT ID_PREVIEW_CLOSE = 61445;

// Dialog buttons.
constexpr UINT IDCANCEL = 2;

// Status-bar panes: the message pane and the lock-key indicators.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;  // a sizing border
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;    // on a control: the first of a group
constexpr DWORD WS_TABSTOP = 0x00010000;  // on a control: Tab stops at it
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;   // the caption names the document
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;  // ... before the application title

// Control-bar styles.
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
