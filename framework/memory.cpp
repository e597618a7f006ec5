/*
 * Wraps malloc so that failure raises the framework's memory exception.
 */
#include "framework/memory.h"

#include <cstdlib>

#include "framework/exception.h"

void* AfxAllocateMemory(std::size_t bytes) {
    // malloc(0) may return null without having failed.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (!block)
        AfxThrowMemoryException();
    return block;
}
