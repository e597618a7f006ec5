// The compositor's view: each paint reads "vorla.bmp" and the opened picture, finds the disc,
// blends the picture over a window of the background with the disc's coverage mask, writes
// "mid.bmp" and paints background, picture and composite with a readout of the disc.
#pragma once

#include "framework/view.h"
#include "shell/view_hooks.h"

class CDiscblendView : public CView {
    DECLARE_DYNCREATE(CDiscblendView)
    DECLARE_VIEW_HOOKS()
public:
    void OnDraw(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The picture and the working folder's background.
    std::vector<std::string> GetWatchedFiles() const override;
};

// The readout "circle at (left,top) with R radius ", formatted and drawn by each paint.
extern char g_szReadout[256];
