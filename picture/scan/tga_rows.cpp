#include "picture/scan/tga_rows.h"

#include <algorithm>

#include "picture/scan/least_bytes.h"

namespace {

unsigned Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

}  // namespace

bool ReadTgaHeader(const unsigned char* head, std::size_t size, TgaHeader* header) {
    if (size < 18)
        return false;
    const unsigned map_type = head[1], type = head[2], map_length = Le16(head + 5);
    const unsigned map_bits = head[7], depth = head[16], descriptor = head[17];
    const bool mapped = type == 1 || type == 9;
    const bool grey = type == 3 || type == 11;
    if (!(mapped || grey || type == 2 || type == 10) || map_type > 1 || (map_type == 1) != mapped)
        return false;
    if (map_type == 0) {
        // No colour map: its five bytes are zero (which also tells the header from an icon's).
        for (int i = 3; i < 8; ++i)
            if (head[i] != 0)
                return false;
    } else if (map_length == 0 ||
               (map_bits != 15 && map_bits != 16 && map_bits != 24 && map_bits != 32)) {
        return false;
    }
    const bool depth_known = mapped || grey
                                 ? depth == 8 || depth == 16
                                 : depth == 15 || depth == 16 || depth == 24 || depth == 32;
    // The two highest bits of the descriptor (interleaving) are no longer defined.
    if (!depth_known || (descriptor & 0xC0) != 0 || Le16(head + 12) == 0 || Le16(head + 14) == 0)
        return false;
    header->width = static_cast<int>(Le16(head + 12));
    header->height = static_cast<int>(Le16(head + 14));
    header->image_type = static_cast<int>(type);
    header->top_down = (descriptor & 0x20) != 0;
    header->rows_at =
        18 + std::uint64_t{head[0]} + std::uint64_t{map_length} * ((map_bits + 7) / 8);
    header->row_bytes = std::uint64_t{Le16(head + 12)} * ((depth + 7) / 8);
    return true;
}

StructureScan ScanTga(ForwardReader& reader, std::uint64_t length) {
    StructureScan scan;
    unsigned char head[18];
    TgaHeader header;
    if (!reader.Bytes(head, sizeof head) || !ReadTgaHeader(head, sizeof head, &header))
        return scan;
    scan.refusal = TooSmallFor("TGA", header.width, header.height, length);
    if (!scan.refusal.empty() || header.image_type > 3)
        return scan;
    const auto height = static_cast<std::uint64_t>(header.height);
    const std::uint64_t rows = std::min(
        height, length > header.rows_at ? (length - header.rows_at) / header.row_bytes : 0);
    if (rows == height)
        return scan;
    scan.rows_given.assign(height, false);
    const auto given = static_cast<std::ptrdiff_t>(rows);
    if (header.top_down)
        std::fill(scan.rows_given.begin(), scan.rows_given.begin() + given, true);
    else
        std::fill(scan.rows_given.end() - given, scan.rows_given.end(), true);
    return scan;
}
