#include "compositor/pass_heap.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "compositor/coverage_mask.h"
#include "framework/large_block.h"

namespace {

// AllocateLarge never makes an empty request, whose null result would look like a failure.
PassHeap g_heap{AllocateLarge, MakeDiscEdge};

// Every mouse move runs a pass that obtains and releases blocks of the pictures' size. By default
// glibc maps blocks of 32 MiB and more afresh and gives released memory back, so that each pass
// pays a page fault for every page it touches, which costs more than the pass's own work. Taking
// every block from the heap, and never giving the heap's top back on its own, lets the next pass
// reuse the same pages; the pass itself still keeps nothing. The heap's free memory goes back to
// the system only when a pass needs much less than the largest before it (PassHeapScope).
[[maybe_unused]] const bool g_heap_kept = [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
    return true;
}();

// What the running pass has asked for, and the most that a pass asked for since memory was last
// given back. The passes run on the user-interface thread.
int g_scope_depth = 0;
std::size_t g_pass_bytes = 0;
std::size_t g_largest_pass = 0;

}  // namespace

void* PassAllocate(std::size_t bytes) {
    if (g_scope_depth > 0)
        g_pass_bytes += bytes;
    return g_heap.allocate(bytes);
}

PassHeapScope::PassHeapScope() {
    if (g_scope_depth++ == 0)
        g_pass_bytes = 0;
}

PassHeapScope::~PassHeapScope() {
    if (--g_scope_depth > 0)
        return;
    if (g_pass_bytes < g_largest_pass / 4) {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        g_largest_pass = g_pass_bytes;
    } else {
        g_largest_pass = std::max(g_largest_pass, g_pass_bytes);
    }
}

OutsidePassHeap::OutsidePassHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 65536);  // the C library's default
#endif
}

OutsidePassHeap::~OutsidePassHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
#endif
}

bool PassMakeEdge(int radius, DiscEdge* edge) {
    try {
        g_heap.make_edge(radius, edge);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

PassHeap SetPassHeap(const PassHeap& heap) {
    return std::exchange(g_heap, heap);
}
