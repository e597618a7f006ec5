// Picture files made byte by byte for the structure scan and the programs: honest ones in PNG,
// GIF and BMP (whole, or cut short), and the hostile ones that no honest encoder writes: a JPEG of
// thousands of empty scans, an IDAT stream that inflates far beyond its picture, a PNG whose
// chunks run into a sparse gigabyte of zeros, tiny files that claim 8192 x 8192 pixels.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace hostile_pictures {

using Bytes = std::vector<unsigned char>;

inline void Be32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

inline void Le(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The colour of picture pixel (x, y), top row first, as 0xRRGGBB: a gradient no row repeats.
inline std::uint32_t Colour(int x, int y) {
    return (static_cast<std::uint32_t>(x * 4 & 0xFF) << 16) |
           (static_cast<std::uint32_t>(y * 4 & 0xFF) << 8) | 0x80;
}

// ---- PNG

inline void Chunk(Bytes& b, const char* type, const Bytes& data) {
    Be32(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    Be32(b, static_cast<std::uint32_t>(crc32(0, b.data() + start, b.size() - start)));
}

inline Bytes Deflate(const Bytes& raw, int level = 6) {
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), raw.size(), level);
    out.resize(size);
    return out;
}

inline Bytes PngSignatureAndHeader(std::uint32_t width, std::uint32_t height, bool interlaced) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Be32(header, width);
    Be32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, static_cast<unsigned char>(interlaced ? 1 : 0)});
    Chunk(b, "IHDR", header);
    return b;
}

// The filtered rows (filter 0) of a width x height RGB picture of Colour, as IDAT holds them.
inline Bytes PngRows(int width, int height, bool interlaced) {
    Bytes raw;
    auto row = [&](int y, int x0, int dx) {
        raw.push_back(0);
        for (int x = x0; x < width; x += dx) {
            const std::uint32_t c = Colour(x, y);
            raw.insert(raw.end(),
                       {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                        static_cast<unsigned char>(c)});
        }
    };
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            row(y, 0, 1);
        return raw;
    }
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
        if (p[0] >= width)
            continue;
        for (int y = p[1]; y < height; y += p[3])
            row(y, p[0], p[2]);
    }
    return raw;
}

// A whole PNG of Colour; `idat` replaces its compressed data when given.
inline Bytes Png(int width, int height, bool interlaced = false, const Bytes* idat = nullptr) {
    Bytes b = PngSignatureAndHeader(width, height, interlaced);
    Chunk(b, "IDAT", idat ? *idat : Deflate(PngRows(width, height, interlaced)));
    Chunk(b, "IEND", {});
    return b;
}

// A PNG of the colours that colour(x, y) gives (0xRRGGBB), quickly compressed.
template <class ColourOf>
Bytes PngOf(int width, int height, ColourOf colour) {
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            raw.insert(raw.end(),
                       {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                        static_cast<unsigned char>(c)});
        }
    }
    const Bytes idat = Deflate(raw, 1);
    return Png(width, height, false, &idat);
}

// A 1 x 1 PNG whose IDAT stream inflates to `inflated` bytes.
inline Bytes IdatBomb(std::size_t inflated) {
    const Bytes deflated = Deflate(Bytes(inflated, 0));
    return Png(1, 1, false, &deflated);
}

// A compressed stream of `mebibytes` MiB of zeros: one compressed MiB repeated (each ends with a
// full flush, so each inflates alike), quick to make at any size, with the checksum of the whole.
inline Bytes DeflatedZeros(int mebibytes) {
    z_stream z{};
    deflateInit(&z, 9);
    Bytes zeros(1 << 20, 0), block(compressBound(zeros.size()) + 64);
    auto run = [&](int flush) {
        z.next_in = zeros.data();
        z.avail_in = flush == Z_FINISH ? 0 : static_cast<uInt>(zeros.size());
        z.next_out = block.data();
        z.avail_out = static_cast<uInt>(block.size());
        deflate(&z, flush);
        return Bytes(block.begin(), block.end() - z.avail_out);
    };
    Bytes stream = run(Z_FULL_FLUSH);
    const Bytes again = run(Z_FULL_FLUSH);
    for (int i = 1; i < mebibytes; ++i)
        stream.insert(stream.end(), again.begin(), again.end());
    const Bytes end = run(Z_FINISH);
    stream.insert(stream.end(), end.begin(), end.end());
    deflateEnd(&z);
    const uLong one =
        adler32(adler32(0, nullptr, 0), zeros.data(), static_cast<uInt>(zeros.size()));
    uLong whole = one;
    for (int i = 1; i < mebibytes; ++i)
        whole = adler32_combine(whole, one, static_cast<z_off_t>(zeros.size()));
    for (int i = 0; i < 4; ++i)
        stream[stream.size() - 4 + i] = static_cast<unsigned char>(whole >> (24 - 8 * i));
    return stream;
}

