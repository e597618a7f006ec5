#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "compositor/background_parts.h"
#include "compositor/picture_checks.h"
#include "framework/files/file.h"
#include "picture/core/bmp_header.h"
#include "picture/core/bmp_header_check.h"
#include "tests/integration/test_files.h"
#include "tests/picture/bmp_bytes.h"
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
    // The capture has to start before the reader runs, because the verdict comes from the printed
    // trace alone; the width and height read are ignored.
    StdoutCapture capture;
    ReadBmpHeader(f, &width, &height);
    const std::string trace = capture.Take();
    std::fclose(f);
    const std::string last = "Header reads end.\n";
    // The length test comes first: with a trace shorter than the success line the unsigned
    // subtraction would wrap and compare would throw.
    return trace.size() >= last.size() &&
           trace.compare(trace.size() - last.size(), last.size(), last) == 0;
}

// One change to a sound header, with the verdict that both the reader and BmpHeaderPasses must
// give afterwards.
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
             // Neither check looks at the dimensions, so these values pass here, while
             // ReadBackgroundLayout refuses a zero width or a negative height.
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
        // A 4 x 2 picture at 24 bits has rows of 12 bytes, which need no padding, so 24 pixel
        // bytes follow the 54 header bytes.
        bytes.resize(54 + 24);
        c.change(bytes);
        const bool reader = ReaderPasses(bytes);
        EXPECT_EQ(BmpHeaderPasses(bytes.data(), bytes.size()), reader) << c.name;
        // Comparing with the expected verdict too catches a mistake that both checks share, which
        // the agreement above would let through.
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

// One change to a complete 4 x 3 background file, and whether its layout must still be accepted.
struct BackgroundCase {
    const char* name;
    std::function<void(Bytes&)> change;
    bool usable;
};

TEST(ReadBackgroundLayout, AcceptsOnlyA24BitPictureWhosePixelsAreAllThere) {
    const BackgroundCase cases[] = {
        {"sound", [](Bytes&) {}, true},
        {"trailing bytes", [](Bytes& b) { b.push_back(0); }, true},
        {"pixels further on",
         [](Bytes& b) {
             // The pixels now start at 58 and the file grows by 4 bytes to 94, so the 36 pixel
             // bytes still end exactly at its end.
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
             // The pixel bytes come to about 1.38e19, beyond a signed 64-bit integer, so a size
             // that wrapped could wrongly seem to fit the file.
             Put32(b, 18, 0x7FFFFFFF);
             Put32(b, 22, 0x7FFFFFFF);
         },
         false},
    };
    TestFolder folder;
    for (const BackgroundCase& c : cases) {
        Bytes bytes = SoundHeader(4, 3);
        // Filling each pixel byte with its own file offset, 54 to 89, makes a read from the wrong
        // place show up as a wrong value.
        bytes.resize(54 + 36);
        for (std::size_t i = 54; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i);
        c.change(bytes);
        CFile file(folder.Write("vorla.bmp", bytes).c_str(), CFile::modeRead);
        BackgroundLayout layout;
        // A wrong verdict ends the test here, since the checks below rely on a filled layout.
        ASSERT_EQ(ReadBackgroundLayout(file, &layout), c.usable) << c.name;
        if (!c.usable)
            continue;
        EXPECT_EQ(layout.width, 4) << c.name;
        EXPECT_EQ(layout.height, 3) << c.name;
        EXPECT_EQ(Bytes(layout.format, layout.format + 40), Bytes(&bytes[14], &bytes[54]))
            << c.name;
        // The 2 x 2 pixels from (1, 1), bottom row first, read at the pixels' offset.
        unsigned char part[12];
        ASSERT_TRUE(ReadBackgroundRect(file, layout, PixelRect{1, 1, 2, 2}, part)) << c.name;
        const std::size_t pixels = LoadLe32(bytes.data(), 10);
        // Displayed row 2 is stored row 0, displayed row 1 stored row 1.
        EXPECT_EQ(Bytes(part, part + 6), Bytes(&bytes[pixels + 3], &bytes[pixels + 9])) << c.name;
        EXPECT_EQ(Bytes(part + 6, part + 12), Bytes(&bytes[pixels + 15], &bytes[pixels + 21]))
            << c.name;
    }
}

