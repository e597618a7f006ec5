// The compositor's paint pass on an offscreen view: what it paints, writes and shows.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "compositor/coverage_mask.h"
#include "framework/window/dc.h"
#include "framework/window/readout_strip.h"
#include "tests/compositor/pass_fixture.h"

namespace {

constexpr int kBackgroundWidth = 364;
constexpr int kBackgroundHeight = 388;

// The composite worked out here from the two pictures and the disc's square: the mask value
// (MakeAlphaCircle's, which has tests of its own) inside the square and 0 outside, over the
// background's pixels from (290, 300) on.
Pixels ExpectedComposite(const Pixels& background, const Pixels& picture, int left, int top,
                         int radius) {
    double** mask = nullptr;
    double* block = nullptr;
    MakeAlphaCircle(&mask, &block, radius);
    Pixels out{picture.width, picture.height, Bytes(picture.bytes.size())};
    for (int k = 0; k < picture.height; ++k) {
        for (int l = 0; l < picture.width; ++l) {
            const bool inside =
                k >= top && k < top + 2 * radius && l >= left && l < left + 2 * radius;
            const double a = inside ? mask[k - top][l - left] : 0.0;
            const unsigned char* b = background.At(290 + l, 300 + k);
            const unsigned char* p = picture.At(l, k);
            for (int c = 0; c < 3; ++c) {
                const double keep = 1 - a;
                out.At(l, k)[c] = static_cast<unsigned char>(b[c] * keep + p[c] * a);
            }
        }
    }
    std::free(mask);
    std::free(block);
    return out;
}

class DiscblendPass : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        background = RandomPixels(kBackgroundWidth, kBackgroundHeight, 1);
        WriteBackground(background);
    }

    // Writes a disc picture, opens it and paints.
    Pixels OpenDisc(int width, int height, int left, int top, int radius) {
        Pixels p = DiscPixels(width, height, left, top, radius, 7u + radius);
        Open(folder.Write("disc.bmp", p.File()));
        return p;
    }

    Pixels background;
};

struct Disc {
    int width, height, left, top, radius;
};

TEST_F(DiscblendPass, WritesMidAndPaintsTheThreePicturesAsComputedHere) {
    const Disc discs[] = {
        {60, 64, 10, 12, 20},
        {33, 21, 1, 0, 10},  // width not a multiple of 4, square on the top edge
        {7, 9, 3, 5, 1},
        {74, 88, 0, 0, 37},  // the window reaches the background's right and bottom edges
        {50, 40, 12, 3, 17},
    };
    for (const Disc& d : discs) {
        SCOPED_TRACE(testing::Message() << d.width << "x" << d.height << " R " << d.radius);
        const Pixels picture = OpenDisc(d.width, d.height, d.left, d.top, d.radius);
        PaintAll();
        EXPECT_TRUE(boxes.texts().empty());

        const Pixels expected = ExpectedComposite(background, picture, d.left, d.top, d.radius);
        const Bytes mid = folder.Read("mid.bmp");
        ASSERT_EQ(mid.size(), 54u + picture.bytes.size());
        EXPECT_EQ(Bytes(mid.begin(), mid.begin() + 54), bmp_bytes::SoundHeader(d.width, d.height));
        const Pixels written{d.width, d.height, Bytes(mid.begin() + 54, mid.end())};
        EXPECT_EQ(written.bytes, expected.bytes);

        for (int k = 0; k < d.height; ++k) {
            for (int l = 0; l < d.width; ++l) {
                const bool inside = k >= d.top && k < d.top + 2 * d.radius && l >= d.left &&
                                    l < d.left + 2 * d.radius;
                if (!inside) {
                    ASSERT_EQ(std::memcmp(written.At(l, k), background.At(290 + l, 300 + k), 3), 0)
                        << "outside the square at " << l << "," << k;
                }
                ASSERT_EQ(Screen(290 + l, 300 + k), expected.Rgb(l, k)) << l << "," << k;
            }
        }
        // Background at (0, 0), the picture at (250, 250) where the composite leaves it.
        EXPECT_EQ(Screen(3, 4), background.Rgb(3, 4));
        EXPECT_EQ(Screen(250, 250), picture.Rgb(0, 0));
        EXPECT_EQ(std::string(g_szReadout), "circle at (" + std::to_string(d.left) + "," +
                                                std::to_string(d.top) + ") with R " +
                                                std::to_string(d.radius) + " ");
        EXPECT_TRUE(ReadoutDrawn());
    }
}

