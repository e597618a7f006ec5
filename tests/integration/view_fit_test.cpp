// The inspector's view fitted to its window at the device-pixel ratio of this run: the largest
// zoom at which the whole picture shows, whatever fraction that is, every device pixel showing
// the picture pixel that the mapping puts there and the readout naming the pixel under the
// cursor; and readouts wider than their strip shown whole, those that fit where they always were.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/window/readout_strip.h"
#include "framework/window/view_scale.h"
#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/integration/readout_area.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

// Every pixel its own colour, for pictures up to 4096 pixels a side.
QRgb Distinct(int x, int y) {
    return qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8));
}

std::vector<unsigned char> Picture(int width, int height, QRgb (*colour)(int, int)) {
    return PictureOf(width, height, colour);
}

double RatioOfThisRun() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : std::atof(factor.constData());
}

std::string Readout(long long x, long long y, QRgb c) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") [" + std::to_string(qRed(c)) +
           "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c)) + "]";
}

// Paints the view until it has nothing more to paint, the trace taken away.
void Paint(CPixpeekView& view) {
    StdoutCapture trace;
    for (int i = 0; i < 3; ++i)
        view.UpdateWindow();
    trace.Take();
}

TEST(FitScaleTest, LargestZoomThatShowsAllWithinTheSteps) {
    struct Case {
        long long width, height, device_width, device_height;
        double ratio;
        int mag, min;
    };
    const Case cases[] = {
        {2560, 1600, 895, 600, 1, 179, 512},    // the width decides: 895 / 2560
        {4032, 3024, 895, 600, 1, 25, 126},     // the height decides: 600 / 3024
        {2560, 1600, 1790, 1200, 2, 179, 256},  // the same window at ratio 2
        {300, 200, 895, 600, 1, 2, 1},          // enlarged: whole device pixels, 2 x 300 <= 895
        {895, 600, 895, 600, 1, 1, 1},          // exactly the window
        {1, 1, 895, 600, 1, 64, 1},             // at most 64
        {1, 1, 895, 600, 1.5, 96, 1},           // 64 at ratio 1.5
        {100000, 10, 895, 600, 1, 1, 16},       // at least 1/16
    };
    for (const Case& c : cases) {
        const ViewScale s = FitScale(c.width, c.height, c.device_width, c.device_height, c.ratio);
        EXPECT_EQ(s.mag, c.mag) << c.width << "x" << c.height;
        EXPECT_EQ(s.min, c.min) << c.width << "x" << c.height;
    }
}

