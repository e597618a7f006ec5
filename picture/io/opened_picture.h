// How a paint pass reads the opened picture. A file whose 54-byte header passes the header
// reader's checks is the programs' own layout: packed rows as always, or the standard padded rows
// when its length is exactly theirs. Any other file goes to Qt's image readers, which take BMPs of
// every kind and the common formats. The pass gets packed rows whichever way the picture came.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "picture/io/picture_decoder.h"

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
    // Decodes nothing.
    OpenedPicture(const char* path, std::FILE* stream, std::uint64_t length);
    // The same for a file open as the descriptor fd.
    OpenedPicture(const char* path, int fd, std::uint64_t length);

    Way way() const { return way_; }
    // The size of a padded or decoded picture; the height is positive, also for rows stored
    // top-down.
    int width() const { return width_; }
    int height() const { return height_; }

    // Reads a padded or decoded picture into width() x height() x 3 bytes at packed, bottom row
    // first, with transparency mixed over matte (0xRRGGBB); padded rows come from the stream, which
    // stands at its pixel data. Then traces one line saying how it was read. False, with the
    // reason in *problem, when it cannot be read.
    bool Read(std::FILE* stream, unsigned char* packed, std::uint32_t matte, std::string* problem);
    // The same without the trace line, for a caller that traces TraceLine() later itself.
    bool ReadUntraced(std::FILE* stream, unsigned char* packed, std::uint32_t matte,
                      std::string* problem);

    // Decodes a decoded picture as Read does, without tracing. False, with the reason in *problem,
    // when it cannot be decoded.
    bool Decode(unsigned char* packed, std::uint32_t matte, std::string* problem);
    // The same into *image as the decoder's ReadImage gives it (top row first, opaque).
    bool DecodeImage(QImage* image, std::uint32_t matte, std::string* problem);
    // Whether a decoded picture's parts can be decoded alone, each as the whole decode gives it,
    // and the decoding of one into *piece (see PictureDecoder::ReadPart).
    bool DecodesParts() { return way_ == kDecoded && decoder_->ReadsParts(); }
    bool DecodePart(const QRect& part, QImage* piece, std::uint32_t matte, std::string* problem);

    // The EXIF orientation (1 to 8) a decoded picture is turned by; 1 for any other picture.
    int orientation() const { return decoder_ ? decoder_->Orientation() : 1; }

    // The reader's format in capitals ("PNG", "BMP"); "BMP" for the programs' own layouts, empty
    // for an unreadable file.
    std::string FormatName() const;

    // After a Read whose pixel data ended early (the rows it did not complete show the matte):
    // says so, with how many rows of how many it gave. Empty after a whole picture.
    std::string Incomplete() const;

    // A decoded picture's frames (1 for any other picture) and the one that Read reads.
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

    // The line that Read traces: how the picture was read.
    std::string TraceLine() const;

private:
    // Why a decoded picture cannot be decoded, from the decoder's reason.
    std::string Undecodable(const std::string& error) const;
    // Runs read on the decoder of a decoded picture: false, with why in *problem, when the
    // picture is not one or read fails; else notes the rows it gave.
    bool DecodeWith(const std::function<bool(PictureDecoder&, std::string*)>& read,
                    std::string* problem);

    Way way_ = kUnreadable;
    int width_ = 0;
    int height_ = 0;
    int rows_given_ = -1;           // not read yet
    unsigned char head_[512] = {};  // the header, and enough to tell what another file holds
    std::uint64_t head_size_ = 0;
    std::uint64_t length_ = 0;
    std::shared_ptr<PictureDecoder> decoder_;
};
