#include "picture/core/triple_stream.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "framework/files/file_stamp.h"
#include "picture/core/sampled_rows.h"

namespace {

struct Run {
    int x, y;
    std::vector<unsigned char> bgr;
};

class RecordingSink : public TripleRowSink {
public:
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        runs.push_back({x, y, std::vector<unsigned char>(bgr, bgr + 3 * count)});
    }
    std::vector<Run> runs;
};

// A stream over bytes, positioned at offset as if a header had been read.
struct Stream {
    explicit Stream(std::vector<unsigned char> b, long offset = 0) : bytes(std::move(b)) {
        file = std::tmpfile();
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fseek(file, offset, SEEK_SET);
    }
    ~Stream() { std::fclose(file); }
    std::uint64_t length() const { return bytes.size(); }
    std::vector<unsigned char> bytes;
    std::FILE* file;
};

// Every row from -10 to 9, columns 0 to 99: all that the cases below place.
constexpr VisibleArea kEverything{0, -10, 100, 10};

// Each pixel that a sink was given, by (x, y).
struct GridSink : TripleRowSink {
    std::map<std::pair<int, int>, std::vector<unsigned char>> grid;
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        for (int i = 0; i < count; ++i)
            grid[{x + i, y}] = {bgr[3 * i], bgr[3 * i + 1], bgr[3 * i + 2]};
    }
};

std::vector<unsigned char> Sequence(size_t n) {
    std::vector<unsigned char> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(i);
    return b;
}

