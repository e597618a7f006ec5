// The compositor's picture arithmetic: row tables, the alpha plane spread from the coverage mask,
// and the blend of the opened picture over the background window. Plain functions, no Qt.
//
// Every row table has entry 0 for the top row as displayed; the blocks behind them store their
// rows bottom-up with a packed stride (3 x width bytes, or width doubles).
#pragma once

#include "compositor/coverage_mask.h"
#include "compositor/picture_checks.h"

// Entry i of `table` points at row height - 1 - i of `block`.
void BuildPixelRowTable(unsigned char** table, unsigned char* block, int width, int height);
void BuildAlphaRowTable(double** table, double* block, int width, int height);

// Fills width x height weights: the mask value at row k - top, column l - left where row k and
// column l lie inside the 2R square at (left, top), 0.0 everywhere else. Only the part of the
// square inside the plane is read from the mask.
void SpreadAlpha(double* const* alpha_rows, int width, int height, int left, int top, int radius,
                 double* const* mask_rows);

// One byte of the blend: the integer part of B x (1 - a) + P x a, evaluated in double precision in
// that order (1 - a, its product with B, P x a, the sum) with no fused multiply-add.
inline unsigned char BlendByte(unsigned char background, unsigned char picture, double a) {
    const double keep = 1 - a;
    const double from_background = background * keep;
    const double from_picture = picture * a;
    // With a from 0 to 1 the sum lies in [0, 256): truncation gives a byte.
    return static_cast<unsigned char>(from_background + from_picture);
}

// Every byte of every composite row from the picture row, the window row and the pixel's weight
// in the alpha plane, one BlendByte at a time: the plain form of the blend.
void Blend(unsigned char* const* composite_rows, unsigned char* const* picture_rows,
           unsigned char* const* window_rows, double* const* alpha_rows, int width, int height);

// The composite that Blend gives from the alpha plane that SpreadAlpha fills, byte for byte,
// with the weights taken from the mask itself: no plane is written or read. Where a weight is
// exactly 0.0 or 1.0 the formula gives the window's or the picture's byte, which is copied; the
// other weights (the disc's edge) go through the formula.
void BlendThroughMask(unsigned char* const* composite_rows, unsigned char* const* picture_rows,
                      unsigned char* const* window_rows, int width, int height, int left, int top,
                      int radius, double* const* mask_rows);

// The composite that BlendThroughMask gives from MakeAlphaCircle's mask of edge.radius, byte for
// byte, taken from the edge alone: the runs of 0.0 copy the window, the runs of 1.0 copy the
// picture, and only the edge's values go through the formula. The composite rows may be the
// window's own rows (composite_rows[k] == window_rows[k]): the blend then works in place and
// leaves the window's runs as they are. An empty edge gives the window.
void BlendThroughEdge(unsigned char* const* composite_rows, unsigned char* const* picture_rows,
                      unsigned char* const* window_rows, int width, int height, int left, int top,
                      const DiscEdge& edge);
