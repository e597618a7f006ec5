#include "inspector/pixpeek_view.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "bitmap/bmp_header.h"
#include "bitmap/regular_file.h"
#include "framework/dc.h"
#include "framework/exception.h"
#include "framework/file_hint.h"
#include "inspector/other_picture.h"
#include "inspector/page_picture.h"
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

// Writes the triples straight into the paint context, a row run at a time.
class DcRowSink : public TripleRowSink {
public:
    explicit DcRowSink(CDC* dc) : dc_(dc) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        dc_->SetPixelRow(x, y, bgr, count);
    }

private:
    CDC* dc_;
};

// The extent of a grid side as the view's content: its magnitude.
int PictureExtent(int side) {
    return side < 0 ? (side == INT_MIN ? INT_MAX : -side) : side;
}

}  // namespace

CPixpeekView::CPixpeekView() : kept_(std::make_unique<KeptPicture>()) {}
CPixpeekView::~CPixpeekView() = default;

void CPixpeekView::ForgetKeptFiles() {
    *kept_ = KeptPicture{};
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
    std::string problem;
    if (opened.way() == OpenedPicture::kUnreadable)
        problem = opened.Problem();
    else if (opened.way() != OpenedPicture::kPacked)
        problem = KeepOtherPicture(opened, stream, kept_.get());
    const bool packed = opened.way() == OpenedPicture::kPacked || !problem.empty();
    if (packed)
        kept_->packed.reset();
    SetContentSize(PictureExtent(packed ? width : opened.width()),
                   PictureExtent(packed ? height : opened.height()));
    // On screen the rows go straight onto the surface; on a page they make one picture.
    DcRowSink screen(pDC);
    PagePicture page(pDC->IsPrinting() ? visible : VisibleArea{}, packed ? width : opened.width(),
                     packed ? height : opened.height());
    TripleRowSink& sink = pDC->IsPrinting() ? static_cast<TripleRowSink&>(page) : screen;
    const TripleStreamResult read =
        PlaceVisibleTriples(stream, length, width, height, packed ? visible : VisibleArea{}, sink);
    std::printf(
        "read 3 bytes(24 bits) %d times, final read got %d bytes, all image data finished. "
        "Correct?\n",
        static_cast<int>(read.triples), read.last_read);
    if (!packed) {
        std::printf("%s\n", opened.TraceLine().c_str());
        PlacePackedRows(kept_->packed.get(), opened.width(), opened.height(), visible, sink);
        // Pixel data that ended early is shown as far as it goes, and said.
        problem = kept_->incomplete;
    }
    std::fclose(stream);
    if (!page.Whole())
        AfxThrowMemoryException();
    page.Paint(pDC);

    pDC->TextOut(rect.right - 150, 0, g_szReadout);
    pDC->TextOut(rect.right - 150, 20, g_szReadout2);
    ShowPictureHint(g_szFilePath, problem.empty() ? nullptr : problem.c_str());
    if (!problem.empty())
        throw new CPictureNotShown(PictureHintText(g_szFilePath, problem));
}

void CPixpeekView::OnMouseMove(UINT, CPoint point) {
    CClientDC dc(this);
    g_nMouseX = point.x;
    g_nMouseY = point.y;
    const COLORREF color = dc.GetPixel(point.x, point.y);
    std::snprintf(g_szReadout, sizeof g_szReadout, "(%d,%d) [%d,%d,%d]", point.x, point.y,
                  GetRValue(color), GetGValue(color), GetBValue(color));
    std::snprintf(g_szReadout2, sizeof g_szReadout2, "(%d,%d) (scale=10)", point.x / (g_nScale + 1),
                  point.y / (g_nScale + 1));
    CRect client;
    GetClientRect(&client);
    const CRect strip(client.right - 150, 0, client.right, 40);
    InvalidateRect(&strip, true);
    Default();
}
