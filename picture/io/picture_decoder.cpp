#include "picture/io/picture_decoder.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "framework/core/interface_text.h"
#include "framework/files/file_stamp.h"
#include "picture/core/regular_file.h"
#include "picture/io/decoder_warnings.h"
#include "picture/io/footed_tga.h"
#include "picture/io/picture_orientation.h"
#include "picture/scan/forward_reader.h"
#include "picture/scan/jpeg_scans.h"
#include "picture/scan/png_chunks.h"
#include "picture/scan/structure_scan.h"
#include "picture/scan/tga_rows.h"

struct PictureDecoder::Reader {
    StreamOwner stream;
    QFile file;
    std::unique_ptr<FootedTga> tga;  // what the reader reads of a TGA file
    QImageReader reader;
    StructureScan scan;
    // A scan run before the reader was asked anything, kept for Check when it passed.
    StructureScan first_scan;
    bool scanned_first = false;
};

namespace {

// The reader's format in capitals. A plugin that takes a file by its content leaves the reader's
// format empty: then a format whose reader, asked by name, takes the file names it.
std::string FormatName(const QByteArray& told, QIODevice* device) {
    if (!told.isEmpty())
        return told.toUpper().toStdString();
    const qint64 at = device->pos();
    std::string name = "?";
    // From the end of the sorted list: the icon reader takes icons as "cur" too, and "ico" comes
    // later.
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (auto format = formats.rbegin(); format != formats.rend(); ++format) {
        // A TGA is taken by its header before; the TGA reader's check warns of every other file.
        if (*format == "tga")
            continue;
        device->seek(0);
        QImageReader named(device, *format);
        if (named.canRead()) {
            name = format->toUpper().toStdString();
            break;
        }
    }
    device->seek(at);
    return name;
}

}  // namespace

PictureDecoder::PictureDecoder(const char* path) : reader_(new Reader) {
    // Only a regular file: a FIFO or a device named like a picture is never read. Qt reads it
    // through its descriptor: through the C stream every read would seek it first, and a reader
    // that asks again and again at the file's end (the JPEG reader passing a marker segment that
    // claims to reach past it, up to 32768 times) would cost three system calls each time.
    reader_->stream.reset(OpenRegularFile(path));
    if (!reader_->stream || !reader_->file.open(::fileno(reader_->stream.get()),
                                                QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return;
    reader_->reader.setDevice(&reader_->file);
    // A TGA has no signature, and the icon reader would take one for a cursor: a file whose
    // header is a TGA's goes to the TGA reader, and to none when it is not there.
    unsigned char head[18];
    TgaHeader tga;
    if (ReadFileAt(::fileno(reader_->stream.get()), 0, head, sizeof head) == sizeof head &&
        ReadTgaHeader(head, sizeof head, &tga)) {
        // Qt's TGA reader reads uncoded true-colour rows only.
        if (tga.image_type != 2 || !QImageReader::supportedImageFormats().contains("tga"))
            return;
        reader_->tga = std::make_unique<FootedTga>(&reader_->file);
        reader_->tga->open(QIODevice::ReadOnly);
        reader_->reader.setDevice(reader_->tga.get());
        reader_->reader.setFormat("tga");
    }
    // Nothing is decoded before its size is known and checked.
    reader_->reader.setAllocationLimit(0);
    // Pictures come upright, as their orientation tag says.
    reader_->reader.setAutoTransform(true);
    if (RefusedBeforeReading())
        return;
    // The JPEG reader's warnings while it reads the header count as the decode's.
    const DecoderWarnings warnings(&damage_);
    if (!reader_->reader.canRead())
        return;
    // The BMP reader tells the height of rows stored top-down as it is stored, negative.
    const QSize size = reader_->reader.size();
    if (size.width() <= 0 || size.height() == 0 || size.height() == INT_MIN)
        return;
    format_ = FormatName(reader_->reader.format(), &reader_->file);
    const QImageIOHandler::Transformations turn = reader_->reader.transformation();
    orientation_ = ExifOrientation(turn);
    stored_width_ = size.width();
    stored_height_ = std::abs(size.height());
    const QSize upright = UprightSize(QSize(stored_width_, stored_height_), turn);
    width_ = upright.width();
    height_ = upright.height();
    if (reader_->reader.supportsAnimation())
        frames_ = std::max(1, reader_->reader.imageCount());
}

PictureDecoder::~PictureDecoder() = default;

namespace {

// The scan before reading of the file last scanned so, kept while the file does not change: each
// paint opens the picture anew, and a file refused once is refused again at no cost.
struct FirstScan {
    FileStamp stamp;
    std::string format;
    StructureScan scan;
};
std::mutex g_first_scan_lock;
FirstScan g_first_scan;

// PNG and JPEG are known by their first bytes, as their readers know them. Telling the size, the
// PNG reader takes in every chunk before the image data (inflating text), the JPEG reader every
// segment before the first scan: their scans come first. A PNG's image data is inflated later,
// beside its decode where that is quicker. Empty format: neither.
FirstScan ScanBeforeReading(int fd, std::uint64_t length) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FirstScan first;
    const bool stamped = TakeStamp(fd, &first.stamp);
    if (stamped) {
        const std::lock_guard<std::mutex> lock(g_first_scan_lock);
        if (Unchanged(g_first_scan.stamp, first.stamp))
            return g_first_scan;
    }
    unsigned char head[8] = {};
    const std::size_t got = ReadFileAt(fd, 0, head, sizeof head);
    if (got == 8 && std::memcmp(head, kPng, 8) == 0) {
        ForwardReader reader(fd, 0, length);
        first.scan = ScanPng(reader, length, PngScan::kChunks);
        first.format = "PNG";
    } else if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        first.scan = ScanJpeg(fd, length);
        first.format = "JPEG";
    }
    if (stamped) {
        const std::lock_guard<std::mutex> lock(g_first_scan_lock);
        g_first_scan = first;
    }
    return first;
}

}  // namespace