// A 1 x 1 PNG whose IDAT stream inflates to `mebibytes` MiB of zeros.
inline Bytes IdatBombOfMebibytes(int mebibytes) {
    const Bytes idat = DeflatedZeros(mebibytes);
    return Png(1, 1, false, &idat);
}

// An icon of one picture, a PNG of width x height (at most 256 each; 256 is stored as 0).
inline Bytes IconOf(const Bytes& png, int width, int height) {
    Bytes b = {
        0, 0, 1, 0, 1,  0, static_cast<unsigned char>(width), static_cast<unsigned char>(height),
        0, 0, 1, 0, 32, 0};
    Le(b, static_cast<std::uint32_t>(png.size()), 4);
    Le(b, 22, 4);
    b.insert(b.end(), png.begin(), png.end());
    return b;
}

// ---- GIF: every pixel of stored row r has colour index r modulo the table's size, each coded
// as a literal. With 7-bit LZW (the default) every code is one byte, a clear code before the table
// would grow a code wider; with fewer bits the codes widen up to 12 bits as a decoder's table
// grows, a clear code before it is full.

// A GIF's header: a logical screen of width x height with a global table of 2^least_bits colours.
inline Bytes GifHeader(int width, int height, unsigned least_bits = 7) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    Le(b, static_cast<std::uint32_t>(width), 2);
    Le(b, static_cast<std::uint32_t>(height), 2);
    const unsigned colours = 1u << least_bits;
    b.insert(b.end(), {static_cast<unsigned char>(0xF0 | (least_bits - 1)), 0, 0});
    for (unsigned i = 0; i < colours; ++i)
        b.insert(b.end(), {static_cast<unsigned char>(i * 2), static_cast<unsigned char>(255 - i),
                           static_cast<unsigned char>(i)});
    return b;
}

// One image of a GIF at (left, top): its descriptor and coded rows, each stored row r of index
// (r + shift) modulo the table's size. `code_bits` replaces the LZW code size that the data
// stream says when given (its codes stay those of least_bits).
inline Bytes GifImage(int width, int height, bool interlaced = false, unsigned least_bits = 7,
                      int left = 0, int top = 0, int shift = 0, int code_bits = -1) {
    Bytes b = {0x2C};
    Le(b, static_cast<std::uint32_t>(left), 2);
    Le(b, static_cast<std::uint32_t>(top), 2);
    Le(b, static_cast<std::uint32_t>(width), 2);
    Le(b, static_cast<std::uint32_t>(height), 2);
    b.push_back(interlaced ? 0x40 : 0);
    b.push_back(static_cast<unsigned char>(code_bits < 0 ? least_bits : code_bits));
    const unsigned colours = 1u << least_bits;
    const unsigned clear = colours;
    Bytes codes;
    std::uint32_t bits = 0;
    unsigned held = 0, code_width = least_bits + 1, next = clear + 2;
    bool first = true;
    auto put = [&](unsigned code) {
        bits |= code << held;
        for (held += code_width; held >= 8; held -= 8, bits >>= 8)
            codes.push_back(static_cast<unsigned char>(bits));
    };
    put(clear);
    for (int i = 0; i < width * height; ++i) {
        if (next >= (least_bits == 7 ? 228u : 4000u)) {
            put(clear);
            code_width = least_bits + 1;
            next = clear + 2;
            first = true;
        }
        put(static_cast<unsigned>(i / width + shift) % colours);
        if (!first && ++next == (1u << code_width) && code_width < 12)
            ++code_width;
        first = false;
    }
    put(clear + 1);  // end
    if (held > 0)
        codes.push_back(static_cast<unsigned char>(bits));
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
        b.push_back(static_cast<unsigned char>(n));
        b.insert(b.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                 codes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    b.push_back(0);
    return b;
}

// A GIF of the header and images given, closed by its trailer.
inline Bytes GifOf(const Bytes& header, std::initializer_list<Bytes> images) {
    Bytes b = header;
    for (const Bytes& image : images)
        b.insert(b.end(), image.begin(), image.end());
    b.push_back(0x3B);
    return b;
}

inline Bytes Gif(int width, int height, bool interlaced = false, unsigned least_bits = 7) {
    return GifOf(GifHeader(width, height, least_bits),
                 {GifImage(width, height, interlaced, least_bits)});
}

// A GIF of 43 bytes that claims a width x height screen and image: two colours, ten bytes of codes.
inline Bytes TinyGif(int width, int height) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    for (int twice = 0; twice < 2; ++twice) {
        if (twice == 1)
            b.insert(b.end(), {0x2C, 0, 0, 0, 0});
        Le(b, static_cast<std::uint32_t>(width), 2);
        Le(b, static_cast<std::uint32_t>(height), 2);
        const Bytes flags = twice == 0 ? Bytes{0, 0, 0} : Bytes{0x80};
        b.insert(b.end(), flags.begin(), flags.end());
    }
    b.insert(b.end(), {0, 0, 0, 255, 255, 255, 2, 10});
    b.insert(b.end(), {0x84, 0x8F, 0xA9, 0xCB, 0xED, 0x0F, 0xA3, 0x9C, 0xB4, 0xDA});
    b.insert(b.end(), {0, 0x3B});
    return b;
}

