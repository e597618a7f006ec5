#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/core/bmp_header.h"
#include "tests/picture/bmp_bytes.h"
#include "tests/unit/stdout_capture.h"

using bmp_bytes::Put16;
using bmp_bytes::Put32;
using bmp_bytes::SoundHeader;

namespace {

constexpr int kUntouched = -7;

struct ReadResult {
    std::string trace;
    int width = kUntouched;
    int height = kUntouched;
    long position = -1;
};

ReadResult Read(std::vector<unsigned char> bytes) {
    ReadResult r;
    std::FILE* f = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "rb");
    EXPECT_NE(f, nullptr);
    StdoutCapture capture;
    ReadBmpHeader(f, &r.width, &r.height);
    r.trace = capture.Take();
    r.position = std::ftell(f);
    std::fclose(f);
    return r;
}

const char* const kSound640x480[] = {
    "Read the bmp file header...\n", "XDim*YDim = 307200, is it?\n",
    "bitmap Width is 640, is it?\n", "bitmap Height is 480, is it?\n",
    "XDim*YDim = 307200, is it?\n",  "(XPelsPerMeter is EC4)\n",
    "(YPelsPerMeter is EC4)\n",      "Header reads end.\n",
};

std::string FirstLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += kSound640x480[i];
    return s;
}

TEST(ReadBmpHeader, SoundHeaderTracesEightLinesAndStoresTheSize) {
    const ReadResult r = Read(SoundHeader(640, 480));
    EXPECT_EQ(r.trace, FirstLines(8));
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 480);
    EXPECT_EQ(r.position, 54);
}

struct FailureCase {
    const char* name;
    size_t offset;
    int field_bytes;
    std::uint32_t bad_value;
    int lines_before;  // lines of the sound trace written before the failure line
    const char* failure_line;
    long position;
    bool size_stored;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadBmpHeaderFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadBmpHeaderFailure, TracesStopsAndLeavesTheStreamWhereTheFieldEnds) {
    const FailureCase& c = GetParam();
    auto bytes = SoundHeader(640, 480);
    if (c.field_bytes == 1)
        bytes[c.offset] = static_cast<unsigned char>(c.bad_value);
    if (c.field_bytes == 2)
        Put16(bytes, c.offset, static_cast<std::uint16_t>(c.bad_value));
    if (c.field_bytes == 4)
        Put32(bytes, c.offset, c.bad_value);

    const ReadResult r = Read(bytes);
    EXPECT_EQ(r.trace, FirstLines(c.lines_before) + c.failure_line);
    EXPECT_EQ(r.position, c.position);
    EXPECT_EQ(r.width, c.size_stored ? 640 : kUntouched);
    EXPECT_EQ(r.height, c.size_stored ? 480 : kUntouched);
}

