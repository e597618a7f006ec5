#include "picture/io/picture_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeDatabase>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/core/interface_text.h"
#include "framework/files/file_replace.h"
#include "framework/window/backdrop_flatten.h"
#include "picture/core/bmp_header_check.h"
#include "picture/core/regular_file.h"
#include "picture/core/row_layout.h"
#include "picture/io/opened_picture.h"

namespace {

// The texts shown when Save As writes nothing. %s: the name, then what the message names.
constexpr const char* kNoExtension = QT_TRANSLATE_NOOP(
    "Interface",
    "没有写入“%s”：文件名没有扩展名，无法知道要保存成哪种图片格式。\n可用的扩展名：%s");
constexpr const char* kNoWriter = QT_TRANSLATE_NOOP(
    "Interface", "没有写入“%s”：没有能写“.%s”格式的图片写入器。\n可用的扩展名：%s");
constexpr const char* kCannotRead =
    QT_TRANSLATE_NOOP("Interface", "没有写入“%s”：打开的图片无法读取（%s）。");
constexpr const char* kCannotWrite = QT_TRANSLATE_NOOP("Interface", "没有写入“%s”：%s");
constexpr const char* kShortFile = QT_TRANSLATE_NOOP("Interface", "文件比它的文件头所说的短");
constexpr const char* kIncomplete = QT_TRANSLATE_NOOP(
    "Interface",
    "没有写入“%s”：%s。视图用底色显示文件中缺少的行，这些行不是图片的内容，所以不保存。");
constexpr const char* kNotRegular = QT_TRANSLATE_NOOP(
    "Interface", "没有写入“%s”：这个名字是%s，不是普通文件；图片只写入普通文件。");
constexpr const char* kEncodeFailed =
    QT_TRANSLATE_NOOP("Interface", "没有写入“%s”：图片写入器无法编码这张图片（%s）。");

// The view's white, which the padded layout's reading takes as its matte.
constexpr std::uint32_t kWhite = 0xFFFFFF;
// The largest decoded picture that is saved: as large as pixpeek's view shows.
constexpr long long kMostPixels = 8192LL * 8192;

std::string Format(const char* format, const std::string& a, const std::string& b = {},
                   const std::string& c = {}) {
    return fw::FormatText(format, a.c_str(), b.c_str(), c.c_str());
}

// The extensions that Qt's writers take, for the messages.
std::string WritableExtensions() {
    std::string list;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        list += (list.empty() ? "" : ", ") + format.toStdString();
    return list;
}

// Reads a picture in the programs' packed layout: 54-byte header, 3 x width bytes a row, bottom
// row first. Its size is checked against the file's length before anything is allocated; a file
// too short for its rows gives no picture, *cut set.
QImage ReadPacked(int fd, const unsigned char* head, std::uint64_t length, bool* cut,
                  std::string* problem) {
    const std::int32_t width = LoadLe32(head, 18);
    const std::int32_t height = LoadLe32(head, 22);
    const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(height));
    const std::uint64_t row_bytes = 3ULL * static_cast<std::uint64_t>(width > 0 ? width : 0);
    if (width <= 0 || rows == 0 || rows > INT_MAX || length < 54 ||
        (length - 54) / row_bytes < rows) {
        *cut = true;
        *problem = fw::Translated(kShortFile);
        return QImage();
    }
    QImage image(width, static_cast<int>(rows), QImage::Format_BGR888);
    if (image.isNull()) {
        *problem = std::strerror(ENOMEM);
        return QImage();
    }
    for (std::uint64_t r = 0; r < rows; ++r) {
        // Rows stored bottom-up unless the height is negative.
        const int y = static_cast<int>(height > 0 ? rows - 1 - r : r);
        if (ReadFileAt(fd, 54 + r * row_bytes, image.scanLine(y), row_bytes) != row_bytes) {
            *cut = true;
            *problem = fw::Translated(kShortFile);
            return QImage();
        }
    }
    return image;
}