// The colour of GIF row y (every pixel of a stored row has its index's colour).
inline std::uint32_t GifRowColour(int stored_row) {
    const int i = stored_row % 128;
    return (static_cast<std::uint32_t>(i * 2) << 16) | (static_cast<std::uint32_t>(255 - i) << 8) |
           static_cast<std::uint32_t>(i);
}

// ---- BMP: a 124-byte (V5) header, 32-bit pixels with bit fields, rows bottom-up unless
// top_down, each pixel Colour; only the first `stored` rows when that is given.

inline Bytes BmpV5(int width, int height, bool top_down = false, int stored = -1) {
    Bytes b = {'B', 'M'};
    const std::uint32_t data = static_cast<std::uint32_t>(width) * height * 4;
    Le(b, 14 + 124 + data, 4);
    Le(b, 0, 4);
    Le(b, 14 + 124, 4);
    Le(b, 124, 4);
    Le(b, static_cast<std::uint32_t>(width), 4);
    Le(b, static_cast<std::uint32_t>(top_down ? -height : height), 4);
    Le(b, 1, 2);
    Le(b, 32, 2);
    Le(b, 3, 4);  // bit fields
    Le(b, data, 4);
    Le(b, 2835, 4);
    Le(b, 2835, 4);
    Le(b, 0, 4);
    Le(b, 0, 4);
    Le(b, 0x00FF0000, 4);
    Le(b, 0x0000FF00, 4);
    Le(b, 0x000000FF, 4);
    Le(b, 0, 4);
    b.resize(14 + 124, 0);
    b[14 + 56] = 'B';  // colour space "sRGB", stored little-endian
    b[14 + 57] = 'G';
    b[14 + 58] = 'R';
    b[14 + 59] = 's';
    for (int q = 0; q < (stored < 0 ? height : stored); ++q) {
        const int y = top_down ? q : height - 1 - q;
        for (int x = 0; x < width; ++x)
            Le(b, 0xFF000000 | Colour(x, y), 4);
    }
    return b;
}

// An 8-bit BMP (40-byte header) of `colours` palette entries, entry i (blue i, green 255 - i, red
// 7 i), whose stored row q (bottom row first) has index BmpRowIndex(q) in every pixel. The file
// header's offset to the rows is `offset` (where the rows follow the palette when negative); only
// the first `stored` rows are written when that is given.
inline unsigned char BmpRowIndex(int stored_row) {
    return static_cast<unsigned char>(1 + stored_row % 250);
}
inline std::uint32_t BmpPaletteColour(int index) {
    return (static_cast<std::uint32_t>(index * 7 & 0xFF) << 16) |
           (static_cast<std::uint32_t>(255 - index) << 8) | static_cast<std::uint32_t>(index);
}
inline Bytes BmpHeader(int width, int height, int bits, int compression, int colours,
                       std::uint32_t data_bytes, int offset) {
    const std::uint32_t rows_at = 14 + 40 + 4 * static_cast<std::uint32_t>(colours);
    Bytes b = {'B', 'M'};
    Le(b, rows_at + data_bytes, 4);
    Le(b, 0, 4);
    Le(b, offset < 0 ? rows_at : static_cast<std::uint32_t>(offset), 4);
    Le(b, 40, 4);
    Le(b, static_cast<std::uint32_t>(width), 4);
    Le(b, static_cast<std::uint32_t>(height), 4);
    Le(b, 1, 2);
    Le(b, static_cast<std::uint32_t>(bits), 2);
    Le(b, static_cast<std::uint32_t>(compression), 4);
    Le(b, data_bytes, 4);
    Le(b, 2835, 4);
    Le(b, 2835, 4);
    Le(b, static_cast<std::uint32_t>(colours), 4);
    Le(b, 0, 4);
    for (int i = 0; i < colours; ++i)
        Le(b, BmpPaletteColour(i), 4);
    return b;
}
inline Bytes Bmp8(int width, int height, int offset = -1, int stored = -1) {
    const int stride = (width + 3) / 4 * 4;
    const int rows = stored < 0 ? height : stored;
    Bytes b =
        BmpHeader(width, height, 8, 0, 256, static_cast<std::uint32_t>(stride * height), offset);
    for (int q = 0; q < rows; ++q) {
        b.insert(b.end(), static_cast<std::size_t>(width), BmpRowIndex(q));
        b.insert(b.end(), static_cast<std::size_t>(stride - width), 0);
    }
    return b;
}

