// pixpeek's painting of a picture that is not in the packed layout: standard padded rows, read
// whole into packed rows, or a picture that Qt's readers decode, kept (in a PictureCache) as the
// reader gives it and decoded only as far as the paints need where the reader can decode a part
// alone; placed where the packed layout would put the same pixels. A file that neither way shows
// is painted as packed triples, as every file that nothing reads.
#pragma once

#include <QRect>
#include <string>

#include "picture/core/triple_stream.h"
#include "picture/io/opened_picture.h"
#include "picture/io/picture_cache.h"

// The largest picture the view decodes: 8192 x 8192 pixels, at most 32767 on either side.
constexpr long long kMostViewPixels = kMostKeptPixels;
constexpr int kMostViewSide = 32767;

// Why the view does not show a padded or decoded picture of this size; empty when it fits.
std::string TooLargeForView(int width, int height);

// Makes `cache` hold the padded or decoded picture (transparency over the view's white) of the
// file open as fd at least inside `needed` (picture coordinates), by the view's rules: the one it
// holds while the file is unchanged since it was kept and the same frame is asked for, with what
// `needed` adds to it decoded, else the picture read anew; a decoded picture's parts alone where
// its reader decodes them (see KeepRequest). Returns why the picture cannot be shown (too large,
// no memory, nothing can read or decode it), and the cache then holds none; or an empty text, and
// the picture's `incomplete` says whether its data ended early (its rows are shown as far as they
// go). Traces nothing: the caller traces opened.TraceLine() where the read belongs in the trace.
std::string KeepOtherPicture(OpenedPicture& opened, int fd, const QRect& needed,
                             PictureCache* cache);

// Hands the rows of the kept picture that lie inside `visible` (and, for a picture decoded in
// parts, inside its decoded region) to sink, picture row 0 at the top; zoomed out (a step above
// 1), only the pixels the view shows are read from a decoded picture.
void PlaceKeptRows(const DecodedPicture& kept, const VisibleArea& visible, TripleRowSink& sink);

// Hands the rows of a packed picture (width x height triples, bottom row first) that lie inside
// `visible` to sink, picture row 0 at the top.
void PlacePackedRows(const unsigned char* packed, int width, int height, const VisibleArea& visible,
                     TripleRowSink& sink);
