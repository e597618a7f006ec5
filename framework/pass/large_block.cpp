/*
 * Serves small requests with malloc and larger ones with aligned, rounded blocks, both fit for
 * free().
 */
#include "framework/pass/large_block.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLarge = std::size_t{1} << 20;

}  // namespace

void* AllocateLarge(std::size_t bytes) {
    if (bytes < kLarge)
        return std::malloc(bytes == 0 ? 1 : bytes);
    // Keeps the rounding below from wrapping around near SIZE_MAX.
    if (bytes > SIZE_MAX - kHugePage)
        return nullptr;
    // 3 MiB becomes 4 MiB, while exactly 2 MiB stays 2 MiB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = nullptr;
    if (posix_memalign(&block, kHugePage, rounded) != 0)
        return nullptr;
#if defined(MADV_HUGEPAGE)
    // Only a hint: without huge pages the block is used as it is.
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}
