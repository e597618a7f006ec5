// The header reader's verdict, for callers that hold the header bytes in memory: the reader itself
// reports only on the trace.
#pragma once

#include <cstdint>

// True when `length` is at least 54 and the first 54 bytes form a header that passes every check
// of ReadBmpHeader: "BM", both reserved words 0, pixel data at 54, a 40-byte information header,
// 1 plane, 24 bits a pixel, no compression, no colour table. Width and height are not judged.
bool BmpHeaderPasses(const unsigned char* bytes, std::uint64_t length);

// Little-endian fields at `at` bytes into a buffer.
std::uint16_t LoadLe16(const unsigned char* bytes, std::uint64_t at);
std::int32_t LoadLe32(const unsigned char* bytes, std::uint64_t at);
// Stores the low `bytes` bytes (1 to 4) of value little-endian at `at`.
void StoreLe(unsigned char* at, std::uint32_t value, int bytes);
