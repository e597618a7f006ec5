#include "compositor/file_image.h"

#include <algorithm>
#include <cstdint>

#include "framework/exception.h"
#include "framework/file.h"
#include "framework/memory.h"

FileImage ReadFileImage(CFile& file) {
    const std::uint64_t length = file.GetLength();
    if (length > SIZE_MAX)
        AfxThrowMemoryException();
    FileImage image;
    image.bytes_.reset(static_cast<unsigned char*>(AfxAllocateMemory(length)));
    // CFile reads at most 4 GiB - 1 bytes a call.
    constexpr std::uint64_t kChunk = 1u << 30;
    while (image.size_ < length) {
        const auto wanted = static_cast<unsigned>(std::min(kChunk, length - image.size_));
        const unsigned got = file.Read(image.bytes_.get() + image.size_, wanted);
        image.size_ += got;
        if (got < wanted)
            break;  // the file ended early
    }
    return image;
}
