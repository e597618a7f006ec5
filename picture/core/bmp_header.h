// The 54-byte header of an uncompressed 24-bit BMP file, as both programs read and write it.
#pragma once

#include <cstdio>

// Reads the header field by field from the stream's current position, checks it, traces each
// field to standard output and stores the width and height. Stops at the first failed check.
void ReadBmpHeader(FILE* stream, int* width, int* height);

// Writes the header for a width x height picture of packed 3-byte pixels at the stream's
// current position, with a start and an end line on the trace.
void WriteBmpHeader(FILE* stream, int width, int height);

// The bytes that WriteBmpHeader writes, without the trace.
void BmpHeaderBytes(int width, int height, unsigned char header[54]);
