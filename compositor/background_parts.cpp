#include "compositor/background_parts.h"

#include <limits.h>
#include <sys/uio.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "compositor/picture_checks.h"
#include "framework/files/file.h"
#include "framework/pass/row_bands.h"
#include "picture/core/bmp_header_check.h"
#include "picture/core/row_layout.h"

bool ReadBackgroundLayout(CFile& file, BackgroundLayout* layout) {
    unsigned char head[54];
    const std::uint64_t length = file.GetLength();
    if (length < sizeof head || file.ReadAt(0, head, sizeof head) != sizeof head)
        return false;
    if (head[0] != 'B' || head[1] != 'M' || LoadLe16(head, 28) != 24 || LoadLe32(head, 30) != 0)
        return false;
    const std::int32_t offset = LoadLe32(head, 10);
    const std::int32_t width = LoadLe32(head, 18);
    const std::int32_t height = LoadLe32(head, 22);
    if (offset < 0 || width <= 0 || height <= 0)
        return false;
    const auto start = static_cast<std::uint64_t>(offset);
    if (start > length || PixelBytes(width, height) > length - start)
        return false;
    layout->width = width;
    layout->height = height;
    layout->pixel_offset = start;
    layout->row_bytes = 3 * static_cast<std::uint64_t>(width);
    std::memcpy(layout->format, head + 14, sizeof layout->format);
    return true;
}

BackgroundLayout PaddedBackgroundLayout(const unsigned char head[54]) {
    BackgroundLayout layout;
    const std::int32_t height = LoadLe32(head, 22);
    layout.width = LoadLe32(head, 18);
    layout.height = height < 0 ? -height : height;
    layout.pixel_offset = 54;
    layout.row_bytes = PaddedRowBytes(layout.width);
    layout.top_down = height < 0;
    PackedInfoHeader(layout.width, layout.height, layout.format);
    return layout;
}

BackgroundLayout DecodedBackgroundLayout(int width, int height, const unsigned char* pixels) {
    BackgroundLayout layout;
    layout.width = width;
    layout.height = height;
    layout.row_bytes = 3 * static_cast<std::uint64_t>(width);
    layout.memory = pixels;
    PackedInfoHeader(width, height, layout.format);
    return layout;
}

