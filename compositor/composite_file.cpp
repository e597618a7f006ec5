#include "compositor/composite_file.h"

#include <sys/stat.h>

#include "bitmap/bmp_header.h"
#include "bitmap/row_layout.h"
#include "framework/file_replace.h"

bool ReplaceWithPicture(const char* path, const unsigned char* pixels, int width, int height,
                        std::uint64_t bytes, bool padded, int* error) {
    const int failure = ReplaceFileContents(
        path,
        [&](std::FILE* out) {
            WriteBmpHeader(out, width, height);
            if (padded)
                return SetPaddedSizes(out, width, height) &&
                       WritePaddedRows(out, pixels, width, height);
            return std::fwrite(pixels, 1, bytes, out) == bytes;
        },
        WhereRenameFails::kWriteInPlace);
    if (error)
        *error = failure;
    return failure == 0;
}

bool NamesOpenFile(const char* path, std::FILE* stream) {
    struct stat named;
    struct stat open;
    return ::stat(path, &named) == 0 && ::fstat(::fileno(stream), &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}
