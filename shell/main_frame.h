// The main frame around the view, with its toolbar and status bar.
#pragma once

#include "framework/docview/frame.h"
#include "framework/docview/status_bar.h"
#include "framework/docview/toolbar.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT* cs) override;
    // Shows the main window on the whole screen, or as it was before.
    void OnViewFullScreen();
    void OnUpdateViewFullScreen(CCmdUI* ui);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    DECLARE_MESSAGE_MAP()
};
