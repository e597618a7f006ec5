// The packed pixel triples that follow a header, placed on a grid: triple i goes to column
// i mod width of row height - 1 - i / width (signed 32-bit division), so the first triple lands
// bottom-left and rows go upward. Everything after the header is taken as triples; trailing
// stray bytes are dropped. C streams and POSIX reads; no user-interface library.
#pragma once

#include <cstdint>
#include <cstdio>

class SampledRows;

struct TripleStreamResult {
    std::int64_t triples = 0;  // complete triples after the header
    int last_read = -1;        // triples the last read of one at a time got: -1 when none was made
};

// Receives a run of count triples (blue, green, red) for row y from column x on.
class TripleRowSink {
public:
    virtual void Row(int x, int y, const unsigned char* bgr, int count) = 0;
    // Receives count triples for row y of columns x, x + step, x + 2 step, ...: the pixels of a
    // view zoomed out by step. By default each is handed to Row on its own.
    virtual void SampledRow(int x, int y, int step, const unsigned char* bgr, int count) {
        for (int i = 0; i < count; ++i)
            Row(x + i * step, y, bgr + 3 * i, 1);
    }

protected:
    ~TripleRowSink() = default;
};

// The part of the grid that can reach the screen: columns left to right - 1, rows top to
// bottom - 1; of those, when step is above 1, only the rows and columns that are multiples of
// step (a view zoomed out shows no others).
struct VisibleArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int step = 1;
};

// Places the triples that follow the stream's position. The counts are those of reading one
// triple at a time from there to the end of a file `length` bytes long: none when the stream
// already stands at its end, else every complete triple, the last read getting none. Only the
// triples that land inside `visible` are read and handed to sink, in runs along rows; a file
// of any length costs no more than its visible part. A width of 0 places nothing. A read that
// fails or meets an early end (the file shrank) ends the placing. When step is above 1, each
// row is handed to SampledRow with only the columns that are multiples of step; with `kept`,
// those triples are kept there, and rows it still holds for the unchanged file are not read.
TripleStreamResult PlaceVisibleTriples(std::FILE* stream, std::uint64_t length, int width,
                                       int height, const VisibleArea& visible, TripleRowSink& sink,
                                       SampledRows* kept = nullptr);
