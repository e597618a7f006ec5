// The chunks of a WebP file up to the one that tells the picture's size: the extended header
// (VP8X), or the lossy (VP8) or lossless (VP8L) bitstream's own header.
#pragma once

#include <cstdint>

#include "picture/scan/forward_reader.h"
#include "picture/scan/structure_scan.h"

// Refuses a file whose RIFF container or first chunk claims more bytes than the file holds, and
// one whose picture, as its header stores it, is not the width x height that the reader told.
// A bitstream has no floor of bytes for its pixels: flat pictures code in next to nothing.
StructureScan ScanWebp(ForwardReader& reader, std::uint64_t length, int width, int height);
