#include "compositor/file_image.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "compositor/pass_heap.h"
#include "framework/core/exception.h"
#include "framework/files/file.h"
#include "framework/pass/row_bands.h"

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

// Reads up to count bytes from `position` on into bytes, in pieces on all cores; fewer only where
// the file ends. Gives the count read without a gap from the start.
std::uint64_t ReadInPieces(CFile& file, std::uint64_t position, unsigned char* bytes,
                           std::uint64_t count) {
    constexpr std::uint64_t kPiece = 1u << 20;
    const std::uint64_t pieces = (count + kPiece - 1) / kPiece;
    if (pieces > static_cast<std::uint64_t>(INT_MAX))
        return ReadUpTo(file, bytes, count);
    std::mutex mutex;
    std::uint64_t read = count;  // the end of what the earliest short piece read
    ForEachRowBandThrowing(static_cast<int>(pieces), kPiece, [&](int first, int end) {
        const std::uint64_t from = first * kPiece;
        const std::uint64_t to = std::min(count, end * kPiece);
        std::uint64_t done = from;
        while (done < to) {
            const auto wanted = static_cast<unsigned>(std::min(kPiece, to - done));
            const unsigned got = file.ReadAt(position + done, bytes + done, wanted);
            done += got;
            if (got < wanted) {
                const std::lock_guard<std::mutex> lock(mutex);
                read = std::min(read, done);
                return;
            }
        }
    });
    return read;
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
        image.size_ +=
            ReadInPieces(file, head_size, image.bytes_.get() + head_size, wanted - head_size);
    return image;
}
