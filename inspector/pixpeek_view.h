// The inspector's view: paints the opened picture pixel for pixel and shows the cursor position
// with the colour under it.
#pragma once

#include "framework/view.h"
#include "shell/view_hooks.h"

#include <memory>

struct KeptPicture;

class CPixpeekView : public CView {
    DECLARE_DYNCREATE(CPixpeekView)
    DECLARE_VIEW_HOOKS()
public:
    CPixpeekView();
    ~CPixpeekView() override;
    void OnDraw(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The view zooms; pictures print at its zoom.
    bool CanZoom() const override { return true; }
    double GetPrintZoom() const override { return GetZoom(); }
    // The kept picture: the next paint reads the file again.
    void ForgetKeptFiles() override;

private:
    // The last padded or decoded picture read, while its file is unchanged.
    std::unique_ptr<KeptPicture> kept_;
};

// The readout and the last cursor position.
extern char g_szReadout[256];
extern char g_szReadout2[256];
extern int g_nMouseX;
extern int g_nMouseY;
extern int g_nScale;
