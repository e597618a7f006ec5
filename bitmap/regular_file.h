// Opening a picture file for reading without trusting what the path names.
#pragma once

#include <cstdint>
#include <cstdio>

// Opens path as a binary read stream ("rb") only when it names a regular file. The open itself
// does not block, so a FIFO or a device named like a picture cannot hang the caller; anything
// that is not a regular file is refused. *length (when given) receives the file's length at the
// open. Returns null when the file cannot be opened or is not a regular file.
std::FILE* OpenRegularFile(const char* path, std::uint64_t* length = nullptr);
