// Small pictures from the input bytes: the locator must neither crash nor read outside a row,
// and what it reports must be the bounding square of the disc pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compositor/disc_locator.h"
#include "framework/core/message_box.h"

namespace {

bool IsKey(const unsigned char* pixel) {
    return pixel[0] == 0x00 && pixel[1] == 0xFF && pixel[2] == 0xFF;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetMessageBoxSink([](const char*) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int width = data[0] % 17;
    const int height = data[1] % 17;
    data += 2;
    size -= 2;

    // One input byte per pixel: even bytes give the key colour, odd bytes change one of its
    // bytes a little, so that the key colour stays common. Missing bytes give the key colour.
    // Each row is a block of its own, so that reading past a row's end is caught.
    std::vector<std::vector<unsigned char>> pixels(height);
    std::vector<unsigned char*> rows(height);
    for (int r = 0; r < height; ++r) {
        pixels[r].resize(static_cast<std::size_t>(width) * 3);
        for (int c = 0; c < width; ++c) {
            unsigned char* pixel = &pixels[r][static_cast<std::size_t>(c) * 3];
            pixel[0] = 0x00;
            pixel[1] = 0xFF;
            pixel[2] = 0xFF;
            const std::size_t n = static_cast<std::size_t>(r) * width + c;
            if (n < size && (data[n] & 1))
                pixel[(data[n] >> 1) % 3] ^= static_cast<unsigned char>(1 + (data[n] >> 3));
        }
        rows[r] = pixels[r].data();
    }

    int left = -1, top = -1, radius = -1;
    if (!FindCircle(&left, &top, &radius, width, height, rows.data())) {
        if (left != -1 || top != -1 || radius != -1)
            __builtin_trap();
        return 0;
    }
    const int side = 2 * radius;
    if (radius < 1 || left < 0 || top < 0 || left + side > width || top + side > height)
        __builtin_trap();
    bool top_edge = false, bottom_edge = false, left_edge = false, right_edge = false;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (IsKey(rows[r] + static_cast<std::size_t>(c) * 3))
                continue;
            if (r < top || r >= top + side || c < left || c >= left + side)
                __builtin_trap();  // a disc pixel outside the square
            top_edge |= r == top;
            bottom_edge |= r == top + side - 1;
            left_edge |= c == left;
            right_edge |= c == left + side - 1;
        }
    }
    if (!(top_edge && bottom_edge && left_edge && right_edge))
        __builtin_trap();  // the square is larger than the disc pixels' bounding box
    return 0;
}
