// The blocks of the compositing pass: taken from the pass heap, released by their owners on every
// way out of the pass.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "compositor/file_image.h"
#include "compositor/pass/pass_ends.h"
#include "compositor/pass_heap.h"
#include "framework/core/interface_text.h"

template <class T>
using Block = std::unique_ptr<T[], FreeBlock>;

// `count` elements from the pass heap; null when they cannot be had.
template <class T>
Block<T> Obtain(std::uint64_t count) {
    if (count > SIZE_MAX / sizeof(T))
        return Block<T>();
    return Block<T>(static_cast<T*>(PassAllocate(static_cast<std::size_t>(count) * sizeof(T))));
}

// A block for pixels of the background: taken as its file image was, beside the pass heap (whose
// failures tests arrange), and kept for the next pass as the pass's blocks are.
inline Block<unsigned char> ObtainBackgroundPart(std::uint64_t bytes) {
    if (bytes > SIZE_MAX)
        return Block<unsigned char>();
    return Block<unsigned char>(
        static_cast<unsigned char*>(AllocateKept(static_cast<std::size_t>(bytes))));
}

// `count` row pointers into *rows, or the end of the pass when they cannot be had.
template <class T>
std::optional<PassEnd> ObtainRows(int count, Block<T*>* rows) {
    *rows = Obtain<T*>(count);
    if (!*rows)
        return OutOfMemoryEnd(QT_TRANSLATE_NOOP("Interface", "行表"),
                              static_cast<std::uint64_t>(count) * sizeof(T*));
    return std::nullopt;
}
