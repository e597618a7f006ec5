#include <cstdint>

#include "picture/core/bmp_header.h"
#include "picture/core/bmp_header_check.h"

namespace {

// The header's fields in file order, by width in bytes: "B", "M", then bfSize to biClrImportant.
constexpr int kFieldWidths[] = {1, 1, 4, 2, 2, 4, 4, 4, 4, 2, 2, 4, 4, 4, 4, 4, 4};

}  // namespace

void BmpHeaderBytes(int width, int height, unsigned char header[54]) {
    // Sizes count packed rows and wrap as signed 32-bit values do; unsigned arithmetic gives the
    // same bits without overflow.
    const std::uint32_t image_size =
        static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 3u;
    header[0] = 'B';
    header[1] = 'M';
    StoreLe(header + 2, image_size + 54u, 4);  // bfSize
    StoreLe(header + 6, 0, 4);                 // bfReserved1, bfReserved2
    StoreLe(header + 10, 54, 4);               // bfOffBits
    StoreLe(header + 14, 40, 4);               // biSize
    StoreLe(header + 18, static_cast<std::uint32_t>(width), 4);
    StoreLe(header + 22, static_cast<std::uint32_t>(height), 4);
    StoreLe(header + 26, 1, 2);           // biPlanes
    StoreLe(header + 28, 24, 2);          // biBitCount
    StoreLe(header + 30, 0, 4);           // biCompression
    StoreLe(header + 34, image_size, 4);  // biSizeImage
    StoreLe(header + 38, 3780, 4);        // biXPelsPerMeter
    StoreLe(header + 42, 3780, 4);        // biYPelsPerMeter
    StoreLe(header + 46, 0, 4);           // biClrUsed
    StoreLe(header + 50, 0, 4);           // biClrImportant
}

void WriteBmpHeader(FILE* stream, int width, int height) {
    std::printf("Write the bmp file header...\n");
    unsigned char header[54];
    BmpHeaderBytes(width, height, header);
    // One write of exactly one item of the field's width for each field.
    int at = 0;
    for (const int field : kFieldWidths) {
        std::fwrite(header + at, static_cast<std::size_t>(field), 1, stream);
        at += field;
    }
    std::printf("Header finished.\n");
}
