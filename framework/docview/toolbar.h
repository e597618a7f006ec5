// The toolbar: buttons for commands, with images from a toolbar resource, tooltips and status-bar
// prompts from the commands' prompt strings. It shares the frame's actions, so a button is
// enabled exactly when its menu item is.
#pragma once

#include "framework/docview/control_bar.h"

class QToolBar;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    // Creates the empty bar in parent (a frame) with the toolbar style (TBSTYLE_*), the bar's
    // style (WS_*, CBRS_*), the margin around the buttons, and its control id.
    bool CreateEx(CWnd* parent, DWORD ctrl_style, DWORD style, CRect borders, UINT id);
    // Adds the buttons of toolbar resource id; false when there is no such resource or its
    // images cannot be read.
    bool LoadToolBar(UINT id);

    QToolBar* GetToolBar() const;
    void OnUpdateCmdUI(CFrameWnd* target) override;
};
