// The inspector's view: paints the opened picture pixel for pixel and shows the cursor position
// with the colour under it.
#pragma once

#include "framework/docview/view.h"
#include "framework/window/backdrop.h"
#include "shell/view_hooks.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class PictureCache;
struct PassEnd;
struct SaveSource;
struct VisibleArea;
class OpenedPicture;
class PictureTarget;
class SampledRows;
class StoredValues;

class CPixpeekView : public CView {
    DECLARE_DYNCREATE(CPixpeekView)
    DECLARE_VIEW_HOOKS()
    DECLARE_MESSAGE_MAP()
public:
    CPixpeekView();
    ~CPixpeekView() override;
    void OnDraw(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The status bar's readout is blank while the cursor is off the picture.
    void OnMouseLeave() override;
    // The readout follows what lies under a resting pointer.
    bool FollowsStillPointer() const override { return true; }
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
    // View > the backdrop of transparent pictures: the checkerboard, white, or a colour chosen
    // in a dialog; kept in the settings.
    void OnViewBackdrop(UINT id);
    void OnUpdateViewBackdrop(CCmdUI* ui);
    // What Save As writes: the opened picture at the frame shown. False, with why in *problem,
    // when no picture is open.
    bool GetSaveSource(SaveSource* source, std::string* problem) const;

private:
    // The readout strip: two lines at the top right, 150 pixels wide unless a line needs more.
    static constexpr int kReadoutWidth = 150;
    static constexpr int kReadoutHeight = 40;

    // The steps of a paint (pixpeek_paint.cpp). Paints the picture open on stream (length bytes
    // long at the open) and says how the paint ended.
    PassEnd PaintPicture(CDC* dc, std::FILE* stream, std::uint64_t length);
    // Shows the frame asked for, within the picture's frames, and names it in the status bar.
    void ShowFrame(OpenedPicture& opened);
    // Keeps the picture that is not read packed, at least inside visible; releases the kept
    // picture when the file is read packed or cannot be shown. Why it cannot be shown, or empty.
    std::string KeepPicture(OpenedPicture& opened, std::FILE* stream, const VisibleArea& visible);
    // Traces the read of the kept picture and places its visible rows on target, over the
    // backdrop where it has transparency. What its read said of pixel data that ended early.
    std::string PlaceKeptPicture(const OpenedPicture& opened, const VisibleArea& visible,
                                 PictureTarget& target);
    // Keeps the stored values of the kept picture when it was decoded (way: how the file was
    // opened), read again after each new read of it; clears them otherwise.
    void LoadStoredValues(int way);
    // The readout's two lines at the top right of the client area.
    void DrawReadout(CDC* dc, const CRect& client);

    // The last padded or decoded picture read, while its file is unchanged.
    std::unique_ptr<PictureCache> kept_;
    // What that picture holds at its own precision, for the readout.
    std::unique_ptr<StoredValues> stored_;
    // The shown triples of a packed picture zoomed out, while its file is unchanged.
    std::unique_ptr<SampledRows> sampled_;
    // The frame shown of the picture's frames.
    int frame_ = 0;
    int frames_ = 1;
    // What shows behind a transparent picture.
    Backdrop backdrop_;
};

// The readout and the last cursor position.
extern char g_szReadout[256];
extern char g_szReadout2[256];
extern int g_nMouseX;
extern int g_nMouseY;
extern int g_nScale;
