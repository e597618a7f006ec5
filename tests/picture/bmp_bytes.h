// Builds BMP header bytes for tests, independently of the writer under test.
#pragma once

#include <cstdint>
#include <vector>

namespace bmp_bytes {

inline void Put16(std::vector<unsigned char>& b, size_t at, std::uint16_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

inline void Put32(std::vector<unsigned char>& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A header that passes every check, with packed (unpadded) sizes.
inline std::vector<unsigned char> SoundHeader(int width, int height) {
    std::vector<unsigned char> b(54, 0);
    const std::uint32_t image = static_cast<std::uint32_t>(width) * height * 3u;
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, image + 54);
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, image);
    Put32(b, 38, 3780);
    Put32(b, 42, 3780);
    return b;
}

}  // namespace bmp_bytes
