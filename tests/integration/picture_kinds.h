// Pictures of one content in many kinds: BMPs of every header, depth and row order, and the
// common formats, made by ImageMagick's convert or written here, each with the pixels that
// ImageMagick decodes from it (or, for the files written here, the pixels they were written
// from) over a given matte: what a view must show of it.
#pragma once

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/integration/test_files.h"

namespace picture_kinds {

using Bytes = std::vector<unsigned char>;

// RGBA pixels, top row first.
struct Rgba {
    int width = 0;
    int height = 0;
    Bytes bytes;  // r, g, b, a
    unsigned char* At(int x, int y) { return bytes.data() + (std::size_t(y) * width + x) * 4; }
};

// Packed BGR triples, bottom row first: the programs' own layout.
inline Bytes PackedOver(const Rgba& p, unsigned matte) {
    Bytes out(std::size_t(p.width) * p.height * 3);
    const unsigned m[3] = {matte & 0xFF, (matte >> 8) & 0xFF, matte >> 16};  // b, g, r
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* s = p.bytes.data() + (std::size_t(y) * p.width + x) * 4;
            unsigned char* d = out.data() + (std::size_t(p.height - 1 - y) * p.width + x) * 3;
            const unsigned a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<unsigned char>((s[2 - c] * a + m[c] * (255 - a) + 127) / 255);
        }
    }
    return out;
}

// A disc of two colours (a band across it) on the key colour; the bounding square of the disc
// is 40 wide at (10, 10). With `transparent`, the key colour is fully transparent and the band
// half so.
inline Rgba DiscPicture(int width, int height, bool transparent) {
    Rgba p{width, height, Bytes(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* px = p.At(x, y);
            const long dx = 2L * x + 1 - 60, dy = 2L * y + 1 - 60;
            const bool disc = dx * dx + dy * dy <= 1600;
            const bool band = disc && y >= 20 && y < 26;
            const unsigned rgb = band ? 0x2060C0 : disc ? 0xC02040 : 0xFFFF00;
            px[0] = rgb >> 16;
            px[1] = (rgb >> 8) & 0xFF;
            px[2] = rgb & 0xFF;
            px[3] = !transparent || band ? (transparent ? 128 : 255) : disc ? 255 : 0;
        }
    }
    return p;
}

