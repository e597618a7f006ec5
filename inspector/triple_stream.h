// Reads the packed pixel triples that follow a header, to the end of the stream, and places
// them on a grid: triple i goes to column i mod width of row height - 1 - i / width, so the
// first triple lands bottom-left and rows go upward.
#pragma once

#include <cstdint>
#include <cstdio>

struct TripleStreamResult {
    std::int64_t triples = 0;  // complete triples read
    int last_read = -1;        // triples the last read got: -1 when no read was made
};

// Receives a run of count triples (blue, green, red) for row y from column x on.
class TripleRowSink {
public:
    virtual void Row(int x, int y, const unsigned char* bgr, int count) = 0;

protected:
    ~TripleRowSink() = default;
};

// Reads in bulk from the stream's position to its end (or a read error) and hands every
// complete triple to sink in runs along rows. A width of 0 places nothing: the triples are only
// counted. Trailing stray bytes are dropped. Rows outside the int range are not handed over.
TripleStreamResult ReadTripleStream(std::FILE* stream, int width, int height, TripleRowSink& sink);
