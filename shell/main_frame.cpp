#include "shell/main_frame.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}