TEST(ViewFitTest, TheWholePictureShowsAtTheLargestZoomAndTheReadoutNamesTheShownPixel) {
    const double ratio = RatioOfThisRun();
    struct Shape {
        int width, height;
    };
    // Wider than the window, taller than it, and smaller.
    const Shape shapes[] = {{2560, 1600}, {700, 2100}, {300, 200}};
    TestFolder folder;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message()
                     << shape.width << "x" << shape.height << " ratio " << ratio);
        const std::string path =
            folder.Write("p.bmp", Picture(shape.width, shape.height, Distinct));
        std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
        CPixpeekView view;
        view.Create(nullptr, nullptr);
        view.ResizeClient(895, 600);
        view.Invalidate(true);
        Paint(view);
        view.SetZoomToFit();
        Paint(view);
        ASSERT_TRUE(view.IsZoomFitted());
        const ViewScale s = view.Scale();
        const QImage& surface = view.Surface();
        const long long shown_w = DeviceOfView(s, shape.width);
        const long long shown_h = DeviceOfView(s, shape.height);
        EXPECT_LE(shown_w, surface.width());
        EXPECT_LE(shown_h, surface.height());
        if (s.min > 1) {
            // Reduced: one side fills the window exactly.
            EXPECT_TRUE(shown_w == surface.width() || shown_h == surface.height());
        } else {
            // Enlarged: one more device pixel a picture pixel would not fit.
            EXPECT_TRUE((s.mag + 1LL) * shape.width > surface.width() ||
                        (s.mag + 1LL) * shape.height > surface.height());
        }
        EXPECT_DOUBLE_EQ(view.GetZoom() * ratio, static_cast<double>(s.mag) / s.min);
        if (ratio == 1 && shape.width == 2560) {
            EXPECT_DOUBLE_EQ(view.GetZoom(), 895.0 / 2560);
        }

        const ReadoutArea readout = ShownReadoutArea(895, ratio);
        int wrong = 0;
        for (int y = 0; y < surface.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
            for (int x = 0; x < surface.width(); ++x) {
                if (readout.Covers(x, y))
                    continue;
                const long long px = ViewOfDevice(s, x);
                const long long py = ViewOfDevice(s, y);
                const QRgb want = px < shape.width && py < shape.height
                                      ? Distinct(static_cast<int>(px), static_cast<int>(py))
                                      : qRgb(255, 255, 255);
                if ((line[x] | 0xff000000u) != want && ++wrong <= 3)
                    ADD_FAILURE() << "device (" << x << "," << y << ") shows " << std::hex
                                  << line[x] << " for picture (" << std::dec << px << "," << py
                                  << ")";
            }
        }
        EXPECT_EQ(wrong, 0);

        // Client positions with fractions, to the last device pixel of the shown picture.
        const QPointF cursors[] = {
            {0.2, 45.5}, {333.3, 401.7}, {(shown_w - 0.5) / ratio, (shown_h - 0.5) / ratio}};
        for (const QPointF& at : cursors) {
            QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view.GetWidget(), &move);
            const long long px =
                ViewOfDevice(s, static_cast<long long>(std::floor(at.x() * ratio)));
            const long long py =
                ViewOfDevice(s, static_cast<long long>(std::floor(at.y() * ratio)));
            // Beyond the picture the readout names the position alone.
            const std::string want =
                px < shape.width && py < shape.height
                    ? Readout(px, py, Distinct(static_cast<int>(px), static_cast<int>(py)))
                    : "(" + std::to_string(px) + "," + std::to_string(py) + ")";
            EXPECT_EQ(g_szReadout, want) << "cursor " << at.x() << "," << at.y();
        }
    }
    g_szFilePath[0] = '\0';
}

// The columns of device row y whose pixels differ from `colour`: the first and one past the last.
std::pair<int, int> OtherColumns(const QImage& surface, int y, QRgb colour) {
    const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
    int first = -1, end = -1;
    for (int x = 0; x < surface.width(); ++x) {
        if ((line[x] | 0xff000000u) != colour) {
            if (first < 0)
                first = x;
            end = x + 1;
        }
    }
    return {first, end};
}

