// The first picture of an icon file (ICO or CUR), which Qt's icon reader decodes: a PNG stored
// there gets the PNG scan.
#pragma once

#include <cstdint>

#include "picture/scan/structure_scan.h"

// Reads the icon's header and first entry from the file open as fd, `length` bytes long; when
// the entry's picture is a PNG, scans it as the part of the file that the entry gives (the PNG
// reader gets no more). Other icons pass: their pictures are at most 256 x 256 BMP rows.
StructureScan ScanIcon(int fd, std::uint64_t length);
