// The framework's deferred paint: coalescing, erase, the exception guard, re-entry from a modal
// box, and the DC operations the views rely on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/exception.h"
#include "framework/core/message_box.h"
#include "framework/docview/view.h"
#include "framework/window/dc.h"
#include "tests/unit/message_box_recorder.h"

namespace {

// A view whose paint pass is given by the test.
class ScriptedView : public CView {
public:
    std::function<void(CDC*)> on_draw = [](CDC*) {};
    int paints = 0;
    void OnDraw(CDC* dc) override {
        ++paints;
        on_draw(dc);
    }
};

class PaintModelTest : public testing::Test {
protected:
    void SetUp() override {
        view_.Create(nullptr, nullptr);
        view_.ResizeClient(200, 100);
        view_.UpdateWindow();
        view_.paints = 0;
    }
    static void DrainEvents() { QCoreApplication::processEvents(); }
    QRgb At(int x, int y) const { return view_.Surface().pixel(x, y); }

    ScriptedView view_;
};

TEST_F(PaintModelTest, ManyInvalidationsMakeOnePaintOfTheirUnion) {
    QRegion painted;
    view_.on_draw = [&](CDC* dc) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                dc->SetPixel(x, y, RGB(255, 0, 0));
    };
    const CRect a(10, 10, 20, 20), b(50, 5, 60, 15);
    view_.InvalidateRect(&a, false);
    view_.InvalidateRect(&b, true);
    EXPECT_EQ(view_.paints, 0);  // nothing is drawn when invalidating
    DrainEvents();
    EXPECT_EQ(view_.paints, 1);
    // Only the region was painted: the paint DC is clipped to it.
    EXPECT_EQ(At(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(At(59, 14), qRgb(255, 0, 0));
    EXPECT_EQ(At(30, 30), qRgb(255, 255, 255));
    CRect pending;
    EXPECT_FALSE(view_.GetUpdateRect(&pending));
}

TEST_F(PaintModelTest, EraseFillsOnlyTheRegionWithWhite) {
    view_.on_draw = [](CDC*) {};
    view_.Surface().fill(Qt::green);
    const CRect strip(150, 0, 200, 20);
    view_.InvalidateRect(&strip, true);
    view_.UpdateWindow();
    EXPECT_EQ(At(160, 10), qRgb(255, 255, 255));
    EXPECT_EQ(At(140, 10), qRgb(0, 255, 0));

    view_.InvalidateRect(&strip, false);
    view_.Surface().fill(Qt::green);
    view_.UpdateWindow();
    EXPECT_EQ(At(160, 10), qRgb(0, 255, 0));
}

TEST_F(PaintModelTest, GuardSwallowsFrameworkExceptionsAndValidatesTheWindow) {
    // The paint's end: an exception, or (without one) a paint that ends without its result.
    const std::function<void(CDC*)> throwers[] = {
        [](CDC*) { AfxThrowFileException(CFileException::sharingViolation, "vorla.bmp"); },
        [](CDC*) { AfxThrowMemoryException(); },
        [](CDC* dc) { dc->EndWithoutResult(); },
    };
    for (const auto& thrower : throwers) {
        bool invalidated_during_paint = false;
        view_.on_draw = [&](CDC* dc) {
            dc->SetPixel(1, 1, RGB(0, 0, 255));
            view_.Invalidate(true);  // validated again by the guard
            invalidated_during_paint = true;
            thrower(dc);
        };
        view_.Invalidate(true);
        view_.UpdateWindow();
        EXPECT_TRUE(invalidated_during_paint);
        CRect pending;
        EXPECT_FALSE(view_.GetUpdateRect(&pending));
        const int paints = view_.paints;
        DrainEvents();
        EXPECT_EQ(view_.paints, paints);  // not retried until the next invalidation
    }
}

// A modal box inside a paint runs a nested event loop, which delivers the next paint: the pass
// is entered again before the first one ends.
TEST_F(PaintModelTest, PaintIsEnteredAgainWhileABoxOfTheFirstIsOpen) {
    std::vector<std::string> log;
    int depth = 0;
    view_.on_draw = [&](CDC*) {
        log.push_back("enter " + std::to_string(++depth));
        if (depth == 1)
            AfxMessageBox("first");
        log.push_back("leave " + std::to_string(depth--));
    };
    MessageBoxRecorder boxes([&](const char*) {
        view_.Invalidate(true);
        DrainEvents();
    });
    view_.Invalidate(true);
    view_.UpdateWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "enter 2", "leave 2", "leave 1"}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"first"});
}

TEST_F(PaintModelTest, ResizeRenewsTheSurfaceAndRepaintsEverything) {
    view_.ResizeClient(300, 120);
    CRect pending;
    ASSERT_TRUE(view_.GetUpdateRect(&pending));
    EXPECT_EQ(pending, CRect(0, 0, 300, 120));
    CRect client;
    view_.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 300, 120));
}

