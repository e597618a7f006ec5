// Which 24-bit files are read with padded rows, and the padded rows read and written.
#include "picture/core/row_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "picture/core/bmp_header.h"
#include "picture/core/bmp_header_check.h"
#include "tests/picture/bmp_bytes.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(RowLayout, OnlyAPassingHeaderOfExactlyThePaddedLengthHasPaddedRows) {
    struct Case {
        const char* name;
        int width, height;
        std::uint64_t pixel_bytes;
        bool padded;
        bool damage = false;
    } cases[] = {
        {"3 x 2, padded", 3, 2, 24, true},
        {"3 x 2, packed", 3, 2, 18, false},
        {"3 x 2, one byte short", 3, 2, 23, false},
        {"3 x 2, one byte over", 3, 2, 25, false},
        {"401 x 300, padded", 401, 300, 1204 * 300, true},
        {"top-down, padded", 3, -2, 24, true},
        {"width a multiple of 4", 4, 2, 24, false},
        {"height 0", 3, 0, 0, false},
        {"width -3", -3, 2, 24, false},
        {"header fails", 3, 2, 24, false, true},
    };
    for (const Case& c : cases) {
        Bytes head = bmp_bytes::SoundHeader(c.width, c.height);
        if (c.damage)
            head[28] = 32;
        EXPECT_EQ(HasPaddedRows(head.data(), head.size(), 54 + c.pixel_bytes), c.padded) << c.name;
    }
    EXPECT_FALSE(HasPaddedRows(bmp_bytes::SoundHeader(3, 2).data(), 40, 78)) << "head cut short";
}

// Rows written padded read back packed; rows stored top-down come back bottom row first.
TEST(RowLayout, PaddedRowsRoundTrip) {
    const int width = 3, height = 4;
    Bytes packed(width * height * 3);
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = static_cast<unsigned char>(i + 1);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(WritePaddedRows(f, packed.data(), width, height));
    EXPECT_EQ(std::ftell(f), 12 * height);
    std::rewind(f);
    Bytes read(packed.size());
    ASSERT_TRUE(ReadPaddedRows(f, width, height, read.data()));
    EXPECT_EQ(read, packed);
    std::rewind(f);
    ASSERT_TRUE(ReadPaddedRows(f, width, -height, read.data()));
    for (int q = 0; q < height; ++q)
        EXPECT_EQ(Bytes(read.begin() + q * 9, read.begin() + q * 9 + 9),
                  Bytes(packed.begin() + (height - 1 - q) * 9, packed.begin() + (height - q) * 9));
    // The padding lies between the rows, and the file ends early for one row more.
    std::rewind(f);
    unsigned char row[12];
    ASSERT_EQ(std::fread(row, 1, 12, f), 12u);
    EXPECT_EQ(row[9] | row[10] | row[11], 0);
    std::rewind(f);
    Bytes more((height + 1) * width * 3);
    EXPECT_FALSE(ReadPaddedRows(f, width, height + 1, more.data()));
    std::fclose(f);
}

// Positioned reads give the same rows from where the pixel data starts, whatever the stream's
// position, and leave that position where it was.
TEST(RowLayout, PaddedRowsReadAtTheirOffset) {
    const int width = 3, height = 4;
    const std::uint64_t offset = 54;
    Bytes packed(width * height * 3);
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = static_cast<unsigned char>(200 - i);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    const Bytes head(offset, 0xEE);  // header bytes that must not be taken for pixels
    ASSERT_EQ(std::fwrite(head.data(), 1, head.size(), f), head.size());
    ASSERT_TRUE(WritePaddedRows(f, packed.data(), width, height));
    ASSERT_EQ(std::fflush(f), 0);
    ASSERT_EQ(std::fseek(f, 7, SEEK_SET), 0);
    const int fd = ::fileno(f);
    Bytes read(packed.size());
    ASSERT_TRUE(ReadPaddedRowsAt(fd, offset, width, height, read.data()));
    EXPECT_EQ(read, packed);
    ASSERT_TRUE(ReadPaddedRowsAt(fd, offset, width, -height, read.data()));
    EXPECT_EQ(Bytes(read.begin(), read.begin() + 9), Bytes(packed.end() - 9, packed.end()))
        << "rows stored top-down come back bottom row first";
    EXPECT_EQ(std::ftell(f), 7) << "the stream's position moved";
    Bytes more((height + 1) * width * 3);
    EXPECT_FALSE(ReadPaddedRowsAt(fd, offset, width, height + 1, more.data()))
        << "a file that ends before its last row";
    std::fclose(f);
}

TEST(RowLayout, PaddedSizesReplaceThePackedOnes) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    WriteBmpHeader(f, 401, 3);
    ASSERT_TRUE(SetPaddedSizes(f, 401, 3));
    EXPECT_EQ(std::ftell(f), 54);
    std::rewind(f);
    unsigned char head[54];
    ASSERT_EQ(std::fread(head, 1, 54, f), 54u);
    EXPECT_EQ(LoadLe32(head, 2), 54 + 1204 * 3);
    EXPECT_EQ(LoadLe32(head, 34), 1204 * 3);
    EXPECT_TRUE(BmpHeaderPasses(head, 54));
    std::fclose(f);
}

}  // namespace
