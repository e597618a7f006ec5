// Heap blocks whose failure is the framework's memory exception, as for its own allocations.
#pragma once

#include <cstddef>

namespace fw {

// A block of `bytes` bytes from AllocateLarge (at least one byte, so that an empty request is not
// a failure); throws CMemoryException* when it cannot be had. Release it with free().
void* AllocateMemory(std::size_t bytes);

}  // namespace fw
