// The block walk of a GIF file, with a count of the pixels that one frame's LZW codes give.
#pragma once

#include "picture/scan/forward_reader.h"
#include "picture/scan/structure_scan.h"

// Walks the blocks from the header to the data of frame `frame` (0: the first) and counts the
// pixels its codes stand for (without making them). Refuses a file whose picture is not the
// width x height that the reader told (the reader tells a size of the first frame for a logical
// screen far larger than it, and decodes into the screen), a file smaller than LZW's best ratio
// allows for the picture or for any frame up to the one counted, and a frame whose LZW code size
// no encoder writes. When the frame's data ends (or goes wrong) before its last pixel, gives the
// rows of the picture that it completes: rows outside the frame and the frame's rows that came
// whole, in the order the frame stores them (interlaced or not).
StructureScan ScanGif(ForwardReader& reader, std::uint64_t length, int width, int height,
                      int frame);
