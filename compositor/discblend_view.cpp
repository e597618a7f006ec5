#include "compositor/discblend_view.h"

#include "compositor/failure_boxes.h"
#include "compositor/last_pass.h"
#include "compositor/pass/pass_places.h"
#include "compositor/pass/pass_stages.h"
#include "compositor/pass_heap.h"
#include "framework/core/interface_text.h"
#include "framework/window/dc.h"
#include "framework/window/readout_strip.h"
#include "picture/io/picture_save.h"
#include "shell/pass_report.h"
#include "shell/path_buffer.h"

char g_szReadout[256];

CDiscblendView::CDiscblendView() = default;
CDiscblendView::~CDiscblendView() = default;

void CDiscblendView::ForgetLastPass() {
    last_pass_.reset();
}

bool CDiscblendView::GetSaveSource(SaveSource* source, std::string* problem) {
    if (!last_pass_ || last_pass_->picture_path != g_szFilePath ||
        !CompositeStillWritten(kCompositeFile, *last_pass_)) {
        *problem = fw::Translated(
            QT_TRANSLATE_NOOP("Interface",
                              "没有可以保存的合成结果：视图上一次绘制没有写出 mid.bmp，"
                              "或者 mid.bmp 在那之后被改动了。"));
        return false;
    }
    source->path = kCompositeFile;
    source->frame = 0;
    return true;
}

// The view as a pass paints it: what a repaint from the last pass must find unchanged.
PaintedView CDiscblendView::ViewPainted() const {
    CRect client;
    GetClientRect(&client);
    return {client.Width(),     client.Height(),    Scale().mag,       Scale().min,
            DeviceScroll().x(), DeviceScroll().y(), DevicePixelRatio()};
}

// A paint on screen over files that have not changed since the last whole pass, in a view of the
// same size, zoom and scroll position, repeats that pass from what it kept; everything else runs
// the whole pass.
void CDiscblendView::OnDraw(CDC* pDC) {
    if (!pDC->IsPrinting() && RepaintFromLastPass(pDC))
        return;
    // A pass entered again meanwhile, or one that does not end as it should, has nothing to
    // repeat.
    last_pass_.reset();
    std::unique_ptr<LastPass> made = RunPass(pDC);
    if (!pDC->IsPrinting())
        last_pass_ = std::move(made);
}

// The whole paint pass, as its stages. Every block, stream and file it obtains is held by the
// pass's state, which releases it on every way out, a file or memory exception included. A stage
// that ends the pass gives why, and the pass reports it here. Gives what a repaint needs to repeat
// it when it ends as it should: the composite written, no message box asked for.
std::unique_ptr<LastPass> CDiscblendView::RunPass(CDC* pDC) {
    // Destroyed last, once every block of the pass is released.
    const PassHeapScope heap_scope;
    // A failure that the previous pass showed for the same files is not shown again.
    PassReport report(PassFiles(g_szFilePath, kBackgroundFile));
    PassState pass(*this, *pDC, report, decoded_background_, ViewPainted());
    using Stage = PassStep (*)(PassState&);
    for (const Stage stage : {PaintBackground, ReadPicture, PaintPicture, BuildRows, FindDisc,
                              BlendAndWrite, DrawReadout}) {
        if (const PassStep end = stage(pass)) {
            report.End(*end, pDC);
            return nullptr;
        }
    }
    return pass.Kept();
}

// Every move repaints the readout strip: the whole pass, or its repeat over unchanged files.
void CDiscblendView::OnMouseMove(UINT, CPoint) {
    CRect rect;
    GetClientRect(&rect);
    const CRect strip(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, rect.right,
                      kReadoutHeight);
    InvalidateRect(&strip, true);
    Default();
}
