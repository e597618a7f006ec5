// Rows that a reader does not write: every one shows the matte and counts as missing, whatever the
// reader left in its memory there, and the rows it wrote show the file's pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <string>

#include "picture/io/picture_decoder.h"
#include "tests/hostile_pictures.h"
#include "tests/integration/test_files.h"

namespace {

using namespace hostile_pictures;

constexpr std::uint32_t kMatte = 0x123456;

struct MissingRows {
    const char* name;
    Bytes file;
    // Top row first: '1' for a row that shows the file's pixels, '0' for one of the matte.
    std::string rows;
    bool four_bits;  // RLE4: the rows' indices are taken modulo 16
};

// Rows stored bottom row first: the colour that stored row q of a BMP test file has.
std::uint32_t StoredRowColour(int q, bool four_bits) {
    const int index = BmpRowIndex(q);
    return BmpPaletteColour(four_bits ? index & 15 : index);
}

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes Codes(std::initializer_list<Bytes> parts) {
    Bytes codes;
    for (const Bytes& part : parts)
        codes.insert(codes.end(), part.begin(), part.end());
    return codes;
}

TEST(MissingRows, BmpRowsTheReaderDoesNotWriteShowTheMatteAndAreCounted) {
    const Bytes kEndOfPicture = {0, 1}, kEndOfLine = {0, 0};
    Bytes cut_after_palette = Bmp8(8, 64, 0);
    cut_after_palette.resize(14 + 40 + 1024 + 40 * 8);
    Bytes offset_in_palette = Bmp8(8, 64, 100);
    offset_in_palette.resize(14 + 40 + 1024 + 40 * 8);
    Bytes padded_rows;
    for (int q = 0; q < 4; ++q)
        padded_rows.insert(padded_rows.end(), {6, BmpRowIndex(q), 2, 0, 0, 0});
    const MissingRows cases[] = {
        {"RLE8 ending with its end of picture after 3 rows",
         BmpRle(8, 8, Codes({RleRows(8, 0, 3), kEndOfPicture})), "00000111", false},
        {"RLE4 ending with its end of picture after 3 rows",
         BmpRle(8, 8, Codes({RleRows(8, 0, 3, true), kEndOfPicture}), true), "00000111", true},
        {"RLE8 whose move up passes 2 rows",
         BmpRle(8, 8, Codes({RleRows(8, 0, 2), {0, 2, 0, 2}, RleRows(8, 4, 8), kEndOfPicture})),
         "11110011", false},
        {"RLE8 whose move right passes half a row",
         BmpRle(8, 8, Codes({RleRows(8, 0, 1), {4, 1, 0, 2, 4, 0}, kEndOfLine, RleRows(8, 2, 8)})),
         "11111101", false},
        {"RLE8 whose end of line ends a row early",
         BmpRle(8, 8, Codes({RleRows(8, 0, 3), {5, 9}, kEndOfLine, RleRows(8, 4, 8)})), "11110111",
         false},
        {"RLE8 whose file ends in a row", Cut(BmpRle(8, 8, RleRows(8, 0, 8)), 14 + 40 + 1024 + 22),
         "00111111", false},
        {"8-bit rows whose offset is 0, cut after 40 rows", cut_after_palette,
         std::string(24, '0') + std::string(40, '1'), false},
        {"8-bit rows whose offset lies in the palette, cut after 40 rows", offset_in_palette,
         std::string(24, '0') + std::string(40, '1'), false},
        {"RLE8 whole", BmpRle(8, 8, Codes({RleRows(8, 0, 8), kEndOfPicture})), "11111111", false},
        // As ImageMagick writes them: each row's run, then a run of the padding to 4 pixels.
        {"RLE8 whose rows go on into their padding", BmpRle(6, 4, padded_rows), "1111", false},
    };
    TestFolder folder;
    for (const MissingRows& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("picture.bmp", c.file);
        PictureDecoder decoder(path.c_str());
        ASSERT_TRUE(decoder.Recognised());
        const int height = static_cast<int>(c.rows.size());
        ASSERT_EQ(decoder.Height(), height);
        QImage image;
        std::string error;
        ASSERT_TRUE(decoder.ReadImage(&image, kMatte, &error)) << error;
        ASSERT_EQ(image.height(), height);
        EXPECT_EQ(decoder.RowsGiven(),
                  static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '1')));
        std::string shown;
        for (int y = 0; y < height; ++y) {
            const std::uint32_t want = c.rows[static_cast<std::size_t>(y)] == '1'
                                           ? StoredRowColour(height - 1 - y, c.four_bits)
                                           : kMatte;
            bool all = true;
            for (int x = 0; x < image.width(); ++x)
                all = all && (image.pixel(x, y) & 0xFFFFFF) == want;
            shown += all ? c.rows[static_cast<std::size_t>(y)] : '?';
        }
        // '?': a row that shows neither its own pixels nor the matte.
        EXPECT_EQ(shown, c.rows);
    }
}

