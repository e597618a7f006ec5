#include "compositor/pass_heap.h"

#include <climits>
#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "compositor/coverage_mask.h"
#include "framework/large_block.h"

namespace {

// AllocateLarge never makes an empty request, whose null result would look like a failure.
PassHeap g_heap{AllocateLarge, MakeAlphaCircle};

// Every mouse move runs a pass that obtains and releases blocks of the pictures' size. By default
// glibc maps blocks of 32 MiB and more afresh and gives released memory back, so that each pass
// pays a page fault for every page it touches, which costs more than the pass's own work. Taking
// every block from the heap, and never giving the heap's top back, lets the next pass reuse the
// same pages; the pass itself still keeps nothing. The process holds on to what its largest pass
// needed.
[[maybe_unused]] const bool g_heap_kept = [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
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
