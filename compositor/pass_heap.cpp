#include "compositor/pass_heap.h"

#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "compositor/coverage_mask.h"

namespace {

void* Malloc(std::size_t bytes) {
    // Never an empty request, whose null result would look like a failure.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

PassHeap g_heap{Malloc, MakeAlphaCircle};

// Every mouse move runs a pass that obtains and releases blocks of the pictures' size. By default
// glibc maps blocks that large afresh and gives released memory back, so that each pass pays a
// page fault for every page it touches, which costs more than the pass's own work. Keeping such
// blocks in the heap lets the next pass reuse the same pages; the pass itself still keeps nothing.
[[maybe_unused]] const bool g_heap_kept = [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest glibc allows
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    return true;
}();

}  // namespace

void* PassAllocate(std::size_t bytes) {
    return g_heap.allocate(bytes);
}

void PassMakeMask(double*** rows, double** block, int radius) {
    g_heap.make_mask(rows, block, radius);
}

PassHeap SetPassHeap(const PassHeap& heap) {
    return std::exchange(g_heap, heap);
}
