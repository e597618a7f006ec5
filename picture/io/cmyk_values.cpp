#include "picture/io/cmyk_values.h"

#include <csetjmp>
#include <new>

// libjpeg's header needs the types of <cstdio> before it.
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the call that set up the decoder, which then gives up.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void SayNothing(j_common_ptr) {}

bool IsCmyk(const jpeg_decompress_struct& info) {
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Decodes the JPEG's header and, unless header_only, its CMYK pixels. Only plain data lives in
// this frame across the jump.
bool Decode(std::FILE* stream, bool header_only, long long most_pixels, int* width, int* height,
            std::vector<unsigned char>* cmyk) {
    jpeg_decompress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOut;
    error.manager.output_message = SayNothing;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, stream);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !IsCmyk(info)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (header_only) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    const long long pixels = static_cast<long long>(info.image_width) * info.image_height;
    if (info.image_width == 0 || pixels > most_pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    const std::size_t row_bytes = static_cast<std::size_t>(info.output_width) * 4;
    bool held = info.output_components == 4;
    if (held) {
        try {
            cmyk->assign(row_bytes * info.output_height, 0);
        } catch (const std::bad_alloc&) {
            held = false;
        }
    }
    if (!held) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = cmyk->data() + row_bytes * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
    }
    const bool inverted = info.saw_Adobe_marker;
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (inverted) {
        for (unsigned char& v : *cmyk)
            v = static_cast<unsigned char>(255 - v);
    }
    return true;
}

}  // namespace

bool JpegHoldsCmyk(std::FILE* stream) {
    int width = 0, height = 0;
    return Decode(stream, true, 0, &width, &height, nullptr);
}

bool ReadJpegCmyk(std::FILE* stream, long long most_pixels, int* width, int* height,
                  std::vector<unsigned char>* cmyk) {
    return Decode(stream, false, most_pixels, width, height, cmyk);
}
