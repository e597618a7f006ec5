// Surface rows from picture rows: packed blue-green-red triples to opaque 32-bit pixels 0xFFRRGGBB
// (the surface's RGB32 format: blue in the lowest byte, then green, red and 0xFF). Every picture
// pixel that reaches a window goes through here. No user-interface library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes count pixels from count triples; reads exactly 3 x count bytes.
void BgrToRgb32(std::uint32_t* out, const unsigned char* bgr, std::size_t count);

// The same, one pixel at a time: the plain form, against which the others are tested.
void BgrToRgb32Plain(std::uint32_t* out, const unsigned char* bgr, std::size_t count);

// Every form that this processor can run, fastest first, with its name; BgrToRgb32 runs the
// first. The plain form is always there.
struct BgrToRgb32Form {
    const char* name;
    void (*convert)(std::uint32_t* out, const unsigned char* bgr, std::size_t count);
};
std::vector<BgrToRgb32Form> BgrToRgb32Forms();
