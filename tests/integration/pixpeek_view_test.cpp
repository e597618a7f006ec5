#include "inspector/pixpeek_view.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/path_buffer.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

class PixpeekViewTest : public testing::Test {
protected:
    void SetUp() override {
        g_szFilePath[0] = '\0';
        g_szReadout[0] = '\0';
        g_szReadout2[0] = '\0';
        view_.Create(nullptr, nullptr);
        view_.ResizeClient(800, 600);
        view_.UpdateWindow();
    }

    void Open(const std::string& path) {
        std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
    }

    // Runs a full paint and returns its trace.
    std::string PaintAll() {
        StdoutCapture capture;
        view_.Invalidate(true);
        view_.UpdateWindow();
        return capture.Take();
    }

    QRgb At(int x, int y) const { return view_.Surface().pixel(x, y); }
    bool AllWhite(const QRect& r) const {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (At(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    TestFolder folder_;
    CPixpeekView view_;
};

TEST_F(PixpeekViewTest, TwoByTwoPicturePaintsBottomRowFirst) {
    // Triples in file order: (0,1), (1,1), (0,0), (1,0) on screen.
    Open(folder_.Write("2x2.bmp", PictureBytes(2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})));
    const std::string trace = PaintAll();
    EXPECT_EQ(LastLine(trace),
              "read 3 bytes(24 bits) 4 times, final read got 0 bytes, all image data finished. "
              "Correct?");
    EXPECT_EQ(At(0, 1), qRgb(3, 2, 1));
    EXPECT_EQ(At(1, 1), qRgb(6, 5, 4));
    EXPECT_EQ(At(0, 0), qRgb(9, 8, 7));
    EXPECT_EQ(At(1, 0), qRgb(12, 11, 10));
    EXPECT_EQ(At(2, 0), qRgb(255, 255, 255));
    EXPECT_NE(trace.find("Header reads end.\n"), std::string::npos);
}

// A file exactly as long as padded rows need is a standard BMP: its padding is skipped. The count
// line stays that of the packed reading, and one line more says how the file was read.
TEST_F(PixpeekViewTest, PaddedLengthIsReadPaddedPackedLengthAsAlways) {
    std::vector<unsigned char> pixels(24);
    for (int i = 0; i < 24; ++i)
        pixels[i] = static_cast<unsigned char>(100 + i);
    Open(folder_.Write("3x2.bmp", PictureBytes(3, 2, pixels)));
    std::string trace = PaintAll();
    EXPECT_EQ(LastLine(trace), "read as BMP, 40-byte header, 3 x 2, padded rows");
    EXPECT_NE(trace.find(" 8 times, final read got 0 bytes, all image data finished. Correct?\n"
                         "read as BMP"),
              std::string::npos);
    EXPECT_EQ(At(0, 1), qRgb(102, 101, 100));
    EXPECT_EQ(At(2, 1), qRgb(108, 107, 106));
    EXPECT_EQ(At(0, 0), qRgb(114, 113, 112));  // the second row starts after 3 padding bytes
    EXPECT_EQ(At(2, 0), qRgb(120, 119, 118));

    // 18 bytes, packed: read as it always was, and 21 bytes (three stray ones) too.
    for (const int size : {18, 21}) {
        pixels.resize(size);
        Open(folder_.Write("3x2-packed.bmp", PictureBytes(3, 2, pixels)));
        trace = PaintAll();
        EXPECT_EQ(trace.find("read as"), std::string::npos) << size;
        EXPECT_EQ(At(0, 1), qRgb(102, 101, 100));
        EXPECT_EQ(At(0, 0), qRgb(111, 110, 109));  // index 3 begins the upper row
        EXPECT_EQ(At(2, 0), qRgb(117, 116, 115));
    }
}

TEST_F(PixpeekViewTest, TraceOfShortAndOddFiles) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* counts;
        bool paints = false;
    } cases[] = {
        {"header only", PictureBytes(4, 4, {}), " 0 times, final read got 0 bytes"},
        {"cut after width",
         [] {
             auto b = PictureBytes(4, 4, {});
             b.resize(22);
             return b;
         }(),
         " 0 times, final read got -1 bytes"},
        {"13 stray bytes", PictureBytes(2, 2, std::vector<unsigned char>(13, 7)),
         " 4 times, final read got 0 bytes", true},
        // Fails before the width: nothing is placed, the triples are still counted.
        {"bad signature",
         [] {
             auto b = PictureBytes(2, 2, std::vector<unsigned char>(12, 7));
             b[0] = 'X';
             return b;
         }(),
         " 21 times, final read got 0 bytes"},
        {"width 0", PictureBytes(0, 2, std::vector<unsigned char>(12, 7)),
         " 4 times, final read got 0 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(folder_.Write("case.bmp", c.bytes));
        const std::string trace = PaintAll();
        EXPECT_NE(LastLine(trace).find(c.counts), std::string::npos) << trace;
        EXPECT_EQ(AllWhite(QRect(0, 0, 40, 40)), !c.paints);
        if (c.paints) {
            EXPECT_EQ(At(1, 0), qRgb(7, 7, 7));
        }
    }
}

TEST_F(PixpeekViewTest, NoPathOrMissingFilePaintsNothing) {
    EXPECT_EQ(PaintAll(), "");
    Open(folder_.Path("missing.bmp"));
    EXPECT_EQ(PaintAll(), "cannot open file.\n");
    view_.OnMouseMove(0, CPoint(5, 5));
    StdoutCapture capture;
    view_.UpdateWindow();
    EXPECT_EQ(capture.Take(), "cannot open file.\n");
    // No picture under the cursor: the readout names the position alone.
    EXPECT_EQ(std::string(g_szReadout), "(5,5)");
    EXPECT_TRUE(AllWhite(QRect(650, 0, 150, 40)));  // no readout drawn
}

// Only a regular file is read: a folder, a FIFO with no writer (which would block an open) and a
// link to an endless device (which would never end a read) are refused like a missing file.
TEST_F(PixpeekViewTest, APathThatIsNoRegularFileIsNotRead) {
    const std::string fifo = folder_.Path("fifo.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder_.Path("zero.bmp");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    for (const std::string& path : {folder_.Path(""), fifo, zero}) {
        SCOPED_TRACE(path);
        Open(path);
        EXPECT_EQ(PaintAll(), "cannot open file.\n");
        EXPECT_TRUE(AllWhite(QRect(0, 0, 800, 600)));
    }
}

// A 64 x 64 picture padded to 6 GiB (a sparse file: little room on disk). The trace counts
// every triple of the file as before, the picture shows as before, and a paint reads only what
// lands in the view, so that it takes no longer than a small picture's.
TEST_F(PixpeekViewTest, AHugePaddedFileCostsOnlyWhatReachesTheView) {
    std::vector<unsigned char> pixels(3 * 64 * 64);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i % 251);
    const std::string path = folder_.Write("padded.bmp", PictureBytes(64, 64, pixels));
    const long long length = 6LL << 30;
    ASSERT_EQ(truncate(path.c_str(), length), 0);
    Open(path);

