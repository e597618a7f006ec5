// Both programs, headless, on PNG and JPEG files whose hostility lies outside the pixel data (text
// chunks claiming or inflating to gigabytes, thousands of empty segments, arithmetic-coded scans)
// and on JPEGs that end or go wrong early: each refused or named within a second of processor time
// and 64 MB above what a small picture costs, the decoder's own warning never on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/address_sanitizer.h"
#include "tests/hostile_png_jpeg.h"
#include "tests/integration/headless_run_fixture.h"
#include "tests/integration/test_files.h"

namespace {

using namespace hostile_pictures;

using headless_run::Outcome;

class HostilePngJpeg : public headless_run::HeadlessRunFixture {};

struct Case {
    const char* name;
    Bytes file;
    const char* said;  // a part of the line on standard error; each exits with 4
};

TEST_F(HostilePngJpeg, EachIsRefusedOrNamedWithinASecondAnd64MB) {
    const Bytes seven_mib = DeflatedZeros(7);
    const std::vector<PngChunk> bombs(100, PngChunk{"zTXt", TextData("zTXt", "", &seven_mib)});
    const std::vector<PngChunk> itxt(100, PngChunk{"iTXt", TextData("iTXt", "", &seven_mib)});
    Bytes progressive_cut = JpegScans(1024, 1024, 10, 4000);
    progressive_cut.resize(progressive_cut.size() / 2);
    const Case cases[] = {
        {"44-byte PNG whose tEXt claims 2 GiB", PngClaimingChunk("tEXt", 0x7FFFFFFF),
         "一个数据块声称的长度超出了文件"},
        {"44-byte PNG whose sPLT claims 2 GiB", PngClaimingChunk("sPLT", 0x7FFFFFFF),
         "一个数据块声称的长度超出了文件"},
        {"100 zTXt of 7 MiB each before the image data", PngWith(1, 1, bombs),
         "文字等附加数据解压后多于"},
        {"the same after the image data", PngWith(1, 1, {}, bombs), "文字等附加数据解压后多于"},
        {"100 iTXt of 7 MiB each", PngWith(1, 1, itxt), "文字等附加数据解压后多于"},
        {"an icon of the zTXt bomb", IconOf(PngWith(1, 1, bombs), 1, 1),
         "文字等附加数据解压后多于"},
        {"100,000 empty COM segments", JpegWithEmptySegments(64, 64, 0xFE, 100000),
         "注释和应用数据段多于 1000 个"},
        {"100,000 empty APP2 segments", JpegWithEmptySegments(64, 64, 0xE2, 100000),
         "注释和应用数据段多于 1000 个"},
        {"progressive JPEG cut in half", progressive_cut, "渐进式 JPEG 不完整"},
        {"arithmetic-coded progressive 8192 x 8192 of 100 scans",
         JpegScans(8192, 8192, 100, 16, 0xCA), "算术编码的各个扫描共需解码的块多于"},
        {"sequential JPEG closed with its end marker after 40 of 64 block rows",
         JpegGreyClosedEarly(512, 512, 40 * 64), "图片不完整：只有 320 行（共 512 行）"},
        {"sequential JPEG whose data forms no code after 40 block rows",
         JpegGreyWithBadCode(512, 512, 40 * 64),
         "图片已损坏：解码器报告“Corrupt JPEG data: bad Huffman code”，只显示其前 320 行"},
    };
    folder_.Write("small.png", Png(8, 8));
    for (const char* program : {PIXPEEK_BINARY, DISCBLEND_BINARY}) {
        const Outcome base = Run(program, "small.png");
        ASSERT_TRUE(base.run.exited && base.run.status == 0) << program << "\n" << base.err;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.name);
            folder_.Write("file", c.file);
            const Outcome o = Run(program, "file");
            ASSERT_TRUE(o.run.exited);
            EXPECT_EQ(o.run.status, 4) << o.err;
            EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
            // The readers' own warnings are said in the program's words, or not at all.
            EXPECT_EQ(o.err.find("qt.gui.imageio"), std::string::npos) << o.err;
            if (kAddressSanitizer)
                continue;  // its allocator and checks change both figures
            // Processor time: on a shared machine the wall clock also counts others' work.
            EXPECT_LT(o.run.cpu_seconds, 1.0);
            EXPECT_LT(o.run.peak_kb - base.run.peak_kb, 64 * 1024);
        }
    }
}

// Honest metadata keeps a picture opening: text of each kind before and after the image data and
// a thousand comment segments.
TEST_F(HostilePngJpeg, PicturesWithHonestMetadataOpen) {
    const std::string text(2000, 't');
    folder_.Write(
        "text.png",
        PngWith(8, 8, {{"tEXt", TextData("tEXt", text)}, {"zTXt", TextData("zTXt", text)}},
                {{"iTXt", TextData("iTXt", text)}}));
    folder_.Write("comments.jpg", JpegWithEmptySegments(64, 64, 0xFE, 1000));
    for (const char* name : {"text.png", "comments.jpg"}) {
        const Outcome o = Run(PIXPEEK_BINARY, name);
        ASSERT_TRUE(o.run.exited) << name;
        EXPECT_EQ(o.run.status, 0) << name << "\n" << o.err;
    }
}

}  // namespace
