/*
 * Writes an opened picture under another name by one of two routes: a plain copy of its bytes when
 * the target's extension names the type the source already holds, otherwise a decode followed by
 * an encode. The decode reads packed 24-bit rows directly and leaves other files to QImageReader.
 * Both routes write into one QSaveFile, which replaces the target only when it is committed as the
 * last step. The reading and copying helpers give a bare reason, which SavePictureAs sets into a
 * message naming the target.
 */
#include "shell/picture_save.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitmap/bmp_header_check.h"
#include "bitmap/regular_file.h"
#include "bitmap/row_layout.h"
#include "framework/core/interface_text.h"

namespace {

// The texts shown when Save As writes nothing. %s: the name, then what the message names.
constexpr const char* kNoExtension = QT_TRANSLATE_NOOP(
    "Interface",
    "没有写入“%s”：文件名没有扩展名，无法知道要保存成哪种图片格式。\n可用的扩展名：%s");
constexpr const char* kNoWriter = QT_TRANSLATE_NOOP(
    "Interface", "没有写入“%s”：没有能写“.%s”格式的图片写入器。\n可用的扩展名：%s");
// The name is the target's here too, although it is the source that failed; the reason stands in
// the brackets.
constexpr const char* kCannotRead =
    QT_TRANSLATE_NOOP("Interface", "没有写入“%s”：打开的图片无法读取（%s）。");
constexpr const char* kCannotWrite = QT_TRANSLATE_NOOP("Interface", "没有写入“%s”：%s");
// Has no place to fill: ReadPacked gives it as the reason that goes into kCannotRead.
constexpr const char* kShortFile = QT_TRANSLATE_NOOP("Interface", "文件比它的文件头所说的短");

// Callers pass the texts in the order of the message's places; those left out go in as empty
// strings.
std::string Format(const char* format, const std::string& a, const std::string& b = {},
                   const std::string& c = {}) {
    return AfxFormatText(format, a.c_str(), b.c_str(), c.c_str());
}

// The extensions that Qt's writers take, for the messages.
std::string WritableExtensions() {
    std::string list;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        list += (list.empty() ? "" : ", ") + format.toStdString();
    return list;
}

// Reads a picture in the programs' packed layout: 54-byte header, 3 x width bytes a row, bottom
// row first. Its size is checked against the file's length before anything is allocated.
QImage ReadPacked(std::FILE* stream, const unsigned char* head, std::uint64_t length,
                  std::string* problem) {
    const std::int32_t width = LoadLe32(head, 18);
    const std::int32_t height = LoadLe32(head, 22);
    // llabs widens the height first, so even the smallest 32-bit value has a magnitude.
    const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(height));
    const std::uint64_t row_bytes = 3ULL * static_cast<std::uint64_t>(width > 0 ? width : 0);
    // The order matters: a width of 0 is caught before the division by row_bytes, and a length
    // under 54 before the subtraction could wrap. A 100 x 50 picture needs 300 bytes a row: 15054
    // bytes pass, while 15053 leave room for only 49 rows and are refused.
    if (width <= 0 || rows == 0 || length < 54 || (length - 54) / row_bytes < rows) {
        *problem = AfxTranslated(kShortFile);
        return QImage();
    }
    // BGR888 has the file's own byte order, so rows are read in without swapping colours.
    QImage image(width, static_cast<int>(rows), QImage::Format_BGR888);
    if (image.isNull() || std::fseek(stream, 54, SEEK_SET) != 0) {
        *problem = std::strerror(ENOMEM);
        return QImage();
    }
    for (std::uint64_t r = 0; r < rows; ++r) {
        // Rows stored bottom-up unless the height is negative.
        const int y = static_cast<int>(height > 0 ? rows - 1 - r : r);
        // Read row by row because QImage aligns its lines to 4 bytes: at width 5 the file holds 15
        // bytes a row and the image 16.
        if (std::fread(image.scanLine(y), 1, row_bytes, stream) != row_bytes) {
            *problem = AfxTranslated(kShortFile);
            return QImage();
        }
    }
    return image;
}

