// The marker walk of a JPEG file: counts its scans and checks its frame's size against the file.
#pragma once

#include <cstdint>

#include "picture/scan/structure_scan.h"

// The most scans a JPEG may have. libjpeg's default progression uses 10 (6 for grey), and even
// scripts that send each band and bit on its own stay far below; each scan costs the decoder a
// pass over every block of the picture, so that at 8192 x 8192 a hundred of them take about a
// second.
constexpr int kMostJpegScans = 100;

// The most comment and application segments (COM, APP0 to APP15) a JPEG may have: a photograph
// has a handful, an ICC profile or extended XMP split into 64 KB pieces some dozens. A reader keeps
// the ones it wants in a list that it walks for each new one, so that their cost grows with the
// square of their count.
constexpr int kMostJpegSegments = 1000;

// The most blocks that the scans of an arithmetic-coded JPEG may make the decoder pass over, all
// together: each costs it about 20 ns. libjpeg's default progression of an 8192 x 8192 picture
// with full colour takes about 14 million.
constexpr std::uint64_t kMostArithmeticBlocks = 24u << 20;

// Walks the markers of the file open as fd, `length` bytes long, from its start: refuses a file
// smaller than its frame could be coded in with Huffman coding, a scan without entropy-coded
// data, more than kMostJpegScans scans, more than kMostJpegSegments comment and application
// segments, arithmetic-coded scans of more than kMostArithmeticBlocks blocks, and a progressive
// picture that ends before its end marker. Stops at the end-of-image marker, a marker that cannot
// follow, or the end of the file; when that end comes in the one scan of a sequential,
// Huffman-coded picture, gives the rows that its data codes whole. kAlways counts them also when
// a marker ends that scan's data (which costs a pass over its bits): for a file that the decoder
// found wrong.
enum class JpegRows { kWhenCut, kAlways };
StructureScan ScanJpeg(int fd, std::uint64_t length, JpegRows rows = JpegRows::kWhenCut);
