#include "compositor/picture_checks.h"

#include <algorithm>

#include "bitmap/bmp_header_check.h"

std::uint64_t PixelBytes(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    // At most 3 x (2^31 - 1)^2, which fits in 64 bits.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3u;
}

bool WindowInside(const Background& background, int width, int height) {
    return width > 0 && height > 0 &&
           static_cast<std::int64_t>(background.width) >= std::int64_t{kWindowLeft} + width &&
           static_cast<std::int64_t>(background.height) >= std::int64_t{kWindowTop} + height;
}

std::uint64_t PictureExtent(const unsigned char* head, std::uint64_t head_size,
                            std::uint64_t length, const Background& background) {
    if (!BmpHeaderPasses(head, head_size))
        return head_size;
    const int width = LoadLe32(head, 18);
    const int height = LoadLe32(head, 22);
    const std::uint64_t pixels = PixelBytes(width, height);
    if (pixels == 0 || pixels > length - 54 || !WindowInside(background, width, height))
        return head_size;
    return 54 + pixels;
}
