#include <cstdint>
#include <cstring>

#include "picture/core/bmp_header.h"
#include "picture/core/bmp_header_check.h"

namespace {

// The reader's three working buffers. Each field is read into the buffer of its width; a short
// read overwrites only the bytes it got, so a header cut off inside the stream is traced and
// tested against what the buffers still hold. They start zero-filled.
struct FieldBuffers {
    unsigned char byte[1] = {0};
    unsigned char word[2] = {0, 0};
    unsigned char dword[4] = {0, 0, 0, 0};

    unsigned char ReadByte(FILE* stream) {
        std::fread(byte, 1, sizeof byte, stream);
        return byte[0];
    }
    std::uint16_t ReadWord(FILE* stream) {
        std::fread(word, 1, sizeof word, stream);
        return LoadLe16(word, 0);
    }
    std::int32_t ReadDword(FILE* stream) {
        std::fread(dword, 1, sizeof dword, stream);
        return Dword();
    }
    std::int32_t Dword() const { return LoadLe32(dword, 0); }
    void StoreDword(std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            dword[i] = static_cast<unsigned char>(v >> (8 * i));
    }
};

// (value - 54) / 3 as signed 32-bit arithmetic does it: the subtraction wraps.
std::int32_t PixelCountFromFileSize(std::int32_t file_size) {
    const auto diff = static_cast<std::int32_t>(static_cast<std::uint32_t>(file_size) - 54u);
    return diff / 3;
}

}  // namespace

void ReadBmpHeader(FILE* stream, int* width, int* height) {
    FieldBuffers buf;
    std::printf("Read the bmp file header...\n");

    if (buf.ReadByte(stream) != 'B') {
        std::printf("letter B error\n");
        return;
    }
    if (buf.ReadByte(stream) != 'M') {
        std::printf("letter M error\n");
        return;
    }

    buf.StoreDword(PixelCountFromFileSize(buf.ReadDword(stream)));
    std::printf("XDim*YDim = %d, is it?\n", buf.Dword());

    if (buf.ReadWord(stream) != 0 || buf.ReadWord(stream) != 0) {
        std::printf("reserved 0 error\n");
        return;
    }
    if (buf.ReadDword(stream) != 54) {
        std::printf("bmp offset error\n");
        return;
    }
    if (buf.ReadDword(stream) != 40) {
        std::printf("bmiHeader Length error\n");
        return;
    }

    std::printf("bitmap Width is %d, is it?\n", buf.ReadDword(stream));
    *width = buf.Dword();
    std::printf("bitmap Height is %d, is it?\n", buf.ReadDword(stream));
    *height = buf.Dword();

    if (buf.ReadWord(stream) != 1) {
        std::printf("biPlanes error\n");
        return;
    }
    if (buf.ReadWord(stream) != 24) {
        std::printf("pel bitcount error\n");
        return;
    }
    if (buf.ReadDword(stream) != 0) {
        std::printf("compression type , 0 = uncompressed error\n");
        return;
    }

    buf.StoreDword(buf.ReadDword(stream) / 3);
    std::printf("XDim*YDim = %d, is it?\n", buf.Dword());
    std::printf("(XPelsPerMeter is %X)\n", static_cast<unsigned>(buf.ReadDword(stream)));
    std::printf("(YPelsPerMeter is %X)\n", static_cast<unsigned>(buf.ReadDword(stream)));

    if (buf.ReadDword(stream) != 0) {
        std::printf("ClrUsed not 0?\n");
        return;
    }
    if (buf.ReadDword(stream) != 0) {
        std::printf("ClrImportant not 0?\n");
        return;
    }
    std::printf("Header reads end.\n");
}
