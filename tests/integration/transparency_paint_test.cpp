// A picture with transparency in the inspector's view at the device-pixel ratio of this run: every
// device pixel is the picture's colour mixed by its alpha over the chosen backdrop, exactly
// (rounded to the nearest), the checkerboard's squares 8 logical pixels from the picture's corner
// whatever the zoom and scroll; over white it is what the view showed before there was a choice.
// The flattening for files and pages, square by square.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/command_ids.h"
#include "framework/window/backdrop_flatten.h"
#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/integration/readout_area.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 70;

// Colours and opacities that go through every alpha from 0 to 255, fully transparent and fully
// opaque pixels among them.
QRgb Pixel(int x, int y) {
    return qRgba((x * 37) & 255, (y * 53) & 255, (x * y) & 255, (x * 3 + y * 7) & 255);
}

double RatioOfThisRun() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : std::atof(factor.constData());
}

// The channel c of opacity a over m, to the nearest whole value (computed in floating point).
int Over(int c, int m, int a) {
    return static_cast<int>(std::lround((c * a + m * (255.0 - a)) / 255.0));
}

QRgb OverColour(QRgb c, QRgb m) {
    const int a = qAlpha(c);
    return qRgb(Over(qRed(c), qRed(m), a), Over(qGreen(c), qGreen(m), a),
                Over(qBlue(c), qBlue(m), a));
}

// The checkerboard at unscrolled device pixel (x, y): squares of `side`, light at the corner.
QRgb Check(long long x, long long y, int side) {
    return ((x / side + y / side) % 2 == 0) ? qRgb(255, 255, 255) : qRgb(0xcc, 0xcc, 0xcc);
}

class TransparencyPaint : public testing::Test {
protected:
    void SetUp() override {
        QImage picture(kWidth, kHeight, QImage::Format_ARGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture.setPixel(x, y, Pixel(x, y));
        path_ = folder_.Path("alpha.png");
        ASSERT_TRUE(picture.save(QString::fromStdString(path_), "PNG"));
        std::strncpy(g_szFilePath, path_.c_str(), g_nFilePathSize - 1);
    }
    void TearDown() override { g_szFilePath[0] = '\0'; }

    TestFolder folder_;
    std::string path_;
};

TEST_F(TransparencyPaint, EveryDevicePixelIsThePictureOverTheBackdrop) {
    const double ratio = RatioOfThisRun();
    const int side = static_cast<int>(std::lround(8 * ratio));
    struct Case {
        double zoom;
        int scroll_x, scroll_y;
        UINT backdrop;  // the View menu's command
        QRgb colour;    // of a colour chosen; else unused
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0},  // the checkerboard, as a new view shows it
        {3, 0, 0, 0, 0},
        {3, 17, 11, 0, 0},
        {0.5, 0, 0, 0, 0},
        {1, 0, 0, ID_VIEW_BACKDROP_WHITE, 0},
        {4, 9, 5, ID_VIEW_BACKDROP_WHITE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ratio " << ratio << " zoom " << c.zoom << " scroll " << c.scroll_x << ","
                     << c.scroll_y << " backdrop " << c.backdrop);
        CPixpeekView view;
        view.Create(nullptr, nullptr);
        view.ResizeClient(200, 150);
        if (c.backdrop != 0)
            view.OnViewBackdrop(c.backdrop);
        const QPointF top_left(0, 0);
        view.SetZoom(c.zoom, &top_left);
        view.ScrollToPosition(CPoint(c.scroll_x, c.scroll_y));
        {
            StdoutCapture trace;  // the paint's trace, until the checks
            view.Invalidate(true);
            view.UpdateWindow();
            view.UpdateWindow();
        }

        const QImage& surface = view.Surface();
        const ViewScale s = view.Scale();
        const QPoint scroll = view.DeviceScroll();
        const ReadoutArea readout = ShownReadoutArea(200, ratio);
        int wrong = 0;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                if (readout.Covers(x, y))
                    continue;
                const long long px = ViewOfDevice(s, x + scroll.x());
                const long long py = ViewOfDevice(s, y + scroll.y());
                QRgb want = qRgb(255, 255, 255);  // the view beyond the picture
                if (px < kWidth && py < kHeight) {
                    const QRgb m = c.backdrop == ID_VIEW_BACKDROP_WHITE
                                       ? qRgb(255, 255, 255)
                                       : Check(x + scroll.x(), y + scroll.y(), side);
                    want = OverColour(Pixel(static_cast<int>(px), static_cast<int>(py)), m);
                }
                const QRgb got = surface.pixel(x, y) | 0xff000000u;
                if (got != want && ++wrong <= 3)
                    ADD_FAILURE() << "device (" << x << "," << y << ") shows " << std::hex << got
                                  << " instead of " << want << " for picture (" << std::dec << px
                                  << "," << py << ")";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The readout keeps naming what the file stores, its alpha too, over any backdrop.
TEST_F(TransparencyPaint, TheReadoutNamesTheStoredValuesWithTheirAlpha) {
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(200, 150);
    {
        StdoutCapture trace;
        view.Invalidate(true);
        view.UpdateWindow();
    }
    for (const QPoint at : {QPoint(0, 0), QPoint(13, 45), QPoint(60, 50)}) {
        view.OnMouseMove(0, CPoint(at.x(), at.y()));
        const QRgb p = Pixel(at.x(), at.y());
        const std::string want = "(" + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                                 ") [" + std::to_string(qRed(p)) + "," + std::to_string(qGreen(p)) +
                                 "," + std::to_string(qBlue(p)) + "," + std::to_string(qAlpha(p)) +
                                 "]";
        EXPECT_EQ(g_szReadout, want);
    }
}

// Files and pages: squares of the given side from the picture's corner, white or one colour;
// a picture without alpha comes back as it is.
TEST(FlattenedOnBackdrop, MixesEachPixelOverItsSquareOrColour) {
    QImage picture(20, 12, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, Pixel(x + 5, y + 3));
    struct Case {
        Backdrop backdrop;
        int side;
    };
    const Case cases[] = {
        {{Backdrop::kChecker, 0}, 8},
        {{Backdrop::kChecker, 0}, 3},
        {{Backdrop::kWhite, 0}, 8},
        {{Backdrop::kColour, 0x204060}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.backdrop.kind << " side " << c.side);
        const QImage flat = FlattenedOnBackdrop(picture, c.backdrop, c.side);
        ASSERT_EQ(flat.size(), picture.size());
        EXPECT_FALSE(flat.hasAlphaChannel());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb m = c.backdrop.kind == Backdrop::kChecker ? Check(x, y, c.side)
                               : c.backdrop.kind == Backdrop::kWhite ? qRgb(255, 255, 255)
                                                                     : qRgb(0x20, 0x40, 0x60);
                ASSERT_EQ(flat.pixel(x, y), OverColour(picture.pixel(x, y), m))
                    << "at " << x << "," << y;
            }
        }
    }
    QImage opaque(3, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(1, 2, 3));
    EXPECT_EQ(FlattenedOnBackdrop(opaque, Backdrop{}), opaque);
}

}  // namespace
