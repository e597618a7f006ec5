// Size checks of the compositing pass. Every size comes from a header that may lie, so each is
// checked against what the files hold before the pass allocates or reads anything by it.
#pragma once

#include <cstdint>
#include <string>

// Where the composite goes on the background: its top-left pixel is the background's pixel at
// this column and row, counted from the top left.
constexpr int kWindowLeft = 290;
constexpr int kWindowTop = 300;

// The background picture's size, from its header (ReadBackgroundLayout in background_parts.h).
struct Background {
    int width = 0;
    int height = 0;
};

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