    const long long before = BytesRead();
    const auto start = std::chrono::steady_clock::now();
    const std::string trace = PaintAll();
    view_.OnMouseMove(0, CPoint(700, 10));
    StdoutCapture capture;
    view_.UpdateWindow();
    const std::string move_trace = capture.Take();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long read = BytesRead() - before;

    // (6 GiB - 54) / 3 triples: more than an int holds, printed as the counter wraps.
    const long long triples = (length - 54) / 3;
    const std::string expected = "read 3 bytes(24 bits) " +
                                 std::to_string(static_cast<int>(triples)) +
                                 " times, final read got 0 bytes, all image data finished. "
                                 "Correct?";
    EXPECT_EQ(LastLine(trace), expected);
    EXPECT_EQ(LastLine(move_trace), expected);
    EXPECT_EQ(At(0, 63), qRgb(pixels[2], pixels[1], pixels[0]));  // the first triple
    EXPECT_EQ(At(63, 0), qRgb(pixels[3 * 4095 + 2], pixels[3 * 4095 + 1], pixels[3 * 4095]));
    // The padding's triples land on rows above the view's top: nothing else is painted.
    EXPECT_TRUE(AllWhite(QRect(64, 0, 586, 600)));  // up to the readout strip
    EXPECT_TRUE(AllWhite(QRect(0, 64, 64, 536)));
    EXPECT_LT(read, 16LL << 20);
    EXPECT_LT(seconds, 1.0);
}

TEST_F(PixpeekViewTest, MouseMoveReadsTheScreenAndInvalidatesTheReadoutStrip) {
    const int w = 130, h = 50;
    std::vector<unsigned char> pixels(3 * w * h, 200);
    const int index = (h - 1 - 45) * w + 120;  // screen (120, 45)
    pixels[3 * index] = 10;
    pixels[3 * index + 1] = 20;
    pixels[3 * index + 2] = 30;
    Open(folder_.Write("known.bmp", PictureBytes(w, h, pixels)));
    PaintAll();

    view_.OnMouseMove(0, CPoint(120, 45));
    EXPECT_EQ(std::string(g_szReadout), "(120,45) [30,20,10]");
    EXPECT_EQ(std::string(g_szReadout2), "(10,4) (scale=10)");
    EXPECT_EQ(g_nMouseX, 120);
    EXPECT_EQ(g_nMouseY, 45);
    CRect update;
    ASSERT_TRUE(view_.GetUpdateRect(&update));
    EXPECT_EQ(update, CRect(650, 0, 800, 40));

    StdoutCapture capture;
    view_.UpdateWindow();
    EXPECT_NE(capture.Take().find(" 6500 times"), std::string::npos);  // the whole pass reran
    // Both lines are drawn at x = 650, at y = 0 and y = 20, and nothing outside the strip.
    EXPECT_FALSE(AllWhite(QRect(650, 0, 150, 20)));
    EXPECT_FALSE(AllWhite(QRect(650, 20, 150, 20)));
    EXPECT_TRUE(AllWhite(QRect(640, 0, 10, 40)));
    EXPECT_EQ(At(120, 45), qRgb(30, 20, 10));
}

TEST_F(PixpeekViewTest, SecondLineDividesBy11) {
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        {10, 0, "(0,0) (scale=10)"}, {11, 22, "(1,2) (scale=10)"}, {-12, 5, "(-1,0) (scale=10)"}};
    for (const auto& c : cases) {
        view_.OnMouseMove(0, CPoint(c.x, c.y));
        EXPECT_EQ(std::string(g_szReadout2), c.text);
    }
}

}  // namespace
