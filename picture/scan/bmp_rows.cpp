#include "picture/scan/bmp_rows.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/interface_text.h"
#include "picture/scan/least_bytes.h"

namespace {

std::int64_t Le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return bytes == 4 ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
}

// Follows the RLE codes and marks, in stored order (the first row stored first), the rows that
// they write whole: every pixel from the row's start to its end by runs and literal pixels, with
// no move (delta) or end of line before its end. A row that a move passes, an end of line ends
// early or the end of the picture or the file leaves unwritten is not given. Pixels may go on
// past the row's end up to its padding to 4 pixels, as encoders write whole rows of bytes. False
// at a code that no encoder writes: pixels past that, or a move past the picture. Qt's reader
// writes such pixels on into the memory of the rows stored before, which then show neither the
// file's pixels nor the matte.
bool MarkRleRows(ForwardReader& reader, std::uint64_t width, std::uint64_t height, bool four_bits,
                 std::vector<bool>* given, std::uint64_t* row) {
    const std::uint64_t padded = (width + 3) / 4 * 4;
    std::uint64_t x = 0;
    bool spoiled = false;  // the current row has pixels that no code wrote
    auto end_row = [&] {
        (*given)[*row] = !spoiled && x >= width;
        ++*row;
        x = 0;
        spoiled = false;
    };
    unsigned char pair[2];
    while (*row < height) {
        if (!reader.Bytes(pair, 2))
            break;
        if (pair[0] > 0) {  // a run
            if (x + pair[0] > padded)
                return false;
            x += pair[0];
            continue;
        }
        if (pair[1] == 0) {  // end of line
            end_row();
            continue;
        }
        if (pair[1] == 1)  // end of picture: the rest is left unwritten
            break;
        if (pair[1] == 2) {  // a move right and up
            unsigned char move[2];
            if (!reader.Bytes(move, 2))
                break;
            if (x + move[0] > padded || *row + move[1] >= height)
                return false;
            if (move[1] == 0) {
                spoiled = spoiled || (move[0] > 0 && x < width);
                x += move[0];
                continue;
            }
            const std::uint64_t to_row = *row + move[1], to_x = x + move[0];
            spoiled = true;
            end_row();
            *row = to_row;
            x = to_x;
            spoiled = to_x > 0;  // its pixels before to_x
            continue;
        }
        // literal pixels, padded to whole 16-bit words
        if (x + pair[1] > padded)
            return false;
        const std::uint64_t bytes = four_bits ? (pair[1] + 1u) / 2 : pair[1];
        x += pair[1];
        if (!reader.Skip((bytes + 1) / 2 * 2)) {
            spoiled = true;  // the file ends inside them
            break;
        }
    }
    if (*row < height)
        (*given)[*row] = !spoiled && x >= width;
    return true;
}

// Where a reader starts on the pixel rows: at the offset that the file header gives, but never
// before the end of the headers, the colour masks and the palette, which it reads first.
std::uint64_t RowsStart(const unsigned char* head, std::int64_t info, unsigned bits,
                        std::int64_t compression) {
    const std::uint64_t offset = static_cast<std::uint32_t>(Le(head + 10, 4));
    std::uint64_t read = 14 + static_cast<std::uint64_t>(info);
    if (info == 40 && compression == 3)
        read += 12;
    else if (info == 40 && compression == 6)
        read += 16;
    if (bits <= 8) {
        const std::uint64_t used = info >= 40 ? static_cast<std::uint32_t>(Le(head + 46, 4)) : 0;
        read += (used > 0 ? used : 1u << bits) * (info == 12 ? 3 : 4);
    }
    return std::max(offset, read);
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
    // The colours used, which tell the palette's length.
    if (info >= 40 && !reader.Bytes(head + 34, 20))
        return scan;
    const std::int64_t width = core ? Le(head + 18, 2) : Le(head + 18, 4);
    const std::int64_t stored_height = core ? Le(head + 20, 2) : Le(head + 22, 4);
    const unsigned bits = static_cast<unsigned>(core ? Le(head + 24, 2) : Le(head + 28, 2));
    const std::int64_t compression = core ? 0 : Le(head + 30, 4);
    const std::uint64_t height = static_cast<std::uint64_t>(std::llabs(stored_height));
    if (width <= 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return scan;
    scan.refusal = TooSmallFor("BMP", static_cast<int>(width), static_cast<int>(height), length);
    if (!scan.refusal.empty() || height > kMostScannedRows)
        return scan;
    const std::uint64_t data = RowsStart(head, info, bits, compression);
    const bool top_down = stored_height < 0;
    // For each row in stored order, whether the data writes it whole.
    std::vector<bool> stored(height, false);
    if (compression == 0 || compression == 3 || compression == 6) {
        if (bits == 0 || bits > 32)
            return scan;
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        const std::uint64_t rows = std::min(height, length > data ? (length - data) / stride : 0);
        if (rows == height)
            return scan;
        std::fill(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(rows), true);
    } else if ((compression == 1 && bits == 8) || (compression == 2 && bits == 4)) {
        std::uint64_t row = 0;
        if (data >= reader.Offset() && reader.Skip(data - reader.Offset()) &&
            !MarkRleRows(reader, static_cast<std::uint64_t>(width), height, compression == 2,
                         &stored, &row)) {
            scan.refusal = fw::FormatText(
                QT_TRANSLATE_NOOP("Interface", "BMP 的 RLE 编码越出了图片（自下而上第 %llu 行）"),
                static_cast<unsigned long long>(row + 1));
            return scan;
        }
        if (std::find(stored.begin(), stored.end(), false) == stored.end())
            return scan;
    } else {
        return scan;
    }
    // Stored bottom row first unless the height is negative.
    scan.rows_given.assign(stored.begin(), stored.end());
    if (!top_down)
        std::reverse(scan.rows_given.begin(), scan.rows_given.end());
    return scan;
}
