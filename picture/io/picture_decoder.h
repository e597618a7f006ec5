// Pictures in the formats that Qt's image readers take (BMP of every kind, PNG, JPEG, GIF, PPM,
// PGM, ICO and whatever else is installed), decoded into the packed rows that the picture logic
// uses (width x height triples (blue, green, red), 3 x width bytes a row, bottom row first), or
// kept as the reader gave them, opaque, for a view that paints from them; a view may also decode
// only the parts it shows, where the reader can. Qt's readers alone decide what decodes and how.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>

#include "picture/scan/structure_scan.h"

// The matte that keeps transparency: ReadImage gives a picture with an alpha channel in
// Format_ARGB32 instead of mixing it over a colour.
inline constexpr std::uint32_t kKeepTransparency = 0xFF000000u;

class PictureDecoder {
public:
    // Opens the regular file at path and asks the readers, by its content whatever its name, what
    // it holds and how large it is. Nothing is decoded yet.
    explicit PictureDecoder(const char* path);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // A reader takes the file and tells its size.
    bool Recognised() const;
    // The reader's format in capitals ("BMP", "PNG"); empty when none takes the file.
    const std::string& Format() const { return format_; }
    // The size of the picture upright: turned as its orientation tag says.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The EXIF orientation (1 to 8) the picture is turned by; 1 when it is stored upright.
    int Orientation() const { return orientation_; }
    // An animated picture's frames (1 for a still one), and the one that Read decodes: 0, the
    // first, unless another is chosen.
    int Frames() const { return frames_; }
    int Frame() const { return frame_; }
    // The reader goes on from the frame it read last: a later frame costs the frames between,
    // an earlier one those from the first. Each frame has its own structure scan.
    void SetFrame(int index);

    // Decodes into Width() x Height() x 3 bytes at packed, once a scan of the file's structure
    // has found nothing that no honest file holds. A pixel with transparency is mixed over matte
    // (0xRRGGBB) by its opacity. The reader may obtain no more memory than a picture of the size
    // it told needs. Pixel data that ends early gives the rows it completes and the matte in the
    // others. False, with the scan's or the reader's reason in *error, when decoding fails or
    // gives another size.
    bool Read(unsigned char* packed, std::uint32_t matte, std::string* error);

    // Decodes as Read does into *image, top row first, in Format_RGB32 (opaque) or, when the
    // reader gives it, Format_RGB888: the reader's own pixels, converted only when they are in
    // neither form; in Format_ARGB32 when matte is kKeepTransparency and the picture has alpha. A
    // buffer that *image holds at the reader's size and format is decoded into. With `stored`,
    // *stored receives the picture as the reader decoded it, at its own precision and before it
    // is made opaque (16-bit channels, alpha, palette indexes), when the reader decoded it whole
    // without failing; else it is left null. It shares its pixels with *image where no conversion
    // was needed.
    bool ReadImage(QImage* image, std::uint32_t matte, std::string* error,
                   QImage* stored = nullptr);

    // Whether ReadPart can decode a part of the picture alone, as the whole decode gives it: the
    // reader clips (JPEG's does), the picture is a still one stored upright and its data is whole.
    // Runs the structure scan once; false also when the scan refuses the file (ReadImage says why).
    bool ReadsParts();
    // Decodes the pixels inside part (picture coordinates, within the picture) into *piece, part's
    // size, as ReadImage gives them there. Only when ReadsParts().
    bool ReadPart(const QRect& part, QImage* piece, std::uint32_t matte, std::string* error);

    // Forgets the scans that a decoder keeps of files whose stamps have not changed since (each
    // paint opens the picture anew), for a reload that reads every file again whatever its
    // stamps say.
    static void ForgetScans();

    // The rows that the last Read gave from the file's data: Height() unless it ended early.
    int RowsGiven() const { return rows_given_; }
    // The first warning by which the reader said the file's data is wrong or ends early
    // ("Corrupt JPEG data: bad Huffman code"); empty when it said none. A decoded picture with
    // such a warning shows what the reader made of it, the rows after a sequential JPEG's data
    // went wrong in the matte; a progressive JPEG with one is refused.
    const std::string& Damage() const { return damage_; }

private:
    // Scans a PNG's chunks (without its image data) or a whole JPEG before any reader looks at
    // the file; true when the scan refuses it, with the size its header gives.
    bool RefusedBeforeReading();
    // After a decode with a damage warning: false, with why in *error, when the picture cannot be
    // shown; else finds the rows of a sequential JPEG that its data codes.
    bool Damaged(std::string* error);
    // The allocation limit and the structure scan before anything is decoded (unless a read
    // alongside it has run it); false, with the reason in *error, when the file is refused.
    bool Check(std::string* error);
    void LimitAllocation();
    StructureScan Scan() const;
    void Scanned(StructureScan scan);
    // Decodes the picture while the structure scan runs in a thread beside, which stops the
    // reader once it refuses the file; the scan is then kept as Check keeps it. The reader's
    // outcome, with its reason in *error.
    bool ReadAlongsideScan(QImage* image, std::string* error);
    // Makes the reader start again at the file's first frame.
    void Restart();

    struct Reader;
    std::unique_ptr<Reader> reader_;
    std::string format_;
    int width_ = 0;
    int height_ = 0;
    int rows_given_ = 0;
    std::string damage_;
    int stored_width_ = 0;  // as the file stores it, before its orientation turns it
    int stored_height_ = 0;
    int orientation_ = 1;
    int frames_ = 1;
    int frame_ = 0;
    int frames_read_ = 0;   // since the reader started at the file's first frame
    bool checked_ = false;  // the scan has run
    bool parts_ = false;    // ReadsParts
};
