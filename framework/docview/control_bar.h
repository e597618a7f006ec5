// Control bars: the toolbar and the status bar that a frame embeds. Each has a control id (the
// View menu's command that shows or hides it) and updates its elements through the frame's
// command route.
#pragma once

#include "framework/window/wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    UINT GetDlgCtrlID() const { return id_; }
    DWORD GetBarStyle() const { return style_; }
    CFrameWnd* GetDockingFrame() const { return frame_; }
    // Shown (or would be, once the frame is): not hidden by the user.
    bool IsVisible() const;
    // The sides the bar may be docked on (CBRS_ALIGN_*); it can be dragged off and float too.
    void EnableDocking(DWORD sides);
    DWORD GetEnabledDocking() const { return docking_; }

    // Brings the bar's elements up to date through the frame's command route.
    virtual void OnUpdateCmdUI(CFrameWnd* target) = 0;

protected:
    // Records the bar's frame, style and id and registers it with the frame; false when parent is
    // not a frame that has a window.
    bool AttachToFrame(CWnd* parent, QWidget* bar, DWORD style, UINT id);

private:
    CFrameWnd* frame_ = nullptr;
    UINT id_ = 0;
    DWORD style_ = 0;
    DWORD docking_ = 0;
};

namespace fw {

// The toolbar area for docking sides (CBRS_ALIGN_*): the first side `sides` holds in the order
// top, bottom, left, right; the right side when it holds none.
Qt::ToolBarArea ToolBarAreaOf(DWORD sides);
// The toolbar areas of every side `sides` holds.
Qt::ToolBarAreas ToolBarAreasOf(DWORD sides);

}  // namespace fw