TEST(ReadoutStripTest, AReadoutWiderThanItsStripShowsWholeAndOneThatFitsStaysWhereItWas) {
    const double ratio = RatioOfThisRun();
    // One colour all over the strip's rows, so that the readout's opaque boxes stand out; below
    // them, left of column 1100, a colour whose readout is short enough for the strip in any font.
    constexpr int kSide = 1400;
    constexpr QRgb kColour = qRgb(200, 160, 255);
    constexpr QRgb kShort = qRgb(0, 0, 9);
    auto colour = [](int x, int y) { return x < 1100 && y >= 1050 ? kShort : kColour; };
    TestFolder folder;
    const std::string path = folder.Write("p.bmp", Picture(kSide, kSide, colour));
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(300, 200);
    view.ScrollToPosition(CPoint(1000, 1000));
    view.Invalidate(true);
    Paint(view);
    ASSERT_EQ(view.GetScrollPosition(), CPoint(1000, 1000));
    auto move_to = [&](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.GetWidget(), &move);
        Paint(view);
        const long long x =
            ViewOfDevice(view.Scale(), std::floor(at.x() * ratio) + view.DeviceScroll().x());
        const long long y =
            ViewOfDevice(view.Scale(), std::floor(at.y() * ratio) + view.DeviceScroll().y());
        return Readout(x, y, colour(static_cast<int>(x), static_cast<int>(y)));
    };
    // Where each line's opaque box starts (device pixels), and where it must: 150 pixels left of
    // the right edge, or as far as its text is wide where that is more.
    const QImage& surface = view.Surface();
    const int row1 = static_cast<int>(std::floor(6 * ratio));
    const int row2 = static_cast<int>(std::floor(26 * ratio));
    auto box_left = [&](int row) { return OtherColumns(surface, row, kColour).first; };
    auto box_right = [&](int row) { return OtherColumns(surface, row, kColour).second; };
    auto expected_left = [&](const char* text) {
        return (300 - std::max(150, ScreenTextWidth(text))) * ratio;
    };
    auto width_of = [](const char* text) {
        return testing::Message() << "\"" << text << "\" is " << ScreenTextWidth(text)
                                  << " pixels wide in " << TextFontName();
    };

    // A four-digit readout, whole: it fits the strip in a narrow font, not in a wide one.
    ASSERT_EQ(g_szReadout, move_to(QPointF(150, 100)));
    EXPECT_NEAR(box_left(row1), expected_left(g_szReadout), 1.0) << width_of(g_szReadout);
    EXPECT_LE(box_right(row1), surface.width());
    EXPECT_NEAR(box_left(row2), expected_left(g_szReadout2), 1.0) << width_of(g_szReadout2);

    // A first line wider than the strip, but not than the view: its box starts as far left of
    // the right edge as the text is wide; the second line's stays where it was.
    std::strcpy(g_szReadout, "(1150,1100) [200,160,255] (104,100)");
    ASSERT_GT(ScreenTextWidth(g_szReadout), 150) << width_of(g_szReadout);
    ASSERT_LT(ScreenTextWidth(g_szReadout), 300) << width_of(g_szReadout);
    view.Invalidate(true);
    Paint(view);
    EXPECT_NEAR(box_left(row1), expected_left(g_szReadout), 1.0) << width_of(g_szReadout);
    EXPECT_EQ(box_right(row1), surface.width());
    EXPECT_NEAR(box_left(row2), expected_left(g_szReadout2), 1.0) << width_of(g_szReadout2);

    // A move whose readout fits repaints all of the wide box: no piece of the old text stays
    // left of the new one, which is back at its place.
    ASSERT_EQ(g_szReadout, move_to(QPointF(1, 100)));
    ASSERT_LE(ScreenTextWidth(g_szReadout), 150) << width_of(g_szReadout);
    EXPECT_EQ(box_left(row1), static_cast<int>(std::floor(150 * ratio))) << width_of(g_szReadout);
    g_szFilePath[0] = '\0';
}

}  // namespace

