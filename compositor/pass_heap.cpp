#include "compositor/pass_heap.h"

#include <cstdlib>
#include <utility>

#include "compositor/coverage_mask.h"

namespace {

void* Malloc(std::size_t bytes) {
    // Never an empty request, whose null result would look like a failure.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

PassHeap g_heap{Malloc, MakeAlphaCircle};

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
