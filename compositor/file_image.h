// The first bytes of a file, read into one heap block: as many as its header says it needs.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

class CFile;

// Releases a block of the pass (ReleasePassBlock).
struct FreeBlock {
    void operator()(void* block) const;
};

// How many of a file's first bytes a pass needs, judged from its head (the first kImageHead
// bytes, or fewer when the file is shorter) and its length. At least head_size, at most length.
using ImageExtent = std::function<std::uint64_t(const unsigned char* head, std::uint64_t head_size,
                                                std::uint64_t length)>;

constexpr std::uint64_t kImageHead = 54;

class FileImage {
public:
    unsigned char* bytes() const { return bytes_.get(); }
    // The bytes read: what the extent asked for, fewer when the file shrank meanwhile.
    std::uint64_t size() const { return size_; }
    // The file's length when it was read.
    std::uint64_t length() const { return length_; }

private:
    friend FileImage ReadFileImage(CFile& file, const ImageExtent& extent);
    std::unique_ptr<unsigned char[], FreeBlock> bytes_;
    std::uint64_t size_ = 0;
    std::uint64_t length_ = 0;
};

// Reads the open file from its current position (its start): the head, then on up to the
// extent, into one block of that size; the rest of the file is never read, so a file padded
// far beyond its picture costs only what its header describes. Throws CMemoryException* when
// the block cannot be had and CFileException* when a read fails; the block is released then.
FileImage ReadFileImage(CFile& file, const ImageExtent& extent);
