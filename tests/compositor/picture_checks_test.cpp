#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bitmap/bmp_header.h"
#include "bitmap/bmp_header_check.h"
#include "compositor/picture_checks.h"
#include "tests/unit/bmp_bytes.h"
#include "tests/unit/stdout_capture.h"

using bmp_bytes::Put16;
using bmp_bytes::Put32;
using bmp_bytes::SoundHeader;

namespace {

using Bytes = std::vector<unsigned char>;

// True when the header reader's trace ends with its success line.
bool ReaderPasses(Bytes bytes) {
    std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
    EXPECT_NE(f, nullptr);
    int width = 0, height = 0;
    StdoutCapture capture;
    ReadBmpHeader(f, &width, &height);
    const std::string trace = capture.Take();
    std::fclose(f);
    const std::string last = "Header reads end.\n";
    return trace.size() >= last.size() &&
           trace.compare(trace.size() - last.size(), last.size(), last) == 0;
}

struct HeaderCase {
    const char* name;
    std::function<void(Bytes&)> change;
    bool passes;
};

// The verdict agrees with the reader's trace for a sound header and for each field it tests.
TEST(BmpHeaderPasses, AgreesWithTheReader) {
    const HeaderCase cases[] = {
        {"sound", [](Bytes&) {}, true},
        {"zero width and negative height pass",
         [](Bytes& b) {
             Put32(b, 18, 0);
             Put32(b, 22, static_cast<std::uint32_t>(-5));
         },
         true},
        {"letter B", [](Bytes& b) { b[0] = 'X'; }, false},
        {"letter M", [](Bytes& b) { b[1] = 'N'; }, false},
        {"reserved 1", [](Bytes& b) { Put16(b, 6, 1); }, false},
        {"reserved 2", [](Bytes& b) { Put16(b, 8, 1); }, false},
        {"offset", [](Bytes& b) { Put32(b, 10, 60); }, false},
        {"info size", [](Bytes& b) { Put32(b, 14, 108); }, false},
        {"planes", [](Bytes& b) { Put16(b, 26, 2); }, false},
        {"32 bits", [](Bytes& b) { Put16(b, 28, 32); }, false},
        {"compressed", [](Bytes& b) { Put32(b, 30, 1); }, false},
        {"colours used", [](Bytes& b) { Put32(b, 46, 1); }, false},
        {"important colours", [](Bytes& b) { Put32(b, 50, 1); }, false},
    };
    for (const HeaderCase& c : cases) {
        Bytes bytes = SoundHeader(4, 2);
        bytes.resize(54 + 24);
        c.change(bytes);
        const bool reader = ReaderPasses(bytes);
        EXPECT_EQ(BmpHeaderPasses(bytes.data(), bytes.size()), reader) << c.name;
        EXPECT_EQ(reader, c.passes) << c.name;
    }
}

// The reader cannot tell a header cut short inside its last field (its buffer still holds the
// zero of the field before); the verdict refuses fewer than 54 bytes.
TEST(BmpHeaderPasses, NeedsAll54Bytes) {
    Bytes bytes = SoundHeader(4, 2);
    bytes.resize(53);
    EXPECT_TRUE(ReaderPasses(bytes));
    EXPECT_FALSE(BmpHeaderPasses(bytes.data(), bytes.size()));
}

struct BackgroundCase {
    const char* name;
    std::function<void(Bytes&)> change;
    bool usable;
};

TEST(ReadBackground, AcceptsOnlyA24BitPictureWhosePixelsAreAllThere) {
    const BackgroundCase cases[] = {
        {"sound", [](Bytes&) {}, true},
        {"trailing bytes", [](Bytes& b) { b.push_back(0); }, true},
        {"pixels further on",
         [](Bytes& b) {
             Put32(b, 10, 58);
             b.resize(b.size() + 4);
         },
         true},
        {"one pixel byte short", [](Bytes& b) { b.pop_back(); }, false},
        {"header only", [](Bytes& b) { b.resize(54); }, false},
        {"shorter than a header", [](Bytes& b) { b.resize(53); }, false},
        {"not BM", [](Bytes& b) { b[1] = 'A'; }, false},
        {"32 bits", [](Bytes& b) { Put16(b, 28, 32); }, false},
        {"compressed", [](Bytes& b) { Put32(b, 30, 1); }, false},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }, false},
        {"top-down", [](Bytes& b) { Put32(b, 22, static_cast<std::uint32_t>(-3)); }, false},
        {"negative offset", [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(-54)); }, false},
        {"offset past the end", [](Bytes& b) { Put32(b, 10, 1000); }, false},
        {"huge size",
         [](Bytes& b) {
             Put32(b, 18, 0x7FFFFFFF);
             Put32(b, 22, 0x7FFFFFFF);
         },
         false},
    };
    for (const BackgroundCase& c : cases) {
        Bytes bytes = SoundHeader(4, 3);
        bytes.resize(54 + 36, 0x11);
        c.change(bytes);
        Background bg;
        ASSERT_EQ(ReadBackground(bytes.data(), bytes.size(), &bg), c.usable) << c.name;
        if (c.usable) {
            EXPECT_EQ(bg.width, 4) << c.name;
            EXPECT_EQ(bg.height, 3) << c.name;
            EXPECT_EQ(bg.pixels, bytes.data() + LoadLe32(bytes.data(), 10)) << c.name;
            EXPECT_EQ(bg.format, bytes.data() + 14) << c.name;
        }
    }
}

TEST(WindowInside, NeedsRoomRightOf290AndBelow300) {
    Background bg;
    bg.width = 300;
    bg.height = 320;
    EXPECT_TRUE(WindowInside(bg, 10, 20));
    EXPECT_FALSE(WindowInside(bg, 11, 20));
    EXPECT_FALSE(WindowInside(bg, 10, 21));
    EXPECT_FALSE(WindowInside(bg, 0, 20));
    EXPECT_FALSE(WindowInside(bg, 10, -1));
    EXPECT_FALSE(WindowInside(bg, INT_MAX, INT_MAX));
}

TEST(PixelBytes, CountsPackedTriplesWithoutOverflow) {
    EXPECT_EQ(PixelBytes(3, 2), 18u);
    EXPECT_EQ(PixelBytes(0, 5), 0u);
    EXPECT_EQ(PixelBytes(5, -1), 0u);
    EXPECT_EQ(PixelBytes(INT_MAX, INT_MAX), 3ull * INT_MAX * INT_MAX);
}

}  // namespace