namespace {

// The readout names the picture's pixel wherever the pointer is over one, under the readout's own
// boxes too, and the position alone where it is over none.
TEST(ReadoutPlaceTest, UnderItsBoxesThePicturesColourBeyondThePictureThePositionAlone) {
    const double ratio = RatioOfThisRun();
    TestFolder folder;
    // Wider than the view, lower than it: the view shows white below the picture.
    const std::string path = folder.Write("p.bmp", Picture(700, 120, &Distinct));
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(300, 200);
    view.Invalidate(true);
    Paint(view);
    auto move_to = [&](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.GetWidget(), &move);
        Paint(view);
    };
    auto view_point = [&](QPointF at) {
        return CPoint(static_cast<int>(ViewOfDevice(view.Scale(), std::floor(at.x() * ratio))),
                      static_cast<int>(ViewOfDevice(view.Scale(), std::floor(at.y() * ratio))));
    };
    struct Case {
        QPointF at;
        bool on_picture;
        const char* where;
    };
    const Case cases[] = {
        {{155.5, 4.5}, true, "under the first line's box"},
        {{160.2, 26.7}, true, "under the second line's box"},
        {{100.5, 60.5}, true, "on the picture beside the strip"},
        {{100.5, 185.5}, false, "below the picture"},
    };
    for (const Case& c : cases) {
        // Twice, so that the strip's boxes painted for the first move cover the point.
        move_to(c.at + QPointF(3, 2));
        move_to(c.at);
        move_to(c.at);
        const CPoint p = view_point(c.at);
        ASSERT_EQ(p.x < 700 && p.y < 120, c.on_picture) << c.where;
        const std::string want = c.on_picture
                                     ? Readout(p.x, p.y, Distinct(p.x, p.y))
                                     : "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        EXPECT_EQ(g_szReadout, want) << c.where << ", cursor " << c.at.x() << "," << c.at.y();
    }
    // The box really covers the first two points: the screen there is not the picture.
    const QImage& surface = view.Surface();
    for (const QPointF at : {QPointF(155.5, 4.5), QPointF(160.2, 26.7)}) {
        const CPoint p = view_point(at);
        const QRgb shown = surface.pixel(static_cast<int>(std::floor(at.x() * ratio)),
                                         static_cast<int>(std::floor(at.y() * ratio)));
        EXPECT_NE(shown | 0xff000000u, Distinct(p.x, p.y))
            << "the readout's box does not cover " << at.x() << "," << at.y();
    }
    // No picture at all: the position alone.
    g_szFilePath[0] = '\0';
    view.Invalidate(true);
    Paint(view);
    move_to(QPointF(100.5, 60.5));
    const CPoint p = view_point(QPointF(100.5, 60.5));
    EXPECT_EQ(g_szReadout, "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
}

}  // namespace

namespace {

// A pinch zooms a step for every half doubling of its scale, about the fingers' centre.
TEST(PinchZoomTest, StepsAboutTheFingersAndIgnoresASmallPinch) {
    const double ratio = RatioOfThisRun();
    TestFolder folder;
    const std::string path = folder.Write("p.bmp", Picture(900, 700, &Distinct));
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(300, 200);
    view.Invalidate(true);
    Paint(view);
    view.SetZoom(1);
    view.ScrollToPosition(CPoint(200, 150));
    Paint(view);
    const QPointF fingers(120.5, 90.5);
    auto under = [&] {
        return CPoint(static_cast<int>(ViewOfDevice(
                          view.Scale(), std::floor(fingers.x() * ratio) + view.DeviceScroll().x())),
                      static_cast<int>(ViewOfDevice(view.Scale(), std::floor(fingers.y() * ratio) +
                                                                      view.DeviceScroll().y())));
    };
    auto pinch = [&](std::initializer_list<double> values) {
        auto send = [&](Qt::NativeGestureType type, double value) {
            QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, fingers,
                                  fingers, fingers, value, QPointF());
            QCoreApplication::sendEvent(view.GetWidget(), &e);
        };
        send(Qt::BeginNativeGesture, 0);
        for (const double v : values)
            send(Qt::ZoomNativeGesture, v);
        send(Qt::EndNativeGesture, 0);
        Paint(view);
    };
    const CPoint start = under();
    struct Case {
        std::initializer_list<double> values;
        double zoom;
        const char* what;
    };
    const Case cases[] = {
        {{0.1, 0.1}, 1, "a small pinch: no step"},
        {{0.1, 0.1, 0.1, 0.1}, 2, "spread to 1.46 times: one step in"},
        {{0.2, 0.2, 0.2, 0.2}, 8, "spread to 2.07 times: two steps in"},
        {{-0.15, -0.15, -0.15}, 4, "pinched to 0.61 times: one step out"},
    };
    for (const Case& c : cases) {
        pinch(c.values);
        EXPECT_EQ(view.GetZoom(), c.zoom) << c.what;
        EXPECT_EQ(under(), start) << c.what << ": the pixel under the fingers moved";
    }
}

}  // namespace
