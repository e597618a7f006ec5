#include "picture/core/read_again.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "framework/pass/row_bands.h"
#include "picture/core/regular_file.h"

std::uint64_t ReadThroughComparing(std::FILE* stream, unsigned char* pixels, std::uint64_t count,
                                   unsigned char* piece, std::size_t piece_size, bool* same) {
    std::uint64_t done = 0;
    while (done < count) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(piece_size, count - done));
        const std::size_t got = std::fread(piece, 1, wanted, stream);
        if (std::memcmp(piece, pixels + done, got) != 0) {
            std::memcpy(pixels + done, piece, got);
            *same = false;
        }
        done += got;
        if (got < wanted)
            break;
    }
    return done;
}

std::uint64_t ReadAgainComparing(std::FILE* stream, unsigned char* pixels, std::uint64_t count,
                                 unsigned char* piece, std::size_t piece_size, bool* same) {
    const int fd = ::fileno(stream);
    const long position = std::ftell(stream);
    const off_t file_position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || file_position < position)
        return ReadThroughComparing(stream, pixels, count, piece, piece_size, same);
    const std::uint64_t ahead =
        std::min<std::uint64_t>(count, static_cast<std::uint64_t>(file_position - position));
    const std::uint64_t done = ReadThroughComparing(stream, pixels, ahead, piece, piece_size, same);
    if (done < ahead)
        return done;
    const std::uint64_t rest = count - done;
    unsigned char* const rest_pixels = pixels + done;
    // Bands of eighths of the rest: a band from eighth `first` on compares in that eighth of the
    // piece, which no other band uses.
    constexpr int kParts = 8;
    const std::size_t scratch_size = piece_size / kParts;
    std::mutex mutex;
    std::uint64_t read = rest;  // where the first piece that came short ended
    bool differs = false;
    ForEachRowBand(kParts, static_cast<std::size_t>(2 * rest / kParts), [&](int first, int end) {
        unsigned char* const scratch = piece + static_cast<std::size_t>(first) * scratch_size;
        std::uint64_t at = rest * static_cast<std::uint64_t>(first) / kParts;
        const std::uint64_t to = rest * static_cast<std::uint64_t>(end) / kParts;
        bool band_differs = false;
        while (at < to) {
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(scratch_size, to - at));
            const std::size_t got =
                ReadFileAt(fd, static_cast<std::uint64_t>(file_position) + at, scratch, wanted);
            if (std::memcmp(scratch, rest_pixels + at, got) != 0) {
                std::memcpy(rest_pixels + at, scratch, got);
                band_differs = true;
            }
            at += got;
            if (got < wanted)
                break;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        differs = differs || band_differs;
        if (at < to)
            read = std::min(read, at);
    });
    if (differs)
        *same = false;
    std::fseek(stream, position + static_cast<long>(ahead + read), SEEK_SET);
    return done + read;
}
