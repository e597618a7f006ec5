// The rows that a BMP file's pixel data holds, for the BMPs that Qt's reader decodes (every
// header but the programs' own layout).
#pragma once

#include "picture_scan/forward_reader.h"
#include "picture_scan/structure_scan.h"

// Refuses a file smaller than RLE's best ratio allows for its picture. When the pixel data ends
// before the last row, gives the rows it completes: for rows without compression, as many whole
// rows as the file holds from where the header puts them (bottom rows first, or top rows for rows
// stored top-down); for RLE, the rows that its codes pass before the file ends without an end of
// picture.
StructureScan ScanBmp(ForwardReader& reader, std::uint64_t length);