void PictureDecoder::ForgetScans() {
    const std::lock_guard<std::mutex> lock(g_first_scan_lock);
    g_first_scan = FirstScan{};
}

bool PictureDecoder::RefusedBeforeReading() {
    FirstScan first = ScanBeforeReading(::fileno(reader_->stream.get()),
                                        static_cast<std::uint64_t>(reader_->file.size()));
    if (first.format.empty())
        return false;
    StructureScan& scan = first.scan;
    format_ = first.format;
    // The whole scan of a JPEG, kept for Check; a PNG's image data is still to be scanned.
    if (format_ == "JPEG") {
        reader_->first_scan = scan;
        reader_->scanned_first = scan.refusal.empty();
    }
    if (scan.refusal.empty()) {
        format_.clear();
        return false;
    }
    // A file refused before its header gave a size is no picture that a reader takes.
    reader_->scanned_first = false;
    if (scan.width <= 0 || scan.height <= 0) {
        format_.clear();
        return true;
    }
    stored_width_ = width_ = scan.width;
    stored_height_ = height_ = scan.height;
    Scanned(std::move(scan));
    return true;
}

void PictureDecoder::SetFrame(int index) {
    index = index < 0 ? 0 : index >= frames_ ? frames_ - 1 : index;
    if (index != frame_)
        checked_ = false;
    frame_ = index;
}

void PictureDecoder::Restart() {
    QIODevice* device = reader_->reader.device();
    device->seek(0);
    // A device set anew gets a new handler, which reads from where the device stands.
    reader_->reader.setDevice(device);
    frames_read_ = 0;
}

bool PictureDecoder::Recognised() const {
    return width_ > 0 && height_ > 0;
}

void PictureDecoder::LimitAllocation() {
    // What the told size needs, at 8 bytes a pixel (the widest format a reader decodes into),
    // in whole MiB and one more.
    const std::uint64_t bytes = static_cast<std::uint64_t>(width_) * height_ * 8;
    reader_->reader.setAllocationLimit(
        static_cast<int>(std::min<std::uint64_t>(bytes / (1u << 20) + 1, INT_MAX)));
}

