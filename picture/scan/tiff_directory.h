// The first directory of a TIFF file: the picture's size and how its pixel data is stored, which
// the TIFF reader decodes.
#pragma once

#include <cstdint>

#include "picture/scan/structure_scan.h"

// Reads the first directory of the TIFF open as fd, `length` bytes long. Refuses a file whose
// picture is not the width x height that the reader told, and one whose strips (or tiles), as far
// as the file holds them, are fewer bytes than the picture's samples need at the best ratio of
// its compression. Passes a file whose directory it cannot read (the reader says why) and
// BigTIFF.
StructureScan ScanTiff(int fd, std::uint64_t length, int width, int height);
