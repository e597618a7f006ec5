#include "inspector/pixpeek_view.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "bitmap/bmp_header.h"
#include "bitmap/regular_file.h"
#include "framework/dc.h"
#include "inspector/triple_stream.h"
#include "shell/path_buffer.h"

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

void CPixpeekView::OnDraw(CDC* pDC) {
    CClientDC client(this);
    CRect rect;
    WindowFromDC(&client)->GetClientRect(&rect);

    if (g_szFilePath[0] == '\0')
        return;
    // Only a regular file is read; its length at the open gives the trace's counts, so a file of
    // any size costs no more than the part of it that can reach the screen.
    std::uint64_t length = 0;
    std::FILE* stream = OpenRegularFile(g_szFilePath, &length);
    if (!stream) {
        std::printf("cannot open file.\n");
        return;
    }
    // A header that fails before its width leaves the grid at 0 x 0: nothing is placed.
    int width = 0;
    int height = 0;
    ReadBmpHeader(stream, &width, &height);
    SetContentSize(PictureExtent(width), PictureExtent(height));

    CRect clip;
    pDC->GetClipBox(&clip);
    DcRowSink sink(pDC);
    const TripleStreamResult read = PlaceVisibleTriples(
        stream, length, width, height,
        VisibleArea{clip.left, clip.top, clip.right, clip.bottom, pDC->GetViewStep()}, sink);
    std::printf(
        "read 3 bytes(24 bits) %d times, final read got %d bytes, all image data finished. "
        "Correct?\n",
        static_cast<int>(read.triples), read.last_read);
    std::fclose(stream);

    pDC->TextOut(rect.right - 150, 0, g_szReadout);
    pDC->TextOut(rect.right - 150, 20, g_szReadout2);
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
