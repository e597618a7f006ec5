#include "picture/io/icon_indexes.h"

#include <cstdint>
#include <vector>

namespace {

std::uint32_t Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

bool ReadAt(std::FILE* stream, long long at, unsigned char* bytes, std::size_t count) {
    return std::fseek(stream, static_cast<long>(at), SEEK_SET) == 0 &&
           std::fread(bytes, 1, count, stream) == count;
}

}  // namespace

bool ReadIconIndexes(std::FILE* stream, long long length, int entry, long long most_pixels,
                     PaletteIndexes* out) {
    *out = PaletteIndexes{};
    unsigned char head[6];
    if (entry < 0 || length < 6 || !ReadAt(stream, 0, head, sizeof head) || Le16(head) != 0 ||
        (Le16(head + 2) != 1 && Le16(head + 2) != 2) ||
        static_cast<std::uint32_t>(entry) >= Le16(head + 4))
        return false;
    const long long entry_at = 6 + 16LL * entry;
    unsigned char dir[16];
    if (entry_at + 16 > length || !ReadAt(stream, entry_at, dir, sizeof dir))
        return false;
    const long long size = Le32(dir + 8), offset = Le32(dir + 12);
    // The bitmap's header, palette and rows all lie within the entry, the entry within the file.
    if (offset + size > length)
        return false;
    const long long end = offset + size;
    unsigned char info[40];
    if (offset + 40 > end || !ReadAt(stream, offset, info, sizeof info) || Le32(info) != 40 ||
        Le32(info + 16) != 0)
        return false;
    const int bits =
        Le16(info + 14) != 0 ? static_cast<int>(Le16(info + 14)) : static_cast<int>(Le16(dir + 6));
    if (bits != 1 && bits != 4 && bits != 8)
        return false;
    const std::uint32_t used = Le32(info + 32);
    const std::uint32_t colours = used != 0 ? used : 1u << bits;
    if (colours > 256)
        return false;
    // The size that the directory gives, or where it says 0 (256 and more), the header's: of
    // its height, half is the picture, half the mask.
    const long long width = dir[0] != 0 ? dir[0] : static_cast<std::int32_t>(Le32(info + 4));
    const long long height = dir[1] != 0 ? dir[1] : static_cast<std::int32_t>(Le32(info + 8)) / 2;
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || width * height > most_pixels)
        return false;
    const long long palette_at = offset + 40;
    const long long rows_at = palette_at + 4LL * colours;
    const long long stride = (width * bits + 31) / 32 * 4;
    if (rows_at + stride * height > end)
        return false;

    std::vector<unsigned char> bytes(
        static_cast<std::size_t>(rows_at - palette_at + stride * height));
    if (!ReadAt(stream, palette_at, bytes.data(), bytes.size()))
        return false;
    PaletteIndexes::Table table;
    for (std::uint32_t i = 0; i < colours; ++i) {
        const unsigned char* c = &bytes[4 * i];
        table.colours.push_back(0xFF000000u | (std::uint32_t{c[2]} << 16) |
                                (std::uint32_t{c[1]} << 8) | c[0]);
    }
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->index.assign(static_cast<std::size_t>(width * height), -1);
    out->table.assign(static_cast<std::size_t>(width * height), 0);
    out->tables.push_back(std::move(table));
    // Rows from the bottom up, the pixels of each from the highest bits of its bytes.
    const unsigned char* rows = &bytes[4 * colours];
    const int mask = (1 << bits) - 1;
    for (long long r = 0; r < height; ++r) {
        const unsigned char* row = rows + r * stride;
        const long long y = height - 1 - r;
        for (long long x = 0; x < width; ++x) {
            const long long bit = x * bits;
            const int value = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
            out->index[static_cast<std::size_t>(y * width + x)] = static_cast<std::int16_t>(value);
        }
    }
    return true;
}
