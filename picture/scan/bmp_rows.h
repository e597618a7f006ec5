// The rows that a BMP file's pixel data holds, for the BMPs that Qt's reader decodes (every
// header but the programs' own layout).
#pragma once

#include "picture/scan/forward_reader.h"
#include "picture/scan/structure_scan.h"

// Refuses a file smaller than RLE's best ratio allows for its picture. When the pixel data does
// not write every row, gives the rows it writes: for rows without compression, as many whole rows
// as the file holds from where a reader starts on them (the header's offset, or the end of the
// palette when the offset points before it), bottom rows first or top rows for rows stored
// top-down; for RLE, the rows whose every pixel its codes write before an end of picture, a move
// past them, or the file's end.
StructureScan ScanBmp(ForwardReader& reader, std::uint64_t length);
