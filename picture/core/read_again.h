// Reading a picture's pixel bytes a second time and comparing them with what the first read gave,
// so that a file rewritten between the two reads is noticed and taken as the second read found it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads count bytes through the stream, a piece at a time into `piece`, and compares them with
// pixels; a piece that differs replaces the pixels' bytes and clears *same. Gives the count read.
std::uint64_t ReadThroughComparing(std::FILE* stream, unsigned char* pixels, std::uint64_t count,
                                   unsigned char* piece, std::size_t piece_size, bool* same);

// As ReadThroughComparing, and as fast as the file allows: what the stream has already read ahead
// from its file is taken through it; what it would read from its file next is read from there with
// positioned reads in pieces on all cores, each band into its own eighth of `piece`, and the stream
// is then set after it, as reading through it leaves it. Gives the count of bytes read.
std::uint64_t ReadAgainComparing(std::FILE* stream, unsigned char* pixels, std::uint64_t count,
                                 unsigned char* piece, std::size_t piece_size, bool* same);
