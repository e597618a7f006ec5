#include "compositor/picture_checks.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/interface_text.h"
#include "picture/core/bmp_header_check.h"
#include "picture/core/row_layout.h"

std::uint64_t PixelBytes(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    // At most 3 x (2^31 - 1)^2, which fits in 64 bits.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3u;
}

// The sums are 64-bit, so a width near 2^31 cannot wrap into a small one. A 100 x 50 picture needs
// a background of at least 390 x 350.
bool WindowInside(const Background& background, int width, int height) {
    return width > 0 && height > 0 &&
           static_cast<std::int64_t>(background.width) >= std::int64_t{kWindowLeft} + width &&
           static_cast<std::int64_t>(background.height) >= std::int64_t{kWindowTop} + height;
}

std::uint64_t PictureExtent(const unsigned char* head, std::uint64_t head_size,
                            std::uint64_t length, const Background& background) {
    // Padded rows are read through a stream of their own.
    if (!BmpHeaderPasses(head, head_size) || HasPaddedRows(head, head_size, length))
        return head_size;
    const int width = LoadLe32(head, 18);
    const int height = LoadLe32(head, 22);
    const std::uint64_t pixels = PixelBytes(width, height);
    // A 100 x 50 picture has 15000 pixel bytes, so its extent is 15054; bytes after them are not
    // counted.
    if (pixels == 0 || pixels > length - 54 || !WindowInside(background, width, height))
        return head_size;
    return 54 + pixels;
}

std::string TooLargeText(const Background& background, int width, int height) {
    return fw::FormatText(
        QT_TRANSLATE_NOOP("Interface",
                          "图片太大：%d × %d 的图片在背景的 (%d, %d) 处合成，需要至少 "
                          "%lld × %lld 的 vorla.bmp，而它只有 %d × %d。"),
        width, height, kWindowLeft, kWindowTop, static_cast<long long>(kWindowLeft) + width,
        static_cast<long long>(kWindowTop) + height, background.width, background.height);
}
