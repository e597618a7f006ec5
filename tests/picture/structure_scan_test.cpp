// The structure scan before decoding: what no honest file holds is refused with its reason,
// cheaply whatever the file claims; pixel data that ends early gives the rows it completes.
#include "picture/scan/structure_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "picture/scan/jpeg_scans.h"
#include "tests/hostile_pictures.h"

namespace {

using namespace hostile_pictures;

// A scan of the bytes as a file of the format, extended (sparse) to `length` when that is longer.
StructureScan Scan(const Bytes& bytes, const std::string& format, int width, int height,
                   std::uint64_t length = 0, int frame = 0) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fflush(file);
    length = std::max<std::uint64_t>(length, bytes.size());
    EXPECT_EQ(ftruncate(fileno(file), static_cast<off_t>(length)), 0);
    StructureScan scan = ScanStructure(fileno(file), length, format, width, height, frame);
    std::fclose(file);
    return scan;
}

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Which rows are given, as a string of '1' and '0', top row first ("" when whole).
std::string Rows(const StructureScan& scan) {
    std::string rows;
    for (const bool given : scan.rows_given)
        rows += given ? '1' : '0';
    return rows;
}

// A GIF image whose descriptor claims width x height for the data of a 4 x 4 one.
Bytes GifImageClaiming(int width, int height) {
    Bytes image = GifImage(4, 4);
    image[5] = static_cast<unsigned char>(width);
    image[6] = static_cast<unsigned char>(width >> 8);
    image[7] = static_cast<unsigned char>(height);
    image[8] = static_cast<unsigned char>(height >> 8);
    return image;
}

struct Refused {
    const char* name;
    Bytes file;
    const char* format;
    int width, height;
    std::uint64_t length;  // sparse length, or 0
    const char* reason;    // a part of the refusal
};