// An RLE8 (or, with four_bits, RLE4) BMP whose pixel data is `codes`.
inline Bytes BmpRle(int width, int height, const Bytes& codes, bool four_bits = false) {
    Bytes b = BmpHeader(width, height, four_bits ? 4 : 8, four_bits ? 2 : 1, four_bits ? 16 : 256,
                        static_cast<std::uint32_t>(codes.size()), -1);
    b.insert(b.end(), codes.begin(), codes.end());
    return b;
}
// RLE codes of whole rows: stored rows `first` up to `end` (exclusive), each one run of its row
// index (BmpRowIndex; RLE4 takes its low 4 bits twice) and an end of line.
inline Bytes RleRows(int width, int first, int end, bool four_bits = false) {
    Bytes codes;
    for (int q = first; q < end; ++q) {
        const unsigned char index =
            four_bits ? static_cast<unsigned char>((BmpRowIndex(q) & 15) * 17) : BmpRowIndex(q);
        codes.insert(codes.end(), {static_cast<unsigned char>(width), index, 0, 0});
    }
    return codes;
}

// ---- TGA: an uncoded true-colour TGA (type 2) of 24-bit pixels of Colour, without an ID field
// or footer, as ImageMagick writes one: rows bottom-up unless top_down; only the first `stored`
// rows when that is given; `type` replaces its image type when given.

