// The anti-aliased coverage mask of the compositor's disc.
#pragma once

// Builds the 2R x 2R mask of a circle of radius R that touches all four sides of its bounding
// square: each value, from 0.0 to 1.0, is the part of that pixel's unit square on the centre's
// side of the chord joining the two points where the circle crosses the pixel's edges. Only the
// top-left quarter is computed; the other quarters are exact mirror copies. Cells of a fixed
// table within that quarter write their intermediate results to standard output.
//
// Both outputs come from the heap (AllocateLarge) and belong to the caller, who releases both
// with free():
// - *block receives the block of 4R^2 doubles as soon as it is obtained; its rows are stored
//   bottom-up (its first row is mask row 2R - 1);
// - *rows receives the row table of 2R pointers once it is complete; entry i is mask row i,
//   counted from the top. Read the mask only through it.
// The caller sets both to null before the call. Neither is written when R <= 0. When the block
// cannot be obtained (4R^2 doubles do not fit in memory or in a size_t) the line "cannot malloc
// memory for p_Alpha_circle." (without a line end) goes to standard output and neither output is
// written. When the row table cannot be obtained the block is freed and *block set back to null.
void MakeAlphaCircle(double*** rows, double** block, int radius);

// The same mask, trace and failures, with every cell of the computed quarter worked out on its
// own: the plain form, against which MakeAlphaCircle's runs of whole cells are tested.
void MakeAlphaCirclePlain(double*** rows, double** block, int radius);
