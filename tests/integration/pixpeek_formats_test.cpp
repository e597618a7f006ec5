// pixpeek shows every kind of picture as ImageMagick decodes it (transparency over the view's
// white), and its trace keeps the header check's lines with one line more for how it was read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/command_ids.h"
#include "inspector/pixpeek_view.h"
#include "picture/core/bmp_header_check.h"
#include "shell/path_buffer.h"
#include "tests/integration/picture_kinds.h"
#include "tests/integration/test_files.h"
#include "tests/unit/stdout_capture.h"

namespace {

using namespace picture_kinds;

class PixpeekFormats : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveConvert())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
        g_szFilePath[0] = '\0';
        view_.Create(nullptr, nullptr);
        view_.ResizeClient(800, 600);
        // Transparency over white, as ImageMagick flattens it here.
        view_.OnViewBackdrop(ID_VIEW_BACKDROP_WHITE);
    }

    std::string Paint(const std::string& path) {
        std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
        StdoutCapture capture;
        view_.Invalidate(true);
        view_.UpdateWindow();
        return capture.Take();
    }

    // The largest difference between the view and the expected pixels, over the picture and the
    // column and row beyond it (which must stay white).
    int Difference(const Bytes& expected, int width, int height) const {
        int most = 0;
        for (int y = 0; y <= height; ++y) {
            for (int x = 0; x <= width; ++x) {
                const QRgb shown = view_.Surface().pixel(x, y);
                QRgb want = qRgb(255, 255, 255);
                if (x < width && y < height) {
                    const unsigned char* p =
                        expected.data() + (std::size_t(height - 1 - y) * width + x) * 3;
                    want = qRgb(p[2], p[1], p[0]);
                }
                most = std::max({most, std::abs(qRed(shown) - qRed(want)),
                                 std::abs(qGreen(shown) - qGreen(want)),
                                 std::abs(qBlue(shown) - qBlue(want))});
            }
        }
        return most;
    }

    TestFolder folder_;
    CPixpeekView view_;
};

TEST_F(PixpeekFormats, EachKindShowsThePixelsImageMagickDecodes) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // The name says nothing: the readers go by the content.
        const std::string name = std::string(kind.name) + ".bmp";
        const Bytes expected = MakeKind(folder_, kind, name, 0xFFFFFF);
        ASSERT_FALSE(expected.empty());
        const std::string trace = Paint(folder_.Path(name));
        EXPECT_EQ(LastLine(trace), kind.trace);
        EXPECT_LE(Difference(expected, kind.width, 60), kind.tolerance);
    }
}

// The header trace is what the check says of the first 54 bytes and the count line is that of
// the packed reading, as for any file; then one line says how the picture was read.
TEST_F(PixpeekFormats, TraceOfAV5FileIsTheCheckThenOneLineMore) {
    const Kind& v5 = Kinds()[2];
    ASSERT_STREQ(v5.name, "bmp-v5-24-61");
    ASSERT_FALSE(MakeKind(folder_, v5, "v5.bmp", 0xFFFFFF).empty());
    const Bytes file = folder_.Read("v5.bmp");
    ASSERT_EQ(LoadLe32(file.data(), 14), 124);
    char expected[512];
    // The check stops at the offset field, 14 bytes in; the rest of the file counts as triples.
    std::snprintf(expected, sizeof expected,
                  "Read the bmp file header...\n"
                  "XDim*YDim = %d, is it?\n"
                  "bmp offset error\n"
                  "read 3 bytes(24 bits) %d times, final read got 0 bytes, all image data "
                  "finished. Correct?\n"
                  "read as BMP, 124-byte header, 61 x 60, padded rows\n",
                  (LoadLe32(file.data(), 2) - 54) / 3, static_cast<int>((file.size() - 14) / 3));
    EXPECT_EQ(Paint(folder_.Path("v5.bmp")), expected);
}

}  // namespace

// A picture read whole is kept for the next paints while its file does not change: they show and
// trace the same; a file rewritten in place with the same size and its modification time put
// back shows its new pixels at once.
TEST(PixpeekKeptPicture, ServesOnlyWhileTheFileIsUnchanged) {
    g_szFilePath[0] = '\0';
    TestFolder folder;
    CPixpeekView view;
    view.Create(nullptr, nullptr);
    view.ResizeClient(800, 600);
    const auto paint = [&](const std::string& path) {
        std::strncpy(g_szFilePath, path.c_str(), g_nFilePathSize - 1);
        StdoutCapture capture;
        view.Invalidate(true);
        view.UpdateWindow();
        return capture.Take();
    };
    const Rgba first = DiscPicture(61, 60, false);
    Rgba second = first;
    for (std::size_t i = 0; i < second.bytes.size(); i += 4)
        second.bytes[i] ^= 0x5A;  // every pixel's red
    // Padded rows stored top-down, and 32-bit rows: both read whole.
    const std::vector<Bytes (*)(const Rgba&)> writers = {
        [](const Rgba& p) { return TopDownPadded(p); }, [](const Rgba& p) { return Bmp32(p, 40); }};
    for (std::size_t w = 0; w < writers.size(); ++w) {
        SCOPED_TRACE(w);
        const std::string path = folder.Write("pic.bmp", writers[w](first));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // past the timestamp step
        const std::string trace = paint(path);
        const QImage shown = view.Surface().copy();
        EXPECT_NE(trace.find("\nread as BMP"), std::string::npos) << trace;
        EXPECT_EQ(paint(path), trace);
        EXPECT_TRUE(view.Surface() == shown);

        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        folder.Write("pic.bmp", writers[w](second));
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        EXPECT_EQ(paint(path), trace);
        const Bytes expected = PackedOver(second, 0xFFFFFF);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 61; ++x) {
                const unsigned char* p = expected.data() + (std::size_t(59 - y) * 61 + x) * 3;
                ASSERT_EQ(view.Surface().pixel(x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
            }
        }
    }
}
