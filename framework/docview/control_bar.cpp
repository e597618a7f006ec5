#include "framework/docview/control_bar.h"

#include <QToolBar>
#include <QWidget>

#include "framework/core/command_ids.h"
#include "framework/docview/frame.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// A toolbar that follows its bar's docking sides: it may float, and be docked only there.
void ApplyDocking(QToolBar* bar, DWORD sides) {
    bar->setAllowedAreas(fw::ToolBarAreasOf(sides));
    bar->setMovable(sides != 0);
    bar->setFloatable(sides != 0);
}

}  // namespace

Qt::ToolBarArea fw::ToolBarAreaOf(DWORD sides) {
    return sides & CBRS_ALIGN_TOP      ? Qt::TopToolBarArea
           : sides & CBRS_ALIGN_BOTTOM ? Qt::BottomToolBarArea
           : sides & CBRS_ALIGN_LEFT   ? Qt::LeftToolBarArea
                                       : Qt::RightToolBarArea;
}

Qt::ToolBarAreas fw::ToolBarAreasOf(DWORD sides) {
    Qt::ToolBarAreas areas;
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if (sides & side)
            areas |= fw::ToolBarAreaOf(side);
    }
    return areas;
}

CControlBar::~CControlBar() {
    if (frame_)
        frame_->RemoveControlBar(this);
}

bool CControlBar::AttachToFrame(CWnd* parent, QWidget* bar, DWORD style, UINT id) {
    frame_ = dynamic_cast<CFrameWnd*>(parent);
    if (!frame_ || !frame_->GetWidget()) {
        frame_ = nullptr;
        // The widget is taken over in either case, so the caller must not use or delete it after a
        // failure.
        delete bar;
        return false;
    }
    AttachWidget(bar);
    style_ = style;
    id_ = id;
    frame_->AddControlBar(this);
    bar->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

bool CControlBar::IsVisible() const {
    // isHidden rather than isVisible, which would be false as long as the frame itself is not
    // shown.
    return GetWidget() && !GetWidget()->isHidden();
}

void CControlBar::EnableDocking(DWORD sides) {
    docking_ = sides & CBRS_ALIGN_ANY;
    // A bar whose widget is not a QToolBar only records the sides.
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget()))
        ApplyDocking(bar, docking_);
}
