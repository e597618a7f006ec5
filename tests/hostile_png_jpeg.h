// PNG and JPEG files made byte by byte whose hostility lies outside the pixel data: text chunks
// that claim more than the file holds or inflate to gigabytes, JPEGs of many empty marker segments,
// a progressive JPEG cut short, a sequential one closed early, one whose data forms no Huffman
// code, an arithmetic-coded progressive JPEG of many scans.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/hostile_pictures.h"

namespace hostile_pictures {

// A whole PNG of width x height with `chunks` (each type and data) before or after its IDAT.
struct PngChunk {
    const char* type;
    Bytes data;
};
inline Bytes PngWith(int width, int height, const std::vector<PngChunk>& before,
                     const std::vector<PngChunk>& after = {}) {
    Bytes b = PngSignatureAndHeader(static_cast<std::uint32_t>(width),
                                    static_cast<std::uint32_t>(height), false);
    for (const PngChunk& c : before)
        Chunk(b, c.type, c.data);
    Chunk(b, "IDAT", Deflate(PngRows(width, height, false)));
    for (const PngChunk& c : after)
        Chunk(b, c.type, c.data);
    Chunk(b, "IEND", {});
    return b;
}

// The data of a text chunk: tEXt holds `text` as it is, zTXt and iTXt compressed (`compressed`
// the stream when given, else `text` deflated).
inline Bytes TextData(const char* type, const std::string& text,
                      const Bytes* compressed = nullptr) {
    Bytes b = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    const std::string kind = type;
    if (kind == "tEXt") {
        b.insert(b.end(), text.begin(), text.end());
        return b;
    }
    if (kind == "iTXt")
        b.insert(b.end(), {1, 0, 0, 0});  // compressed, deflate, no language, no translated key
    else
        b.push_back(0);  // deflate
    const Bytes deflated = compressed ? *compressed : Deflate(Bytes(text.begin(), text.end()));
    b.insert(b.end(), deflated.begin(), deflated.end());
    return b;
}

// A 44-byte PNG: its header, then a chunk of `type` that claims `claimed` bytes and holds three.
inline Bytes PngClaimingChunk(const char* type, std::uint32_t claimed) {
    Bytes b = PngSignatureAndHeader(1, 1, false);
    Be32(b, claimed);
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), {'a', 'b', 'c'});
    return b;
}

// ---- JPEG

// JpegGrey with `count` empty marker segments of `marker` (0xFE: COM, 0xE1: APP1, ...) after SOI.
inline Bytes JpegWithEmptySegments(int width, int height, unsigned char marker, int count) {
    const Bytes grey = JpegGrey(width, height);
    Bytes b(grey.begin(), grey.begin() + 2);
    b.reserve(grey.size() + 4 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        b.insert(b.end(), {0xFF, marker, 0, 2});
    b.insert(b.end(), grey.begin() + 2, grey.end());
    return b;
}

// JpegGrey whose first `blocks` blocks are coded and then closed with its end marker at once.
inline Bytes JpegGreyClosedEarly(int width, int height, int blocks) {
    Bytes b = JpegGrey(width, height, blocks);
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// JpegGrey whose data goes wrong after `blocks` blocks (a multiple of 4, of a picture whose sides
// are multiples of 16): a one bit where only the code 0 exists.
inline Bytes JpegGreyWithBadCode(int width, int height, int blocks) {
    Bytes b = JpegGrey(width, height);
    const std::size_t data = b.size() - 2 - static_cast<std::size_t>(width / 8 * (height / 8) / 4);
    b[data + static_cast<std::size_t>(blocks / 4)] = 0x7F;
    return b;
}

}  // namespace hostile_pictures
