// The compositor's view: each paint reads "vorla.bmp" and the opened picture, finds the disc,
// blends the picture over a window of the background with the disc's coverage mask, writes
// "mid.bmp" and paints background, picture and composite with a readout of the disc.
#pragma once

#include <memory>
#include <vector>

#include "framework/docview/view.h"
#include "picture/io/picture_cache.h"
#include "shell/view_hooks.h"

struct SaveSource;
struct LastPass;
struct PaintedView;

class CDiscblendView : public CView {
    DECLARE_DYNCREATE(CDiscblendView)
    DECLARE_VIEW_HOOKS()
public:
    CDiscblendView();
    ~CDiscblendView() override;
    void OnDraw(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The picture and the working folder's background.
    std::vector<std::string> GetWatchedFiles() const override;
    // The last whole pass: the next paint runs the whole pass.
    void ForgetKeptFiles() override;
    // Lets go of what the last whole pass kept: the next paint runs the whole pass.
    void ForgetLastPass();
    // What Save As writes: the composite, as the last whole pass wrote it to "mid.bmp". False,
    // with why in *problem, when that pass made none or the file no longer holds it.
    bool GetSaveSource(SaveSource* source, std::string* problem);

private:
    PaintedView ViewPainted() const;
    bool RepaintFromLastPass(CDC* dc);
    std::unique_ptr<LastPass> RunPass(CDC* dc);

    // What the last whole pass on screen produced, while a repaint may repeat it.
    std::unique_ptr<LastPass> last_pass_;
    // The background as the last pass decoded it, when it is not in a 24-bit BMP layout.
    PictureCache decoded_background_;
};

// The readout "circle at (left,top) with R radius ", formatted and drawn by each paint.
extern char g_szReadout[256];
