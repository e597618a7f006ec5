// The colour indexes that an icon file (ICO or CUR) stores at each pixel of one of its pictures,
// when that picture is a palette bitmap of 1, 4 or 8 bits a pixel, with the palette's colours, for
// the readout beside the colour decoded. Plain C++, no user-interface library.
#pragma once

#include <cstdio>

#include "picture/io/palette_indexes.h"

// Reads the indexes of picture `entry` (0 the first of the icon's directory) of the icon open as
// stream, `length` bytes long, into *out: one table, the palette, opaque, without a transparent
// index (the icon's mask makes pixels transparent, not an index). No more than `most_pixels`
// pixels. False, *out empty, when the file is no icon, the entry is no palette bitmap, or its
// header, palette or rows lie beyond the entry or the file.
bool ReadIconIndexes(std::FILE* stream, long long length, int entry, long long most_pixels,
                     PaletteIndexes* out);
