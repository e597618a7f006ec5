// How a paint pass reads the opened picture. A file whose 54-byte header passes the header
// reader's checks is the programs' own layout: packed rows as always, or the standard padded rows
// when its length is exactly theirs. Any other file goes to Qt's image readers, which take BMPs of
// every kind and the common formats. The pass gets packed rows whichever way the picture came.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "picture/io/picture_decoder.h"

// What a caller asks of an opened picture.
struct PictureRequest {
    // Where the pixels go: packed rows of width() x height() triples (blue, green, red), bottom
    // row first, for a padded or a decoded picture; or, for a decoded picture, the decoder's image
    // as PictureDecoder::ReadImage gives it (top row first). Exactly one of the two is set.
    unsigned char* packed = nullptr;
    QImage* image = nullptr;
    // Of a decoded picture whose parts decode alone (DecodesParts), only this part (picture
    // coordinates, inside the picture) into image, at its size; a null rectangle asks for all.
    // Packed rows are always the whole picture.
    QRect part;
    // The colour transparency is mixed over (0xRRGGBB), or kKeepTransparency for an image.
    std::uint32_t matte = 0xFFFFFF;
    // With a whole decoded image: also the picture as the reader decoded it, at the file's own
    // precision (see PictureDecoder::ReadImage); left null when there is none.
    QImage* stored = nullptr;
    // The frame of an animated picture to read (as SetFrame chooses it); -1 reads the one chosen
    // already. A caller that needs frame() or TraceLine() before the read chooses it with
    // SetFrame instead.
    int frame = -1;
    // Traces TraceLine() once the pixels are given; a caller that traces it later itself
    // leaves this off.
    bool traced = false;
};

// What a read gives: the pixels, or the reason they cannot be given.
struct PictureRead {
    static PictureRead Given() { return PictureRead{true, std::string()}; }
    static PictureRead Refused(std::string why) { return PictureRead{false, std::move(why)}; }

    bool given = false;
    std::string problem;  // empty when given
    explicit operator bool() const { return given; }
};

class OpenedPicture {
public:
    enum Way {
        kPacked,      // the header passes: packed rows, read as the pass always has
        kPadded,      // the header passes and the file is exactly as long as padded rows need
        kDecoded,     // a reader takes the file and tells its size
        kUnreadable,  // none of these
    };

    // Judges the file at path, open as stream, `length` bytes long, from its first bytes (read
    // without moving the stream) and, when they do not pass, from what the readers say of it.
    // Decodes nothing. Padded rows are read from the stream's file by positioned reads, so the
    // stream must stay open while the picture is read; its position never moves.
    OpenedPicture(const char* path, std::FILE* stream, std::uint64_t length);
    // The same for a file open as the descriptor fd.
    OpenedPicture(const char* path, int fd, std::uint64_t length);

    Way way() const { return way_; }
    // The size of a padded or decoded picture; the height is positive, also for rows stored
    // top-down.
    int width() const { return width_; }
    int height() const { return height_; }

    // Gives the pixels that `request` asks for, or why they cannot be given; see PictureRequest.
    PictureRead Read(const PictureRequest& request);

    // Whether a decoded picture's parts can be decoded alone, each as the whole decode gives it
    // (see PictureDecoder::ReadPart).
    bool DecodesParts() { return way_ == kDecoded && decoder_->ReadsParts(); }

    // The EXIF orientation (1 to 8) a decoded picture is turned by; 1 for any other picture.
    int orientation() const { return decoder_ ? decoder_->Orientation() : 1; }

    // The reader's format in capitals ("PNG", "BMP"); "BMP" for the programs' own layouts, empty
    // for an unreadable file.
    std::string FormatName() const;

    // After a read whose pixel data ended early (the rows it did not complete show the matte):
    // says so, with how many rows of how many it gave. Empty after a whole picture.
    std::string Incomplete() const;

    // A decoded picture's frames (1 for any other picture) and the one that a read gives, unless
    // the read asks for another.
    int frames() const { return decoder_ ? decoder_->Frames() : 1; }
    int frame() const { return decoder_ ? decoder_->Frame() : 0; }
    void SetFrame(int index) {
        if (decoder_)
            decoder_->SetFrame(index);
    }

    // The decoder of a decoded picture (null for any other), for a later paint of the same file
    // to go on with: an animated picture's reader goes on from the frame it read last.
    std::shared_ptr<PictureDecoder> Decoder() const { return decoder_; }
    // Decodes with `kept`, the decoder of an earlier OpenedPicture of the same unchanged file,
    // instead of its own, at the frame chosen for its own; when both tell the same picture.
    void UseDecoder(const std::shared_ptr<PictureDecoder>& kept);

    // Why an unreadable file is not shown, naming what its first bytes hold.
    std::string Problem() const;

    // The line that a traced read traces: how the picture was read.
    std::string TraceLine() const;

private:
    // Why a decoded picture cannot be decoded, from the decoder's reason.
    std::string Undecodable(const std::string& error) const;
    PictureRead ReadPadded(unsigned char* packed);
    PictureRead Decode(const PictureRequest& request);

    Way way_ = kUnreadable;
    int width_ = 0;
    int height_ = 0;
    int rows_given_ = -1;           // not read yet
    unsigned char head_[512] = {};  // the header, and enough to tell what another file holds
    std::uint64_t head_size_ = 0;
    std::uint64_t length_ = 0;
    int fd_ = -1;  // the caller's, open while the picture is read
    std::shared_ptr<PictureDecoder> decoder_;
};
