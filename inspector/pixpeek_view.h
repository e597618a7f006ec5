// The inspector's view: paints the opened picture pixel for pixel and shows the cursor position
// with the colour under it.
#pragma once

#include "framework/docview/view.h"
#include "shell/view_hooks.h"

#include <memory>

struct KeptPicture;
class SampledRows;
class StoredValues;

class CPixpeekView : public CView {
    DECLARE_DYNCREATE(CPixpeekView)
    DECLARE_VIEW_HOOKS()
public:
    CPixpeekView();
    ~CPixpeekView() override;
    void OnDraw(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The status bar's readout is blank while the cursor is off the picture.
    void OnMouseLeave() override;
    // The view zooms; pictures print at its zoom.
    bool CanZoom() const override { return true; }
    double GetPrintZoom() const override { return GetZoom(); }
    // The kept picture: the next paint reads the file again.
    void ForgetKeptFiles() override;
    // A new picture shows its first frame.
    void OnInitialUpdate() override;
    // An animated picture's frames, one at a time.
    bool CanStepFrame(int step) const override;
    void StepFrame(int step) override;

private:
    // The last padded or decoded picture read, while its file is unchanged.
    std::unique_ptr<KeptPicture> kept_;
    // What that picture holds at its own precision, for the readout.
    std::unique_ptr<StoredValues> stored_;
    // The shown triples of a packed picture zoomed out, while its file is unchanged.
    std::unique_ptr<SampledRows> sampled_;
    // The frame shown of the picture's frames.
    int frame_ = 0;
    int frames_ = 1;
};

// The readout and the last cursor position.
extern char g_szReadout[256];
extern char g_szReadout2[256];
extern int g_nMouseX;
extern int g_nMouseY;
extern int g_nScale;