// A picture large enough for the pass to share its rows between cores, of odd width and height,
// in a view that shows all of it: mid.bmp and every pixel of the view as worked out here.
TEST_F(DiscblendPass, ALargePictureComesOutAsComputedHereEverywhere) {
    constexpr int kWidth = 1001, kHeight = 701, kLeft = 201, kTop = 50, kRadius = 300;
    const Pixels large_background = RandomPixels(1292, 1001, 5);
    WriteBackground(large_background);
    constexpr int kViewWidth = 1400, kViewHeight = 1100;
    view.ResizeClient(kViewWidth, kViewHeight);
    const Pixels picture = DiscPixels(kWidth, kHeight, kLeft, kTop, kRadius, 9);
    Open(folder.Write("disc.bmp", picture.File()));
    PaintAll();
    EXPECT_TRUE(boxes.texts().empty());

    const Pixels expected = ExpectedComposite(large_background, picture, kLeft, kTop, kRadius);
    const Bytes mid = folder.Read("mid.bmp");
    ASSERT_EQ(mid.size(), 54u + picture.bytes.size());
    EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), mid.begin() + 54));

    // The readout: 150 pixels wide, or as wide as its text where that is more.
    const int readout_left = ReadoutLeft(kViewWidth, 150, g_szReadout);
    for (int y = 0; y < kViewHeight; ++y) {
        for (int x = 0; x < kViewWidth; ++x) {
            if (x >= readout_left && y < 20)
                continue;
            QRgb want = qRgb(255, 255, 255);
            if (x >= 290 && x < 290 + kWidth && y >= 300 && y < 300 + kHeight)
                want = expected.Rgb(x - 290, y - 300);
            else if (x >= 250 && x < 250 + kWidth && y >= 250 && y < 250 + kHeight)
                want = picture.Rgb(x - 250, y - 250);
            else if (x < large_background.width && y < large_background.height)
                want = large_background.Rgb(x, y);
            ASSERT_EQ(Screen(x, y), want) << "at " << x << "," << y;
        }
    }
}

