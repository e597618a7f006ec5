// The values that a decoded picture holds at its pixels at the file's own precision, for the
// readout: 16-bit channels as 16-bit numbers, grey as one value, the alpha of a picture with an
// alpha channel, a palette picture's index beside its colour. Pictures whose pixels hold no more
// than the 8-bit colour that the view paints keep nothing: their readout is the screen's colour.
// A GIF's and an icon's palette bitmap's colour indexes and a CMYK JPEG's C, M, Y and K values,
// which Qt's readers turn into colours, are read besides; an index is named only where its colour
// is the one decoded there.
#pragma once

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/file_stamp.h"
#include "picture/core/regular_file.h"
#include "picture/io/palette_indexes.h"
#include "picture/io/picture_cache.h"

class StoredValues {
public:
    // Takes the values of `kept`, the picture at path as its cache holds it (of an animated one,
    // the frame it holds), when its pixels hold more than an 8-bit colour: from what the cache's
    // decode kept at the file's own precision, or, where it kept none (a picture decoded in
    // parts), as Qt's readers decode it, upright. Keeps nothing when they hold no more, or when
    // they are not kept.width x kept.height (the size the view paints). A later frame of the same
    // unchanged file goes on from the frame read last.
    void Load(const char* path, const DecodedPicture& kept);
    void Clear();
    bool Kept() const { return !image_.isNull(); }

    // The readout of picture pixel (x, y): "(x,y) [r,g,b,a]" and the like, "/65535" after 16-bit
    // values, "#index " before a palette colour. Empty when nothing is kept or it lies outside.
    std::string Readout(int x, int y) const;

    // The picture with its transparency, in Format_ARGB32 (not premultiplied), for the view to
    // show over a backdrop; null unless the picture has an alpha channel.
    const QImage& Transparent() const { return transparent_; }

    // Which read of the view's kept picture the values belong to.
    unsigned read = 0;

private:
    // The readers of an animated picture, open on its file, and the frames they have read, for
    // the next Load of a later frame while the file keeps its stamp.
    struct Frames {
        std::string path;
        FileStamp stamp;
        StreamOwner stream;
        QFile file;
        QImageReader reader;
        bool grey_alpha = false;
        bool gif = false;
        bool icon = false;
        int read = 0;            // the frames gone through
        int reader_read = 0;     // of them, those that the reader decoded
        StreamOwner gif_stream;  // giflib's, beside Qt's reader
        GifIndexReader gif_indexes;
        bool gif_failed = false;
    };
    std::unique_ptr<Frames> frames_;
    QImage image_;
    QImage transparent_;
    bool grey_ = false;                // one value a pixel
    bool alpha_ = false;               // with its alpha
    bool deep_ = false;                // 16 bits a channel
    bool palette_ = false;             // an index into a colour table
    PaletteIndexes indexes_;           // a GIF's or an icon's, where palette_ is not enough
    std::vector<unsigned char> cmyk_;  // a CMYK JPEG's, four values a pixel
};