// Every kind of file that no honest encoder writes, each refused for its reason within a fraction
// of a second.
TEST(StructureScan, RefusesWhatNoHonestFileHolds) {
    Bytes no_iend = Png(64, 64);
    no_iend.resize(no_iend.size() - 12);
    Bytes after_end = Png(8, 8);
    after_end.resize(after_end.size() - 12);
    Chunk(after_end, "IDAT", Bytes{1, 2, 3});
    Chunk(after_end, "IEND", {});
    Bytes huge_text = Png(8, 8);
    huge_text.resize(huge_text.size() - 12);
    Be32(huge_text, 0x7FFFFFF0);
    huge_text.insert(huge_text.end(), {'z', 'T', 'X', 't'});
    Bytes tiny_bmp = Cut(BmpV5(8192, 8192, false, 0), 154);
    const Bytes small_idat = Deflate(Bytes(100, 0));
    const Refused cases[] = {
        {"JPEG scan bomb, 8192 x 8192 in 10 KB", JpegScans(8192, 8192, 1000, 0), "JPEG", 8192, 8192,
         0, "至少需要 131072 字节"},
        {"JPEG of empty scans", JpegScans(1024, 1024, 100000, 0), "JPEG", 1024, 1024, 0,
         "第 1 个扫描没有图像数据"},
        {"JPEG of too many scans", JpegScans(1024, 1024, 5000, 1), "JPEG", 1024, 1024, 0,
         "扫描多于 100 个"},
        {"PNG whose chunks end in zeros of a sparse gigabyte", no_iend, "PNG", 64, 64, 1u << 30,
         "不是有效的 PNG 数据块"},
        {"PNG IDAT bomb", IdatBomb(16u << 20), "PNG", 1, 1, 0, "多于图片各行所需的 4 字节"},
        {"PNG data after its stream", after_end, "PNG", 8, 8, 0, "结束之后还有数据"},
        {"icon of a PNG IDAT bomb", IconOf(IdatBomb(16u << 20), 1, 1), "ICO", 1, 1, 0,
         "多于图片各行所需的 4 字节"},
        {"PNG chunk beyond the file", huge_text, "PNG", 8, 8, 0, "超出了文件"},
        {"PNG claiming 8192 x 8192", Png(8192, 8192, false, &small_idat), "PNG", 8192, 8192, 0,
         "至少需要 195091 字节"},
        {"GIF of 43 bytes claiming 8192 x 8192", TinyGif(8192, 8192), "GIF", 8192, 8192, 0,
         "文件只有 43 字节，而 8192 × 8192 的 GIF 图片至少需要 24582 字节"},
        {"BMP of 154 bytes claiming 8192 x 8192", tiny_bmp, "BMP", 8192, 8192, 0,
         "文件只有 154 字节"},
        {"V5 BMP of 1,138 bytes claiming 1024 x 1024", Cut(BmpV5(1024, 1024, false, 8), 1138),
         "BMP", 1024, 1024, 0, "至少需要 8192 字节"},
        {"XBM of 5 KB claiming 8192 x 8192", Xbm(8192, 8192, 800), "XBM", 8192, 8192, 0,
         "至少需要 8388608 字节"},
        {"GIF of a 0 x 0 screen whose frame claims 8192 x 8192",
         GifOf(GifHeader(0, 0), {GifImageClaiming(8192, 8192)}), "GIF", 8192, 8192, 0,
         "而 8192 × 8192 的 GIF 图片至少需要 24582 字节"},
        {"GIF of an 8192 x 8192 screen whose reader tells its 1 x 1 frame",
         GifOf(GifHeader(8192, 8192), {GifImage(1, 1)}), "GIF", 1, 1, 0,
         "GIF 的逻辑屏幕（8192 × 8192）远大于其第一帧（1 × 1）"},
        {"GIF of LZW code size 0", GifOf(GifHeader(8, 8), {GifImage(8, 8, false, 7, 0, 0, 0, 0)}),
         "GIF", 8, 8, 0, "GIF 第 1 帧的 LZW 最小码长为 0"},
        {"GIF of LZW code size 12", GifOf(GifHeader(8, 8), {GifImage(8, 8, false, 7, 0, 0, 0, 12)}),
         "GIF", 8, 8, 0, "GIF 第 1 帧的 LZW 最小码长为 12"},
        {"deflated TIFF of one strip of 1,000 bytes' rows claiming 8192 x 8192",
         Tiff(8192, 8192, 8192, {Deflate(Bytes(1000, 1), 9)}), "TIFF", 8192, 8192, 0,
         "以其压缩方式 8 至少需要 65027 字节"},
        {"TIFF whose strip claims more than the file holds",
         Tiff(1024, 1024, 1024, {Bytes(1000, 1)}, false, 1024 * 1024), "TIFF", 1024, 1024, 0,
         "以其压缩方式 1 至少需要 1048576 字节"},
        {"TIFF whose directory tells another size than the reader",
         Tiff(64, 32, 32, {Bytes(64 * 32, 1)}, false), "TIFF", 64, 64, 0,
         "TIFF 的目录说图片是 64 × 32，读取器说 64 × 64"},
        {"WebP whose container claims more than the file", WebpLosslessHead(64, 64, 16, 100),
         "WEBP", 64, 64, 0, "WebP 文件不完整"},
        {"WebP whose header tells another size than the reader", WebpLosslessHead(8192, 8192),
         "WEBP", 64, 64, 0, "WebP 的文件头说图片是 8192 × 8192，读取器说 64 × 64"},
        {"TGA header claiming 8192 x 8192", Tga(8192, 8192, false, 0), "TGA", 8192, 8192, 0,
         "文件只有 18 字节，而 8192 × 8192 的 TGA 图片至少需要 1048576 字节"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const StructureScan scan = Scan(c.file, c.format, c.width, c.height, c.length);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_NE(scan.refusal.find(c.reason), std::string::npos) << scan.refusal;
        EXPECT_LT(seconds, 0.5);
    }
}

// Honest files pass whole, also with what they may carry: many scans up to the limit, chunks
// after IEND never read, an arithmetic-coded JPEG that Huffman's floor does not apply to.
TEST(StructureScan, PassesHonestFilesWhole) {
    const struct {
        const char* name;
        Bytes file;
        const char* format;
        int width, height;
        std::uint64_t length;
    } cases[] = {
        {"PNG", Png(40, 30), "PNG", 40, 30, 0},
        {"interlaced PNG", Png(40, 30, true), "PNG", 40, 30, 0},
        {"PNG in a sparse gigabyte after IEND", Png(64, 64), "PNG", 64, 64, 1u << 30},
        {"GIF", Gif(40, 30), "GIF", 40, 30, 0},
        {"interlaced GIF", Gif(40, 30, true), "GIF", 40, 30, 0},
        {"GIF whose codes widen to 12 bits", Gif(100, 90, false, 2), "GIF", 100, 90, 0},
        {"BMP", BmpV5(40, 30), "BMP", 40, 30, 0},
        {"TGA", Tga(40, 30), "TGA", 40, 30, 0},
        {"flat deflated TIFF of 2048 x 2048", FlatTiff(2048, 2048), "TIFF", 2048, 2048, 0},
        {"uncoded TIFF", Tiff(64, 32, 32, {Bytes(64 * 32, 1)}, false), "TIFF", 64, 32, 0},
        {"lossless WebP of 8192 x 8192 in 45 bytes", WebpLosslessHead(8192, 8192), "WEBP", 8192,
         8192, 0},
        {"top-down TGA", Tga(40, 30, true), "TGA", 40, 30, 0},
        {"icon of a PNG", IconOf(Png(40, 30), 40, 30), "ICO", 40, 30, 0},
        {"JPEG with the most scans", JpegScans(1024, 1024, kMostJpegScans, 20), "JPEG", 1024, 1024,
         0},
        {"arithmetic-coded JPEG", JpegScans(8192, 8192, 10, 4, 0xCA), "JPEG", 8192, 8192, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StructureScan scan = Scan(c.file, c.format, c.width, c.height, c.length);
        EXPECT_EQ(scan.refusal, "");
        EXPECT_TRUE(scan.Whole()) << Rows(scan);
    }
}

// Pixel data cut short gives exactly the rows it completes, in the order the format stores them.
TEST(StructureScan, DataThatEndsEarlyGivesTheRowsItCompletes) {
    // 8 x 8 RGB PNG rows are 25 bytes inflated; a stream cut after 3 rows and a part.
    const Bytes rows = PngRows(8, 8, false);
    Bytes partial = Deflate(Bytes(rows.begin(), rows.begin() + 3 * 25 + 10));
    partial.resize(partial.size() - 4);  // no checksum: the stream just stops
    const std::size_t idat = Deflate(PngRows(8, 8, false)).size();
    const Bytes gif = Gif(8, 8);
    const Bytes gif_interlaced = Gif(8, 8, true);
    // The GIF's codes start after its 13 + 384 + 10 + 1 + 1 bytes of header, table, descriptor,
    // code size and first block size; one code a pixel, a clear code first.
    const std::size_t gif_codes = 13 + 384 + 10 + 1 + 1 + 1;
    const struct {
        const char* name;
        Bytes file;
        const char* format;
        std::string rows;
    } cases[] = {
        {"PNG cut in its data", Cut(Png(8, 8), 33 + 8 + idat / 2), "PNG", ""},
        {"PNG whose stream stops after 3 rows", Png(8, 8, false, &partial), "PNG", "11100000"},
        {"GIF cut after 5 rows", Cut(gif, gif_codes + 5 * 8 + 3), "GIF", "11111000"},
        {"interlaced GIF cut after 3 stored rows", Cut(gif_interlaced, gif_codes + 3 * 8), "GIF",
         "10101000"},
        {"BMP cut after 3 rows, bottom-up", Cut(BmpV5(8, 8), 138 + 3 * 32 + 5), "BMP", "00000111"},
        {"BMP cut after 3 rows, top-down", Cut(BmpV5(8, 8, true), 138 + 3 * 32), "BMP", "11100000"},
        {"TGA cut after 3 rows", Tga(8, 8, false, 3), "TGA", "00000111"},
        {"top-down TGA cut after 3 rows", Cut(Tga(8, 8, true), 18 + 3 * 24 + 5), "TGA", "11100000"},
    };
    // A baseline JPEG of 16 x 24 pixels (2 x 3 blocks) cut after 5 blocks: 2 block rows.
    const StructureScan jpeg = Scan(JpegGrey(16, 24, 5), "JPEG", 16, 24);
    EXPECT_EQ(jpeg.refusal, "");
    EXPECT_EQ(Rows(jpeg), std::string(16, '1') + std::string(8, '0'));
    EXPECT_TRUE(Scan(JpegGrey(16, 24), "JPEG", 16, 24).Whole());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StructureScan scan = Scan(c.file, c.format, 8, 8);
        EXPECT_EQ(scan.refusal, "");
        if (c.rows.empty())
            EXPECT_FALSE(scan.Whole());  // whatever part of a row the cut leaves
        else
            EXPECT_EQ(Rows(scan), c.rows);
    }
}

// A later frame of a GIF: its own data gives its rows, and the frames before it are held to their
// floors too.
TEST(StructureScan, AGifFrameGivesTheRowsOfItsOwnData) {
    const Bytes first = GifImage(8, 8), second = GifImage(8, 8, false, 7, 0, 0, 3);
    const Bytes band = GifImage(8, 4, false, 7, 0, 2, 3);  // rows 2 to 5 of the screen
    const std::size_t second_at = GifHeader(8, 8).size() + first.size();
    // One code a pixel after the descriptor, code size, first block size and clear code.
    const std::size_t codes = second_at + 10 + 1 + 1 + 1;
    const Bytes two = GifOf(GifHeader(8, 8), {first, second});
    const struct {
        const char* name;
        Bytes file;
        int frame;
        std::string rows;     // "" when whole
        const char* refusal;  // a part of it, or ""
    } cases[] = {
        {"the first frame of two, the second cut", Cut(two, codes + 5 * 8 + 3), 0, "", ""},
        {"the second frame, cut after 5 rows", Cut(two, codes + 5 * 8 + 3), 1, "11111000", ""},
        {"the second frame whole", two, 1, "", ""},
        {"a band of 4 rows, cut after 1 row",
         Cut(GifOf(GifHeader(8, 8), {first, band}), codes + 8 + 2), 1, "11100011", ""},
        {"a first frame that claims 8192 x 8192 before the one shown",
         GifOf(GifHeader(8, 8), {GifImageClaiming(8192, 8192), second}), 1, "",
         "至少需要 24582 字节"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StructureScan scan = Scan(c.file, "GIF", 8, 8, 0, c.frame);
        EXPECT_NE(scan.refusal.find(c.refusal), std::string::npos) << scan.refusal;
        if (*c.refusal == 0) {
            EXPECT_EQ(scan.refusal, "");
            EXPECT_EQ(Rows(scan), c.rows);
        }
    }
}

}  // namespace