// The blend's window is taken from the background part the view shows when it lies inside it,
// and read on its own otherwise: views that show all, part or none of it, scrolled and zoomed,
// write the mid.bmp of a view that shows none of it and paint every pixel they show from it.
TEST_F(DiscblendPass, TheWindowShownWholePartlyOrNotAtAllGivesTheSameComposite) {
    const Pixels scene_background = RandomPixels(700, 600, 11);
    WriteBackground(scene_background);
    constexpr int kWidth = 120, kHeight = 100;
    const Pixels picture = DiscPixels(kWidth, kHeight, 10, 8, 41, 12);
    Open(folder.Write("disc.bmp", picture.File()));

    // The window spans view columns 290 to 409 and rows 300 to 399.
    view.ResizeClient(200, 200);
    view.ScrollToPosition(CPoint(0, 0));
    PaintAll();
    ASSERT_TRUE(boxes.texts().empty());
    const Bytes mid = folder.Read("mid.bmp");
    ASSERT_EQ(mid.size(), 54u + picture.bytes.size());
    const Pixels composite{kWidth, kHeight, Bytes(mid.begin() + 54, mid.end())};
    // The disc's centre is the picture's, its corner the background's.
    ASSERT_EQ(composite.Rgb(51, 49), picture.Rgb(51, 49));
    ASSERT_EQ(composite.Rgb(0, 0), scene_background.Rgb(290, 300));

    // What the view shows at a view pixel.
    const auto scene = [&](int x, int y) {
        if (x >= 290 && x < 290 + kWidth && y >= 300 && y < 300 + kHeight)
            return composite.Rgb(x - 290, y - 300);
        if (x >= 250 && x < 250 + kWidth && y >= 250 && y < 250 + kHeight)
            return picture.Rgb(x - 250, y - 250);
        return scene_background.Rgb(x, y);
    };
    struct Shown {
        const char* name;
        int width, height;  // of the client area
        int zoom;
        CPoint scroll;  // in view pixels
    } views[] = {
        {"all of the background", 700, 600, 1, CPoint(0, 0)},
        {"all of the window, scrolled", 300, 200, 1, CPoint(200, 250)},
        {"its top left part", 350, 350, 1, CPoint(0, 0)},
        {"its bottom right part, scrolled", 300, 200, 1, CPoint(350, 350)},
        {"a band across it, scrolled", 700, 40, 1, CPoint(0, 330)},
        {"none of it, scrolled past it", 200, 200, 1, CPoint(450, 400)},
        {"its top part, zoomed in", 300, 200, 2, CPoint(280, 290)},
        {"all of it, zoomed in", 600, 400, 2, CPoint(250, 250)},
    };
    for (const Shown& v : views) {
        SCOPED_TRACE(v.name);
        view.ResizeClient(v.width, v.height);
        view.SetZoom(v.zoom);
        view.ScrollToPosition(v.scroll);
        ASSERT_EQ(view.GetScrollPosition(), v.scroll);
        std::remove("mid.bmp");
        PaintAll();
        EXPECT_TRUE(boxes.texts().empty());
        EXPECT_TRUE(folder.Read("mid.bmp") == mid) << "mid.bmp differs";
        const int readout_left = ReadoutLeft(v.width, 150, g_szReadout);
        for (int y = 0; y < v.height; ++y) {
            for (int x = 0; x < v.width; ++x) {
                if (x >= readout_left && y < 20)
                    continue;
                ASSERT_EQ(Screen(x, y), scene(v.scroll.x + x / v.zoom, v.scroll.y + y / v.zoom))
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(DiscblendPass, TracesBothHeadersAndTheMaskInPassOrder) {
    OpenDisc(40, 40, 0, 0, 20);
    trace.Take();
    PaintAll();
    const std::string t = trace.Take();
    const size_t read = t.find("Header reads end.\n");
    const size_t mask = t.find("row n:0,m:9,\n");
    const size_t write = t.find("Write the bmp file header...\nHeader finished.\n");
    ASSERT_NE(read, std::string::npos);
    ASSERT_NE(mask, std::string::npos);
    ASSERT_NE(write, std::string::npos);
    EXPECT_EQ(t.rfind("Read the bmp file header...\n", read), 0u);
    EXPECT_LT(read, mask);
    EXPECT_LT(mask, write);
}

TEST_F(DiscblendPass, ReadoutEndsWithABlank) {
    OpenDisc(72, 84, 10, 20, 30);
    PaintAll();
    EXPECT_STREQ(g_szReadout, "circle at (10,20) with R 30 ");
    EXPECT_TRUE(ReadoutDrawn());
}

TEST_F(DiscblendPass, EachMouseMoveRepaintsTheStripAndRewritesMid) {
    OpenDisc(60, 64, 10, 12, 20);
    PaintAll();
    const Bytes first = folder.Read("mid.bmp");
    ASSERT_EQ(first.size(), 54u + 60 * 64 * 3);

    for (int move = 0; move < 2; ++move) {
        folder.Write("mid.bmp", {1, 2, 3});
        view.Surface().setPixel(3, 4, qRgb(0, 0, 0));
        view.OnMouseMove(0, CPoint(100 + move, 100));
        CRect pending;
        ASSERT_TRUE(view.GetUpdateRect(&pending));
        // The strip: 150 pixels left of the right edge, or as far as the readout is wide.
        const int wide = ScreenTextWidth(g_szReadout);
        EXPECT_EQ(pending, CRect(kClientWidth - std::max(150, wide), 0, kClientWidth, 20))
            << "the readout \"" << g_szReadout << "\" is " << wide << " pixels wide";

        view.UpdateWindow();
        EXPECT_EQ(folder.Read("mid.bmp"), first) << "move " << move;
        // The pictures go through the view's own DC, which the strip does not clip.
        EXPECT_EQ(Screen(3, 4), background.Rgb(3, 4));
        EXPECT_TRUE(ReadoutDrawn());
    }
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(DiscblendPass, WithNoFileOpenedPaintsTheBackgroundOnly) {
    PaintAll();
    EXPECT_EQ(Screen(3, 4), background.Rgb(3, 4));
    EXPECT_EQ(Screen(250, 250), background.Rgb(250, 250));
    EXPECT_EQ(Screen(320, 330), background.Rgb(320, 330));
    EXPECT_TRUE(AllWhite(kBackgroundWidth, 0, kClientWidth, kClientHeight));
    EXPECT_FALSE(MidIsFile());
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(DiscblendPass, WithoutVorlaPaintsNothingAndSaysNothing) {
    OpenDisc(60, 64, 10, 12, 20);
    std::remove("vorla.bmp");
    PaintAll();
    EXPECT_TRUE(AllWhite(0, 0, kClientWidth, kClientHeight));
    EXPECT_FALSE(MidIsFile());
    EXPECT_TRUE(boxes.texts().empty());
    CRect pending;
    EXPECT_FALSE(view.GetUpdateRect(&pending));
}

// The pass holds "vorla.bmp" without sharing, so the document's file cannot be opened again.
TEST_F(DiscblendPass, VorlaOpenedAsTheDocumentPaintsTheBackgroundOnly) {
    Open(folder.Path("vorla.bmp"));
    PaintAll();
    EXPECT_EQ(Screen(3, 4), background.Rgb(3, 4));
    EXPECT_EQ(Screen(250, 250), background.Rgb(250, 250));
    EXPECT_FALSE(ReadoutDrawn());
    EXPECT_FALSE(MidIsFile());
    EXPECT_TRUE(boxes.texts().empty());
}

// While a box of the first paint is open a second paint runs: it fails on "vorla.bmp", which
// the first holds, paints and shows nothing, and the first paint then finishes its work.
TEST_F(DiscblendPass, PaintEnteredAgainDuringABoxFailsAtItsFirstStep) {
    const Pixels picture = OpenDisc(60, 64, 10, 12, 20);
    ASSERT_EQ(mkdir("mid.bmp", 0755), 0);  // so that the first paint shows a box
    bool nested_ran = false;
    MessageBoxRecorder boxes_with_reentry([&](const char*) {
        if (nested_ran)
            return;
        nested_ran = true;
        trace.Take();
        PaintAll();
        EXPECT_EQ(trace.Take(), "");
        EXPECT_TRUE(AllWhite(0, 0, kClientWidth, kClientHeight));
        CRect pending;
        EXPECT_FALSE(view.GetUpdateRect(&pending));
    });
    PaintAll();
    ASSERT_TRUE(nested_ran);
    EXPECT_EQ(boxes_with_reentry.texts(),
              std::vector<std::string>{"无法写入 mid.bmp，合成结果没有保存。"});
    // The first paint went on: the composite (the disc's centre has weight 1) and the readout.
    EXPECT_EQ(Screen(290 + 30, 300 + 32), picture.Rgb(30, 32));
    EXPECT_TRUE(ReadoutDrawn());
}

// Where two pictures of one size first differ, or nothing when they do not.
std::string FirstDifference(const QImage& shown, const QImage& expected) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d,%d) shows %06X, not %06X", x, y,
                              shown.pixel(x, y) & 0xFFFFFFu, expected.pixel(x, y) & 0xFFFFFFu);
                return text;
            }
        }
    }
    return "";
}

