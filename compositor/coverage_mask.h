// The anti-aliased coverage mask of the compositor's disc.
#pragma once

#include <cstddef>
#include <vector>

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

// The mask's top-left quarter as runs: quarter row i (0 <= i < R) is 0.0 in columns
// [0, crossed[i]), values[first[i] + (c - crossed[i])] in [crossed[i], inside[i]) and 1.0 in
// [inside[i], R). The other quarters mirror it as in MakeAlphaCircle: mask row 2R - 1 - i is row i,
// and mask column 2R - 1 - c is column c. Only the cells the circle crosses hold a value, fewer
// than 2R in all.
struct DiscEdge {
    int radius = 0;
    std::vector<int> crossed, inside;
    std::vector<std::size_t> first;
    std::vector<double> values;
};

// Replaces *edge with the edge of the disc of radius R. It writes the same trace to standard
// output, in the same order, as MakeAlphaCircle, and its values equal MakeAlphaCircle's cells bit
// for bit. R <= 0 gives an empty edge (radius 0) and no trace. Its memory is O(R); it is obtained
// before the trace starts. Throws std::bad_alloc when memory runs out, leaving *edge empty.
void MakeDiscEdge(int radius, DiscEdge* edge);

// Writes the trace that MakeAlphaCircle and MakeDiscEdge write for `radius`, building nothing: a
// pass that repaints from the mask or edge that the last pass built repeats its trace with it.
void TraceAlphaCircle(int radius);