StructureScan PictureDecoder::Scan() const {
    return ScanStructure(::fileno(reader_->stream.get()),
                         static_cast<std::uint64_t>(reader_->file.size()), format_, stored_width_,
                         stored_height_, frame_);
}

void PictureDecoder::Scanned(StructureScan scan) {
    checked_ = true;
    reader_->scan = std::move(scan);
    // A picture of one frame stored upright whose data is whole decodes a part as the whole
    // decode gives it where the reader clips; JPEG's reader decodes whole rows from the top and
    // keeps the part's columns.
    parts_ = reader_->scan.refusal.empty() && reader_->scan.Whole() && orientation_ == 1 &&
             frames_ == 1 && reader_->reader.supportsOption(QImageIOHandler::ClipRect);
}

bool PictureDecoder::Check(std::string* error) {
    if (!Recognised()) {
        *error = "no reader takes the file";
        return false;
    }
    if (!checked_) {
        LimitAllocation();
        // The file's structure first: what no honest file holds is refused before the reader
        // spends time or memory on it, and pixel data that ends early is known with the rows it
        // completes. A scan run before the reader was asked serves when it saw the same size.
        const StructureScan& first = reader_->first_scan;
        if (reader_->scanned_first && first.width == stored_width_ &&
            first.height == stored_height_)
            Scanned(first);
        else
            Scanned(Scan());
    }
    *error = reader_->scan.refusal;
    return error->empty();
}

namespace {

// The opened file as a reader reads it while the structure scan runs beside: once the scan
// refuses the file, every further read fails, so that the reader stops where it is.
class ScannedFile : public QIODevice {
public:
    ScannedFile(QFile* file, const std::atomic<bool>* refused) : file_(file), refused_(refused) {}
    bool isSequential() const override { return false; }
    qint64 size() const override { return file_->size(); }
    bool seek(qint64 position) override {
        return QIODevice::seek(position) && file_->seek(position);
    }

protected:
    qint64 readData(char* data, qint64 most) override {
        return refused_->load() ? -1 : file_->read(data, most);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile* file_;
    const std::atomic<bool>* refused_;
};

// The size from which a still PNG is decoded while its scan runs beside: the scan inflates all
// its data, as the reader does, and the two take about as long.
constexpr long long kScannedAlongside = 1 << 20;

}  // namespace

bool PictureDecoder::ReadAlongsideScan(QImage* image, std::string* error) {
    LimitAllocation();
    std::atomic<bool> refused{false};
    StructureScan scan;
    const QByteArray format = reader_->reader.format();
    ScannedFile scanned(&reader_->file, &refused);
    reader_->file.seek(0);
    scanned.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    reader_->reader.setDevice(&scanned);
    reader_->reader.setFormat(format);
    std::thread scanner([&] {
        scan = Scan();
        if (!scan.refusal.empty())
            refused = true;
    });
    const DecoderWarnings warnings(&damage_);
    const bool read = reader_->reader.read(image);
    scanner.join();
    *error = reader_->reader.errorString().toStdString();
    reader_->reader.setDevice(&reader_->file);
    Scanned(std::move(scan));
    return read;
}

namespace {

// Makes a decoded picture opaque in Format_RGB32, or leaves it in Format_RGB888: a pixel with
// transparency is mixed over matte by its opacity (or kept, in Format_ARGB32, for
// kKeepTransparency). False when there is no memory for it.
bool MakeOpaque(QImage* image, std::uint32_t matte) {
    if (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_RGB888)
        return true;
    const bool alpha = image->hasAlphaChannel();
    image->convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image->isNull())
        return false;
    if (!alpha || matte == kKeepTransparency)
        return true;
    const unsigned mr = (matte >> 16) & 0xFF, mg = (matte >> 8) & 0xFF, mb = matte & 0xFF;
    for (int y = 0; y < image->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x) {
            const QRgb p = line[x];
            // Rounded to the nearest: c x a + m x (255 - a) over 255 is never half-way.
            const unsigned a = static_cast<unsigned>(qAlpha(p)), rest = 255 - a;
            line[x] = qRgb(static_cast<int>((qRed(p) * a + mr * rest + 127) / 255),
                           static_cast<int>((qGreen(p) * a + mg * rest + 127) / 255),
                           static_cast<int>((qBlue(p) * a + mb * rest + 127) / 255));
        }
    }
    image->reinterpretAsFormat(QImage::Format_RGB32);
    return true;
}

}  // namespace