// Every box of the pass shows over the view as the pass has painted it so far, each picture whole:
// the background, the picture over it, and the composite once it is painted.
TEST_F(DiscblendPass, EachBoxShowsOverEveryPicturePaintedSoFar) {
    const Pixels disc = DiscPixels(60, 64, 10, 12, 20, 5);
    const Pixels no_disc = DiscPixels(60, 64, 0, 0, 0, 5);  // the key colour only
    const struct {
        const char* name;
        const Pixels& picture;
        const char* file;
        bool mid_is_folder;  // so that it cannot be written
        bool composite_painted;
        const char* box;
    } cases[] = {
        {"no disc", no_disc, "key.bmp", false, false, "can't find top"},
        {"the composite's own file", disc, "mid.bmp", false, false,
         "打开的图片就是 mid.bmp：合成结果不写入文件，以免覆盖这张图片。"},
        {"a write that fails", disc, "disc.bmp", true, true,
         "无法写入 mid.bmp，合成结果没有保存。"},
    };
    const Pixels composite = ExpectedComposite(background, disc, 10, 12, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink("mid.bmp");
        ::rmdir("mid.bmp");
        Open(folder.Write(c.file, c.picture.File()));
        if (c.mid_is_folder) {
            ASSERT_EQ(mkdir("mid.bmp", 0755), 0);
        }
        QImage expected(kClientWidth, kClientHeight, QImage::Format_RGB32);
        expected.fill(Qt::white);
        const auto place = [&](const Pixels& p, int left, int top) {
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    expected.setPixel(left + x, top + y, p.Rgb(x, y));
        };
        place(background, 0, 0);
        place(c.picture, 250, 250);
        if (c.composite_painted)
            place(composite, 290, 300);
        QImage shown;
        MessageBoxRecorder boxes_over_view([&](const char*) { shown = view.Surface().copy(); });
        PaintAll();
        EXPECT_EQ(boxes_over_view.texts(), std::vector<std::string>{c.box});
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(FirstDifference(shown, expected), "");
    }
    ::rmdir("mid.bmp");
}

