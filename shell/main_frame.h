// The main frame around the view.
#pragma once

#include "framework/frame.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
};