// Packed rows (bottom row first) as a picture.
QImage FromPacked(const unsigned char* packed, int width, int height) {
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull())
        return image;
    const std::size_t row_bytes = 3 * static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y),
                    packed + static_cast<std::size_t>(height - 1 - y) * row_bytes, row_bytes);
    return image;
}

// Formats whose writers keep no transparency: a transparent pixel is mixed over the backdrop
// first, as the view shows it, rather than left to the writer.
bool KeepsNoAlpha(const QByteArray& format) {
    static const char* const kFormats[] = {"bmp", "jpg", "jpeg", "ppm", "pgm", "pbm", "xbm"};
    for (const char* f : kFormats) {
        if (format == f)
            return true;
    }
    return false;
}

// The picture of source as the view shows it, keeping its transparency; null with the reason in
// *problem (and *cut set for a picture whose data ends early) when it cannot be had.
QImage ShownPicture(OpenedPicture& opened, int fd, const unsigned char* head, std::uint64_t length,
                    bool* cut, std::string* problem) {
    switch (opened.way()) {
        case OpenedPicture::kUnreadable:
            *problem = opened.Problem();
            return QImage();
        case OpenedPicture::kPacked:
            return ReadPacked(fd, head, length, cut, problem);
        case OpenedPicture::kPadded: {
            const std::size_t bytes = 3 * static_cast<std::size_t>(opened.width()) *
                                      static_cast<std::size_t>(opened.height());
            std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[bytes]);
            if (!packed) {
                *problem = std::strerror(ENOMEM);
                return QImage();
            }
            PictureRequest request;
            request.packed = packed.get();
            request.matte = kWhite;
            const PictureRead read = opened.Read(request);
            if (!read) {
                *problem = read.problem;
                return QImage();
            }
            return FromPacked(packed.get(), opened.width(), opened.height());
        }
        case OpenedPicture::kDecoded:
            break;
    }
    // No larger than a view decodes and shows.
    if (static_cast<long long>(opened.width()) * opened.height() > kMostPixels) {
        *problem = fw::FormatText(
            QT_TRANSLATE_NOOP("Interface", "图片太大（%lld × %lld），视图不显示这么大的图片"),
            static_cast<long long>(opened.width()), static_cast<long long>(opened.height()));
        return QImage();
    }
    QImage image;
    PictureRequest request;
    request.image = &image;
    request.matte = kKeepTransparency;
    const PictureRead read = opened.Read(request);
    if (!read) {
        *problem = read.problem;
        return QImage();
    }
    const std::string incomplete = opened.Incomplete();
    if (!incomplete.empty()) {
        *cut = true;
        *problem = incomplete;
        return QImage();
    }
    return image;
}

// Writes bytes to the file at path whole or not at all; 0, or the errno value that failed.
int WriteWhole(const char* path, const QByteArray& bytes) {
    return ReplaceFileContents(
        path,
        [&bytes](std::FILE* out) {
            return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out) ==
                   static_cast<std::size_t>(bytes.size());
        },
        WhereRenameFails::kWriteInPlace);
}

// Copies the open file fd whole to the file at path, whole or not at all; 0, or the errno value.
int CopyWhole(int fd, const char* path) {
    return ReplaceFileContents(
        path,
        [fd](std::FILE* out) {
            std::vector<unsigned char> chunk(1 << 16);
            for (std::uint64_t at = 0;;) {
                const std::size_t got = ReadFileAt(fd, at, chunk.data(), chunk.size());
                if (got == 0)
                    return true;
                if (std::fwrite(chunk.data(), 1, got, out) != got)
                    return false;
                at += got;
            }
        },
        WhereRenameFails::kWriteInPlace);
}

std::string SystemReason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

}  // namespace

