// What shows through the transparent parts of a picture: a checkerboard of light greys (white and
// #cccccc, as picture editors show transparency), plain white, or one colour. The checkerboard's
// squares are anchored at the picture's top-left corner. Plain C++: exact integer maths, no
// user-interface library.
#pragma once

#include <cstdint>

struct Backdrop {
    enum Kind { kChecker, kWhite, kColour };
    Kind kind = kChecker;
    std::uint32_t colour = 0xFFFFFF;  // 0xRRGGBB, for kColour

    bool operator==(const Backdrop& other) const {
        return kind == other.kind && (kind != kColour || colour == other.colour);
    }
};

// The checkerboard's colours: the square at the picture's corner is light.
constexpr std::uint32_t kCheckLight = 0xFFFFFF;
constexpr std::uint32_t kCheckDark = 0xCCCCCC;
// A square's side in logical pixels (device-independent: times the screen's pixel ratio).
constexpr int kCheckSquare = 8;

// The squares' side in picture pixels on a printed page at the print zoom: as a 96 dpi screen
// shows them, at least one picture pixel.
inline int PageCheckSquare(double zoom) {
    const double side = zoom > 0 ? kCheckSquare / zoom + 0.5 : 1;
    return side < 1 ? 1 : side > (1 << 30) ? (1 << 30) : static_cast<int>(side);
}

// The backdrop's colour (0xRRGGBB) at (x, y), counted from the picture's top-left corner, with
// squares of `square` pixels (at least 1).
inline std::uint32_t BackdropColour(const Backdrop& backdrop, long long x, long long y,
                                    int square) {
    switch (backdrop.kind) {
        case Backdrop::kWhite:
            return 0xFFFFFF;
        case Backdrop::kColour:
            return backdrop.colour & 0xFFFFFF;
        case Backdrop::kChecker:
            break;
    }
    const long long s = square < 1 ? 1 : square;
    // Floor division, so that squares keep their size on both sides of the corner.
    const long long cx = x >= 0 ? x / s : -((-x + s - 1) / s);
    const long long cy = y >= 0 ? y / s : -((-y + s - 1) / s);
    return ((cx + cy) & 1) == 0 ? kCheckLight : kCheckDark;
}

// One channel c of opacity a (0 to 255) over the backdrop's channel m, rounded to the nearest:
// c x a + m x (255 - a) over 255 is never half-way.
inline unsigned char OverChannel(unsigned c, unsigned m, unsigned a) {
    return static_cast<unsigned char>((c * a + m * (255 - a) + 127) / 255);
}

// Writes count pixels of blue-green-red-alpha quadruples, the first at (x, y), over the backdrop
// as blue-green-red triples into bgr; pixel i lies at x + i x step.
inline void FlattenRow(const unsigned char* bgra, int count, long long x, long long y, int step,
                       const Backdrop& backdrop, int square, unsigned char* bgr) {
    for (int i = 0; i < count; ++i, bgra += 4, bgr += 3) {
        const std::uint32_t m =
            BackdropColour(backdrop, x + static_cast<long long>(i) * step, y, square);
        bgr[0] = OverChannel(bgra[0], m & 0xFF, bgra[3]);
        bgr[1] = OverChannel(bgra[1], (m >> 8) & 0xFF, bgra[3]);
        bgr[2] = OverChannel(bgra[2], (m >> 16) & 0xFF, bgra[3]);
    }
}
