#include "inspector/triple_stream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kChunkTriples = 16384;

// Hands triples first_index .. first_index + count - 1 to the sink, split at row ends.
void PlaceRun(std::int64_t first_index, const unsigned char* bgr, std::int64_t count, int width,
              int height, TripleRowSink& sink) {
    const std::int64_t w = width < 0 ? -static_cast<std::int64_t>(width) : width;
    std::int64_t index = first_index;
    while (count > 0) {
        const std::int64_t row = index / w;
        const std::int64_t x = index % w;
        const std::int64_t run = std::min(count, w - x);
        // Signed division of the index by a negative width counts rows downward instead.
        const std::int64_t y = width > 0 ? height - 1LL - row : height - 1LL + row;
        if (y >= INT_MIN && y <= INT_MAX) {
            sink.Row(static_cast<int>(x), static_cast<int>(y), bgr, static_cast<int>(run));
        }
        bgr += 3 * run;
        index += run;
        count -= run;
    }
}

}  // namespace

TripleStreamResult ReadTripleStream(std::FILE* stream, int width, int height, TripleRowSink& sink) {
    TripleStreamResult result;
    if (std::feof(stream))
        return result;  // the header reader already met the end

    unsigned char buffer[3 * kChunkTriples];
    std::size_t carried = 0;  // stray bytes of a triple split across two reads
    for (;;) {
        const std::size_t wanted = sizeof buffer - carried;
        const std::size_t got = std::fread(buffer + carried, 1, wanted, stream);
        const std::size_t bytes = carried + got;
        const std::int64_t triples = static_cast<std::int64_t>(bytes / 3);
        if (triples > 0 && width != 0) {
            PlaceRun(result.triples, buffer, triples, width, height, sink);
        }
        result.triples += triples;
        carried = bytes % 3;
        std::memmove(buffer, buffer + 3 * triples, carried);
        if (got < wanted)
            break;  // end of file or a read error: either ends the pass
    }
    // The read that met the end got no whole triple.
    result.last_read = 0;
    return result;
}
