// pixpeek's painting of a picture that is not in the packed layout: standard padded rows, or a
// picture that Qt's readers decode, read whole into packed rows and placed where the packed
// layout would put the same pixels. A file that neither way shows is painted as packed triples,
// as every file that nothing reads.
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
    std::string incomplete;                   // what the read said of pixel data that ended early
    int frame = 0;                            // of an animated picture
    unsigned reads = 0;                       // how many whole reads the view has kept
};

// Makes *kept hold the padded or decoded picture (transparency over the view's white): the one it
// holds while stream's file is unchanged since it was kept and the same frame is asked for, else
// the picture read whole. The
// stream stays where it stands. Returns why the picture cannot be shown (too large, no memory,
// nothing can read or decode it), and *kept is then empty; or an empty text, and kept->incomplete
// says whether the picture's data ended early (its rows are shown as far as they go). Traces
// nothing: the caller traces opened.TraceLine() where the read belongs in the trace.
std::string KeepOtherPicture(OpenedPicture& opened, std::FILE* stream, KeptPicture* kept);

// Hands the rows of a packed picture (width x height triples, bottom row first) that lie inside
// `visible` to sink, picture row 0 at the top.
void PlacePackedRows(const unsigned char* packed, int width, int height, const VisibleArea& visible,
                     TripleRowSink& sink);
