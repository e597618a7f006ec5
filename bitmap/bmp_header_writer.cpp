#include <cstdint>

#include "bitmap/bmp_header.h"

namespace {

// One write of exactly one item of the field's width, little-endian whatever the machine.
void PutWord(FILE* stream, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, sizeof b, 1, stream);
}

void PutDword(FILE* stream, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, sizeof b, 1, stream);
}

}  // namespace

void WriteBmpHeader(FILE* stream, int width, int height) {
    std::printf("Write the bmp file header...\n");

    // Sizes count packed rows and wrap as signed 32-bit values do; unsigned arithmetic gives the
    // same bits without overflow.
    const std::uint32_t image_size =
        static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 3u;

    std::fputc('B', stream);
    std::fputc('M', stream);
    PutDword(stream, image_size + 54u);  // bfSize
    PutWord(stream, 0);                  // bfReserved1
    PutWord(stream, 0);                  // bfReserved2
    PutDword(stream, 54);                // bfOffBits
    PutDword(stream, 40);                // biSize
    PutDword(stream, static_cast<std::uint32_t>(width));
    PutDword(stream, static_cast<std::uint32_t>(height));
    PutWord(stream, 1);            // biPlanes
    PutWord(stream, 24);           // biBitCount
    PutDword(stream, 0);           // biCompression
    PutDword(stream, image_size);  // biSizeImage
    PutDword(stream, 3780);        // biXPelsPerMeter
    PutDword(stream, 3780);        // biYPelsPerMeter
    PutDword(stream, 0);           // biClrUsed
    PutDword(stream, 0);           // biClrImportant

    std::printf("Header finished.\n");
}
