#include "picture/scan/least_bytes.h"
#include "framework/core/interface_text.h"

#include <cstdio>

namespace {

std::uint64_t Ceil(std::uint64_t a, std::uint64_t b) {
    return (a + b - 1) / b;
}

}  // namespace

std::uint64_t LeastFileBytes(const std::string& format, int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    const std::uint64_t h = static_cast<std::uint64_t>(height);
    const std::uint64_t pixels = w * h;
    // PNG: rows of at least one bit a pixel and a filter byte, deflated at most 1032 : 1.
    if (format == "PNG")
        return (h * (1 + Ceil(w, 8))) / 1032;
    // JPEG (Huffman coding): every 8 x 8 block of the widest component costs at least one bit.
    // Arithmetic coding has no such floor; ScanJpeg applies this one only to Huffman coding.
    if (format == "JPEG")
        return Ceil(w, 8) * Ceil(h, 8) / 8;
    // GIF: a 12-bit LZW code stands for at most 4096 pixels.
    if (format == "GIF")
        return pixels / 2730;
    // BMP: RLE runs of 255 pixels in 2 bytes.
    if (format == "BMP")
        return pixels / 128;
    // TGA: RLE packets of 128 pixels in at least 2 bytes.
    if (format == "TGA")
        return pixels / 64;
    // XBM: every 8 pixels of a row take one written byte of at least one character.
    if (format == "XBM")
        return Ceil(w, 8) * h;
    // XPM: at least one character a pixel.
    if (format == "XPM")
        return pixels;
    // PBM, PGM, PPM: at least one bit a pixel in the binary kinds.
    if (format == "PBM" || format == "PGM" || format == "PPM")
        return Ceil(w, 8) * h;
    return 0;
}

std::string TooSmallText(const std::string& format, int width, int height, std::uint64_t length,
                         std::uint64_t least) {
    if (length >= least)
        return std::string();
    char text[200];
    std::snprintf(text, sizeof text,
                  fw::Translated(QT_TRANSLATE_NOOP(
                                     "Interface",
                                     "文件只有 %llu 字节，而 %d × %d 的 %s 图片至少需要 %llu 字节"))
                      .c_str(),
                  static_cast<unsigned long long>(length), width, height, format.c_str(),
                  static_cast<unsigned long long>(least));
    return text;
}

std::string TooSmallFor(const std::string& format, int width, int height, std::uint64_t length) {
    return TooSmallText(format, width, height, length, LeastFileBytes(format, width, height));
}
