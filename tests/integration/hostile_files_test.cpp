// Both programs, headless, on the files that no honest encoder writes and on pictures cut short:
// each refused with its reason, or shown (as far as its data goes), within a second of processor
// time and 64 MB above what a small picture costs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/address_sanitizer.h"
#include "tests/hostile_pictures.h"
#include "tests/integration/headless_run_fixture.h"
#include "tests/integration/test_files.h"

namespace {

using namespace hostile_pictures;

using headless_run::Outcome;

class HostileFiles : public headless_run::HeadlessRunFixture {};

struct Case {
    const char* name;
    Bytes file;
    std::uint64_t sparse_length;  // 0: as long as its bytes
    int exit_code;
    const char* said;  // a part of the line on standard error, when the code is 4
};

TEST_F(HostileFiles, EachIsRefusedOrShownWithinASecondAnd64MB) {
    const Bytes bomb = IdatBombOfMebibytes(8192);
    Bytes no_iend = Png(64, 64);
    no_iend.resize(no_iend.size() - 12);
    Bytes png_half = Png(64, 64);
    png_half.resize(png_half.size() / 2);
    Bytes gif_half = Gif(64, 64);
    gif_half.resize(gif_half.size() / 2);
    Bytes tiny_bmp = BmpV5(8192, 8192, false, 1);
    tiny_bmp.resize(154);
    Bytes short_v5 = BmpV5(1024, 1024, false, 1);
    short_v5.resize(1138);
    Bytes rle_end = RleRows(8, 0, 3);
    rle_end.insert(rle_end.end(), {0, 1});
    Bytes offset_zero = Bmp8(8, 64, 0);
    offset_zero.resize(14 + 40 + 1024 + 40 * 8);
    Bytes tiny_frame = GifImage(4, 4);  // its descriptor claims 8192 x 8192
    tiny_frame[5] = tiny_frame[7] = 0;
    tiny_frame[6] = tiny_frame[8] = 0x20;
    const Case cases[] = {
        {"GIF of a 0 x 0 screen whose frame claims 8192 x 8192",
         GifOf(GifHeader(0, 0), {tiny_frame}), 0, 4, "至少需要 24582 字节"},
        {"GIF of an 8192 x 8192 screen and a 1 x 1 frame",
         GifOf(GifHeader(8192, 8192), {GifImage(1, 1)}), 0, 4, "远大于其第一帧（1 × 1）"},
        {"GIF of LZW code size 12", GifOf(GifHeader(8, 8), {GifImage(8, 8, false, 7, 0, 0, 0, 12)}),
         0, 4, "LZW 最小码长为 12"},
        {"RLE8 BMP ending with its end of picture after 3 of 8 rows", BmpRle(8, 8, rle_end), 0, 4,
         "图片不完整：只有 3 行（共 8 行）"},
        {"8-bit BMP whose rows' offset is 0, cut after 40 of 64 rows", offset_zero, 0, 4,
         "图片不完整：只有 40 行（共 64 行）"},
        {"scan bomb of 10 KB, 8192 x 8192", JpegScans(8192, 8192, 1000, 0), 0, 4, "至少需要"},
        {"scan bomb of 100 KB, 8192 x 8192", JpegScans(8192, 8192, 10000, 0), 0, 4, "至少需要"},
        {"100,000 empty scans, 1024 x 1024", JpegScans(1024, 1024, 100000, 0), 0, 4,
         "扫描没有图像数据"},
        {"100,000 scans of a byte, 1024 x 1024", JpegScans(1024, 1024, 100000, 1), 0, 4,
         "扫描多于 100 个"},
        {"64 x 64 PNG in a sparse gigabyte", Png(64, 64), 1u << 30, 0, ""},
        {"64 x 64 PNG without IEND in a sparse gigabyte", no_iend, 1u << 30, 4,
         "第 3 个数据块不是有效的 PNG 数据块"},
        {"1 x 1 PNG whose IDAT inflates to 8 GiB", bomb, 0, 4,
         "图像数据解压后多于图片各行所需的 4 字节"},
        {"icon of that PNG", IconOf(bomb, 1, 1), 0, 4, "图像数据解压后多于图片各行所需的 4 字节"},
        {"V5 BMP of 1,138 bytes claiming 1024 x 1024", short_v5, 0, 4, "至少需要 8192 字节"},
        {"GIF of 43 bytes claiming 8192 x 8192", TinyGif(8192, 8192), 0, 4, "至少需要 24582 字节"},
        {"BMP of 154 bytes claiming 8192 x 8192", tiny_bmp, 0, 4, "至少需要 524288 字节"},
        {"XBM of 5 KB claiming 8192 x 8192", Xbm(8192, 8192, 800), 0, 4, "至少需要 8388608 字节"},
        {"GIF cut in half", gif_half, 0, 4, "图片不完整：只有"},
        {"PNG cut in half", png_half, 0, 4, "图片不完整：只有"},
        {"JPEG cut after 40 of 64 block rows", JpegGrey(512, 512, 40 * 64), 0, 4,
         "图片不完整：只有 320 行（共 512 行）"},
    };
    folder_.Write("small.png", Png(8, 8));
    for (const char* program : {PIXPEEK_BINARY, DISCBLEND_BINARY}) {
        const Outcome base = Run(program, "small.png");
        ASSERT_TRUE(base.run.exited && base.run.status == 0) << program << "\n" << base.err;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.name);
            folder_.Write("file", c.file);
            if (c.sparse_length > 0) {
                ASSERT_EQ(
                    truncate(folder_.Path("file").c_str(), static_cast<off_t>(c.sparse_length)), 0);
            }
            const Outcome o = Run(program, "file");
            ASSERT_TRUE(o.run.exited);
            EXPECT_EQ(o.run.status, c.exit_code) << o.err;
            if (c.exit_code == 4) {
                EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
            }
            if (kAddressSanitizer)
                continue;  // its allocator and checks change both figures
            // Processor time: on a shared machine the wall clock also counts others' work.
            EXPECT_LT(o.run.cpu_seconds, 1.0);
            EXPECT_LT(o.run.peak_kb - base.run.peak_kb, 64 * 1024);
        }
    }
}

// Pictures that Qt's readers take by their content (an icon, a TGA) leave nothing on standard
// error besides what a PNG leaves.
TEST_F(HostileFiles, ReadersAskedByContentWriteNothingStray) {
    folder_.Write("small.png", Png(8, 8));
    folder_.Write("icon.ico", IconOf(Png(8, 8), 8, 8));
    folder_.Write("picture.tga", Tga(8, 8));
    for (const char* program : {PIXPEEK_BINARY, DISCBLEND_BINARY}) {
        SCOPED_TRACE(program);
        std::string base = Run(program, "small.png").err;
        for (const char* name : {"icon.ico", "picture.tga"}) {
            SCOPED_TRACE(name);
            const Outcome o = Run(program, name);
            std::string err = o.err;
            // The path appears in what each run writes; the rest is the same.
            const std::size_t at = err.find(name);
            if (at != std::string::npos)
                err.replace(at, std::string(name).size(), "small.png");
            EXPECT_EQ(err.find("Handler"), std::string::npos) << err;
            // Without Qt's TGA reader (qt6-image-formats-plugins) the TGA is named.
            if (o.run.exited && o.run.status == 4 && std::string(name) == "picture.tga")
                EXPECT_NE(err.find("TGA 图片：没有读取它的插件"), std::string::npos) << err;
            else
                EXPECT_EQ(err, base);
        }
    }
}

}  // namespace
