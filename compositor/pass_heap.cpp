#include "compositor/pass_heap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "compositor/coverage_mask.h"
#include "framework/pass/large_block.h"

namespace {

// AllocateLarge never makes an empty request, whose null result would look like a failure.
PassHeap g_heap{AllocateKept, MakeDiscEdge};

// Blocks from this size on are kept; AllocateLarge places them on 2 MiB boundaries in whole 2 MiB.
constexpr std::size_t kKeptFrom = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct HeldBlock {
    void* block = nullptr;
    std::size_t size = 0;  // the request rounded up to whole 2 MiB
};
// A pass holds a few blocks of a picture's size at once: the background's part, the picture,
// the composite, the alpha plane.
constexpr int kHeldBlocks = 8;
std::mutex g_kept_mutex;
HeldBlock g_given[kHeldBlocks];  // by AllocateKept, not yet released
HeldBlock g_kept[kHeldBlocks];   // released, for the next request of their size

void ReleaseKeptLocked() {
    for (HeldBlock& kept : g_kept) {
        std::free(kept.block);
        kept = HeldBlock();
    }
}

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

void* AllocateKept(std::size_t bytes) {
    if (bytes < kKeptFrom || bytes > SIZE_MAX - kHugePage)
        return AllocateLarge(bytes);
    const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    const std::lock_guard<std::mutex> lock(g_kept_mutex);
    void* block = nullptr;
    for (HeldBlock& kept : g_kept) {
        if (kept.block && kept.size == size) {
            block = std::exchange(kept, HeldBlock()).block;
            break;
        }
    }
    if (!block) {
        ReleaseKeptLocked();
        block = AllocateLarge(bytes);
        if (!block)
            return nullptr;
    }
    // A block freed without ReleasePassBlock leaves its entry behind, which its address given
    // again replaces.
    HeldBlock* free_entry = nullptr;
    for (HeldBlock& given : g_given) {
        if (given.block == block)
            given = HeldBlock();
        if (!given.block && !free_entry)
            free_entry = &given;
    }
    if (free_entry)
        *free_entry = HeldBlock{block, size};
    return block;
}

void ReleasePassBlock(void* block) {
    if (!block)
        return;
    const std::lock_guard<std::mutex> lock(g_kept_mutex);
    for (HeldBlock& given : g_given) {
        if (given.block != block)
            continue;
        const HeldBlock held = std::exchange(given, HeldBlock());
        // An entry left behind by a block freed otherwise may name a smaller block since given
        // at the same address by another allocator: kept only with room for its size.
#if defined(__GLIBC__)
        if (malloc_usable_size(block) < held.size)
            break;
#else
        break;
#endif
        for (HeldBlock& kept : g_kept) {
            if (!kept.block) {
                kept = held;
                return;
            }
        }
        break;
    }
    std::free(block);
}

void ReleaseKeptBlocks() {
    const std::lock_guard<std::mutex> lock(g_kept_mutex);
    ReleaseKeptLocked();
}

PassHeapScope::PassHeapScope() {
    if (g_scope_depth++ == 0)
        g_pass_bytes = 0;
}

PassHeapScope::~PassHeapScope() {
    if (--g_scope_depth > 0)
        return;
    if (g_pass_bytes < g_largest_pass / 4) {
        ReleaseKeptBlocks();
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
