#include "inspector/pixpeek_view.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "bitmap/bmp_header.h"
#include "bitmap/regular_file.h"
#include "framework/core/exception.h"
#include "framework/core/interface_text.h"
#include "framework/docview/file_hint.h"
#include "framework/docview/status_bar.h"
#include "framework/window/dc.h"
#include "framework/window/readout_strip.h"
#include "inspector/other_picture.h"
#include "inspector/page_picture.h"
#include "inspector/sampled_rows.h"
#include "inspector/stored_value.h"
#include "inspector/triple_stream.h"
#include "shell/opened_picture.h"
#include "shell/path_buffer.h"
#include "shell/picture_hint.h"

char g_szReadout[256];
char g_szReadout2[256];
int g_nMouseX;
int g_nMouseY;
int g_nScale = 10;

namespace {

// The readout strip: two lines at the top right, 150 pixels wide unless a line needs more.
constexpr int kReadoutWidth = 150;
constexpr int kReadoutHeight = 40;

// Writes the triples straight into the paint context, a row run at a time.
class DcRowSink : public TripleRowSink {
public:
    explicit DcRowSink(CDC* dc) : dc_(dc) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        dc_->SetPixelRow(x, y, bgr, count);
    }
    void SampledRow(int x, int y, int step, const unsigned char* bgr, int count) override {
        dc_->SetSampledRow(x, y, step, bgr, count);
    }

private:
    CDC* dc_;
};

// The extent of a grid side as the view's content: its magnitude.
int PictureExtent(int side) {
    return side < 0 ? (side == INT_MIN ? INT_MAX : -side) : side;
}

}  // namespace

CPixpeekView::CPixpeekView()
    : kept_(std::make_unique<KeptPicture>()),
      stored_(std::make_unique<StoredValues>()),
      sampled_(std::make_unique<SampledRows>()) {}
CPixpeekView::~CPixpeekView() = default;

void CPixpeekView::ForgetKeptFiles() {
    // The count of reads goes on, so that the stored values follow the next read.
    const unsigned reads = kept_->reads;
    *kept_ = KeptPicture{};
    kept_->reads = reads;
    sampled_->Clear();
}

