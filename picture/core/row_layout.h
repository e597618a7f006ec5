// Row layouts of 24-bit pictures. Both programs address pixels as packed rows of 3 x width bytes,
// bottom row first; the standard BMP layout fills each row up to a multiple of 4 bytes. A file
// whose header passes the reader's checks is read packed, unless it is exactly as long as the
// padded layout needs (and the two layouts differ for its width): then it is a standard BMP and its
// padding is skipped. Plain C streams; no user-interface library.
#pragma once

#include <cstdint>
#include <cstdio>

// True when 3 x width is not a multiple of 4, so that padded and packed rows differ.
bool RowsNeedPadding(int width);

// Bytes of one padded row: 3 x |width| rounded up to a multiple of 4.
std::uint64_t PaddedRowBytes(int width);

// True when the file's first 54 bytes pass the header reader's checks, its rows need padding, its
// height is not 0 and its length is exactly 54 + |height| padded rows.
bool HasPaddedRows(const unsigned char* head, std::uint64_t head_size, std::uint64_t length);

// Reads |height| padded rows of `width` pixels from the stream's position into packed rows, bottom
// row first (rows stored top-down when height is negative are turned over). packed holds
// width x |height| x 3 bytes. False when the stream ends early or a read fails.
bool ReadPaddedRows(std::FILE* stream, int width, int height, unsigned char* packed);
// The same from the open file fd, its pixel data at `offset`, by positioned reads that move no
// stream on it.
bool ReadPaddedRowsAt(int fd, std::uint64_t offset, int width, int height, unsigned char* packed);

// Writes height packed rows of width pixels as padded rows, each followed by zero bytes up to a
// multiple of 4. False when a write fails.
bool WritePaddedRows(std::FILE* stream, const unsigned char* packed, int width, int height);

// Sets bfSize and biSizeImage of the 54-byte header at the stream's start to the padded layout's
// sizes for width x height, and leaves the stream at 54. False when a seek or write fails.
bool SetPaddedSizes(std::FILE* stream, int width, int height);
// The same two fields in a header held in memory.
void SetPaddedSizes(unsigned char header[54], int width, int height);

// A 40-byte information header for width x height packed triples, bottom row first: the format
// that paints a packed block.
void PackedInfoHeader(int width, int height, unsigned char header[40]);
