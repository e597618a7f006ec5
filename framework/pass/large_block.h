// Heap blocks of a picture's size. A fresh page costs a fault when it is first touched, and on
// some machines (virtual ones in particular) each such fault costs tens of microseconds: a picture
// of a few megabytes touches thousands of pages. A block of 1 MiB or more is therefore placed on
// a 2 MiB boundary, rounded up to whole 2 MiB, and marked for transparent huge pages where the
// system has them, so that its first touch costs one fault for every 2 MiB instead of 512.
// Smaller blocks are plain malloc blocks. No user-interface library.
#pragma once

#include <cstddef>

// A block of at least `bytes` bytes (one byte for 0), released with free(); null when it cannot
// be had.
void* AllocateLarge(std::size_t bytes);
