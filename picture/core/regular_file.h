// Opening a picture file for reading without trusting what the path names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

// An open C stream that is closed when its owner goes.
struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using StreamOwner = std::unique_ptr<std::FILE, CloseStream>;

// Opens path as a binary read stream ("rb") only when it names a regular file. The open itself
// does not block, so a FIFO or a device named like a picture cannot hang the caller; anything
// that is not a regular file is refused. *length (when given) receives the file's length at the
// open. Returns null when the file cannot be opened or is not a regular file.
std::FILE* OpenRegularFile(const char* path, std::uint64_t* length = nullptr);

// Reads up to `size` bytes at `offset` of the open file fd with positioned reads (a read that a
// signal interrupts is retried), without moving any stream on it. The count read: less than size
// at the file's end or on an error.
std::size_t ReadFileAt(int fd, std::uint64_t offset, unsigned char* into, std::size_t size);
