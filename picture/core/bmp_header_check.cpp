#include "picture/core/bmp_header_check.h"

std::uint16_t LoadLe16(const unsigned char* bytes, std::uint64_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::int32_t LoadLe32(const unsigned char* bytes, std::uint64_t at) {
    const std::uint32_t v = std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                            std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
    return static_cast<std::int32_t>(v);
}

void StoreLe(unsigned char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool BmpHeaderPasses(const unsigned char* bytes, std::uint64_t length) {
    if (length < 54)
        return false;
    return bytes[0] == 'B' && bytes[1] == 'M' && LoadLe16(bytes, 6) == 0 &&
           LoadLe16(bytes, 8) == 0 && LoadLe32(bytes, 10) == 54 && LoadLe32(bytes, 14) == 40 &&
           LoadLe16(bytes, 26) == 1 && LoadLe16(bytes, 28) == 24 && LoadLe32(bytes, 30) == 0 &&
           LoadLe32(bytes, 46) == 0 && LoadLe32(bytes, 50) == 0;
}
