// What the stages of the compositing pass hand on to each other, from the background to the
// readout. Its members go in the reverse of their order, so that the screen's paint pays what it
// owes while the pixels it owes are still there, and the background file is held to the end.
#pragma once

#include <memory>
#include <optional>

#include "compositor/background_hint.h"
#include "compositor/background_parts.h"
#include "compositor/coverage_mask.h"
#include "compositor/last_pass.h"
#include "compositor/pass/pass_blocks.h"
#include "compositor/pass/pass_places.h"
#include "compositor/pass_paint.h"
#include "compositor/picture_checks.h"
#include "picture/core/regular_file.h"
#include "picture/io/opened_picture.h"
#include "picture/io/picture_cache.h"

class CDiscblendView;
class PassReport;

struct PassState {
    // Stamps the opened picture before anything of it is read: a change from here on shows in the
    // next pass.
    PassState(CDiscblendView& view, CDC& dc, PassReport& report, PictureCache& decoded_background,
              const PaintedView& painted);

    // What a repaint needs to repeat the pass when it ended as it should: the composite written,
    // both files stamped, no message box asked for. Null otherwise.
    std::unique_ptr<LastPass> Kept();

    CDiscblendView& view;
    CDC& dc;  // the paint's: the readout, and on a page the three pictures
    PassReport& report;
    PictureCache& decoded_background;  // the view's, for the next pass

    std::unique_ptr<LastPass> last;
    bool picture_stamped = false;
    bool background_stamped = false;

    // The background: its file, open without sharing until the pass ends, and the part of it that
    // the pictures' DC shows.
    std::optional<BackgroundFile> background_file;
    Background background;
    PixelRect shown_part;
    Block<unsigned char> shown;
    std::unique_ptr<PassPaint> paint;

    // The picture through its stream: width x height packed triples, bottom row first, in the
    // file image or in the last pass's picture block, with the information header that paints it
    // and the composite.
    StreamOwner stream;
    std::optional<OpenedPicture> opened;
    int width = 0;  // stays 0 when the header fails before its width
    int height = 0;
    std::uint64_t pixel_bytes = 0;
    const unsigned char* format = nullptr;
    unsigned char* picture = nullptr;
    bool padded_composite = false;
    bool same = true;  // both reads of the picture gave the same bytes

    // The row tables and the composite.
    Block<unsigned char*> picture_rows;
    Block<unsigned char*> window_rows;
    Block<unsigned char> composite;
    Block<unsigned char*> composite_rows;

    // The disc, its alpha plane and its coverage mask, kept as its edge.
    int left = 0;
    int top = 0;
    int radius = 0;
    Block<double> alpha;
    Block<double*> alpha_rows;
    DiscEdge edge;

    bool written = false;  // "mid.bmp" holds the composite
};