void CPixpeekView::OnDraw(CDC* pDC) {
    CClientDC client(this);
    CRect rect;
    WindowFromDC(&client)->GetClientRect(&rect);

    if (g_szFilePath[0] == '\0')
        return;
    // Only a regular file is read; its length at the open gives the trace's counts, so a file of
    // any size costs no more than the part of it that can reach the screen.
    std::uint64_t length = 0;
    errno = 0;
    std::FILE* stream = OpenRegularFile(g_szFilePath, &length);
    // Vanished or unreadable since it was opened: the status bar says so.
    ShowOpenedPictureHint(g_szFilePath, stream ? 0 : (errno != 0 ? errno : EIO));
    if (!stream) {
        std::printf("cannot open file.\n");
        return;
    }
    // A header that fails before its width leaves the grid at 0 x 0: nothing is placed.
    int width = 0;
    int height = 0;
    ReadBmpHeader(stream, &width, &height);

    CRect clip;
    pDC->GetClipBox(&clip);
    const VisibleArea visible{clip.left, clip.top, clip.right, clip.bottom, pDC->GetViewStep()};
    // A padded or decoded picture is obtained first, so that the content has its size, and placed
    // after the count, which stays that of the packed reading. A file that neither way shows
    // (nothing reads or decodes it, or it is too large) is placed packed, as it always was.
    OpenedPicture opened(g_szFilePath, stream, length);
    opened.SetFrame(frame_);
    frames_ = opened.frames();
    frame_ = opened.frame();
    char frame_text[64] = "";
    if (frames_ > 1)
        std::snprintf(
            frame_text, sizeof frame_text, "%s",
            AfxFormatText(QT_TRANSLATE_NOOP("Interface", "第 %d 帧，共 %d 帧"), frame_ + 1, frames_)
                .c_str());
    AfxSetFramePane(frame_text);
    std::string problem;
    if (opened.way() == OpenedPicture::kUnreadable)
        problem = opened.Problem();
    else if (opened.way() != OpenedPicture::kPacked)
        problem = KeepOtherPicture(opened, stream,
                                   QRect(visible.left, visible.top, visible.right - visible.left,
                                         visible.bottom - visible.top),
                                   kept_.get());
    const bool packed = opened.way() == OpenedPicture::kPacked || !problem.empty();
    if (packed)
        kept_->Release();
    SetContentSize(PictureExtent(packed ? width : opened.width()),
                   PictureExtent(packed ? height : opened.height()));
    // On screen the rows go straight onto the surface; on a page they make one picture.
    DcRowSink screen(pDC);
    PagePicture page(pDC->IsPrinting() ? visible : VisibleArea{}, packed ? width : opened.width(),
                     packed ? height : opened.height());
    TripleRowSink& sink = pDC->IsPrinting() ? static_cast<TripleRowSink&>(page) : screen;
    const TripleStreamResult read = PlaceVisibleTriples(
        stream, length, width, height, packed ? visible : VisibleArea{}, sink, sampled_.get());
    std::printf(
        "read 3 bytes(24 bits) %d times, final read got %d bytes, all image data finished. "
        "Correct?\n",
        static_cast<int>(read.triples), read.last_read);
    if (!packed) {
        std::printf("%s\n", opened.TraceLine().c_str());
        PlaceKeptRows(*kept_, visible, sink);
        // Pixel data that ended early is shown as far as it goes, and said.
        problem = kept_->incomplete;
    }
    // The stored values follow each whole read of a decoded picture.
    if (!kept_->Holds() || opened.way() != OpenedPicture::kDecoded)
        stored_->Clear();
    else if (stored_->read != kept_->reads)
        stored_->Load(g_szFilePath, kept_->width, kept_->height, kept_->frame);
    stored_->read = kept_->reads;
    std::fclose(stream);
    if (!page.Whole())
        AfxThrowMemoryException();
    page.Paint(pDC);

    pDC->TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, g_szReadout);
    pDC->TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout2), 20, g_szReadout2);
    ShowPictureHint(g_szFilePath, problem.empty() ? nullptr : problem.c_str());
    if (!problem.empty())
        throw new CPictureNotShown(PictureHintText(g_szFilePath, problem));
}

void CPixpeekView::OnMouseMove(UINT, CPoint point) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int shown_left =
        ReadoutStripLeft(client.right, kReadoutWidth, {g_szReadout, g_szReadout2});
    g_nMouseX = point.x;
    g_nMouseY = point.y;
    // The value the file holds where the picture keeps more than its colour on the screen.
    const std::string stored = stored_->Readout(point.x, point.y);
    const COLORREF color = dc.GetPixel(point.x, point.y);
    if (!stored.empty())
        std::snprintf(g_szReadout, sizeof g_szReadout, "%s", stored.c_str());
    else
        std::snprintf(g_szReadout, sizeof g_szReadout, "(%d,%d) [%d,%d,%d]", point.x, point.y,
                      GetRValue(color), GetGValue(color), GetBValue(color));
    std::snprintf(g_szReadout2, sizeof g_szReadout2, "(%d,%d) (scale=10)", point.x / (g_nScale + 1),
                  point.y / (g_nScale + 1));
    // The status bar shows the first line while the cursor is over the picture.
    const QSize picture = GetContentSize();
    const bool over =
        point.x >= 0 && point.y >= 0 && point.x < picture.width() && point.y < picture.height();
    AfxSetReadoutPane(over ? g_szReadout : "");
    // The strip as wide as the wider of the texts it shows and those it showed.
    const int left = std::min(
        shown_left, ReadoutStripLeft(client.right, kReadoutWidth, {g_szReadout, g_szReadout2}));
    const CRect strip(left, 0, client.right, kReadoutHeight);
    InvalidateRect(&strip, true);
    Default();
}

void CPixpeekView::OnMouseLeave() {
    AfxSetReadoutPane("");
}

void CPixpeekView::OnInitialUpdate() {
    frame_ = 0;
    CView::OnInitialUpdate();
}

bool CPixpeekView::CanStepFrame(int step) const {
    return frame_ + step >= 0 && frame_ + step < frames_;
}

void CPixpeekView::StepFrame(int step) {
    if (!CanStepFrame(step))
        return;
    frame_ += step;
    Invalidate(true);
}