TEST(PlaceVisibleTriples, PlacesTriplesBottomRowFirstInRowRuns) {
    struct Case {
        const char* name;
        int width, height;
        size_t bytes;
        std::vector<std::pair<int, int>> run_starts;  // (x, y) of each run, in order
        std::vector<int> run_lengths;
        long long triples;
    } cases[] = {
        {"2x2", 2, 2, 12, {{0, 1}, {0, 0}}, {2, 2}, 4},
        // Rows padded to 12 bytes: the padding is read as pixel bytes and spills to y = -1.
        {"padded 3x2", 3, 2, 24, {{0, 1}, {0, 0}, {0, -1}}, {3, 3, 2}, 8},
        {"13 stray bytes", 2, 2, 13, {{0, 1}, {0, 0}}, {2, 2}, 4},
        {"negative height", 2, -2, 12, {{0, -3}, {0, -4}}, {2, 2}, 4},
        // Dividing by a negative width counts rows downward.
        {"negative width", -2, 1, 12, {{0, 0}, {0, 1}}, {2, 2}, 4},
        {"width 0 counts only", 0, 5, 12, {}, {}, 4},
        {"header only", 2, 2, 0, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s(Sequence(c.bytes));
        RecordingSink sink;
        const TripleStreamResult r =
            PlaceVisibleTriples(s.file, s.length(), c.width, c.height, kEverything, sink);
        EXPECT_EQ(r.triples, c.triples);
        EXPECT_EQ(r.last_read, 0);
        ASSERT_EQ(sink.runs.size(), c.run_starts.size());
        size_t offset = 0;
        for (size_t i = 0; i < sink.runs.size(); ++i) {
            EXPECT_EQ(sink.runs[i].x, c.run_starts[i].first);
            EXPECT_EQ(sink.runs[i].y, c.run_starts[i].second);
            ASSERT_EQ(sink.runs[i].bgr.size(), 3u * c.run_lengths[i]);
            EXPECT_EQ(sink.runs[i].bgr[0], offset);  // bytes arrive in file order
            offset += sink.runs[i].bgr.size();
        }
    }
}

TEST(PlaceVisibleTriples, NoReadWhenTheHeaderAlreadyMetTheEnd) {
    Stream s({1, 2});
    std::fgetc(s.file);
    std::fgetc(s.file);
    std::fgetc(s.file);  // sets the end-of-file indicator
    RecordingSink sink;
    const TripleStreamResult r = PlaceVisibleTriples(s.file, s.length(), 2, 2, kEverything, sink);
    EXPECT_EQ(r.triples, 0);
    EXPECT_EQ(r.last_read, -1);
    EXPECT_TRUE(sink.runs.empty());
}

// Waits until a change of the files written so far is bound to change their stamps: only then
// are their rows kept between placings.
void LetStampsSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

// A picture larger than one span, with rows that straddle span boundaries, seen whole and
// through windows, zoomed out too, and again with the rows kept from the last placing: every
// pixel lands where one read per triple would have put it, and none outside the window or
// between the steps is handed over.
TEST(PlaceVisibleTriples, PlacesEveryVisiblePixelLikeOneReadPerTriple) {
    const int width = 7, height = 30000;
    Stream s(Sequence(3 * width * height + 2), 5);
    const std::int64_t triples = (3 * width * height + 2 - 5) / 3;
    const VisibleArea windows[] = {
        {0, 0, width, height},  // all of it
        {2, 100, 5, 103},       // a few pixels in the middle
        {-4, -4, 3, 2},         // a corner, partly outside the grid
        {6, height - 1, 100, height + 50},
        {0, 100, width, 2100, 2},  // zoomed out: the even rows and columns
        {1, 95, 7, 120, 3},        // a window that starts between the steps
        {-9, -9, 100, height + 9, 8},
    };
    LetStampsSettle();
    SampledRows kept;
    for (const VisibleArea& window : windows)
        for (int pass = 0; pass < (window.step > 1 ? 2 : 1); ++pass) {
            SCOPED_TRACE(testing::Message()
                         << window.left << "," << window.top << " to " << window.right << ","
                         << window.bottom << " step " << window.step << " pass " << pass);
            GridSink sink;
            std::fseek(s.file, 5, SEEK_SET);
            const TripleStreamResult r =
                PlaceVisibleTriples(s.file, s.length(), width, height, window, sink, &kept);
            EXPECT_EQ(r.triples, triples);
            std::size_t expected = 0;
            for (std::int64_t index = 0; index < triples; ++index) {
                const int x = static_cast<int>(index % width);
                const int y = static_cast<int>(height - 1 - index / width);
                if (x < window.left || x >= window.right || y < window.top || y >= window.bottom)
                    continue;
                if (x % window.step != 0 || y % window.step != 0)
                    continue;
                ++expected;
                const auto at = sink.grid.find({x, y});
                ASSERT_NE(at, sink.grid.end()) << x << "," << y;
                ASSERT_EQ(at->second[0], static_cast<unsigned char>(5 + 3 * index));
                ASSERT_EQ(at->second[2], static_cast<unsigned char>(5 + 3 * index + 2));
            }
            EXPECT_EQ(sink.grid.size(), expected);
        }
}

// Rows kept from the last placing of the unchanged file are not read again; a change of the file,
// or a file changed too lately for its stamp to tell, drops them.
TEST(PlaceVisibleTriples, KeptRowsStandForTheFileUntilItChanges) {
    const int width = 10, height = 6, step = 2;
    Stream s(Sequence(3 * width * height + 4), 4);
    const VisibleArea window{0, 0, width, height, step};
    SampledRows kept;
    auto place = [&] {
        GridSink sink;
        std::fseek(s.file, 4, SEEK_SET);
        PlaceVisibleTriples(s.file, s.length(), width, height, window, sink, &kept);
        return sink.grid;
    };
    auto held = [&](int x, int y) {
        const std::size_t at = 4 + 3 * static_cast<std::size_t>((height - 1 - y) * width + x);
        return std::vector<unsigned char>(s.bytes.begin() + at, s.bytes.begin() + at + 3);
    };
    // Stand-ins that the file does not hold, for row 2, columns 0, 2, ..., 8.
    const unsigned char marks[15] = {200, 201, 202, 203, 204, 205, 206, 207,
                                     208, 209, 210, 211, 212, 213, 214};
    auto keep_marks = [&] {
        FileStamp now;
        ASSERT_TRUE(TakeStamp(fileno(s.file), &now));
        kept.Begin(now, {4, width, height, step});
        kept.Keep(2, 0, marks, 5);
    };
    auto shows_marks = [&](const std::map<std::pair<int, int>, std::vector<unsigned char>>& grid) {
        for (int x = 0; x < width; x += step)
            if (grid.at({x, 2}) !=
                std::vector<unsigned char>(marks + 3 * x / 2, marks + 3 * x / 2 + 3))
                return false;
        return true;
    };

    // Just written: its stamp could hide a change, so nothing is kept and every placing reads.
    keep_marks();
    auto grid = place();
    EXPECT_EQ(grid.at({4, 2}), held(4, 2));

    LetStampsSettle();
    keep_marks();
    for (int pass = 0; pass < 2; ++pass) {
        grid = place();
        EXPECT_TRUE(shows_marks(grid)) << "pass " << pass;
        EXPECT_EQ(grid.at({4, 0}), held(4, 0));  // the rows not kept are read
        EXPECT_EQ(grid.size(), 15u);
    }

    // A write of the same size in place, to pixel (0, 4): the file's own bytes again.
    const unsigned char byte = 99;
    const std::size_t at = 4 + 3 * (height - 1 - 4) * width;
    ASSERT_EQ(pwrite(fileno(s.file), &byte, 1, static_cast<off_t>(at)), 1);
    s.bytes[at] = byte;
    grid = place();
    EXPECT_EQ(grid.at({4, 2}), held(4, 2));
    EXPECT_EQ(grid.at({0, 4}), held(0, 4));
    EXPECT_EQ(grid.at({0, 4})[0], byte);
}

// The counts come from the length the file had at its open; the pixels from what it holds now.
TEST(PlaceVisibleTriples, AFileThatShrankPlacesWhatIsLeft) {
    Stream s(Sequence(12));
    GridSink sink;
    const TripleStreamResult r = PlaceVisibleTriples(s.file, 30, 2, 5, kEverything, sink);
    EXPECT_EQ(r.triples, 10);
    EXPECT_EQ(r.last_read, 0);
    EXPECT_EQ(sink.grid.size(), 4u);
}

}  // namespace