inline Bytes Tga(int width, int height, bool top_down = false, int stored = -1, int type = 2) {
    Bytes b = {0, 0, static_cast<unsigned char>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Le(b, static_cast<std::uint32_t>(width), 2);
    Le(b, static_cast<std::uint32_t>(height), 2);
    b.insert(b.end(), {24, static_cast<unsigned char>(top_down ? 0x20 : 0)});
    for (int q = 0; q < (stored < 0 ? height : stored); ++q) {
        const int y = top_down ? q : height - 1 - q;
        for (int x = 0; x < width; ++x)
            Le(b, Colour(x, y), 3);
    }
    return b;
}

// ---- TIFF: 8-bit grey, little-endian, of `strips` strips (each of rows_per_strip rows, deflated
// unless `deflate` is false); its strip byte counts are `claimed` when that is given.

inline Bytes Tiff(int width, int height, int rows_per_strip, const std::vector<Bytes>& strips,
                  bool deflate = true, std::uint32_t claimed = 0) {
    Bytes data;
    std::vector<std::uint32_t> offsets, counts;
    for (const Bytes& strip : strips) {
        offsets.push_back(static_cast<std::uint32_t>(8 + data.size()));
        counts.push_back(claimed > 0 ? claimed : static_cast<std::uint32_t>(strip.size()));
        data.insert(data.end(), strip.begin(), strip.end());
    }
    const std::uint32_t n = static_cast<std::uint32_t>(strips.size());
    const std::uint32_t directory = static_cast<std::uint32_t>(8 + data.size());
    const std::uint32_t arrays = directory + 2 + 10 * 12 + 4;
    Bytes b = {'I', 'I', 42, 0};
    Le(b, directory, 4);
    b.insert(b.end(), data.begin(), data.end());
    Le(b, 10, 2);
    auto entry = [&](unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value) {
        Le(b, tag, 2);
        Le(b, type, 2);
        Le(b, count, 4);
        Le(b, value, 4);
    };
    entry(256, 4, 1, static_cast<std::uint32_t>(width));
    entry(257, 4, 1, static_cast<std::uint32_t>(height));
    entry(258, 3, 1, 8);
    entry(259, 3, 1, deflate ? 8 : 1);
    entry(262, 3, 1, 1);  // black is zero
    entry(273, 4, n, n == 1 ? offsets[0] : arrays);
    entry(277, 3, 1, 1);
    entry(278, 4, 1, static_cast<std::uint32_t>(rows_per_strip));
    entry(279, 4, n, n == 1 ? counts[0] : arrays + 4 * n);
    entry(284, 3, 1, 1);
    Le(b, 0, 4);
    if (n > 1) {
        for (const std::uint32_t offset : offsets)
            Le(b, offset, 4);
        for (const std::uint32_t count : counts)
            Le(b, count, 4);
    }
    return b;
}

// A flat grey TIFF of `value` in every pixel, deflated at the best ratio, in strips of 64 rows.
inline Bytes FlatTiff(int width, int height, unsigned char value = 128) {
    std::vector<Bytes> strips;
    for (int y = 0; y < height; y += 64)
        strips.push_back(
            Deflate(Bytes(static_cast<std::size_t>(width) * std::min(64, height - y), value), 9));
    return Tiff(width, height, 64, strips);
}

// ---- WebP: the container and the header of a lossless bitstream of width x height, with
// `data` bytes after it (no valid picture: enough for the scan); the RIFF size claims `extra`
// bytes more than the file holds.
inline Bytes WebpLosslessHead(int width, int height, int data = 16, std::uint32_t extra = 0) {
    Bytes chunk = {'V', 'P', '8', 'L'};
    Le(chunk, static_cast<std::uint32_t>(5 + data), 4);
    chunk.push_back(0x2F);
    Le(chunk,
       static_cast<std::uint32_t>(width - 1) | (static_cast<std::uint32_t>(height - 1) << 14), 4);
    chunk.insert(chunk.end(), static_cast<std::size_t>(data), 0);
    Bytes b = {'R', 'I', 'F', 'F'};
    Le(b, static_cast<std::uint32_t>(4 + chunk.size()) + extra, 4);
    b.insert(b.end(), {'W', 'E', 'B', 'P'});
    b.insert(b.end(), chunk.begin(), chunk.end());
    return b;
}

// ---- JPEG: a progressive JPEG (frame marker `marker`, 0xC2: Huffman coding) of one component,
// with its tables, whose every scan refines all coefficients but DC and carries `data_bytes`
// bytes of entropy-coded data. With no data a scan still costs the decoder a pass over every
// block.
inline Bytes JpegScans(int width, int height, int scans, int data_bytes,
                       unsigned char marker = 0xC2) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
    b.insert(b.end(), 64, 1);
    for (const unsigned char table : {0x10, 0x00}) {  // AC then DC table 0: one 1-bit code
        b.insert(b.end(), {0xFF, 0xC4, 0, 20, table, 1});
        b.insert(b.end(), 15, 0);
        b.push_back(0);
    }
    b.insert(b.end(), {0xFF, marker, 0, 11, 8});
    b.insert(b.end(), {static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
                       static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width), 1,
                       1, 0x11, 0});
    for (int s = 0; s < scans; ++s) {
        b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 1, 63, 0x10});
        b.insert(b.end(), static_cast<std::size_t>(data_bytes), 0x5A);
    }
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// A baseline JPEG of one component, mid grey: each block coded in two bits (DC and AC tables of
// one 1-bit code each: no difference, end of block), so that its first `blocks` blocks (all when
// negative) take blocks / 4 bytes. Without its end marker when it holds fewer blocks than the
// picture.
inline Bytes JpegGrey(int width, int height, int blocks = -1) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
    b.insert(b.end(), 64, 1);
    b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8});
    b.insert(b.end(), {static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
                       static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width), 1,
                       1, 0x11, 0});
    for (const unsigned char table : {0x00, 0x10}) {
        b.insert(b.end(), {0xFF, 0xC4, 0, 20, table, 1});
        b.insert(b.end(), 15, 0);
        b.push_back(0);
    }
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
    const int all = ((width + 7) / 8) * ((height + 7) / 8);
    if (blocks < 0 || blocks >= all) {
        b.insert(b.end(), static_cast<std::size_t>(all * 2 / 8), 0x00);
        if (all * 2 % 8 != 0)
            b.push_back(static_cast<unsigned char>(0xFF >> (all * 2 % 8)));  // padded with ones
        b.insert(b.end(), {0xFF, 0xD9});
    } else {
        b.insert(b.end(), static_cast<std::size_t>(blocks / 4), 0x00);
    }
    return b;
}

// ---- XBM

// A text XBM that claims width x height and holds `bytes` written bytes.
inline Bytes Xbm(int width, int height, int bytes) {
    std::string text = "#define x_width " + std::to_string(width) + "\n#define x_height " +
                       std::to_string(height) + "\nstatic unsigned char x_bits[] = {\n";
    for (int i = 0; i < bytes; ++i)
        text += i + 1 < bytes ? "0x00, " : "0x00};\n";
    return Bytes(text.begin(), text.end());
}

}  // namespace hostile_pictures
