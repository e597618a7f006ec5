// What the compositor's last whole pass produced, kept by its view so that a repaint over files
// that have not changed since repeats that pass from memory instead of reading, blending and
// writing everything again: the files as the pass found and left them, what it traced, the two
// pictures it painted and the readout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compositor/background_parts.h"
#include "compositor/background_source.h"
#include "compositor/file_image.h"
#include "framework/files/file_stamp.h"

// The view as a pass paints it: client size, zoom (device pixels a view pixel, or view pixels a
// device pixel), scroll position in device pixels and device-pixel ratio.
struct PaintedView {
    int width = 0;
    int height = 0;
    int mag = 1;
    int min = 1;
    int scroll_x = 0;
    int scroll_y = 0;
    double ratio = 1;
    bool operator==(const PaintedView&) const = default;
};

struct LastPass {
    using Block = std::unique_ptr<unsigned char[], FreeBlock>;

    PaintedView view;

    // The files: the opened picture, the background and the composite the pass wrote.
    std::string picture_path;
    FileStamp picture;
    FileStamp background;
    FileStamp composite_file;
    BackgroundLayout layout;
    // A decoded background, which the layout reads from.
    std::shared_ptr<const DecodedPicture> decoded_background;

    // What the trace needs: the picture's first bytes as the header reader read them, the line
    // that says how a picture not read packed was read, and the disc's radius.
    std::vector<unsigned char> head;
    std::string way_line;
    int radius = 0;
    std::string readout;

    // The picture and the composite, width x height packed triples, bottom row first, and the
    // information header that paints both. The picture lies in `image` or in `picture_block`.
    int width = 0;
    int height = 0;
    unsigned char format[40] = {};
    FileImage image;
    Block picture_block;
    const unsigned char* picture_pixels = nullptr;
    Block composite;
    std::uint64_t composite_bytes = 0;
    bool padded_composite = false;
};

// Writes the pass's trace again, line for line, through the functions that wrote it: the picture
// header's reading, how the picture was read, the mask's cells, the composite header's writing.
// False, with nothing written, when the memory streams that replay the headers cannot be had.
bool RepeatTrace(const LastPass& last);

// True when "mid.bmp" (named by path) still holds what the pass wrote: its stamp is unchanged and
// settled, or its stamp is unchanged and its bytes are the composite's, which then renews the
// stamp.
bool CompositeStillWritten(const char* path, LastPass& last);