bool PictureDecoder::ReadImage(QImage* image, std::uint32_t matte, std::string* error,
                               QImage* stored) {
    if (stored)
        *stored = QImage();
    // A large still PNG is decoded while its scan runs beside; the outcome is what the scan
    // first and then the reader give.
    const bool alongside = Recognised() && !checked_ && format_ == "PNG" && frames_ == 1 &&
                           static_cast<long long>(width_) * height_ >= kScannedAlongside;
    std::string read_error;
    const bool read_alongside = alongside && ReadAlongsideScan(image, &read_error);
    if (!Check(error))
        return false;
    const StructureScan& scan = reader_->scan;
    // A turned picture's rows are not those of its file: one cut short is not shown in part.
    if (!scan.Whole() && orientation_ != 1) {
        *error =
            fw::Translated(QT_TRANSLATE_NOOP("Interface", "图片不完整，且按其方向标记需要旋转"));
        return false;
    }
    const DecoderWarnings warnings(&damage_);
    // A reader goes through the frames in turn: the frames between the one it read last and the
    // chosen one are decoded and dropped.
    if (!alongside && frame_ < frames_read_)
        Restart();
    for (; frames_read_ < frame_ && !alongside; ++frames_read_) {
        if (!reader_->reader.read(image)) {
            *error = reader_->reader.errorString().toStdString();
            frames_read_ = frames_ + 1;  // where the reader stands is not known
            return false;
        }
    }
    // The PNG reader stops at data that ends early, having written the rows that the scan found
    // complete: those are shown. Other readers give what they read and say nothing of it.
    const bool read = alongside ? read_alongside : reader_->reader.read(image);
    frames_read_ = read ? frame_ + 1 : frames_ + 1;
    if (!read && (scan.Whole() || image->isNull() || format_ != "PNG")) {
        *error = alongside ? read_error : reader_->reader.errorString().toStdString();
        return false;
    }
    if (image->width() != width_ || image->height() != height_) {
        *error = "the decoded picture has another size";
        return false;
    }
    if (!damage_.empty() && !Damaged(error))
        return false;
    rows_given_ = scan.Whole() ? height_ : scan.RowsGiven();
    // What the reader gave, before it is made opaque and its missing rows filled.
    if (stored && read)
        *stored = *image;
    if (!MakeOpaque(image, matte)) {
        *error = "out of memory";
        return false;
    }
    if (scan.Whole())
        return true;
    // A row that the data does not complete shows the matte.
    const QRgb fill = qRgb((matte >> 16) & 0xFF, (matte >> 8) & 0xFF, matte & 0xFF);
    for (int y = 0; y < height_; ++y) {
        if (scan.rows_given[static_cast<std::size_t>(y)])
            continue;
        if (image->depth() == 32) {
            auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
            std::fill(line, line + width_, fill);
        } else {
            unsigned char* line = image->scanLine(y);
            for (int x = 0; x < width_; ++x, line += 3) {
                line[0] = static_cast<unsigned char>(qRed(fill));
                line[1] = static_cast<unsigned char>(qGreen(fill));
                line[2] = static_cast<unsigned char>(qBlue(fill));
            }
        }
    }
    return true;
}

