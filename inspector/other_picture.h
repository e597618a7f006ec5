// pixpeek's painting of a picture that is not in the packed layout: standard padded rows, or a
// picture that Qt's readers decode, read whole into packed rows and placed where the packed
// layout would put the same pixels.
#pragma once

#include <string>

#include "inspector/triple_stream.h"
#include "shell/opened_picture.h"

// The largest picture the view decodes: 8192 x 8192 pixels, at most 32767 on either side.
constexpr long long kMostViewPixels = 8192LL * 8192;
constexpr int kMostViewSide = 32767;

// Why the view does not show a padded or decoded picture of this size; empty when it fits.
std::string TooLargeForView(int width, int height);

// Reads the padded or decoded picture (transparency over the view's white), traces how, and hands
// its rows inside `visible` to sink. Returns why nothing was shown, or an empty text.
std::string PlaceOtherPicture(OpenedPicture& opened, std::FILE* stream, const VisibleArea& visible,
                              TripleRowSink& sink);

// Hands the rows of a packed picture (width x height triples, bottom row first) that lie inside
// `visible` to sink, picture row 0 at the top.
void PlacePackedRows(const unsigned char* packed, int width, int height, const VisibleArea& visible,
                     TripleRowSink& sink);
