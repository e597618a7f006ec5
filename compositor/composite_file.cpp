#include "compositor/composite_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "framework/files/file_replace.h"
#include "picture/core/bmp_header.h"
#include "picture/core/row_layout.h"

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

bool ReplaceWithPictureRows(const char* path, const unsigned char* pixels, int width, int height,
                            bool padded, const std::function<int(int done)>& rows_ready,
                            int* error) {
    int ready = rows_ready(0);
    // No file operation has begun at this point, so there is no errno to report and ECANCELED is
    // given instead.
    if (ready < 0) {
        if (error)
            *error = ECANCELED;
        return false;
    }
    const std::size_t row = 3 * static_cast<std::size_t>(width);
    const int failure = ReplaceFileContents(
        path,
        [&](std::FILE* out) {
            WriteBmpHeader(out, width, height);
            if (padded && !SetPaddedSizes(out, width, height))
                return false;
            // The first pass uses the count obtained above; later passes ask again, with done as
            // the rows already written. With height 10 and counts of 4 and then 10, rows 0 to 3 go
            // out, then rows 4 to 9, and the loop ends without another call.
            for (int done = 0; done < height; done = ready) {
                if (done > 0 && (ready = rows_ready(done)) < 0)
                    return false;
                const unsigned char* rows = pixels + static_cast<std::size_t>(done) * row;
                const int count = ready - done;
                if (padded ? !WritePaddedRows(out, rows, width, count)
                           : std::fwrite(rows, 1, count * row, out) != count * row)
                    return false;
            }
            return true;
        },
        WhereRenameFails::kWriteInPlace);
    if (error)
        *error = failure;
    return failure == 0;
}

// Device and inode together identify a file, so another hard link to it matches too; a failed stat
// gives false.
bool NamesOpenFile(const char* path, std::FILE* stream) {
    struct stat named;
    struct stat open;
    return ::stat(path, &named) == 0 && ::fstat(::fileno(stream), &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

namespace {

// Compares the file's next `count` bytes from *at with `expected`; moves *at past them.
bool NextBytesAre(int fd, std::uint64_t* at, const unsigned char* expected, std::uint64_t count) {
    constexpr std::uint64_t kPiece = 64 * 1024;
    unsigned char piece[kPiece];
    while (count > 0) {
        const std::size_t wanted = static_cast<std::size_t>(std::min(kPiece, count));
        // pread leaves the descriptor's own offset alone, so the position is kept in *at. A short
        // read or -1 differs from wanted and counts as a mismatch.
        const ssize_t got = ::pread(fd, piece, wanted, static_cast<off_t>(*at));
        if (got != static_cast<ssize_t>(wanted) || std::memcmp(piece, expected, wanted) != 0)
            return false;
        *at += wanted;
        expected += wanted;
        count -= wanted;
    }
    return true;
}

}  // namespace

bool FileHoldsPicture(int fd, const unsigned char* pixels, int width, int height,
                      std::uint64_t bytes, bool padded) {
    unsigned char header[54];
    BmpHeaderBytes(width, height, header);
    if (padded)
        SetPaddedSizes(header, width, height);
    std::uint64_t at = 0;
    if (!NextBytesAre(fd, &at, header, sizeof header))
        return false;
    if (!padded) {
        if (!NextBytesAre(fd, &at, pixels, bytes))
            return false;
    } else {
        const std::uint64_t row = 3 * static_cast<std::uint64_t>(width);
        const unsigned char zeros[4] = {0, 0, 0, 0};
        // From 0 to 3 bytes: width 5 gives 15 packed bytes, 16 padded and a fill of 1. With a fill
        // of 0, NextBytesAre returns true without reading.
        const std::uint64_t fill = PaddedRowBytes(width) - row;
        for (int y = 0; y < height; ++y) {
            if (!NextBytesAre(fd, &at, pixels + y * row, row) ||
                !NextBytesAre(fd, &at, zeros, fill))
                return false;
        }
    }
    // Nothing after the picture.
    unsigned char extra;
    // pread gives 0 here only at the end of the file; 1 means the file is longer and -1 that the
    // read failed, and both give false.
    return ::pread(fd, &extra, 1, static_cast<off_t>(at)) == 0;
}
