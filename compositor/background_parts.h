// The parts of the background picture that a pass uses, read from its open file: the rectangle
// that it paints and the window that the blend needs, never the whole picture, which may be far
// larger than anything the view shows (or a sparse file whose header claims gigabytes).
#pragma once

#include <cstdint>

class CFile;

// Where the pass finds the background's pixels: rows in its file, packed (3 x width bytes) or
// padded to a multiple of 4, bottom row first unless `top_down`; or, for a background that had to
// be decoded, packed rows in memory, bottom row first.
struct BackgroundLayout {
    int width = 0;
    int height = 0;
    std::uint64_t pixel_offset = 0;
    std::uint64_t row_bytes = 0;  // bytes from one stored row to the next
    bool top_down = false;
    const unsigned char* memory = nullptr;  // the decoded pixels, when not null
    unsigned char format[40] = {};          // the information header that paints a packed part
};

// A rectangle of pixels, counted from the top left.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Contains(const PixelRect& inner) const {
        return inner.left >= left && inner.top >= top &&
               static_cast<std::int64_t>(inner.left) + inner.width <=
                   static_cast<std::int64_t>(left) + width &&
               static_cast<std::int64_t>(inner.top) + inner.height <=
                   static_cast<std::int64_t>(top) + height;
    }
};

// Reads the 54-byte header from the file's start and checks it against the file's length: "BM",
// 24 bits a pixel, no compression, a positive width and height, and all width x height x 3 pixel
// bytes inside the file: packed rows. False when the file cannot serve as such a background.
bool ReadBackgroundLayout(CFile& file, BackgroundLayout* layout);

// The layout of a background in the standard padded layout: `head` is its 54-byte header, which
// passes the reader's checks, and the file is exactly as long as its padded rows need.
BackgroundLayout PaddedBackgroundLayout(const unsigned char head[54]);

// The layout of a decoded background: width x height packed triples at `pixels`, bottom row
// first.
BackgroundLayout DecodedBackgroundLayout(int width, int height, const unsigned char* pixels);

// Reads the pixels of `rect`, which lies inside the background, into `pixels`: rect.width x 3
// bytes a row, bottom row first, as a picture of that size. Of the file only the rectangle's rows
// are read, and of each only the rectangle's bytes. False when the file ends before them (it
// shrank since its header was read). Throws CFileException* when a read fails.
bool ReadBackgroundRect(CFile& file, const BackgroundLayout& layout, const PixelRect& rect,
                        unsigned char* pixels);

// Entry j of `table` points at the pixel (window.left, window.top + j) of `part`, a rectangle of
// the background held as ReadBackgroundRect reads it; `window` lies inside `part`.
void BuildPartRowTable(unsigned char** table, unsigned char* pixels, const PixelRect& part,
                       const PixelRect& window);
