// The marker walk of a JPEG file: counts its scans and checks its frame's size against the file.
#pragma once

#include <cstdint>

#include "picture_scan/structure_scan.h"

// The most scans a JPEG may have. libjpeg's default progression uses 10 (6 for grey), and even
// scripts that send each band and bit on its own stay far below; each scan costs the decoder a
// pass over every block of the picture, so that at 8192 x 8192 a hundred of them take about a
// second.
constexpr int kMostJpegScans = 100;

// Walks the markers of the file open as fd, `length` bytes long, from its start: refuses a file
// smaller than its frame could be coded in with Huffman coding, a scan without entropy-coded
// data, and more than kMostJpegScans scans. Stops at the end-of-image marker, a marker that cannot
// follow, or the end of the file; when that end comes in the one scan of a sequential,
// Huffman-coded picture, gives the rows that its data codes whole.
StructureScan ScanJpeg(int fd, std::uint64_t length);