TEST_F(PaintModelTest, StretchDIBitsPaintsBottomUpWithinTheGivenBytes) {
    // 3 x 2 picture, rows of 9 bytes with no padding; exactly 18 bytes so that any read past
    // them is caught by the address sanitizer.
    const std::vector<unsigned char> bits = {1, 1, 1, 2, 2, 2, 3, 3, 3,   // bottom row
                                             4, 4, 4, 5, 5, 5, 6, 6, 6};  // top row
    std::vector<unsigned char> header(41, 0);                             // misaligned by one byte
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biBitCount = 24;
    std::memcpy(header.data() + 1, &h, sizeof h);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header.data() + 1);

    CClientDC dc(&view_);
    EXPECT_EQ(StretchDIBits(dc.m_hDC, 198, 10, 3, 2, 0, 0, 3, 2, bits.data(), info, DIB_RGB_COLORS,
                            SRCCOPY),
              2);
    EXPECT_EQ(At(198, 10), qRgb(4, 4, 4));
    EXPECT_EQ(At(199, 10), qRgb(5, 5, 5));  // x = 200 lies outside the client area
    EXPECT_EQ(At(198, 11), qRgb(1, 1, 1));

    h.biBitCount = 32;
    std::memcpy(header.data() + 1, &h, sizeof h);
    EXPECT_EQ(
        StretchDIBits(dc.m_hDC, 0, 0, 3, 2, 0, 0, 3, 2, bits.data(), info, DIB_RGB_COLORS, SRCCOPY),
        0);
    EXPECT_EQ(At(0, 0), qRgb(255, 255, 255));
}

// A picture large enough to be converted on several cores (through one clip rectangle), of odd
// size and partly off the surface, through a client DC, a paint DC clipped to one rectangle, one
// clipped to two, and one with two overlapping holes (the client area less two pictures, as a
// layered paint clips the background): every pixel inside the clip and the picture is the
// picture's, every other pixel stays as it was.
TEST_F(PaintModelTest, StretchDIBitsPaintsLargePicturesPixelForPixelWithinTheClip) {
    constexpr int kWidth = 1201, kHeight = 777, kX = -37, kY = 150;
    std::vector<unsigned char> bits(3 * kWidth * kHeight);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<unsigned char>(i * 13 + i / 4099);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biBitCount = 24;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&h);
    view_.ResizeClient(1300, 900);
    const QRegion client(0, 0, 1300, 900);
    const QRegion clips[] = {client, QRegion(100, 200, 700, 500),
                             QRegion(0, 160, 1300, 40) + QRegion(500, 600, 90, 300),
                             client - QRegion(200, 180, 600, 500) - QRegion(240, 230, 700, 520)};
    for (const QRegion& clip : clips) {
        view_.Surface().fill(qRgb(1, 2, 3));
        {
            CPaintDC dc(&view_, clip);
            ASSERT_EQ(StretchDIBits(dc.m_hDC, kX, kY, kWidth, kHeight, 0, 0, kWidth, kHeight,
                                    bits.data(), info, DIB_RGB_COLORS, SRCCOPY),
                      kHeight);
        }
        for (int y = 0; y < 900; ++y) {
            for (int x = 0; x < 1300; ++x) {
                const int column = x - kX, row = y - kY;
                QRgb expected = qRgb(1, 2, 3);
                if (clip.contains(QPoint(x, y)) && column >= 0 && column < kWidth && row >= 0 &&
                    row < kHeight) {
                    const unsigned char* p =
                        bits.data() + 3 * ((kHeight - 1 - row) * kWidth + column);
                    expected = qRgb(p[2], p[1], p[0]);
                }
                ASSERT_EQ(At(x, y), expected) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(PaintModelTest, ClientDcReadsTheSurfaceAndIgnoresPixelsOutsideIt) {
    CClientDC dc(&view_);
    dc.SetPixel(3, 4, RGB(10, 20, 30));
    dc.SetPixel(-1, 4, RGB(10, 20, 30));
    dc.SetPixel(200, 4, RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(3, 4), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(200, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(0, -1), CLR_INVALID);
    EXPECT_EQ(WindowFromDC(&dc), &view_);
}

TEST_F(PaintModelTest, TextOutDrawsBlackOnOpaqueWhite) {
    view_.Surface().fill(Qt::red);
    CClientDC dc(&view_);
    dc.TextOut(10, 10, "WWW");
    bool black = false;
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 40; ++x)
            black = black || At(x, y) == qRgb(0, 0, 0);
    }
    EXPECT_TRUE(black);
    EXPECT_EQ(At(10, 10), qRgb(255, 255, 255));  // the background box is white, not red
    EXPECT_EQ(At(9, 10), qRgb(255, 0, 0));
}

}  // namespace
