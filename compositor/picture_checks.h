// Size checks of the compositing pass. Every size comes from a header that may lie, so each is
// checked against what the files hold before the pass allocates or reads anything by it.
#pragma once

#include <cstdint>
#include <string>

// Where the composite goes on the background: its top-left pixel is the background's pixel at
// this column and row, counted from the top left.
constexpr int kWindowLeft = 290;
constexpr int kWindowTop = 300;

// The background picture as the pass uses it, pointing into the file image it was read from.
struct Background {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;        // width x height packed triples, bottom row first
    const unsigned char* format = nullptr;  // the information header, at offset 14
};

// Reads the background's fields from the whole file image and checks that it can be painted and
// blended: at least a 54-byte header starting with "BM", 24 bits a pixel, no compression, a
// positive width and height, and all width x height x 3 pixel bytes inside the image.
bool ReadBackground(unsigned char* image, std::uint64_t length, Background* background);

// How many of the background file's first bytes the pass needs: up to the end of its pixels when
// its head can describe a background (the fields ReadBackground checks), else the head alone.
std::uint64_t BackgroundExtent(const unsigned char* head, std::uint64_t head_size,
                               std::uint64_t length);

// How many of the opened picture's first bytes the pass needs: the 54-byte header and its
// width x height x 3 pixel bytes when the header passes the reader's checks, the size is positive,
// the file is long enough and the window lies inside the background; else the head alone.
std::uint64_t PictureExtent(const unsigned char* head, std::uint64_t head_size,
                            std::uint64_t length, const Background& background);

// width x height x 3 for sizes that may be anything; 0 when either is 0 or less.
std::uint64_t PixelBytes(int width, int height);

// The message for a width x height picture whose window does not fit inside the background.
std::string TooLargeText(const Background& background, int width, int height);

// True when a width x height window at (kWindowLeft, kWindowTop) lies inside the background.
bool WindowInside(const Background& background, int width, int height);
