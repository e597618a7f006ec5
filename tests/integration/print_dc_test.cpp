// The DC on a printer page: the view's pixels at the size they have on a 96 dpi screen, pictures
// scaled by the print zoom besides, text in the screen font's size in points.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "framework/window/dc.h"
#include "framework/window/page_fit.h"
#include "tests/shell/pdf_reading.h"

namespace {

TEST(PrintDc, PicturesScaleByResolutionAndZoomTextByResolution) {
    const QTemporaryDir folder;
    const unsigned char bits[2 * 3 * 3] = {0, 0,   255, 255, 255, 255, 0, 0, 0,
                                           0, 255, 0,   255, 0,   0,   9, 9, 9};
    for (const double zoom : {1.0, 2.0, 0.5}) {
        for (const int dpi : {300, 1200}) {
            const std::string pdf = folder.filePath("page.pdf").toStdString();
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            printer.setResolution(dpi);
            {
                QPainter painter(&printer);
                CDC dc(&painter, nullptr, zoom);
                dc.SetPixelsBottomUp(10, 20, 3, 2, bits);
                dc.TextOut(8, 0, "x");
                // The page in picture positions: fewer of them as the zoom grows.
                CRect page;
                dc.GetClipBox(&page);
                const double scale = dpi / 96.0 * zoom;
                EXPECT_NEAR(page.Width(), painter.window().width() / scale, 1.0) << zoom << dpi;
            }
            const double scale = dpi / 96.0 * zoom;
            const std::vector<PdfImageDraw> draws = PdfImageDraws(pdf);
            ASSERT_EQ(draws.size(), 1u) << zoom << " " << dpi;
            EXPECT_DOUBLE_EQ(draws[0].x, 10 * scale) << zoom << " " << dpi;
            EXPECT_DOUBLE_EQ(draws[0].y, 20 * scale) << zoom << " " << dpi;
            EXPECT_DOUBLE_EQ(draws[0].drawn_width, 3 * scale) << zoom << " " << dpi;
            EXPECT_DOUBLE_EQ(draws[0].drawn_height, 2 * scale) << zoom << " " << dpi;
            const std::vector<double> points = PdfTextPoints(pdf);
            ASSERT_EQ(points.size(), 1u);
            EXPECT_NEAR(points[0], 9.0, 0.15) << zoom << " " << dpi;
            // Every pixel kept: the top row is the last stored one.
            const std::vector<QImage> images = PdfImages(pdf);
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images[0].pixel(0, 0), qRgb(0, 255, 0));
            EXPECT_EQ(images[0].pixel(2, 1), qRgb(0, 0, 0));
            EXPECT_EQ(images[0].pixel(0, 1), qRgb(255, 0, 0));
        }
    }
}

// What fits the page at the 96 dpi size keeps it; what does not is shrunk to the largest whole
// number of device units a pixel, or below one unit to the fraction that fits.
TEST(PrintDc, PageFitScaleShrinksToWholeDevicePixels) {
    const struct {
        double width, height, expected;
    } cases[] = {
        {500, 400, 12.5},    // fits at 1200 dpi: actual size
        {3840, 2160, 2},     // 9000 / 3840 = 2.34
        {1000, 6000, 2},     // the height decides: 12000 / 6000
        {20000, 100, 0.45},  // not even one device unit a pixel
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PageFitScale(c.width, c.height, 9000, 12000, 12.5), c.expected)
            << c.width << " x " << c.height;
}

}  // namespace
