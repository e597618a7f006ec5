// pixpeek's painting of a picture that is not in the packed layout: standard padded rows, read
// whole into packed rows, or a picture that Qt's readers decode, kept as the reader gives it and
// decoded only as far as the paints need where the reader can decode a part alone; placed where
// the packed layout would put the same pixels. A file that neither way shows is painted as packed
// triples, as every file that nothing reads.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/file_stamp.h"

#include "picture/core/triple_stream.h"
#include "picture/io/opened_picture.h"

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
    std::unique_ptr<unsigned char[]> packed;  // padded rows: width x height triples, bottom first
    // A decoded picture, top row first, opaque (Format_RGB32 or Format_RGB888): whole, or the
    // parts decoded so far, each with its place in the picture (they may overlap).
    QImage image;
    struct Part {
        QRect place;
        QImage pixels;
    };
    std::vector<Part> parts;
    QRegion decoded;         // where the picture is decoded: all of it when whole
    std::string incomplete;  // what the read said of pixel data that ended early
    int frame = 0;           // of an animated picture
    unsigned reads = 0;      // how many pictures the view has kept
    // An animated picture's decoder, which goes on from the frame it read last, while the file
    // keeps the stamp it had when the decoder was made; it outlives the pixels.
    std::shared_ptr<PictureDecoder> frames_decoder;
    FileStamp decoder_stamp;

    bool Holds() const { return packed || !image.isNull() || !parts.empty(); }
    void Release() {
        packed.reset();
        image = QImage();
        parts.clear();
        decoded = QRegion();
    }
};

// Makes *kept hold the padded or decoded picture (transparency over the view's white) at least
// inside `needed` (picture coordinates): the one it holds while stream's file is unchanged since
// it was kept and the same frame is asked for, with what `needed` adds to it decoded, else the
// picture read anew. Padded rows are read whole. A decoded picture is decoded whole, except that
// when the first paint needs less than half of it and its reader decodes a part alone exactly as
// the whole, only that part is decoded, and the whole when a later paint needs more. The stream
// stays where it stands. Returns why the
// picture cannot be shown (too large, no memory, nothing can read or decode it), and *kept is then
// empty; or an empty text, and kept->incomplete says whether the picture's data ended early (its
// rows are shown as far as they go). Traces nothing: the caller traces opened.TraceLine() where
// the read belongs in the trace.
std::string KeepOtherPicture(OpenedPicture& opened, std::FILE* stream, const QRect& needed,
                             KeptPicture* kept);

// Hands the rows of the kept picture that lie inside `visible` (and, for a picture decoded in
// parts, inside its decoded region) to sink, picture row 0 at the top; zoomed out (a step above
// 1), only the pixels the view shows are read from a decoded picture.
void PlaceKeptRows(const KeptPicture& kept, const VisibleArea& visible, TripleRowSink& sink);

// Hands the rows of a packed picture (width x height triples, bottom row first) that lie inside
// `visible` to sink, picture row 0 at the top.
void PlacePackedRows(const unsigned char* packed, int width, int height, const VisibleArea& visible,
                     TripleRowSink& sink);
