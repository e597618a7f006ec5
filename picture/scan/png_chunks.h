// The chunk walk of a PNG file, with a bounded inflate of its image data.
#pragma once

#include "picture/scan/forward_reader.h"
#include "picture/scan/structure_scan.h"

// Walks the chunks from the signature to IEND, reading forward only. Refuses a first chunk that is
// not a valid IHDR, a file smaller than deflate's best ratio (1032 : 1) allows for the picture's
// rows, a chunk whose type is not four letters, a chunk other than IDAT that claims to reach past
// the end of the file, image data that inflates beyond the picture's rows, and image data after
// the end of its compressed stream. The image data is inflated into a small scratch buffer, never
// further than one byte beyond the rows. Data that ends before the last row, inside the file or
// with it, gives the rows it completes. What follows IEND is never read. The chunks that a reader
// takes into memory whole (text, colour profile, ...) are bounded in count and in the bytes they
// hold once inflated (see png_metadata.h). kChunks walks the chunks alone, passing over the image
// data without inflating it: what the reader reads before and after the rows is checked, cheaply.
enum class PngScan { kWhole, kChunks };
StructureScan ScanPng(ForwardReader& reader, std::uint64_t length, PngScan what = PngScan::kWhole);
