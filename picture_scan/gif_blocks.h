// The block walk of a GIF file, with a count of the pixels that its first image's LZW codes give.
#pragma once

#include "picture_scan/forward_reader.h"
#include "picture_scan/structure_scan.h"

// Walks the blocks from the header to the first image's data and counts the pixels its codes
// stand for (without making them). Refuses a file smaller than LZW's best ratio allows for the
// logical screen. When the data ends (or goes wrong) before the image's last pixel, gives the
// rows of the screen that it completes: rows outside the image and the image's rows that came
// whole, in the order the image stores them (interlaced or not).
StructureScan ScanGif(ForwardReader& reader, std::uint64_t length);
