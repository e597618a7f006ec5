#include "picture/core/row_layout.h"

#include <cstring>
#include <vector>

#include "picture/core/bmp_header_check.h"
#include "picture/core/regular_file.h"

namespace {

bool WriteLe32(std::FILE* stream, long at, std::uint32_t value) {
    unsigned char bytes[4];
    StoreLe(bytes, value, 4);
    return std::fseek(stream, at, SEEK_SET) == 0 && std::fwrite(bytes, 1, 4, stream) == 4;
}

std::uint64_t Magnitude(int value) {
    return value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                     : static_cast<std::uint64_t>(value);
}

}  // namespace

bool RowsNeedPadding(int width) {
    return Magnitude(width) * 3 % 4 != 0;
}

std::uint64_t PaddedRowBytes(int width) {
    return (Magnitude(width) * 3 + 3) / 4 * 4;
}

bool HasPaddedRows(const unsigned char* head, std::uint64_t head_size, std::uint64_t length) {
    if (!BmpHeaderPasses(head, head_size))
        return false;
    const int width = LoadLe32(head, 18);
    const int height = LoadLe32(head, 22);
    if (!RowsNeedPadding(width) || width <= 0 || height == 0)
        return false;
    // At most 2^33 bytes a row times 2^31 rows: fits in 64 bits.
    return length > 54 && length - 54 == PaddedRowBytes(width) * Magnitude(height);
}

namespace {

// Reads |height| padded rows through read_row (which fills one padded row, the q-th from the
// file's pixel data, and says whether it could) into packed rows, bottom row first.
template <typename ReadRow>
bool ReadPaddedRowsWith(int width, int height, unsigned char* packed, ReadRow read_row) {
    const std::uint64_t rows = Magnitude(height);
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> row(static_cast<std::size_t>(PaddedRowBytes(width)));
    for (std::uint64_t q = 0; q < rows; ++q) {
        if (!read_row(q, row))
            return false;
        const std::uint64_t at = height < 0 ? rows - 1 - q : q;
        std::memcpy(packed + at * row_bytes, row.data(), row_bytes);
    }
    return true;
}

}  // namespace

bool ReadPaddedRows(std::FILE* stream, int width, int height, unsigned char* packed) {
    return ReadPaddedRowsWith(
        width, height, packed, [stream](std::uint64_t, std::vector<unsigned char>& row) {
            return std::fread(row.data(), 1, row.size(), stream) == row.size();
        });
}

bool ReadPaddedRowsAt(int fd, std::uint64_t offset, int width, int height, unsigned char* packed) {
    return ReadPaddedRowsWith(
        width, height, packed, [fd, offset](std::uint64_t q, std::vector<unsigned char>& row) {
            return ReadFileAt(fd, offset + q * row.size(), row.data(), row.size()) == row.size();
        });
}

bool WritePaddedRows(std::FILE* stream, const unsigned char* packed, int width, int height) {
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    static const unsigned char kZeros[3] = {0, 0, 0};
    const std::size_t pad = static_cast<std::size_t>(PaddedRowBytes(width)) - row_bytes;
    for (int q = 0; q < height; ++q) {
        if (std::fwrite(packed + q * row_bytes, 1, row_bytes, stream) != row_bytes ||
            std::fwrite(kZeros, 1, pad, stream) != pad)
            return false;
    }
    return true;
}

namespace {

// The padded layout's bfSize and biSizeImage; 32-bit fields that, like the header writer's, wrap
// beyond that range.
std::uint32_t PaddedImageSize(int width, int height) {
    return static_cast<std::uint32_t>(PaddedRowBytes(width) * Magnitude(height));
}

}  // namespace

bool SetPaddedSizes(std::FILE* stream, int width, int height) {
    const std::uint32_t image = PaddedImageSize(width, height);
    return WriteLe32(stream, 2, image + 54u) && WriteLe32(stream, 34, image) &&
           std::fseek(stream, 54, SEEK_SET) == 0;
}

void SetPaddedSizes(unsigned char header[54], int width, int height) {
    const std::uint32_t image = PaddedImageSize(width, height);
    StoreLe(header + 2, image + 54u, 4);
    StoreLe(header + 34, image, 4);
}

void PackedInfoHeader(int width, int height, unsigned char header[40]) {
    std::memset(header, 0, 40);
    StoreLe(header, 40, 4);
    StoreLe(header + 4, static_cast<std::uint32_t>(width), 4);
    StoreLe(header + 8, static_cast<std::uint32_t>(height), 4);
    StoreLe(header + 12, 1, 2);
    StoreLe(header + 14, 24, 2);
}
