#include "inspector/triple_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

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

// A picture larger than one span, with rows that straddle span boundaries, seen whole and
// through windows: every pixel lands where one read per triple would have put it, and none
// outside the window is handed over.
TEST(PlaceVisibleTriples, PlacesEveryVisiblePixelLikeOneReadPerTriple) {
    const int width = 7, height = 30000;
    Stream s(Sequence(3 * width * height + 2), 5);
    const std::int64_t triples = (3 * width * height + 2 - 5) / 3;
    const VisibleArea windows[] = {
        {0, 0, width, height},  // all of it
        {2, 100, 5, 103},       // a few pixels in the middle
        {-4, -4, 3, 2},         // a corner, partly outside the grid
        {6, height - 1, 100, height + 50},
    };
    for (const VisibleArea& window : windows) {
        SCOPED_TRACE(testing::Message() << window.left << "," << window.top << " to "
                                        << window.right << "," << window.bottom);
        GridSink sink;
        std::fseek(s.file, 5, SEEK_SET);
        const TripleStreamResult r =
            PlaceVisibleTriples(s.file, s.length(), width, height, window, sink);
        EXPECT_EQ(r.triples, triples);
        std::size_t expected = 0;
        for (std::int64_t index = 0; index < triples; ++index) {
            const int x = static_cast<int>(index % width);
            const int y = static_cast<int>(height - 1 - index / width);
            if (x < window.left || x >= window.right || y < window.top || y >= window.bottom)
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
