// Where the compositing pass gets the blocks it can do without: the picture and composite
// blocks, the alpha plane, the row tables and the coverage mask. A failed request is a null
// pointer, which the pass handles. Tests replace the heap to make any one request fail.
#pragma once

#include <cstddef>

struct PassHeap {
    // A block of `bytes` bytes released with free(), or null.
    void* (*allocate)(std::size_t bytes);
    // The coverage mask, as MakeAlphaCircle hands it over.
    void (*make_mask)(double*** rows, double** block, int radius);
};

void* PassAllocate(std::size_t bytes);
void PassMakeMask(double*** rows, double** block, int radius);

// Installs `heap` and returns the one it replaces. The default is AllocateLarge and
// MakeAlphaCircle.
PassHeap SetPassHeap(const PassHeap& heap);
