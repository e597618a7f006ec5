// The inspector's view: paints the opened picture pixel for pixel and shows the cursor position
// with the colour under it.
#pragma once

#include "framework/view.h"
#include "shell/view_hooks.h"

class CPixpeekView : public CView {
    DECLARE_DYNCREATE(CPixpeekView)
    DECLARE_VIEW_HOOKS()
public:
    void OnDraw(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The view zooms; pictures print at its zoom.
    bool CanZoom() const override { return true; }
    double GetPrintZoom() const override { return GetZoom(); }
};

// The readout and the last cursor position.
extern char g_szReadout[256];
extern char g_szReadout2[256];
extern int g_nMouseX;
extern int g_nMouseY;
extern int g_nScale;