std::string SaveTargetKind(const char* target) {
    struct stat link {};
    if (::lstat(target, &link) != 0)
        return std::string();  // nothing there: the write says what goes wrong
    struct stat file {};
    if (::stat(target, &file) != 0) {
        if (errno == ELOOP)
            return fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个循环的符号链接"));
        if (errno == ENOENT)
            return fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个指向不存在的文件的符号链接"));
        return std::string();  // the write names the reason
    }
    if (S_ISREG(file.st_mode))
        return std::string();
    if (S_ISDIR(file.st_mode))
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个文件夹"));
    if (S_ISFIFO(file.st_mode))
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个命名管道（FIFO）"));
    if (S_ISCHR(file.st_mode) || S_ISBLK(file.st_mode))
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个设备"));
    if (S_ISSOCK(file.st_mode))
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个套接字"));
    return fw::Translated(QT_TRANSLATE_NOOP("Interface", "一个特殊文件"));
}

bool SaveTargetUsable(const char* target, std::string* problem) {
    const QString target_name = QFile::decodeName(target);
    const QByteArray format = QFileInfo(target_name).suffix().toLower().toLatin1();
    if (format.isEmpty()) {
        *problem = Format(kNoExtension, target, WritableExtensions());
        return false;
    }
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        *problem = Format(kNoWriter, target, format.toStdString(), WritableExtensions());
        return false;
    }
    const std::string kind = SaveTargetKind(target);
    if (!kind.empty()) {
        *problem = Format(kNotRegular, target, kind);
        return false;
    }
    return true;
}

bool SavePictureAs(const SaveSource& source, const char* target, int quality,
                   std::string* problem) {
    if (!SaveTargetUsable(target, problem))
        return false;
    const QString target_name = QFile::decodeName(target);
    const QByteArray format = QFileInfo(target_name).suffix().toLower().toLatin1();
    // A link to a regular file: the file it leads to is written, the link stays.
    std::string written = target;
    if (char* resolved = ::realpath(target, nullptr)) {
        written = resolved;
        std::free(resolved);
    }

    std::uint64_t length = 0;
    errno = 0;
    const StreamOwner stream(OpenRegularFile(source.path.c_str(), &length));
    if (!stream) {
        *problem = Format(kCannotRead, target, SystemReason(errno));
        return false;
    }
    const int fd = ::fileno(stream.get());
    unsigned char head[54] = {};
    ReadFileAt(fd, 0, head, sizeof head);
    OpenedPicture opened(source.path.c_str(), fd, length);
    opened.SetFrame(source.frame);

    bool cut = false;
    std::string reason;
    QImage image = ShownPicture(opened, fd, head, length, &cut, &reason);
    if (image.isNull()) {
        *problem = cut ? Format(kIncomplete, target, reason) : Format(kCannotRead, target, reason);
        return false;
    }

    // The same format as the file's own, stored upright: its bytes as they are (the programs'
    // packed layout included, which is their BMP). Every frame of an animated file goes along.
    const QMimeDatabase types;
    const QMimeType wanted = types.mimeTypeForFile(target_name, QMimeDatabase::MatchExtension);
    const QMimeType held =
        types.mimeTypeForFile(QFile::decodeName(source.path.c_str()), QMimeDatabase::MatchContent);
    int error = 0;
    if (wanted.isValid() && !wanted.isDefault() && wanted == held && opened.orientation() == 1) {
        error = CopyWhole(fd, written.c_str());
    } else {
        if (image.hasAlphaChannel() && KeepsNoAlpha(format)) {
            image = FlattenedOnBackdrop(image, source.backdrop);
            if (image.isNull()) {
                *problem = Format(kCannotWrite, target, SystemReason(ENOMEM));
                return false;
            }
        }
        // Encoded in memory first, so that a failed write is named by the system's reason
        // whatever the writer, and the file is written whole or not at all.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (quality >= 0)
            writer.setQuality(quality);
        if (!writer.write(image)) {
            *problem = Format(kEncodeFailed, target, writer.errorString().toStdString());
            return false;
        }
        error = WriteWhole(written.c_str(), bytes);
    }
    if (error != 0) {
        *problem = Format(kCannotWrite, target, SystemReason(error));
        return false;
    }
    return true;
}
