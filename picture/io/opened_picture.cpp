#include "picture/io/opened_picture.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "framework/core/interface_text.h"
#include "picture/core/bmp_header_check.h"
#include "picture/core/regular_file.h"
#include "picture/core/row_layout.h"
#include "picture/io/format_sniff.h"

namespace {

// Reads up to `size` bytes from the start of the file without moving its position.
std::uint64_t ReadHead(int fd, unsigned char* head, std::size_t size) {
    return fd < 0 ? 0 : ReadFileAt(fd, 0, head, size);
}

// Where the pixel data of a file in padded rows starts: right after its 54-byte header.
constexpr std::uint64_t kPaddedPixels = 54;

std::string Format(const char* format, long long a, long long b = 0, long long c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

OpenedPicture::OpenedPicture(const char* path, std::FILE* stream, std::uint64_t length)
    : OpenedPicture(path, ::fileno(stream), length) {}

OpenedPicture::OpenedPicture(const char* path, int fd, std::uint64_t length)
    : length_(length), fd_(fd) {
    head_size_ = ReadHead(fd, head_, sizeof head_);
    if (BmpHeaderPasses(head_, head_size_)) {
        if (!HasPaddedRows(head_, head_size_, length)) {
            way_ = kPacked;
            return;
        }
        way_ = kPadded;
        width_ = LoadLe32(head_, 18);
        height_ = std::abs(LoadLe32(head_, 22));
        return;
    }
    decoder_ = std::make_shared<PictureDecoder>(path);
    if (!decoder_->Recognised())
        return;
    way_ = kDecoded;
    width_ = decoder_->Width();
    height_ = decoder_->Height();
}

void OpenedPicture::UseDecoder(const std::shared_ptr<PictureDecoder>& kept) {
    if (way_ != kDecoded || !kept || kept == decoder_ || kept->Format() != decoder_->Format() ||
        kept->Width() != width_ || kept->Height() != height_ ||
        kept->Frames() != decoder_->Frames())
        return;
    kept->SetFrame(decoder_->Frame());
    decoder_ = kept;
}

PictureRead OpenedPicture::Read(const PictureRequest& request) {
    PictureRead read =
        way_ == kPadded && request.packed ? ReadPadded(request.packed) : Decode(request);
    if (read && request.traced)
        std::printf("%s\n", TraceLine().c_str());
    return read;
}

PictureRead OpenedPicture::ReadPadded(unsigned char* packed) {
    if (!ReadPaddedRowsAt(fd_, kPaddedPixels, width_, LoadLe32(head_, 22), packed))
        return PictureRead::Refused(
            fw::Translated(QT_TRANSLATE_NOOP("Interface", "文件在读取时变短了")));
    rows_given_ = height_;
    return PictureRead::Given();
}

PictureRead OpenedPicture::Decode(const PictureRequest& request) {
    if (way_ != kDecoded)
        return PictureRead::Refused(Problem());
    if (request.frame >= 0)
        decoder_->SetFrame(request.frame);
    std::string error;
    bool read = false;
    if (request.image && !request.part.isNull())
        read = decoder_->ReadPart(request.part, request.image, request.matte, &error);
    else if (request.image)
        read = decoder_->ReadImage(request.image, request.matte, &error, request.stored);
    else
        read = decoder_->Read(request.packed, request.matte, &error);
    if (!read)
        return PictureRead::Refused(Undecodable(error));
    rows_given_ = decoder_->RowsGiven();
    return PictureRead::Given();
}

std::string OpenedPicture::Undecodable(const std::string& error) const {
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "%s 图片（%lld × %lld）无法解码：%s"),
                          decoder_->Format().c_str(), static_cast<long long>(width_),
                          static_cast<long long>(height_), error.c_str());
}

std::string OpenedPicture::FormatName() const {
    if (way_ == kPacked || way_ == kPadded)
        return "BMP";
    return decoder_ ? decoder_->Format() : std::string();
}