inline void Put(Bytes& b, std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A 32-bit BMP written here: an information header of header_size bytes (40: no masks, rows
// top-down; 52 or 56: masks in the header, which Qt 6.4's BMP reader does not take; 108: a V4
// header), opaque pixels.
inline Bytes Bmp32(const Rgba& p, int header_size) {
    const std::size_t data = std::size_t(p.width) * p.height * 4;
    Bytes b(14 + header_size + data, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    Put(b, 10, 14 + header_size, 4);
    Put(b, 14, header_size, 4);
    Put(b, 18, p.width, 4);
    const bool top_down = header_size == 40;
    Put(b, 22, static_cast<std::uint32_t>(top_down ? -p.height : p.height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, 32, 2);
    Put(b, 30, top_down ? 0 : 3, 4);
    Put(b, 34, static_cast<std::uint32_t>(data), 4);
    if (!top_down) {
        Put(b, 54, 0x00FF0000, 4);
        Put(b, 58, 0x0000FF00, 4);
        Put(b, 62, 0x000000FF, 4);
        if (header_size >= 56)
            Put(b, 66, 0xFF000000, 4);
    }
    for (int q = 0; q < p.height; ++q) {
        const int y = top_down ? q : p.height - 1 - q;
        for (int x = 0; x < p.width; ++x) {
            unsigned char* d = b.data() + 14 + header_size + (std::size_t(q) * p.width + x) * 4;
            const unsigned char* s = p.bytes.data() + (std::size_t(y) * p.width + x) * 4;
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = 255;
        }
    }
    return b;
}

// A 24-bit BMP with the 54-byte header and padded rows, stored top-down (a negative height).
inline Bytes TopDownPadded(const Rgba& p) {
    const std::size_t stride = (std::size_t(p.width) * 3 + 3) / 4 * 4;
    Bytes b = bmp_bytes::SoundHeader(p.width, -p.height);
    const Bytes packed = PackedOver(p, 0xFFFFFF);
    for (int y = 0; y < p.height; ++y) {
        const unsigned char* row = packed.data() + std::size_t(p.height - 1 - y) * p.width * 3;
        b.insert(b.end(), row, row + std::size_t(p.width) * 3);
        b.resize(54 + std::size_t(y + 1) * stride, 0);
    }
    return b;
}

// A PAM file of the pixels, which convert turns into each kind.
inline Bytes Pam(const Rgba& p) {
    const std::string head = "P7\nWIDTH " + std::to_string(p.width) + "\nHEIGHT " +
                             std::to_string(p.height) +
                             "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    Bytes b(head.begin(), head.end());
    b.insert(b.end(), p.bytes.begin(), p.bytes.end());
    return b;
}

inline bool HaveConvert() {
    return std::system("convert -version > /dev/null 2>&1") == 0;
}

// Runs a shell command and returns its standard output.
inline Bytes Output(const std::string& command) {
    Bytes out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        unsigned char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.insert(out.end(), buffer, buffer + n);
        pclose(p);
    }
    return out;
}

// The first picture of the file as ImageMagick decodes it over matte (0xRRGGBB): packed BGR
// triples, bottom row first.
inline Bytes DecodedByImageMagick(const std::string& path, unsigned matte, int width, int height,
                                  const std::string& format = "") {
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06X", matte);
    const Bytes rgb = Output("convert " + format + "'" + path + "[0]' -background '" + colour +
                             "' -alpha remove -alpha off -depth 8 rgb:-");
    if (rgb.size() != std::size_t(width) * height * 3)
        return {};
    Bytes out(rgb.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                out[(std::size_t(height - 1 - y) * width + x) * 3 + c] =
                    rgb[(std::size_t(y) * width + x) * 3 + 2 - c];
    return out;
}

struct Kind {
    const char* name;
    int width;
    // convert's options and output prefix for the disc picture, or empty for a file written here.
    const char* convert;
    bool transparent = false;
    int written_header = 0;  // for files written here: Bmp32's header size, or -1: TopDownPadded
    int tolerance = 0;       // lossy formats: the largest difference from ImageMagick's pixels
    bool composites = true;  // whether discblend finds the disc (a grey picture has no key colour)
    const char* trace = "";  // how the programs say they read it
};

// Every kind, at odd and even widths; height 60.
inline const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"bmp-24-padded-61", 61, "-type truecolor BMP3:", false, 0, 0, true,
         "read as BMP, 40-byte header, 61 x 60, padded rows"},
        {"bmp-24-padded-62", 62, "-type truecolor BMP3:", false, 0, 0, true,
         "read as BMP, 40-byte header, 62 x 60, padded rows"},
        {"bmp-v5-24-61", 61, "-type truecolor BMP:", false, 0, 0, true,
         "read as BMP, 124-byte header, 61 x 60, padded rows"},
        {"bmp-v5-24-64", 64, "-type truecolor BMP:", false, 0, 0, true,
         "read as BMP, 124-byte header, 64 x 60"},
        {"bmp-v5-32-alpha-61", 61, "BMP:", true, 0, 0, true,
         "read as BMP, 124-byte header, 61 x 60"},
        // 5 and 6 bits a colour: ImageMagick widens them by scaling, Qt by shifting, which differ
        // by up to 7; Qt's widening turns the key colour into F8FC00, so there is no disc to find.
        {"bmp-v5-565-61", 61, "-define bmp:subtype=RGB565 BMP:", false, 0, 7, false,
         "read as BMP, 124-byte header, 61 x 60, padded rows"},
        {"bmp-v5-555-62", 62, "-define bmp:subtype=RGB555 BMP:", false, 0, 7, false,
         "read as BMP, 124-byte header, 62 x 60"},
        {"bmp-1-bit-61", 61, "-colors 2 -type palette BMP3:", false, 0, 0, false,
         "read as BMP, 40-byte header, 61 x 60, padded rows"},
        // Noise gives more than 16 colours, hence 8 bits a pixel, and leaves no key colour.
        {"bmp-8-bit-61", 61, "+noise Gaussian -colors 100 -type palette -compress None BMP3:",
         false, 0, 0, false, "read as BMP, 40-byte header, 61 x 60, padded rows"},
        {"bmp-4-bit-61", 61, "-type palette BMP3:", false, 0, 0, true,
         "read as BMP, 40-byte header, 61 x 60, padded rows"},
        {"bmp-rle8-62", 62, "-type palette -compress RLE BMP3:", false, 0, 0, true,
         "read as BMP, 40-byte header, 62 x 60"},
        {"bmp-os2-12-61", 61, "BMP2:", false, 0, 0, true, "read as BMP, 12-byte header, 61 x 60"},
        {"bmp-24-top-down-61", 61, "", false, -1, 0, true,
         "read as BMP, 40-byte header, 61 x 60, padded rows, top-down"},
        {"bmp-32-top-down-61", 61, "", false, 40, 0, true,
         "read as BMP, 40-byte header, 61 x 60, top-down"},
        {"bmp-v4-108-61", 61, "", false, 108, 0, true, "read as BMP, 108-byte header, 61 x 60"},
        {"png-61", 61, "PNG24:", false, 0, 0, true, "read as PNG, 61 x 60"},
        {"png-alpha-62", 62, "PNG32:", true, 0, 0, true, "read as PNG, 62 x 60"},
        {"gif-transparent-61", 61, "GIF:", true, 0, 0, true, "read as GIF, 61 x 60"},
        {"ppm-61", 61, "PPM:", false, 0, 0, true, "read as PPM, 61 x 60"},
        {"pgm-62", 62, "-colorspace gray PGM:", false, 0, 0, false, "read as PGM, 62 x 60"},
        {"ico-61", 61, "ICO:", true, 0, 0, true, "read as ICO, 61 x 60"},
        {"jpeg-64", 64, "-quality 95 JPEG:", false, 0, 6, false, "read as JPEG, 64 x 60"},
    };
    return kinds;
}

// Makes the kind's file in folder as name; gives the pixels a view must show over matte, or
// nothing when the file could not be made.
inline Bytes MakeKind(const TestFolder& folder, const Kind& kind, const std::string& name,
                      unsigned matte) {
    const Rgba p = DiscPicture(kind.width, 60, kind.transparent);
    if (kind.written_header != 0) {
        folder.Write(name,
                     kind.written_header < 0 ? TopDownPadded(p) : Bmp32(p, kind.written_header));
        return PackedOver(p, matte);
    }
    folder.Write("source.pam", Pam(p));
    const std::string out = folder.Path(name);
    const std::string command = "convert '" + folder.Path("source.pam") + "' " +
                                (kind.transparent ? "" : "-alpha off ") + kind.convert + "'" + out +
                                "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    // An icon has no signature that ImageMagick trusts over the file's name.
    const bool icon = std::string(kind.convert) == "ICO:";
    return DecodedByImageMagick(out, matte, kind.width, 60, icon ? "ICO:" : "");
}

}  // namespace picture_kinds
