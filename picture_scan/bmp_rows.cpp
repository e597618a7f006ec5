/*
 * Works out how many rows a BMP's data reaches from its headers and, for RLE, its codes, without
 * making pixels. ScanBmp takes the header fields in file order, since the reader cannot go back,
 * and lets TooSmallFor refuse before it counts rows. Uncompressed rows come from a division, RLE
 * rows from RleRowsPassed. An empty rows_given reports no missing rows: the data was complete, or
 * the picture was not judged.
 */
#include "picture_scan/bmp_rows.h"

#include <algorithm>
#include <cstdlib>

#include "picture_scan/least_bytes.h"

namespace {

// Little-endian. Four bytes come back signed, two unsigned: FE FF FF FF gives -2, FE FF gives
// 65534.
std::int64_t Le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return bytes == 4 ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
}

// The rows, counted from the bottom, that RLE codes pass before the data ends; `height` when they
// reach the end of the picture or the end-of-picture code.
std::uint64_t RleRowsPassed(ForwardReader& reader, std::uint64_t height, bool four_bits) {
    std::uint64_t row = 0;
    unsigned char pair[2];
    while (row < height) {
        if (!reader.Bytes(pair, 2))
            return row;
        if (pair[0] > 0)
            continue;  // a run
        switch (pair[1]) {
            case 0:  // end of line
                ++row;
                break;
            case 1:  // end of picture: the rest is background
                return height;
            case 2: {  // a move right and up
                unsigned char move[2];
                if (!reader.Bytes(move, 2))
                    return row;
                // May pass the top of the picture; the loop then ends and `height` is returned, so
                // the result never exceeds it.
                row += move[1];
                break;
            }
            default: {  // literal pixels, padded to whole 16-bit words
                // Five 4-bit pixels take 3 bytes and are stored as 4.
                const std::uint64_t bytes = four_bits ? (pair[1] + 1) / 2 : pair[1];
                if (!reader.Skip((bytes + 1) / 2 * 2))
                    return row;
            }
        }
    }
    return height;
}

}  // namespace

StructureScan ScanBmp(ForwardReader& reader, std::uint64_t length) {
    StructureScan scan;
    unsigned char head[54] = {};
    if (!reader.Bytes(head, 18) || head[0] != 'B' || head[1] != 'M')
        return scan;
    const std::int64_t info = Le(head + 14, 4);
    const bool core = info == 12;
    if (info < 12 || !reader.Bytes(head + 18, core ? 8 : 16))
        return scan;
    const std::int64_t width = core ? Le(head + 18, 2) : Le(head + 18, 4);
    const std::int64_t stored_height = core ? Le(head + 20, 2) : Le(head + 22, 4);
    const unsigned bits = static_cast<unsigned>(core ? Le(head + 24, 2) : Le(head + 28, 2));
    const std::int64_t compression = core ? 0 : Le(head + 30, 4);
    const std::uint64_t height = static_cast<std::uint64_t>(std::llabs(stored_height));
    // Keeps the casts to int below in range; a stored height of -2^31 has no positive int and
    // stops here.
    if (width <= 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return scan;
    scan.refusal = TooSmallFor("BMP", static_cast<int>(width), static_cast<int>(height), length);
    if (!scan.refusal.empty() || height > kMostScannedRows)
        return scan;
    const std::uint64_t data = static_cast<std::uint32_t>(Le(head + 10, 4));
    const bool top_down = stored_height < 0;
    std::uint64_t passed = 0;
    if (compression == 0 || compression == 3 || compression == 6) {
        if (bits == 0 || bits > 32)
            return scan;
        // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, so 12 bytes.
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        // The comparison keeps the unsigned subtraction from wrapping when the data would start
        // beyond the file's end.
        passed = std::min(height, length > data ? (length - data) / stride : 0);
    } else if ((compression == 1 && bits == 8) || (compression == 2 && bits == 4)) {
        // A start behind the reader cannot be reached, and the difference would wrap; no row
        // counts as given.
        if (data < reader.Offset() || !reader.Skip(data - reader.Offset()))
            passed = 0;
        else
            passed = RleRowsPassed(reader, height, compression == 2);
    } else {
        return scan;
    }
    if (passed >= height)
        return scan;
    scan.rows_given.assign(height, false);
    // Stored bottom row first unless the height is negative.
    const auto given = static_cast<std::ptrdiff_t>(passed);
    // With 3 of 10 rows passed, marks rows 0 to 2 if top-down, otherwise 7 to 9.
    if (top_down)
        std::fill(scan.rows_given.begin(), scan.rows_given.begin() + given, true);
    else
        std::fill(scan.rows_given.end() - given, scan.rows_given.end(), true);
    return scan;
}
