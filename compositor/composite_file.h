// Writing the composite: whole or not at all.
#pragma once

#include <cstdint>
#include <cstdio>

// Replaces the file at path with a picture: the 54-byte header for width x height (traced by
// WriteBmpHeader), then `bytes` pixel bytes. The picture goes to a new file in the same folder,
// created exclusively (never through a link), and only once every write and the close have
// succeeded is it renamed over path. So a link named path is replaced rather than written
// through, a reader never sees a partial file, two writers leave one whole picture, and on any
// failure the file at path stays as it was and the new file is removed. False on failure.
// With `padded`, the rows go out padded to a multiple of 4 bytes and the header's bfSize and
// biSizeImage give the padded sizes: a standard BMP at any width.
bool ReplaceWithPicture(const char* path, const unsigned char* pixels, int width, int height,
                        std::uint64_t bytes, bool padded = false);

// True when path (its links followed) names the file that the stream has open, whatever the
// name it was opened by.
bool NamesOpenFile(const char* path, std::FILE* stream);