std::string OpenedPicture::TraceLine() const {
    const bool bmp = way_ == kPadded || decoder_->Format() == "BMP";
    std::string line = "read as " + (way_ == kPadded ? std::string("BMP") : decoder_->Format());
    if (bmp && head_size_ >= 18)
        line += Format(", %lld-byte header", LoadLe32(head_, 14));
    line += Format(", %lld x %lld", width_, height_);
    if (way_ == kDecoded && decoder_->Orientation() != 1)
        line += Format(", turned by its EXIF orientation %lld", decoder_->Orientation());
    if (way_ == kDecoded && decoder_->Frames() > 1)
        line += Format(", frame %lld of %lld", decoder_->Frame() + 1, decoder_->Frames());
    if (!bmp || head_size_ < 34)
        return line;
    // Rows stored without compression (or with bit fields) are filled up to 4 bytes.
    const std::int32_t stored_height = LoadLe32(head_, 22);
    const std::int32_t info = LoadLe32(head_, 14);
    const unsigned bits = info >= 40 ? LoadLe16(head_, 28) : 0;
    const std::int32_t compression = LoadLe32(head_, 30);
    if (bits != 0 && (compression == 0 || compression == 3 || compression == 6) &&
        static_cast<std::uint64_t>(width_) * bits % 32 != 0)
        line += ", padded rows";
    if (info >= 40 && stored_height < 0)
        line += ", top-down";
    return line;
}

std::string OpenedPicture::Incomplete() const {
    if (rows_given_ < 0)
        return std::string();
    // A decoder's warning that the data is wrong is named; one that it ends early is what the
    // rows say (none when they are all there: a sequential JPEG without its end marker).
    const std::string damage = way_ == kDecoded ? decoder_->Damage() : std::string();
    const bool ends_early = damage.find("remature end") != std::string::npos;
    if (!damage.empty() && !ends_early) {
        if (rows_given_ >= height_)
            return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "图片已损坏：解码器报告“%s”"),
                                  damage.c_str());
        return fw::FormatText(
            QT_TRANSLATE_NOOP("Interface",
                              "图片已损坏：解码器报告“%s”，只显示其前 %lld 行（共 %lld 行）"),
            damage.c_str(), static_cast<long long>(rows_given_), static_cast<long long>(height_));
    }
    if (rows_given_ >= height_)
        return std::string();
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "图片不完整：只有 %lld 行（共 %lld 行）"),
                          static_cast<long long>(rows_given_), static_cast<long long>(height_));
}

std::string OpenedPicture::Problem() const {
    std::string found;
    if (head_size_ >= 2 && head_[0] == 'B' && head_[1] == 'M') {
        if (head_size_ < 18)
            found = fw::FormatText(
                QT_TRANSLATE_NOOP("Interface", "BMP 文件头不完整，文件只有 %lld 字节"),
                static_cast<long long>(length_));
        else if (head_size_ < 34 || LoadLe32(head_, 14) < 40)
            found = fw::FormatText(QT_TRANSLATE_NOOP("Interface", "BMP 文件，信息头 %lld 字节"),
                                   static_cast<long long>(LoadLe32(head_, 14)));
        else
            found = fw::FormatText(
                QT_TRANSLATE_NOOP("Interface",
                                  "BMP 文件，信息头 %lld 字节，%lld 位，压缩方式 %lld"),
                static_cast<long long>(LoadLe32(head_, 14)),
                static_cast<long long>(LoadLe16(head_, 28)),
                static_cast<long long>(LoadLe32(head_, 30)));
    } else if (length_ == 0) {
        found = fw::Translated(QT_TRANSLATE_NOOP("Interface", "文件是空的"));
    } else {
        found = DescribeUnreadFormat(head_, static_cast<std::size_t>(head_size_));
        if (found.empty())
            found = fw::Translated(
                QT_TRANSLATE_NOOP("Interface", "既不是 BMP，也不是其他可读的图片格式"));
    }
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "不是可识别的图片（%s）"), found.c_str());
}
