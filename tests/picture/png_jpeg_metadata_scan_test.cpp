// The scan of what PNG and JPEG readers take in besides the pixels: text and profile chunks,
// comment and application segments, the scans of arithmetic coding, and data that ends or goes
// wrong early. Hostile ones are refused with their reason; honest ones just inside each bound pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "picture/scan/forward_reader.h"
#include "picture/scan/jpeg_scans.h"
#include "picture/scan/png_chunks.h"
#include "picture/scan/png_metadata.h"
#include "picture/scan/structure_scan.h"
#include "tests/hostile_png_jpeg.h"

namespace {

using namespace hostile_pictures;

// The bytes as a file, scanned as `format` claims, both ways.
struct Scanned {
    StructureScan whole;
    StructureScan chunks;  // PNG: the chunk walk alone; JPEG: rows counted at any marker
};
Scanned ScanBoth(const Bytes& bytes, const std::string& format) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fflush(file);
    const int fd = fileno(file);
    Scanned s;
    if (format == "PNG") {
        s.whole = ScanStructure(fd, bytes.size(), "PNG", 0, 0);
        ForwardReader reader(fd, 0, bytes.size());
        s.chunks = ScanPng(reader, bytes.size(), PngScan::kChunks);
    } else {
        s.whole = ScanJpeg(fd, bytes.size());
        s.chunks = ScanJpeg(fd, bytes.size(), JpegRows::kAlways);
    }
    std::fclose(file);
    return s;
}

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<PngChunk> Repeated(int count, const PngChunk& chunk) {
    return std::vector<PngChunk>(static_cast<std::size_t>(count), chunk);
}

struct Case {
    const char* name;
    Bytes file;
    const char* format;
    const char* reason;  // a part of the refusal; "" for a file that passes
};

