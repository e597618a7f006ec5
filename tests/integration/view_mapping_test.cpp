// The inspector's view zoomed and scrolled at the device-pixel ratio this run was started with
// (QT_SCALE_FACTOR; the test is registered once for each ratio): every visible device pixel
// shows the picture pixel that the zoom, the ratio and the scroll put there, and the readout
// names the pixel under the cursor's hot spot with the colour the picture holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/integration/readout_area.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kClientWidth = 200;
constexpr int kClientHeight = 150;

// Every pixel its own colour.
QRgb Distinct(int x, int y) {
    return qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8));
}
// A checkerboard of single pixels.
QRgb Checker(int x, int y) {
    return (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

std::vector<unsigned char> Picture(QRgb (*colour)(int, int)) {
    return PictureOf(kWidth, kHeight, colour);
}

// How many device pixels a picture pixel spans (mag), or how many picture pixels a device
// pixel steps over (min), at a zoom and ratio: the product rounded to whole pixels.
struct Mapping {
    double ratio;
    double zoom;
    int mag;
    int min;
};
constexpr Mapping kMappings[] = {
    {1, 1, 1, 1},   {1, 8, 8, 1},    {1, 0.25, 1, 4},   {1, 1.0 / 16, 1, 16},
    {1.5, 1, 2, 1}, {1.5, 8, 12, 1}, {1.5, 0.25, 1, 3}, {1.5, 1.0 / 16, 1, 11},
    {2, 1, 2, 1},   {2, 8, 16, 1},   {2, 0.25, 1, 2},   {2, 1.0 / 16, 1, 8},
};

struct Scroll {
    int x, y;
};
// From the top, a little way in, and far beyond the end (held at the end).
constexpr Scroll kScrolls[] = {{0, 0}, {7, 5}, {611, 403}, {5000, 5000}};

// Client positions off the readout strip, with fractions as a scaled screen reports them.
constexpr QPointF kCursors[] = {
    {0, 40}, {3.3, 45.5}, {17.9, 100.2}, {49.6, 149.9}, {199.7, 140.25}};

long long CeilDiv(long long a, long long b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

double RatioOfThisRun() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : std::atof(factor.constData());
}

// The pictures: every pixel distinct, and the checkerboard.
QRgb (*const kPictures[])(int, int) = {&Distinct, &Checker};

class ViewMappingTest : public testing::TestWithParam<int> {};

TEST_P(ViewMappingTest, EveryDevicePixelAndTheReadoutShowThePicture) {
    QRgb (*const colour)(int, int) = kPictures[GetParam()];
    TestFolder folder;
    const std::string path = folder.Write("p.bmp", Picture(colour));
    std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    const double ratio = RatioOfThisRun();

    int cases = 0;
    for (const Mapping& m : kMappings) {
        if (m.ratio != ratio)
            continue;
        for (const Scroll& s : kScrolls) {
            SCOPED_TRACE(testing::Message() << "ratio " << m.ratio << " zoom " << m.zoom
                                            << " scroll " << s.x << "," << s.y);
            ++cases;
            CPixpeekView view;
            view.Create(nullptr, nullptr);
            view.ResizeClient(kClientWidth, kClientHeight);
            ASSERT_EQ(view.DevicePixelRatio(), ratio);
            const QPointF top_left(0, 0);
            view.SetZoom(m.zoom, &top_left);
            view.ScrollToPosition(CPoint(s.x, s.y));
            StdoutCapture trace;
            view.Invalidate(true);
            view.UpdateWindow();
            view.UpdateWindow();
            trace.Take();

            const QImage& surface = view.Surface();
            ASSERT_EQ(surface.width(), static_cast<int>(std::ceil(kClientWidth * ratio)));
            ASSERT_EQ(surface.height(), static_cast<int>(std::ceil(kClientHeight * ratio)));
            // The visible area starts at the first device pixel at or after the scroll point,
            // and ends with the picture's last one at most.
            const long long whole_x = CeilDiv(1LL * kWidth * m.mag, m.min);
            const long long whole_y = CeilDiv(1LL * kHeight * m.mag, m.min);
            const long long sx = std::max(
                0LL, std::min(CeilDiv(1LL * s.x * m.mag, m.min), whole_x - surface.width()));
            const long long sy = std::max(
                0LL, std::min(CeilDiv(1LL * s.y * m.mag, m.min), whole_y - surface.height()));
            auto picture_x = [&](long long device) { return (device + sx) * m.min / m.mag; };
            auto picture_y = [&](long long device) { return (device + sy) * m.min / m.mag; };

            const ReadoutArea readout = ShownReadoutArea(kClientWidth, ratio);
            int wrong = 0;
            for (int y = 0; y < surface.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
                for (int x = 0; x < surface.width(); ++x) {
                    if (readout.Covers(x, y))
                        continue;
                    const long long px = picture_x(x);
                    const long long py = picture_y(y);
                    const QRgb want = px < kWidth && py < kHeight
                                          ? colour(static_cast<int>(px), static_cast<int>(py))
                                          : qRgb(255, 255, 255);
                    if ((line[x] | 0xff000000u) != want && ++wrong <= 3)
                        ADD_FAILURE()
                            << "device (" << x << "," << y << ") shows " << std::hex << line[x]
                            << " for picture (" << std::dec << px << "," << py << ")";
                }
            }
            EXPECT_EQ(wrong, 0);

            for (const QPointF& at : kCursors) {
                QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QCoreApplication::sendEvent(view.GetWidget(), &move);
                // The hot spot is the device pixel the position falls in.
                const long long px = picture_x(static_cast<long long>(std::floor(at.x() * ratio)));
                const long long py = picture_y(static_cast<long long>(std::floor(at.y() * ratio)));
                // Beyond the picture the readout names the position alone.
                const std::string position =
                    "(" + std::to_string(px) + "," + std::to_string(py) + ")";
                std::string want = position;
                if (px < kWidth && py < kHeight) {
                    const QRgb c = colour(static_cast<int>(px), static_cast<int>(py));
                    want += " [" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," +
                            std::to_string(qBlue(c)) + "]";
                }
                EXPECT_EQ(g_szReadout, want) << "cursor " << at.x() << "," << at.y();
                const std::string second =
                    "(" + std::to_string(px / 11) + "," + std::to_string(py / 11) + ") (scale=10)";
                EXPECT_EQ(g_szReadout2, second);
            }
        }
    }
    EXPECT_GT(cases, 0) << "no mapping for the ratio " << ratio;
    g_szFilePath[0] = '\0';
}

INSTANTIATE_TEST_SUITE_P(Pictures, ViewMappingTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.index == 0 ? "Distinct" : "Checkerboard");
                         });

}  // namespace
