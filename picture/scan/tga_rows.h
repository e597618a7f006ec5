// The 18-byte header of a TGA file, which has no signature (a header whose every field holds a
// value that the format defines is taken for one), and the rows that its pixel data holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/scan/forward_reader.h"
#include "picture/scan/structure_scan.h"

struct TgaHeader {
    int width = 0;
    int height = 0;
    int image_type = 0;  // 1, 2, 3: colour-mapped, true-colour, grey rows; 9, 10, 11: RLE-coded
    bool top_down = false;
    std::uint64_t rows_at = 0;    // where the pixel data starts
    std::uint64_t row_bytes = 0;  // the bytes of one row of an uncoded picture
};

// Reads the header from the first `size` bytes of a file; false when they hold no TGA header.
bool ReadTgaHeader(const unsigned char* head, std::size_t size, TgaHeader* header);

// Refuses a file smaller than RLE's best ratio allows for its picture. When the uncoded rows of
// the file end before the last row, gives the whole rows it holds (bottom rows first, or top rows
// for rows stored top-down).
StructureScan ScanTga(ForwardReader& reader, std::uint64_t length);