// A rectangle of a background read from its file: each of its bytes is the file's byte for that
// pixel, for rows stored bottom-up or top-down, packed or padded, parts as wide as the picture or
// narrow, more rows than one scattered read takes; and false when the file ends before them.
TEST(ReadBackgroundRect, GivesEachPixelOfTheRectangle) {
    // Row sizes are given outright: 20 pixels pack into 60 bytes, while 21 pixels take 63 and are
    // padded to 64. Rectangles are left, top, width, height in displayed positions.
    const struct {
        const char* name;
        int width, height;
        std::uint64_t row_bytes;
        bool top_down;
        PixelRect rect;
    } cases[] = {
        {"packed, a window", 20, 1100, 60, false, {3, 40, 16, 1050}},
        {"padded, a window", 21, 1100, 64, false, {4, 0, 17, 1100}},
        {"top-down, a window", 21, 1100, 64, true, {2, 7, 19, 1090}},
        {"narrow: rows read one by one", 40, 30, 120, false, {5, 3, 4, 20}},
        {"narrow, top-down", 40, 30, 120, true, {5, 3, 4, 20}},
        {"one row", 20, 30, 60, false, {1, 9, 18, 1}},
        {"whole rows", 20, 30, 60, false, {0, 4, 20, 11}},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundLayout layout;
        // The layout is filled by hand rather than read from a header, which lets top-down rows be
        // tested although ReadBackgroundLayout refuses them.
        layout.width = c.width;
        layout.height = c.height;
        layout.pixel_offset = 54;
        layout.row_bytes = c.row_bytes;
        layout.top_down = c.top_down;
        auto file_byte = [](std::uint64_t at) {
            // The term at / 251 keeps the pattern from repeating every 256 bytes: offset 0 gives 0
            // and offset 256 gives 1, so a read that is off by 256 is noticed too.
            return static_cast<unsigned char>(at * 7 + at / 251);
        };
        Bytes bytes(54 + c.row_bytes * c.height);
        for (std::uint64_t at = 0; at < bytes.size(); ++at)
            bytes[at] = file_byte(at);
        const std::uint64_t part_row = 3 * static_cast<std::uint64_t>(c.rect.width);
        // Where row r of the part (counted from its bottom) lies in the file.
        auto row_at = [&](int r) {
            // In the first case row 0 of the part is displayed row 40 + 1050 - 1 = 1089, stored
            // row 1100 - 1 - 1089 = 10, and starts at 54 + 10 * 60 + 3 * 3 = 663.
            const int shown = c.rect.top + c.rect.height - 1 - r;
            const int stored = c.top_down ? shown : c.height - 1 - shown;
            return 54 + stored * c.row_bytes + 3 * c.rect.left;
        };
        // The file cut short: its last byte of the part is gone.
        const std::uint64_t end = std::max(row_at(0), row_at(c.rect.height - 1)) + part_row;
        // The whole file goes first, because the cut shortens bytes for good.
        for (const bool cut : {false, true}) {
            if (cut)
                bytes.resize(end - 1);
            CFile file(folder.Write("vorla.bmp", bytes).c_str(), CFile::modeRead);
            // The filler makes bytes that the read leaves unwritten differ from nearly all
            // expected values.
            Bytes part(part_row * c.rect.height, 0xEE);
            const bool read = ReadBackgroundRect(file, layout, c.rect, part.data());
            if (cut) {
                EXPECT_FALSE(read) << "cut short";
                continue;
            }
            ASSERT_TRUE(read);
            for (int r = 0; r < c.rect.height; ++r) {
                const std::uint64_t at = row_at(r);
                for (std::uint64_t b = 0; b < part_row; ++b) {
                    if (part[r * part_row + b] != file_byte(at + b)) {
                        ADD_FAILURE() << "row " << r << " byte " << b;
                        // One failure per row is enough; the remaining bytes of a shifted row
                        // would only flood the output.
                        break;
                    }
                }
            }
        }
    }
}

TEST(WindowInside, NeedsRoomRightOf290AndBelow300) {
    Background bg;
    bg.width = 300;
    bg.height = 320;
    // The exact fit is allowed: 290 + 10 = 300 and 300 + 20 = 320. One more pixel either way is
    // refused, as are empty and negative sizes, and INT_MAX must not wrap round into a fit.
    EXPECT_TRUE(WindowInside(bg, 10, 20));
    EXPECT_FALSE(WindowInside(bg, 11, 20));
    EXPECT_FALSE(WindowInside(bg, 10, 21));
    EXPECT_FALSE(WindowInside(bg, 0, 20));
    EXPECT_FALSE(WindowInside(bg, 10, -1));
    EXPECT_FALSE(WindowInside(bg, INT_MAX, INT_MAX));
}

TEST(PixelBytes, CountsPackedTriplesWithoutOverflow) {
    // Rows are counted without padding: 3 * 2 * 3 = 18, where padded rows of 12 bytes would give
    // 24. A zero or negative side counts as no bytes.
    EXPECT_EQ(PixelBytes(3, 2), 18u);
    EXPECT_EQ(PixelBytes(0, 5), 0u);
    EXPECT_EQ(PixelBytes(5, -1), 0u);
    // This product fits an unsigned 64-bit integer but not a signed one.
    EXPECT_EQ(PixelBytes(INT_MAX, INT_MAX), 3ull * INT_MAX * INT_MAX);
}

}  // namespace