// A TGA as ImageMagick writes it (no footer, which Qt's reader asks for) opens; rows that the file
// does not hold show the matte.
TEST(MissingRows, ATgaWithoutFooterOpensAndItsMissingRowsShowTheMatte) {
    if (!QImageReader::supportedImageFormats().contains("tga"))
        GTEST_SKIP() << "no TGA reader here (qt6-image-formats-plugins is not installed)";
    const struct {
        const char* name;
        Bytes file;
        std::string rows;
    } cases[] = {
        {"whole", Tga(8, 6), "111111"},
        {"whole, top-down", Tga(8, 6, true), "111111"},
        {"cut after 2 rows and a part", Cut(Tga(8, 6), 18 + 2 * 24 + 7), "000011"},
        {"top-down, cut after 4 rows", Tga(8, 6, true, 4), "111100"},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("picture.tga", c.file);
        PictureDecoder decoder(path.c_str());
        ASSERT_TRUE(decoder.Recognised());
        EXPECT_EQ(decoder.Format(), "TGA");
        QImage image;
        std::string error;
        ASSERT_TRUE(decoder.ReadImage(&image, kMatte, &error)) << error;
        ASSERT_EQ(image.size(), QSize(8, 6));
        std::string shown;
        for (int y = 0; y < 6; ++y) {
            bool own = true, matte = true;
            for (int x = 0; x < 8; ++x) {
                own = own && (image.pixel(x, y) & 0xFFFFFF) == Colour(x, y);
                matte = matte && (image.pixel(x, y) & 0xFFFFFF) == kMatte;
            }
            shown += own ? '1' : matte ? '0' : '?';
        }
        EXPECT_EQ(shown, c.rows);
        EXPECT_EQ(decoder.RowsGiven(),
                  static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '1')));
    }
}

// A GIF's second frame cut short: its rows that the data does not complete show the matte, over
// the first frame's, and count as missing.
TEST(MissingRows, AGifFrameCutShortShowsTheMatteInTheRowsItLacks) {
    const Bytes first = GifImage(8, 8), second = GifImage(8, 8, false, 7, 0, 0, 3);
    // One code a pixel after the descriptor, code size, first block size and clear code.
    const std::size_t codes = GifHeader(8, 8).size() + first.size() + 10 + 1 + 1 + 1;
    const Bytes file = Cut(GifOf(GifHeader(8, 8), {first, second}), codes + 5 * 8 + 3);
    TestFolder folder;
    const std::string path = folder.Write("picture.gif", file);
    PictureDecoder decoder(path.c_str());
    ASSERT_TRUE(decoder.Recognised());
    ASSERT_EQ(decoder.Frames(), 2);
    decoder.SetFrame(1);
    QImage image;
    std::string error;
    ASSERT_TRUE(decoder.ReadImage(&image, kMatte, &error)) << error;
    EXPECT_EQ(decoder.RowsGiven(), 5);
    std::string shown;
    for (int y = 0; y < 8; ++y) {
        const std::uint32_t pixel = image.pixel(3, y) & 0xFFFFFF;
        shown += pixel == GifRowColour(y + 3) ? '1' : pixel == kMatte ? '0' : '?';
    }
    EXPECT_EQ(shown, "11111000");
}

// Codes that no encoder writes, which a reader would write into rows it wrote before: refused.
TEST(MissingRows, RleCodesPastThePictureAreRefused) {
    const Bytes kEndOfLine = {0, 0};
    const struct {
        const char* name;
        Bytes file;
        const char* row;
    } cases[] = {
        {"a run past its row's end",
         BmpRle(8, 8, Codes({RleRows(8, 0, 2), {12, 9}, kEndOfLine, RleRows(8, 3, 8)})), "第 3 行"},
        {"a run after a whole row without an end of line",
         BmpRle(8, 8, Codes({{8, 1, 8, 2}, kEndOfLine, RleRows(8, 2, 8)})), "第 1 行"},
        {"literal pixels past their row's end",
         BmpRle(8, 8, Codes({RleRows(8, 0, 1), {0, 10}, Bytes(10, 3), RleRows(8, 2, 8)})),
         "第 2 行"},
        {"a move past the top", BmpRle(8, 8, Codes({RleRows(8, 0, 4), {0, 2, 0, 4}})), "第 5 行"},
        {"RLE4: a run past its row's end", BmpRle(8, 8, Codes({{9, 0x11}}), true), "第 1 行"},
        {"a run past its row's padding", BmpRle(6, 4, Codes({{6, 1, 3, 0}})), "第 1 行"},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("picture.bmp", c.file);
        PictureDecoder decoder(path.c_str());
        ASSERT_TRUE(decoder.Recognised());
        QImage image;
        std::string error;
        EXPECT_FALSE(decoder.ReadImage(&image, kMatte, &error));
        EXPECT_NE(error.find("RLE 编码越出了图片"), std::string::npos) << error;
        EXPECT_NE(error.find(c.row), std::string::npos) << error;
    }
}

}  // namespace