bool PictureDecoder::Damaged(std::string* error) {
    // Every scan of a progressive picture refines all its rows: a wrong one leaves none right.
    if (reader_->scan.refines) {
        *error = fw::FormatText(QT_TRANSLATE_NOOP("Interface", "解码器报告图片已损坏（%s）"),
                                damage_.c_str());
        return false;
    }
    // The rows of a sequential picture before its data went wrong or ended (at a marker, where
    // the reader fills in grey) are shown; the others show the matte.
    if (format_ == "JPEG" && reader_->scan.Whole()) {
        StructureScan rows =
            ScanJpeg(::fileno(reader_->stream.get()),
                     static_cast<std::uint64_t>(reader_->file.size()), JpegRows::kAlways);
        if (rows.rows_given.size() == static_cast<std::size_t>(stored_height_) &&
            rows.width == stored_width_) {
            if (orientation_ != 1) {
                *error = fw::Translated(
                    QT_TRANSLATE_NOOP("Interface", "图片不完整，且按其方向标记需要旋转"));
                return false;
            }
            reader_->scan.rows_given = std::move(rows.rows_given);
        }
    }
    return true;
}

bool PictureDecoder::Read(unsigned char* packed, std::uint32_t matte, std::string* error) {
    QImage image;
    if (!ReadImage(&image, matte, error))
        return false;
    const std::size_t row_bytes = static_cast<std::size_t>(width_) * 3;
    const bool rgb32 = image.format() == QImage::Format_RGB32;
    for (int y = 0; y < height_; ++y) {
        const uchar* line = image.constScanLine(y);
        unsigned char* out = packed + static_cast<std::size_t>(height_ - 1 - y) * row_bytes;
        if (rgb32) {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < width_; ++x, out += 3) {
                out[0] = static_cast<unsigned char>(qBlue(pixels[x]));
                out[1] = static_cast<unsigned char>(qGreen(pixels[x]));
                out[2] = static_cast<unsigned char>(qRed(pixels[x]));
            }
        } else {
            for (int x = 0; x < width_; ++x, out += 3, line += 3) {
                out[0] = line[2];
                out[1] = line[1];
                out[2] = line[0];
            }
        }
    }
    return true;
}

bool PictureDecoder::ReadsParts() {
    // The scan runs only for a reader that clips; a file refused before reading asks no reader.
    if (!Recognised() || (checked_ && !reader_->scan.refusal.empty()) || orientation_ != 1 ||
        frames_ != 1 || !reader_->reader.supportsOption(QImageIOHandler::ClipRect))
        return false;
    std::string error;
    return Check(&error) && parts_;
}

bool PictureDecoder::ReadPart(const QRect& part, QImage* piece, std::uint32_t matte,
                              std::string* error) {
    if (!ReadsParts() || !QRect(0, 0, width_, height_).contains(part) || part.isEmpty()) {
        *error = "the part cannot be decoded alone";
        return false;
    }
    // A reader reads a file once: each part has its own, from the file's start.
    reader_->file.seek(0);
    QImageReader clipped(&reader_->file, reader_->reader.format());
    const std::uint64_t bytes = static_cast<std::uint64_t>(part.width()) * part.height() * 8;
    clipped.setAllocationLimit(
        static_cast<int>(std::min<std::uint64_t>(bytes / (1u << 20) + 1, INT_MAX)));
    clipped.setClipRect(part);
    std::string damage;
    const DecoderWarnings warnings(&damage);
    if (!clipped.read(piece)) {
        *error = clipped.errorString().toStdString();
        return false;
    }
    // A part holds no rows to count: a damaged picture is named, not shown.
    if (!damage.empty()) {
        damage_ = damage;
        *error = fw::FormatText(QT_TRANSLATE_NOOP("Interface", "解码器报告图片已损坏（%s）"),
                                damage_.c_str());
        return false;
    }
    if (piece->size() != part.size()) {
        *error = "the decoded picture has another size";
        return false;
    }
    if (!MakeOpaque(piece, matte)) {
        *error = "out of memory";
        return false;
    }
    rows_given_ = height_;
    return true;
}