// Formats whose writers keep no transparency: a transparent pixel is mixed over white first, as
// the programs show it, rather than left to the writer.
bool KeepsNoAlpha(const QByteArray& format) {
    // Compared exactly, so format must already be in lower case, as SavePictureAs makes it.
    static const char* const kFormats[] = {"bmp", "jpg", "jpeg", "ppm", "pgm", "pbm", "xbm"};
    for (const char* f : kFormats) {
        if (format == f)
            return true;
    }
    return false;
}

// The painter's default mode mixes by opacity: a black pixel with alpha 128 becomes a gray of
// about 127, and a fully transparent one becomes white whatever colour it carries.
QImage OverWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// Copies in chunks of 64 KiB, so memory use does not grow with the file: 100000 bytes go as 65536
// and 34464. Committing is left to the caller.
bool CopyBytes(const QString& from, QSaveFile* to, std::string* error) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString().toStdString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        // An empty chunk is a failure only when the file reports an error.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString().toStdString();
            return false;
        }
        if (to->write(chunk) != chunk.size()) {
            *error = to->errorString().toStdString();
            return false;
        }
    }
    return true;
}

}  // namespace

bool SavePictureAs(const char* source, const char* target, std::string* problem) {
    const QString target_name = QFile::decodeName(target);
    // Only what follows the last dot counts: "photo.old.JPG" gives "jpg", and a name ending in a
    // dot gives nothing.
    const QByteArray format = QFileInfo(target_name).suffix().toLower().toLatin1();
    if (format.isEmpty()) {
        *problem = Format(kNoExtension, target, WritableExtensions());
        return false;
    }
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        *problem = Format(kNoWriter, target, format.toStdString(), WritableExtensions());
        return false;
    }

    std::uint64_t length = 0;
    const StreamOwner stream(OpenRegularFile(source, &length));
    if (!stream) {
        *problem = Format(kCannotRead, target, std::strerror(errno));
        return false;
    }
    unsigned char head[54] = {};
    // A file shorter than 54 bytes leaves the rest of head zero; head_size tells the checks how
    // much is real.
    const std::uint64_t head_size = ReadFileAt(::fileno(stream.get()), 0, head, sizeof head);
    const bool packed = BmpHeaderPasses(head, head_size) && !HasPaddedRows(head, head_size, length);

    QSaveFile out(target_name);
    // The bytes go to a temporary file until commit, so the source stays readable even when target
    // names the same file, and each return before commit leaves an existing target as it was.
    if (!out.open(QIODevice::WriteOnly)) {
        *problem = Format(kCannotWrite, target, out.errorString().toStdString());
        return false;
    }
    // The same format as the file's own: its bytes as they are (the programs' packed layout
    // included, which is their BMP).
    const QMimeDatabase types;
    const QString source_name = QFile::decodeName(source);
    // The target is judged by its name alone, since it need not exist yet, and the source by its
    // content: a PNG named "x.bmp" saved as "y.png" is copied.
    const QMimeType wanted = types.mimeTypeForFile(target_name, QMimeDatabase::MatchExtension);
    const QMimeType held = types.mimeTypeForFile(source_name, QMimeDatabase::MatchContent);
    // Unknown types share one default type and would compare equal, so the default is ruled out
    // first. Copying also spares a JPEG a second lossy encoding.
    if (wanted.isValid() && !wanted.isDefault() && wanted == held) {
        std::string error;
        if (!CopyBytes(source_name, &out, &error)) {
            *problem = Format(kCannotWrite, target, error);
            return false;
        }
    } else {
        std::string error;
        QImage image;
        if (packed) {
            image = ReadPacked(stream.get(), head, length, &error);
        } else {
            QImageReader reader(source_name);
            // Otherwise the reader would go by the file name's extension first, which may not
            // match the content.
            reader.setDecideFormatFromContent(true);
            image = reader.read();
            if (image.isNull())
                error = reader.errorString().toStdString();
        }
        if (image.isNull()) {
            *problem = Format(kCannotRead, target, error);
            return false;
        }
        if (image.hasAlphaChannel() && KeepsNoAlpha(format))
            image = OverWhite(image);
        QImageWriter writer(&out, format);
        if (!writer.write(image)) {
            *problem = Format(kCannotWrite, target, writer.errorString().toStdString());
            return false;
        }
    }
    // Puts the finished file in the target's place; it also fails if an earlier write to it did.
    if (!out.commit()) {
        *problem = Format(kCannotWrite, target, out.errorString().toStdString());
        return false;
    }
    return true;
}
