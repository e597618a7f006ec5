#include "framework/pass/memory.h"

#include "framework/core/exception.h"
#include "framework/pass/large_block.h"

void* fw::AllocateMemory(std::size_t bytes) {
    void* block = AllocateLarge(bytes);
    if (!block)
        AfxThrowMemoryException();
    return block;
}
