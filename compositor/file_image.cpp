#include "compositor/file_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "compositor/pass_heap.h"
#include "framework/exception.h"
#include "framework/file.h"

namespace {

// Reads up to count bytes into bytes; fewer only where the file ends.
std::uint64_t ReadUpTo(CFile& file, unsigned char* bytes, std::uint64_t count) {
    // CFile reads at most 4 GiB - 1 bytes a call.
    constexpr std::uint64_t kChunk = 1u << 30;
    std::uint64_t done = 0;
    while (done < count) {
        const auto wanted = static_cast<unsigned>(std::min(kChunk, count - done));
        const unsigned got = file.Read(bytes + done, wanted);
        done += got;
        if (got < wanted)
            break;
    }
    return done;
}

}  // namespace

void FreeBlock::operator()(void* block) const {
    ReleasePassBlock(block);
}

FileImage ReadFileImage(CFile& file, const ImageExtent& extent) {
    FileImage image;
    image.length_ = file.GetLength();
    unsigned char head[kImageHead];
    const std::uint64_t head_size = ReadUpTo(file, head, std::min(kImageHead, image.length_));
    const std::uint64_t wanted = std::clamp(extent(head, head_size, image.length_), head_size,
                                            std::max(head_size, image.length_));
    if (wanted > SIZE_MAX)
        AfxThrowMemoryException();
    image.bytes_.reset(static_cast<unsigned char*>(AllocateKept(wanted)));
    if (!image.bytes_)
        AfxThrowMemoryException();
    std::memcpy(image.bytes_.get(), head, head_size);
    image.size_ = head_size;
    if (head_size == kImageHead)
        image.size_ += ReadUpTo(file, image.bytes_.get() + head_size, wanted - head_size);
    return image;
}
