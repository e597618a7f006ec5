// A whole file read into one heap block.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

class CFile;

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

class FileImage {
public:
    unsigned char* bytes() const { return bytes_.get(); }
    // The bytes actually read, which is the file's length unless it shrank meanwhile.
    std::uint64_t size() const { return size_; }

private:
    friend FileImage ReadFileImage(CFile& file);
    std::unique_ptr<unsigned char[], FreeBlock> bytes_;
    std::uint64_t size_ = 0;
};

// Obtains a block of the open file's length and reads the file into it from its current
// position. Throws CMemoryException* when the block cannot be had and CFileException* when a
// read fails; the block is released then.
FileImage ReadFileImage(CFile& file);
