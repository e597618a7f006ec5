#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture/core/bmp_header.h"
#include "tests/unit/stdout_capture.h"

namespace {

struct Written {
    std::vector<unsigned char> bytes;
    std::string trace;
};

Written Write(int width, int height) {
    Written w;
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    {
        StdoutCapture capture;
        WriteBmpHeader(f, width, height);
        w.trace = capture.Take();
    }
    EXPECT_EQ(std::ftell(f), 54);
    std::rewind(f);
    w.bytes.resize(64);
    w.bytes.resize(std::fread(w.bytes.data(), 1, w.bytes.size(), f));
    std::fclose(f);
    return w;
}

std::int32_t Field32(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 |
                                     std::uint32_t{b[at + 2]} << 16 |
                                     std::uint32_t{b[at + 3]} << 24);
}

TEST(WriteBmpHeader, TwoByTwoHeaderToTheByte) {
    const std::vector<unsigned char> expected = {
        0x42, 0x4D, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
        0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0xC4, 0x0E, 0x00, 0x00,
        0xC4, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const Written w = Write(2, 2);
    EXPECT_EQ(w.bytes, expected);
    EXPECT_EQ(w.trace, "Write the bmp file header...\nHeader finished.\n");
}

TEST(WriteBmpHeader, SizesArePackedAndWrapAsSigned32Bit) {
    struct Case {
        int width, height;
        std::int32_t file_size, image_size;
    } cases[] = {
        {3, 2, 72, 18},  // packed, not the padded 78 and 24
        {0, 5, 54, 0},
        {-2, 3, 36, -18},
        {65536, 65536, 54, 0},                     // 3 * 2^32 wraps to 0
        {40000, 20000, -1894967242, -1894967296},  // 2.4e9 wraps negative
    };
    for (const Case& c : cases) {
        const Written w = Write(c.width, c.height);
        ASSERT_EQ(w.bytes.size(), 54u);
        EXPECT_EQ(Field32(w.bytes, 2), c.file_size) << c.width << "x" << c.height;
        EXPECT_EQ(Field32(w.bytes, 34), c.image_size) << c.width << "x" << c.height;
        EXPECT_EQ(Field32(w.bytes, 18), c.width);
        EXPECT_EQ(Field32(w.bytes, 22), c.height);
    }
}

TEST(WriteBmpHeader, ReaderAcceptsWhatTheWriterWrites) {
    const int sizes[][2] = {{640, 480}, {3, 2}, {1, 1}, {5, 7}, {1024, 1024}};
    for (const auto& s : sizes) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        StdoutCapture capture;
        WriteBmpHeader(f, s[0], s[1]);
        std::rewind(f);
        int width = -1, height = -1;
        ReadBmpHeader(f, &width, &height);
        const long position = std::ftell(f);
        std::fclose(f);
        const std::string trace = capture.Take();

        EXPECT_EQ(width, s[0]);
        EXPECT_EQ(height, s[1]);
        EXPECT_EQ(position, 54);
        const std::string pixels = std::to_string(s[0] * s[1]);
        EXPECT_EQ(trace,
                  "Write the bmp file header...\nHeader finished.\n"
                  "Read the bmp file header...\nXDim*YDim = " +
                      pixels + ", is it?\nbitmap Width is " + std::to_string(s[0]) +
                      ", is it?\nbitmap Height is " + std::to_string(s[1]) +
                      ", is it?\nXDim*YDim = " + pixels +
                      ", is it?\n(XPelsPerMeter is EC4)\n(YPelsPerMeter is EC4)\n"
                      "Header reads end.\n");
    }
}

}  // namespace
