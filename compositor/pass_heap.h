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

// One pass's use of the heap, from the start of the pass to its end (the outermost scope when a
// pass is entered again). While it lives, the bytes that the pass asks for are counted. A pass
// that needed less than a quarter of the largest pass since memory was last given back gives the
// heap's free memory back to the system when it ends, so that a small picture after a large one
// does not keep the large one's memory for the process's life; passes of one size keep theirs.
class PassHeapScope {
public:
    PassHeapScope();
    ~PassHeapScope();
    PassHeapScope(const PassHeapScope&) = delete;
    PassHeapScope& operator=(const PassHeapScope&) = delete;
};

// Installs `heap` and returns the one it replaces. The default is AllocateLarge and
// MakeAlphaCircle.
PassHeap SetPassHeap(const PassHeap& heap);
