#include "framework/memory.h"

#include "framework/exception.h"
#include "framework/large_block.h"

void* AfxAllocateMemory(std::size_t bytes) {
    void* block = AllocateLarge(bytes);
    if (!block)
        AfxThrowMemoryException();
    return block;
}