// What the pass's first request to its heap (the piece for the picture's second read) does to the
// picture's file first.
std::function<void()> g_between_reads;

void* AllocateAfterChange(std::size_t bytes) {
    if (g_between_reads)
        std::exchange(g_between_reads, nullptr)();
    return std::malloc(bytes == 0 ? 1 : bytes);
}

// A picture large enough for its reads to go in pieces on all cores, changed between its two
// reads: rewritten with another picture of its size, it is composed and shown as the second read
// found it, after one box; cut short, the pass says how many bytes the file still holds and writes
// nothing.
TEST_F(DiscblendPass, ALargePictureChangedBetweenItsReadsIsTakenAsTheSecondReadFoundIt) {
    constexpr int kWidth = 700, kHeight = 700;
    const Pixels large_background = RandomPixels(1000, 1000, 21);
    WriteBackground(large_background);
    view.ResizeClient(1000, 1000);
    const Pixels first = DiscPixels(kWidth, kHeight, 30, 40, 200, 22);
    const Pixels second = DiscPixels(kWidth, kHeight, 101, 57, 250, 23);
    const std::string path = folder.Path("disc.bmp");
    Open(path);
    UseHeap({AllocateAfterChange, MakeDiscEdge});
    const std::uint64_t pixel_bytes = first.bytes.size();
    // Cut inside the second of the eighths that the second read takes apart.
    const std::uint64_t kept = pixel_bytes / 8 + 12345;

    for (const bool rewritten : {true, false}) {
        SCOPED_TRACE(rewritten ? "rewritten" : "cut short");
        folder.Write("disc.bmp", first.File());
        ::unlink("mid.bmp");
        boxes.Clear();
        g_between_reads = [&] {
            if (rewritten)
                folder.Write("disc.bmp", second.File());
            else
                ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(54 + kept)), 0);
        };
        PaintAll();
        EXPECT_FALSE(g_between_reads);
        if (!rewritten) {
            char text[256];
            std::snprintf(
                text, sizeof text,
                "文件不完整：%d × %d 的图片需要 %llu 字节像素数据，文件中只有 %llu 字节。", kWidth,
                kHeight, static_cast<unsigned long long>(pixel_bytes),
                static_cast<unsigned long long>(kept));
            EXPECT_EQ(boxes.texts(), std::vector<std::string>{text});
            EXPECT_FALSE(MidIsFile());
            continue;
        }
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"mem not same"});
        EXPECT_EQ(std::string(g_szReadout), "circle at (101,57) with R 250 ");
        const Pixels expected = ExpectedComposite(large_background, second, 101, 57, 250);
        const Bytes mid = folder.Read("mid.bmp");
        ASSERT_EQ(mid.size(), 54u + pixel_bytes);
        EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), mid.begin() + 54));
        // The picture as the second read found it, where the composite does not cover it.
        for (int y = 250; y < 300; ++y) {
            for (int x = 250; x < 250 + kWidth; ++x)
                ASSERT_EQ(Screen(x, y), second.Rgb(x - 250, y - 250)) << "at " << x << "," << y;
        }
    }
}

// The composite's file is written while the composite is painted. A write that fails leaves the
// pass as one whose write succeeds in all it traces and paints, with one box more.
TEST_F(DiscblendPass, ALargeCompositeThatCannotBeWrittenIsTracedAndPaintedAsOneThatIs) {
    const Pixels large_background = RandomPixels(1200, 1100, 31);
    WriteBackground(large_background);
    view.ResizeClient(1200, 1100);
    Open(folder.Write("disc.bmp", DiscPixels(800, 760, 40, 20, 330, 32).File()));
    PaintAll();
    ASSERT_TRUE(boxes.texts().empty());
    ASSERT_TRUE(MidIsFile());
    const std::string written_trace = trace.Take();
    const QImage written_view = view.Surface().copy();

    ASSERT_EQ(::unlink("mid.bmp"), 0);
    ASSERT_EQ(mkdir("mid.bmp", 0755), 0);
    PaintAll();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"无法写入 mid.bmp，合成结果没有保存。"});
    EXPECT_EQ(trace.Take(), written_trace);
    EXPECT_TRUE(view.Surface() == written_view);
}

}  // namespace
