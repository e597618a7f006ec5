// pixpeek's painting of a picture that is not in the packed layout: standard padded rows, or a
// picture that Qt's readers decode, read whole into packed rows and placed where the packed
// layout would put the same pixels.
#pragma once

#include <memory>
#include <string>

#include "bitmap/file_stamp.h"

#include "inspector/triple_stream.h"
#include "shell/opened_picture.h"

// The largest picture the view decodes: 8192 x 8192 pixels, at most 32767 on either side.
constexpr long long kMostViewPixels = 8192LL * 8192;
constexpr int kMostViewSide = 32767;

// Why the view does not show a padded or decoded picture of this size; empty when it fits.
std::string TooLargeForView(int width, int height);

// A padded or decoded picture as the view last read it, kept while its file does not change, so
// that a repaint (each mouse move) places its rows without reading or decoding the file again.
struct KeptPicture {
    FileStamp stamp;  // the file's, taken before it was read
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char[]> packed;  // width x height triples, bottom row first
    int frame = 0;                            // of an animated picture
    unsigned reads = 0;                       // how many whole reads the view has kept
};

// Reads the padded or decoded picture (transparency over the view's white), traces how, and hands
// its rows inside `visible` to sink. The picture in *kept serves instead of a read while stream's
// file is unchanged since it was kept and the same frame is asked for; a picture read whole is
// kept there. Returns why nothing was
// shown, or an empty text.
std::string PlaceOtherPicture(OpenedPicture& opened, std::FILE* stream, const VisibleArea& visible,
                              TripleRowSink& sink, KeptPicture* kept);

// Hands the rows of a packed picture (width x height triples, bottom row first) that lie inside
// `visible` to sink, picture row 0 at the top.
void PlacePackedRows(const unsigned char* packed, int width, int height, const VisibleArea& visible,
                     TripleRowSink& sink);