// Each bound, just inside and just beyond it; the PNG's chunk walk refuses what the whole scan
// refuses outside the image data, so that nothing of it reaches a reader.
TEST(MetadataScan, RefusesBeyondEachBoundAndPassesWithinIt) {
    const std::string text_of(1000, 'x');
    const Bytes two_mib = DeflatedZeros(2), five_mib = DeflatedZeros(5);
    const std::uint64_t most = kMostPngMetadataBytes;
    const std::string just_inside(static_cast<std::size_t>(most) - 8, 'y');
    const Case cases[] = {
        {"PNG with a text, a compressed text and an international text",
         PngWith(4, 4, {{"tEXt", TextData("tEXt", text_of)}, {"zTXt", TextData("zTXt", text_of)}},
                 {{"iTXt", TextData("iTXt", text_of)}}),
         "PNG", ""},
        {"44-byte PNG whose tEXt claims 2 GiB", PngClaimingChunk("tEXt", 0x7FFFFFFF), "PNG",
         "一个数据块声称的长度超出了文件"},
        {"44-byte PNG whose zTXt claims 2 GiB", PngClaimingChunk("zTXt", 0x7FFFFFFF), "PNG",
         "一个数据块声称的长度超出了文件"},
        {"44-byte PNG whose sPLT claims 2 GiB", PngClaimingChunk("sPLT", 0x7FFFFFFF), "PNG",
         "一个数据块声称的长度超出了文件"},
        {"a stored text just inside the bound",
         PngWith(1, 1, {{"tEXt", TextData("tEXt", just_inside)}}), "PNG", ""},
        {"a stored text a byte beyond it",
         PngWith(1, 1, {{"tEXt", TextData("tEXt", just_inside + "z")}}), "PNG",
         "文字等附加数据解压后多于 4194304 字节"},
        {"two zTXt of 2 MiB inflated, inside it",
         PngWith(1, 1, {}, {{"zTXt", TextData("zTXt", "", &two_mib)}}), "PNG", ""},
        {"zTXt inflating to 5 MiB before the image data",
         PngWith(1, 1, {{"zTXt", TextData("zTXt", "", &five_mib)}}), "PNG",
         "文字等附加数据解压后多于 4194304 字节"},
        {"zTXt inflating to 5 MiB after it",
         PngWith(1, 1, {}, {{"zTXt", TextData("zTXt", "", &five_mib)}}), "PNG",
         "文字等附加数据解压后多于 4194304 字节"},
        {"two of 2 MiB and more, together beyond it",
         PngWith(1, 1, {{"zTXt", TextData("zTXt", "", &two_mib)}},
                 {{"iTXt", TextData("iTXt", "", &two_mib)}}),
         "PNG", "文字等附加数据解压后多于 4194304 字节"},
        {"iTXt inflating to 5 MiB", PngWith(1, 1, {{"iTXt", TextData("iTXt", "", &five_mib)}}),
         "PNG", "文字等附加数据解压后多于 4194304 字节"},
        {"iCCP inflating to 5 MiB", PngWith(1, 1, {{"iCCP", TextData("zTXt", "", &five_mib)}}),
         "PNG", "文字等附加数据解压后多于 4194304 字节"},
        {"1000 text chunks", PngWith(1, 1, Repeated(1000, {"tEXt", TextData("tEXt", "a")})), "PNG",
         ""},
        {"1001 text chunks", PngWith(1, 1, Repeated(1001, {"tEXt", TextData("tEXt", "a")})), "PNG",
         "文字等附加数据块多于 1000 个"},
        {"1000 empty comments", JpegWithEmptySegments(64, 64, 0xFE, 1000), "JPEG", ""},
        {"1001 empty comments", JpegWithEmptySegments(64, 64, 0xFE, 1001), "JPEG",
         "注释和应用数据段多于 1000 个"},
        {"100,000 empty APP1 segments", JpegWithEmptySegments(64, 64, 0xE1, 100000), "JPEG",
         "注释和应用数据段多于 1000 个"},
        {"arithmetic-coded progressive 8192 x 8192 of 24 scans",
         JpegScans(8192, 8192, 24, 16, 0xCA), "JPEG", ""},
        {"the same of 25 scans", JpegScans(8192, 8192, 25, 16, 0xCA), "JPEG",
         "算术编码的各个扫描共需解码的块多于 25165824 个"},
        {"arithmetic-coded progressive 8192 x 8192 of 100 scans in 2.7 KB",
         JpegScans(8192, 8192, 100, 16, 0xCA), "JPEG", "算术编码的各个扫描"},
        {"Huffman-coded progressive of 100 scans", JpegScans(1024, 1024, 100, 16), "JPEG", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scanned s = ScanBoth(c.file, c.format);
        EXPECT_NE(s.whole.refusal.find(c.reason), std::string::npos) << s.whole.refusal;
        EXPECT_EQ(s.whole.refusal.empty(), *c.reason == 0) << s.whole.refusal;
        // The size that names a refused picture comes from its header.
        EXPECT_GT(s.whole.width, 0);
        if (std::string(c.format) == "PNG") {
            EXPECT_EQ(s.chunks.refusal, s.whole.refusal);
            EXPECT_EQ(s.chunks.width, s.whole.width);
        }
    }
}

// A progressive JPEG that ends before its end marker is refused wherever it ends; a sequential one
// gives the rows that its data codes, also when a marker closes it early or its data forms no
// code, which the scan counts only when asked (the decoder asks after a warning).
TEST(MetadataScan, AJpegEndingEarlyIsRefusedOrCountedByItsRows) {
    const Bytes progressive = JpegScans(1024, 1024, 10, 4000);
    for (const std::size_t cut :
         {progressive.size() - 2, progressive.size() / 2, std::size_t{2100}}) {
        SCOPED_TRACE(cut);
        const Scanned s = ScanBoth(Cut(progressive, cut), "JPEG");
        EXPECT_NE(s.whole.refusal.find("渐进式 JPEG 不完整"), std::string::npos) << s.whole.refusal;
        EXPECT_TRUE(s.whole.refines);
    }
    EXPECT_EQ(ScanBoth(progressive, "JPEG").whole.refusal, "");

    struct Rows {
        const char* name;
        Bytes file;
        int whole_rows;    // rows the plain scan gives (-1: all)
        int counted_rows;  // rows counted at any marker (-1: all)
    };
    const Rows rows[] = {
        {"whole", JpegGrey(512, 512), -1, -1},
        {"cut after 40 block rows", JpegGrey(512, 512, 40 * 64), 320, 320},
        {"closed with its end marker after 40 block rows", JpegGreyClosedEarly(512, 512, 40 * 64),
         -1, 320},
        {"a bad code after 24 block rows", JpegGreyWithBadCode(512, 512, 24 * 64), -1, 192},
    };
    for (const Rows& r : rows) {
        SCOPED_TRACE(r.name);
        const Scanned s = ScanBoth(r.file, "JPEG");
        EXPECT_EQ(s.whole.refusal, "");
        EXPECT_FALSE(s.whole.refines);
        EXPECT_EQ(s.whole.Whole() ? -1 : s.whole.RowsGiven(), r.whole_rows);
        EXPECT_EQ(s.chunks.Whole() ? -1 : s.chunks.RowsGiven(), r.counted_rows);
    }
}

}  // namespace