namespace {

// The scratch space for the bytes between the rows of a part: a gap larger than this, or larger
// than a row of the part, is not worth reading.
constexpr std::uint64_t kMostGap = 64 * 1024;

// Reads `count` rows of `row` bytes that lie `stride` bytes apart in the file from `position`
// into row_at(i) for row i, in scattered reads of many rows each, the bytes between them going
// to a scratch buffer: a few system calls instead of one a row. Gives how many rows from the
// first were read; it stops at the first read that does not give all it asked for (the file
// ended, a signal, an error) and at once when the gap is too large, leaving those rows to reads
// of their own.
template <class RowAt>
int ReadRowRuns(CFile& file, std::uint64_t position, std::uint64_t stride, std::uint64_t row,
                int count, const RowAt& row_at) {
    const std::uint64_t gap = stride - row;
    if (count < 2 || gap == 0 || gap > kMostGap || gap > row)
        return 0;
    std::vector<unsigned char> scratch(static_cast<std::size_t>(gap));
    constexpr int kRowsACall = (IOV_MAX + 1) / 2;
    std::vector<iovec> pieces;
    pieces.reserve(2 * kRowsACall);
    int done = 0;
    while (done < count) {
        const int rows = std::min(kRowsACall, count - done);
        pieces.clear();
        for (int k = 0; k < rows; ++k) {
            if (k > 0)
                pieces.push_back({scratch.data(), static_cast<std::size_t>(gap)});
            pieces.push_back({row_at(done + k), static_cast<std::size_t>(row)});
        }
        const std::uint64_t wanted = rows * row + (rows - 1) * gap;
        const std::uint64_t at = position + static_cast<std::uint64_t>(done) * stride;
        if (at > static_cast<std::uint64_t>(INT64_MAX) - wanted)
            return done;
        const ssize_t got = ::preadv(file.Handle(), pieces.data(), static_cast<int>(pieces.size()),
                                     static_cast<off_t>(at));
        if (got < 0 || static_cast<std::uint64_t>(got) != wanted)
            return done;
        done += rows;
    }
    return done;
}

// ReadBackgroundRect's work on one thread.
bool ReadRect(CFile& file, const BackgroundLayout& layout, const PixelRect& rect,
              unsigned char* pixels) {
    const std::uint64_t part_row = 3 * static_cast<std::uint64_t>(rect.width);
    // The bottom row of the rectangle is the first of its rows stored bottom-up.
    const std::uint64_t bottom_up_first =
        static_cast<std::uint64_t>(layout.height) - rect.top - rect.height;
    if (layout.memory) {
        for (int r = 0; r < rect.height; ++r)
            std::memcpy(pixels + r * part_row,
                        layout.memory + (bottom_up_first + r) * layout.row_bytes +
                            3 * static_cast<std::uint64_t>(rect.left),
                        part_row);
        return true;
    }
    const auto read = [&](std::uint64_t position, unsigned char* to, std::uint64_t count) {
        // CFile reads at most 4 GiB - 1 bytes a call.
        constexpr std::uint64_t kChunk = 1u << 30;
        for (std::uint64_t done = 0; done < count;) {
            const auto wanted = static_cast<unsigned>(std::min(kChunk, count - done));
            if (file.ReadAt(position + done, to + done, wanted) != wanted)
                return false;
            done += wanted;
        }
        return true;
    };
    if (!layout.top_down && rect.left == 0 && rect.width == layout.width &&
        layout.row_bytes == part_row) {
        // Whole packed rows lie one after another in the file: one read.
        return read(layout.pixel_offset + bottom_up_first * layout.row_bytes, pixels,
                    part_row * static_cast<std::uint64_t>(rect.height));
    }
    // Row r of the part, counted from its bottom, is file row i (counted in the file's order).
    const auto row_of = [&](int i) { return layout.top_down ? rect.height - 1 - i : i; };
    const std::uint64_t first_at =
        layout.pixel_offset + (layout.top_down ? rect.top : bottom_up_first) * layout.row_bytes +
        3 * static_cast<std::uint64_t>(rect.left);
    int i = ReadRowRuns(file, first_at, layout.row_bytes, part_row, rect.height, [&](int row) {
        return pixels + static_cast<std::uint64_t>(row_of(row)) * part_row;
    });
    // The rows that the runs did not read, one at a time.
    for (; i < rect.height; ++i) {
        if (!read(first_at + static_cast<std::uint64_t>(i) * layout.row_bytes,
                  pixels + static_cast<std::uint64_t>(row_of(i)) * part_row, part_row))
            return false;
    }
    return true;
}

}  // namespace

bool ReadBackgroundRect(CFile& file, const BackgroundLayout& layout, const PixelRect& rect,
                        unsigned char* pixels) {
    // In bands of rows on all cores: each band reads its own rows into its own part of the block.
    const std::uint64_t part_row = 3 * static_cast<std::uint64_t>(rect.width);
    std::atomic<bool> read{true};
    ForEachRowBandThrowing(
        rect.height, static_cast<std::size_t>(part_row), [&](int first, int end) {
            const PixelRect band{rect.left, rect.top + first, rect.width, end - first};
            // The block holds the rectangle bottom row first: rows [first, end) from its top
            // start at its row height - end.
            if (!ReadRect(file, layout, band,
                          pixels + static_cast<std::uint64_t>(rect.height - end) * part_row))
                read.store(false);
        });
    return read.load();
}

void BuildPartRowTable(unsigned char** table, unsigned char* pixels, const PixelRect& part,
                       const PixelRect& window) {
    const std::size_t row_bytes = 3 * static_cast<std::size_t>(part.width);
    for (int j = 0; j < window.height; ++j) {
        // Displayed row window.top + j is stored row part.top + part.height - 1 - that row.
        const auto stored = static_cast<std::size_t>(part.top + part.height - 1 - (window.top + j));
        table[j] =
            pixels + stored * row_bytes + 3 * static_cast<std::size_t>(window.left - part.left);
    }
}
