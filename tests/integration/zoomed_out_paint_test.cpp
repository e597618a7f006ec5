// A packed picture painted again at the same place, zoomed out, is painted from the triples its
// last paint read while the file is unchanged: every device pixel of the first paint, the repeat,
// a scroll that shows part of the same rows and a rewrite of the file still shows the picture
// pixel that the view's mapping puts there, and the repeat reads none of the rows again.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "framework/window/view_scale.h"
#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/integration/readout_area.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

// Odd sides, so that the last column and row fall between the steps of most zooms; large enough
// to scroll at 1/8.
constexpr int kWidth = 2001;
constexpr int kHeight = 1403;
constexpr int kClientWidth = 203;
constexpr int kClientHeight = 151;

unsigned Distinct(int x, int y) {
    return static_cast<unsigned>(qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8))) & 0xffffff;
}
unsigned Inverted(int x, int y) {
    return ~Distinct(x, y) & 0xffffff;
}

// Waits until a change of the file after now is bound to change its stamp, as a file does
// that the user keeps open: only then are its rows kept between paints.
void LetTheStampSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

// Paints the whole view and returns the bytes the process read meanwhile.
long long PaintAll(CPixpeekView& view) {
    StdoutCapture trace;
    const long long before = BytesRead();
    view.Invalidate(true);
    view.UpdateWindow();
    const long long read = BytesRead() - before;
    trace.Take();
    return read;
}

// Every device pixel off the readout strip shows the picture pixel that the view's scale and
// scroll map it to, white beyond the picture. Returns the count of wrong ones (the first few
// reported).
int WrongPixels(const CPixpeekView& view, unsigned (*colour)(int, int)) {
    const QImage& surface = view.Surface();
    const ViewScale scale = view.Scale();
    const QPoint scroll = view.DeviceScroll();
    const double ratio = view.DevicePixelRatio();
    const ReadoutArea readout = ShownReadoutArea(kClientWidth, ratio);
    int wrong = 0;
    for (int y = 0; y < surface.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
        const long long py = ViewOfDevice(scale, y + static_cast<long long>(scroll.y()));
        for (int x = 0; x < surface.width(); ++x) {
            if (readout.Covers(x, y))
                continue;
            const long long px = ViewOfDevice(scale, x + static_cast<long long>(scroll.x()));
            const unsigned want = px < kWidth && py < kHeight
                                      ? colour(static_cast<int>(px), static_cast<int>(py))
                                      : 0xffffff;
            if ((line[x] & 0xffffff) != want && ++wrong <= 3)
                ADD_FAILURE() << "device (" << x << "," << y << ") shows " << std::hex << line[x]
                              << " for picture (" << std::dec << px << "," << py << ")";
        }
    }
    return wrong;
}

TEST(ZoomedOutPaint, RepeatedScrolledAndRewrittenPaintsShowThePicture) {
    TestFolder folder;
    const std::string path = folder.Write("p.bmp", PictureOf(kWidth, kHeight, Distinct));
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    LetTheStampSettle();

    const char* const zooms[] = {"1/8", "1/3", "1/2", "1", "2", "8"};
    struct Scroll {
        int x, y;
    };
    // From the top, a little way in, and far beyond the end (held at the end).
    constexpr Scroll kScrolls[] = {{0, 0}, {37, 23}, {5000, 5000}};
    for (const char* text : zooms) {
        double zoom = 1;
        ASSERT_TRUE(ParseZoom(text, &zoom));
        for (const Scroll& s : kScrolls) {
            SCOPED_TRACE(testing::Message() << "zoom " << text << " scroll " << s.x << "," << s.y);
            CPixpeekView view;
            view.Create(nullptr, nullptr);
            view.ResizeClient(kClientWidth, kClientHeight);
            const QPointF top_left(0, 0);
            view.SetZoom(zoom, &top_left);
            view.ScrollToPosition(CPoint(s.x, s.y));
            PaintAll(view);  // the content gets its size, the scroll its bounds
            view.ForgetKeptFiles();
            const long long first = PaintAll(view);
            EXPECT_EQ(WrongPixels(view, Distinct), 0) << "first paint";
            const long long repeat = PaintAll(view);
            EXPECT_EQ(WrongPixels(view, Distinct), 0) << "repeat";
            const ViewScale scale = view.Scale();
            if (scale.mag == 1 && scale.min > 1) {
                // Zoomed out the repeat reads the header and none of the rows.
                EXPECT_LT(repeat, first / 10) << "first " << first << " repeat " << repeat;
            }
            // A mouse move repaints the readout strip from the kept rows; the readout tells the
            // pixel under the cursor.
            const QPoint at(17, 101);
            view.OnMouseMove(0, view.ClientToView(at));
            view.UpdateWindow();
            const long long px =
                ViewOfDevice(scale, std::floor(at.x() * view.DevicePixelRatio()) +
                                        static_cast<long long>(view.DeviceScroll().x()));
            const long long py =
                ViewOfDevice(scale, std::floor(at.y() * view.DevicePixelRatio()) +
                                        static_cast<long long>(view.DeviceScroll().y()));
            const unsigned c = px < kWidth && py < kHeight
                                   ? Distinct(static_cast<int>(px), static_cast<int>(py))
                                   : 0xffffff;
            EXPECT_EQ(std::string(g_szReadout),
                      "(" + std::to_string(px) + "," + std::to_string(py) + ") [" +
                          std::to_string(c >> 16) + "," + std::to_string((c >> 8) & 255) + "," +
                          std::to_string(c & 255) + "]");
            EXPECT_EQ(WrongPixels(view, Distinct), 0) << "after the mouse move";
            // A part within the kept rows, away from their first column.
            const CRect part(31, 47, 120, 90);
            view.InvalidateRect(&part, true);
            view.UpdateWindow();
            EXPECT_EQ(WrongPixels(view, Distinct), 0) << "a part repainted";
            // A few device pixels on: some rows are those kept, some new.
            const QPoint device = view.DeviceScroll();
            view.ScrollToDevice(device + QPoint(3, 5));
            PaintAll(view);
            EXPECT_EQ(WrongPixels(view, Distinct), 0) << "scrolled";
            view.ScrollToDevice(device);
            PaintAll(view);
            EXPECT_EQ(WrongPixels(view, Distinct), 0) << "scrolled back";
        }
    }
    g_szFilePath[0] = '\0';
}

// The rows kept are those of the file as it was: a rewrite of the same size shows at once.
TEST(ZoomedOutPaint, ARewrittenFileShowsItsNewPixels) {
    TestFolder folder;
    const std::string path = folder.Write("p.bmp", PictureOf(kWidth, kHeight, Distinct));
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    LetTheStampSettle();
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(kClientWidth, kClientHeight);
    const QPointF top_left(0, 0);
    view.SetZoom(0.25, &top_left);
    PaintAll(view);
    PaintAll(view);
    EXPECT_EQ(WrongPixels(view, Distinct), 0);

    folder.Write("p.bmp", PictureOf(kWidth, kHeight, Inverted));
    PaintAll(view);
    EXPECT_EQ(WrongPixels(view, Inverted), 0) << "just rewritten";
    LetTheStampSettle();
    PaintAll(view);
    PaintAll(view);
    EXPECT_EQ(WrongPixels(view, Inverted), 0) << "settled";
    g_szFilePath[0] = '\0';
}

}  // namespace
