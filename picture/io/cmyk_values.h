// The C, M, Y and K values that a CMYK JPEG stores, for the readout beside the colour shown: read
// through libjpeg as ink amounts (0 none, 255 full). Files with an Adobe marker (as Photoshop,
// GIMP and ImageMagick write them) store each value inverted and are turned back, as the colour
// shown assumes. Plain C++, no user-interface library.
#pragma once

#include <cstdio>
#include <vector>

// Whether the JPEG open as stream (read from where it stands) holds CMYK (or YCCK) pixels, from
// its header alone.
bool JpegHoldsCmyk(std::FILE* stream);

// Decodes the CMYK JPEG open as stream into *cmyk, four values a pixel, rows from the top, and
// its size: no more than most_pixels pixels. False for any other file, or when libjpeg fails.
bool ReadJpegCmyk(std::FILE* stream, long long most_pixels, int* width, int* height,
                  std::vector<unsigned char>* cmyk);