INSTANTIATE_TEST_SUITE_P(
    EachCheckedField, ReadBmpHeaderFailure,
    testing::Values(FailureCase{"FirstLetter", 0, 1, 'b', 1, "letter B error\n", 1, false},
                    FailureCase{"SecondLetter", 1, 1, 'A', 1, "letter M error\n", 2, false},
                    FailureCase{"Reserved1", 6, 2, 1, 2, "reserved 0 error\n", 8, false},
                    FailureCase{"Reserved2", 8, 2, 0x8000, 2, "reserved 0 error\n", 10, false},
                    FailureCase{"OffBits", 10, 4, 55, 2, "bmp offset error\n", 14, false},
                    FailureCase{"InfoHeaderSize", 14, 4, 12, 2, "bmiHeader Length error\n", 18,
                                false},
                    FailureCase{"Planes", 26, 2, 2, 4, "biPlanes error\n", 28, true},
                    FailureCase{"BitCount32", 28, 2, 32, 4, "pel bitcount error\n", 30, true},
                    FailureCase{"Compression", 30, 4, 1, 4,
                                "compression type , 0 = uncompressed error\n", 34, true},
                    FailureCase{"ClrUsed", 46, 4, 16, 7, "ClrUsed not 0?\n", 50, true},
                    FailureCase{"ClrImportant", 50, 4, 1, 7, "ClrImportant not 0?\n", 54, true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(ReadBmpHeader, TracedNumbers) {
    struct Case {
        size_t offset;
        std::uint32_t value;
        const char* expected_line;
    } cases[] = {
        {2, 0, "XDim*YDim = -18, is it?\n"},                  // bfSize 0
        {2, 50, "XDim*YDim = -1, is it?\n"},                  // truncation toward zero
        {2, 0x80000000u, "XDim*YDim = 715827864, is it?\n"},  // bfSize - 54 wraps
        {34, 0, "XDim*YDim = 0, is it?\n"},                   // biSizeImage 0 passes
        {38, 2835, "(XPelsPerMeter is B13)\n"},
        {18, static_cast<std::uint32_t>(-3), "bitmap Width is -3, is it?\n"},
    };
    for (const Case& c : cases) {
        auto bytes = SoundHeader(640, 480);
        Put32(bytes, c.offset, c.value);
        const ReadResult r = Read(bytes);
        EXPECT_NE(r.trace.find(c.expected_line), std::string::npos) << r.trace;
        EXPECT_NE(r.trace.find("Header reads end.\n"), std::string::npos) << r.trace;
    }
}

TEST(ReadBmpHeader, PaddedThreeByTwoFilePassesWithEightPixelsCounted) {
    auto bytes = SoundHeader(3, 2);
    Put32(bytes, 2, 78);
    Put32(bytes, 34, 24);
    bytes.resize(78, 0);
    const ReadResult r = Read(bytes);
    EXPECT_EQ(r.trace,
              "Read the bmp file header...\nXDim*YDim = 8, is it?\nbitmap Width is 3, is it?\n"
              "bitmap Height is 2, is it?\nXDim*YDim = 8, is it?\n(XPelsPerMeter is EC4)\n"
              "(YPelsPerMeter is EC4)\nHeader reads end.\n");
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(r.position, 54);
}

// A stream that ends inside the header: a short read leaves the working buffer as the previous
// read into it left it, and the checks run on that.
TEST(ReadBmpHeader, EighteenByteFileReusesTheInfoHeaderSizeAsWidthAndHeight) {
    auto bytes = SoundHeader(640, 480);
    bytes.resize(18);
    const ReadResult r = Read(bytes);
    EXPECT_EQ(r.trace,
              "Read the bmp file header...\nXDim*YDim = 307200, is it?\n"
              "bitmap Width is 40, is it?\nbitmap Height is 40, is it?\nbiPlanes error\n");
    EXPECT_EQ(r.width, 40);
    EXPECT_EQ(r.height, 40);
    EXPECT_EQ(r.position, 18);
}

TEST(ReadBmpHeader, HeaderCutAfterImageSizeTracesTheStoredPixelCount) {
    auto bytes = SoundHeader(640, 480);
    bytes.resize(38);
    const ReadResult r = Read(bytes);
    EXPECT_EQ(r.trace, FirstLines(5) +
                           "(XPelsPerMeter is 4B000)\n(YPelsPerMeter is 4B000)\nClrUsed not 0?\n");
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 480);
    EXPECT_EQ(r.position, 38);
}

TEST(ReadBmpHeader, PartialReadOverwritesOnlyTheBytesItGot) {
    // Cut after two bytes of the width: the low bytes come from the file (0x0280 = 640), the
    // high bytes stay from biSize (40 = 0x00000028), which were 0.
    auto bytes = SoundHeader(0x12340280, 480);
    bytes.resize(20);
    const ReadResult r = Read(bytes);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 640);
    EXPECT_EQ(r.position, 20);
}

TEST(ReadBmpHeader, ShortStreamsReadZeroFilledBuffers) {
    const ReadResult empty = Read({});
    EXPECT_EQ(empty.trace, "Read the bmp file header...\nletter B error\n");
    EXPECT_EQ(empty.position, 0);

    // "BM" alone: the size buffer is still zero, both reserved words read 0 and pass, and the
    // offset check sees the pixel count -18 that replaced the size.
    const ReadResult bm = Read({'B', 'M'});
    EXPECT_EQ(bm.trace, "Read the bmp file header...\nXDim*YDim = -18, is it?\nbmp offset error\n");
    EXPECT_EQ(bm.position, 2);
    EXPECT_EQ(bm.width, kUntouched);
}

}  // namespace
