#include "inspector/triple_stream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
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
    std::vector<unsigned char> bytes;
    std::FILE* file;
};

std::vector<unsigned char> Sequence(size_t n) {
    std::vector<unsigned char> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(i);
    return b;
}

TEST(ReadTripleStream, PlacesTriplesBottomRowFirstInRowRuns) {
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
        const TripleStreamResult r = ReadTripleStream(s.file, c.width, c.height, sink);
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

TEST(ReadTripleStream, NoReadWhenTheHeaderAlreadyMetTheEnd) {
    Stream s({1, 2});
    std::fgetc(s.file);
    std::fgetc(s.file);
    std::fgetc(s.file);  // sets the end-of-file indicator
    RecordingSink sink;
    const TripleStreamResult r = ReadTripleStream(s.file, 2, 2, sink);
    EXPECT_EQ(r.triples, 0);
    EXPECT_EQ(r.last_read, -1);
    EXPECT_TRUE(sink.runs.empty());
}

// A picture larger than one bulk read, with a width whose rows straddle read boundaries: every
// pixel must land where one read per triple would have put it.
TEST(ReadTripleStream, BulkReadsPlaceEveryPixelLikeOneReadPerTriple) {
    const int width = 7, height = 3000;
    Stream s(Sequence(3 * width * height + 2), 0);
    std::map<std::pair<int, int>, std::vector<unsigned char>> placed;
    struct GridSink : TripleRowSink {
        std::map<std::pair<int, int>, std::vector<unsigned char>>* grid;
        void Row(int x, int y, const unsigned char* bgr, int count) override {
            for (int i = 0; i < count; ++i) {
                (*grid)[{x + i, y}] = {bgr[3 * i], bgr[3 * i + 1], bgr[3 * i + 2]};
            }
        }
    } sink;
    sink.grid = &placed;
    const TripleStreamResult r = ReadTripleStream(s.file, width, height, sink);
    EXPECT_EQ(r.triples, width * height);
    ASSERT_EQ(placed.size(), static_cast<size_t>(width * height));
    for (int index = 0; index < width * height; index += 997) {
        const auto& px = placed[{index % width, height - 1 - index / width}];
        EXPECT_EQ(px[0], static_cast<unsigned char>(3 * index));
        EXPECT_EQ(px[2], static_cast<unsigned char>(3 * index + 2));
    }
}

TEST(ReadTripleStream, ReadErrorEndsThePass) {
    QTemporaryDir dir;
    std::FILE* f = std::fopen(dir.path().toLocal8Bit().constData(), "rb");
    ASSERT_NE(f, nullptr);  // a folder opens as a stream here; reading it fails
    RecordingSink sink;
    const TripleStreamResult r = ReadTripleStream(f, 2, 2, sink);
    std::fclose(f);
    EXPECT_EQ(r.triples, 0);
    EXPECT_EQ(r.last_read, 0);
}

}  // namespace
