// Pictures decoded from their files, kept while each file keeps its stamp, so that the next paint
// or pass places the pixels without reading or decoding the file again. A cache holds one picture
// at a time (the last one asked for) and, of an animated picture, the decoder that goes on from
// the frame it read last. What is kept, and how, is what the caller asks for: padded rows and
// decoded pictures in packed rows from the caller's allocator, or a decoded picture as the reader
// gives it, whole or in the parts that the paints have needed so far.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/file_stamp.h"
#include "picture/io/opened_picture.h"

// The largest picture that is decoded and kept: 8192 x 8192 pixels.
constexpr long long kMostKeptPixels = 8192LL * 8192;

// A block of packed rows, released by the allocator that gave it.
struct ReleaseRows {
    void (*release)(void*) = nullptr;
    void operator()(unsigned char* rows) const { release(rows); }
};
using PackedRows = std::unique_ptr<unsigned char[], ReleaseRows>;

// A picture as its cache keeps it.
struct DecodedPicture {
    FileStamp stamp;       // the file's, taken before it was read
    bool stamped = false;  // the stamp could be taken: only then does the picture serve again
    int width = 0;
    int height = 0;
    int frame = 0;      // of an animated picture
    unsigned read = 0;  // which of the cache's reads gave it
    // Packed rows: width x height triples (blue, green, red), bottom row first.
    PackedRows packed;
    // Or a decoded picture, top row first, opaque (Format_RGB32 or Format_RGB888): whole, or the
    // parts decoded so far, each with its place in the picture (they may overlap).
    QImage image;
    struct Part {
        QRect place;
        QImage pixels;
    };
    std::vector<Part> parts;
    QRegion decoded;         // where the picture is decoded: all of it when whole
    std::string incomplete;  // what the read said of pixel data that ended early
    // What the file stores, at its own precision: the picture as its reader decoded it whole
    // (16-bit channels, alpha, palette indexes), sharing the pixels of `image` where they needed
    // no conversion, and that reader's format in capitals. Null when the picture is decoded in
    // parts or into packed rows, or its reader failed part way.
    struct Stored {
        QImage values;
        std::string format;
        // Float channels (red, green, blue, alpha a pixel) for a reader that decodes more than
        // QImage holds; no reader does yet, so it stays empty.
        std::vector<float> float_channels;
    };
    Stored stored;

    bool Holds() const { return packed || !image.isNull() || !parts.empty(); }
};

// What a caller asks the cache to keep of an opened picture (a padded or decoded one).
struct KeepRequest {
    FileStamp stamp;  // the file's, taken before anything of it was read
    bool stamped = false;
    // The part that the caller needs now (picture coordinates); a null rectangle asks for the
    // whole picture. A decoded picture whose reader decodes parts alone is decoded only in the
    // part that its first paint needs, when that is under half of it; a later need that this does
    // not cover decodes it whole, once (each part read anew decodes the rows above it again).
    QRect needed;
    // A decoded picture in packed rows, whole, instead of as the reader gives it.
    bool packed_rows = false;
    // Where transparency is mixed over, 0xRRGGBB.
    std::uint32_t matte = 0xFFFFFF;
    // A picture whose pixel data ends early is refused (with what the read says of it) instead of
    // kept with its rows as far as they go.
    bool whole_only = false;
    // Packed rows come from allocate (null when it cannot give the bytes) and go back to release;
    // without them, from new (std::nothrow) and back to delete[].
    void* (*allocate)(std::size_t bytes) = nullptr;
    void (*release)(void* block) = nullptr;
    // Runs the decode; a caller may run it within a scope of its own. Null: runs it as it is.
    std::function<void(const std::function<void()>& decode)> decode_within;
};

struct KeepOutcome {
    enum Kind {
        kKept,      // Picture() holds what was asked for
        kNoMemory,  // `bytes` for the packed rows could not be had
        kRefused,   // `problem` says why the picture cannot be kept
    };
    Kind kind = kRefused;
    std::string problem;
    std::uint64_t bytes = 0;
    explicit operator bool() const { return kind == kKept; }
};

class PictureCache {
public:
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Makes the cache hold the opened picture (padded or decoded) as `request` asks: the picture
    // it holds while that file is unchanged since it was kept and the same frame is asked for,
    // with what `needed` adds to it decoded; else the picture read anew, the one held before let
    // go first. Padded rows are read whole. Traces nothing: the caller traces
    // opened.TraceLine() where the read belongs in its trace. When the picture cannot be kept the
    // cache holds none.
    KeepOutcome Keep(OpenedPicture& opened, const KeepRequest& request);

    // The picture kept from the file whose stamp is `stamp` (stamped: it could be taken), when
    // that file is unchanged since and the picture is whole in packed rows; else null. It stays
    // valid while the caller holds it, whatever the cache keeps later.
    std::shared_ptr<const DecodedPicture> WholeFor(const FileStamp& stamp, bool stamped) const;

    // The picture held: an empty one when none is.
    const DecodedPicture& Picture() const;
    // The same as a share of it, null when none is held.
    std::shared_ptr<const DecodedPicture> Kept() const { return kept_; }
    // How many pictures the cache has read (a repaint of a kept one is none).
    unsigned reads() const { return reads_; }

    // Lets go of the picture's pixels; an animated picture's decoder stays while its file does.
    void Release();
    // Lets go of everything, for a reload that reads every file again; the count of reads goes on.
    void Forget();

private:
    // Keeps the decoder of an animated picture, or uses the one kept for its unchanged file.
    void KeepFramesDecoder(OpenedPicture& opened, const KeepRequest& request);
    KeepOutcome KeepPacked(OpenedPicture& opened, const KeepRequest& request);
    KeepOutcome KeepDecoded(OpenedPicture& opened, const KeepRequest& request, bool same);
    void Decode(const KeepRequest& request, const std::function<void()>& decode) const;
    // A new entry for the opened picture, the one held before let go first.
    DecodedPicture& Start(const OpenedPicture& opened, const KeepRequest& request);

    std::shared_ptr<DecodedPicture> kept_;
    unsigned reads_ = 0;
    // An animated picture's decoder, which goes on from the frame it read last, while the file
    // keeps the stamp it had when the decoder was made; it outlives the pixels.
    std::shared_ptr<PictureDecoder> frames_decoder_;
    FileStamp decoder_stamp_;
};
