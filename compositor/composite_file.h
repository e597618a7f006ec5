// Writing the composite: whole or not at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// Replaces the file at path with a picture: the 54-byte header for width x height (traced by
// WriteBmpHeader), then `bytes` pixel bytes, through ReplaceFileContents (framework/
// file_replace.h). The old file's mode and owner are kept; where the folder or the file's owner
// rules out the rename, a regular file with one link that the user may write is rewritten in
// place. A link named path is replaced rather than written through, two writers leave one whole
// picture, and where the rename works a reader never sees a partial file and a failure leaves the
// old file as it was. False on failure, with the errno value in *error when error is given.
// With `padded`, the rows go out padded to a multiple of 4 bytes and the header's bfSize and
// biSizeImage give the padded sizes: a standard BMP at any width.
bool ReplaceWithPicture(const char* path, const unsigned char* pixels, int width, int height,
                        std::uint64_t bytes, bool padded = false, int* error = nullptr);

// As ReplaceWithPicture (packed bytes: 3 x width x height), for pixels whose stored rows (bottom
// row first) come ready in order while it writes: rows_ready(done) waits until more than `done`
// rows are ready and gives how many are, or gives -1 when no more will come, which fails the
// write. Nothing is written or traced before the first rows are ready.
bool ReplaceWithPictureRows(const char* path, const unsigned char* pixels, int width, int height,
                            bool padded, const std::function<int(int done)>& rows_ready,
                            int* error);

// True when path (its links followed) names the file that the stream has open, whatever the
// name it was opened by.
bool NamesOpenFile(const char* path, std::FILE* stream);

// True when the open file fd holds, from its start to its end, exactly what ReplaceWithPicture
// writes for these pixels: the header, then the rows, padded or not. Reads it in small pieces.
bool FileHoldsPicture(int fd, const unsigned char* pixels, int width, int height,
                      std::uint64_t bytes, bool padded);
