// Where the compositing pass gets the blocks it can do without: the picture and composite
// blocks, the alpha plane, the row tables and the coverage mask's edge. A failed request is a null
// pointer, which the pass handles. Tests replace the heap to make any one request fail.
#pragma once

#include <cstddef>

struct DiscEdge;

struct PassHeap {
    // A block of `bytes` bytes released with free(), or null.
    void* (*allocate)(std::size_t bytes);
    // The coverage mask's edge, as MakeDiscEdge makes it (throwing std::bad_alloc).
    void (*make_edge)(int radius, DiscEdge* edge);
};

void* PassAllocate(std::size_t bytes);

// A block of `bytes` bytes as AllocateLarge gives it; null when it cannot be had. A block of a
// picture's size that an earlier pass released through ReleasePassBlock is given again to a
// request of its size: the heap cannot place a block aligned for huge pages in the room of one of
// the same size, so that without this each pass would put its blocks on fresh pages above the
// last pass's (and the heap would grow with every pass). A request of another size releases the
// kept blocks first, so that it may use their room.
void* AllocateKept(std::size_t bytes);
// Releases a block of the pass: one that AllocateKept gave is kept for the next request of its
// size, any other is freed.
void ReleasePassBlock(void* block);
// Frees the kept blocks.
void ReleaseKeptBlocks();
// The edge of the disc of `radius` into *edge; false when memory for it cannot be had.
bool PassMakeEdge(int radius, DiscEdge* edge);

// One pass's use of the heap, from the start of the pass to its end (the outermost scope when a
// pass is entered again). While it lives, the bytes that the pass asks for are counted. A pass
// that needed less than a quarter of the largest pass since memory was last given back gives the
// heap's free memory back to the system when it ends, so that a small picture after a large one
// does not keep the large one's memory for the process's life; passes of one size keep theirs.
class PassHeapScope {
public:
    PassHeapScope();
    ~PassHeapScope();
    PassHeapScope(const PassHeapScope&) = delete;
    PassHeapScope& operator=(const PassHeapScope&) = delete;
};

// While one lives, large blocks are mapped afresh and given back to the system when released, as
// the C library does by default: a decoder's short-lived picture leaves no free memory behind in
// the heap, so that a decoded picture costs between passes what a BMP of its size costs.
class OutsidePassHeap {
public:
    OutsidePassHeap();
    ~OutsidePassHeap();
    OutsidePassHeap(const OutsidePassHeap&) = delete;
    OutsidePassHeap& operator=(const OutsidePassHeap&) = delete;
};

// Installs `heap` and returns the one it replaces. The default is AllocateKept and
// MakeDiscEdge.
PassHeap SetPassHeap(const PassHeap& heap);
