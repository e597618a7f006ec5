#include "picture/io/stored_value.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdio>

#include "picture/core/regular_file.h"
#include "picture/io/cmyk_values.h"
#include "picture/io/decoder_warnings.h"
#include "picture/io/icon_indexes.h"

namespace {

// True for a PNG whose header says grey with alpha (colour type 4), which Qt's reader decodes
// into colour pixels.
bool PngGreyWithAlpha(QIODevice* device) {
    const QByteArray head = device->peek(26);
    return head.size() == 26 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" &&
           head[25] == 4;
}

// Formats whose pixels are an opaque colour of 8 bits a channel, as the view paints them.
bool PlainColour(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
        case QImage::Format_RGB888:
        case QImage::Format_BGR888:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGB16:
        case QImage::Format_RGB555:
        case QImage::Format_RGB666:
        case QImage::Format_RGB444:
            return true;
        default:
            return false;
    }
}

}  // namespace

void StoredValues::Clear() {
    image_ = QImage();
    transparent_ = QImage();
    grey_ = alpha_ = deep_ = palette_ = false;
    indexes_ = PaletteIndexes{};
    cmyk_.clear();
}

namespace {

// Keeps only the indexes whose colour is the one decoded at their pixel (of a transparent index:
// any fully transparent pixel); true when any is left.
bool KeepIndexesDecodedAs(const QImage& decoded, PaletteIndexes* indexes) {
    if (decoded.width() != indexes->width || decoded.height() != indexes->height)
        return false;
    const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return false;
    bool any = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            std::uint32_t colour = 0;
            const bool known = indexes->Colour(x, y, &colour);
            const bool same = known && (colour == 0 ? qAlpha(line[x]) == 0 : line[x] == colour);
            if (!same)
                indexes->index[static_cast<std::size_t>(y) * argb.width() + x] = -1;
            any = any || same;
        }
    }
    return any;
}

}  // namespace

namespace {

// Whether the decode that kept `format`'s values is the one that `frames` reader would give. A
// TGA's is not: the decoder reads it through a device of its own.
bool SameReader(QImageReader& reader, bool icon, const std::string& format) {
    if (icon)
        return format == "ICO";
    const QByteArray told = reader.format().toUpper();
    return !told.isEmpty() && told.toStdString() == format && format != "TGA";
}

}  // namespace

void StoredValues::Load(const char* path, const DecodedPicture& kept) {
    Clear();
    const int width = kept.width;
    const int height = kept.height;
    const int frame = kept.frame;
    // The decode before this one has named any damage the reader warns of.
    std::string damage;
    const DecoderWarnings warnings(&damage);
    // Frames go forward: a later frame of the same unchanged file goes on from the last one read.
    FileStamp stamp;
    const bool going_on = frames_ && frames_->path == path && frame >= frames_->read &&
                          TakeStamp(::fileno(frames_->stream.get()), &stamp) &&
                          Unchanged(frames_->stamp, stamp);
    bool cmyk = false;
    StreamOwner cmyk_stream;
    if (!going_on) {
        frames_.reset();
        auto opened = std::make_unique<Frames>();
        opened->stream.reset(OpenRegularFile(path));
        if (!opened->stream || !opened->file.open(opened->stream.get(), QIODevice::ReadOnly,
                                                  QFileDevice::DontCloseHandle))
            return;
        const bool grey_alpha = PngGreyWithAlpha(&opened->file);
        // A file that Qt's icon reader takes (it leaves the reader's format empty).
        opened->icon = QImageReader(&opened->file, "ico").canRead();
        if (!opened->file.seek(0))
            return;
        QImageReader& reader = opened->reader;
        reader.setDevice(&opened->file);
        reader.setAutoTransform(true);
        // A CMYK JPEG stored upright: its header says so without decoding it.
        const bool jpeg = reader.format() == "jpeg";
        // Read through a stream of its own, beside the reader's.
        cmyk_stream.reset(jpeg ? OpenRegularFile(path) : nullptr);
        cmyk = cmyk_stream && reader.transformation() == QImageIOHandler::TransformationNone &&
               JpegHoldsCmyk(cmyk_stream.get());
        // The picture is read only when its format, as far as the reader tells it unread, holds
        // more.
        if (!grey_alpha && !cmyk && PlainColour(reader.imageFormat()))
            return;
        opened->gif = reader.format() == "gif";
        // No more memory than the painted size at 8 bytes a pixel, in whole MiB and one more.
        const qint64 bytes = static_cast<qint64>(width) * height * 8;
        reader.setAllocationLimit(
            static_cast<int>(std::min<qint64>(bytes / (1 << 20) + 1, 1 << 30)));
        opened->path = path;
        opened->grey_alpha = grey_alpha;
        TakeStamp(::fileno(opened->stream.get()), &opened->stamp);
        frames_ = std::move(opened);
    }
    Frames& frames = *frames_;
    QImage image;
    // The values that the cache's decode kept, when it is the reader's own: none decoded again.
    const bool decoded =
        !kept.stored.values.isNull() && SameReader(frames.reader, frames.icon, kept.stored.format);
    for (; !decoded && frames.reader_read < frame; ++frames.reader_read) {
        if (!frames.reader.read(&image)) {
            frames_.reset();
            return;
        }
    }
    // The picture of an icon's directory that the reader decodes.
    const int entry = frames.reader.currentImageNumber();
    bool read = true;
    if (decoded) {
        image = kept.stored.values;
    } else {
        read = frames.reader.read(&image);
        ++frames.reader_read;
    }
    frames.read = frame + 1;
    if (!read || image.width() != width || image.height() != height) {
        frames_.reset();
        return;
    }
    const QImage::Format format = image.format();
    palette_ = format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
               format == QImage::Format_MonoLSB;
    grey_ = frames.grey_alpha || format == QImage::Format_Grayscale8 ||
            format == QImage::Format_Grayscale16;
    alpha_ = image.hasAlphaChannel();
    deep_ = image.depth() == 64 || format == QImage::Format_Grayscale16;
    const long long pixels = static_cast<long long>(width) * height;
    if (frames.gif && !palette_ && !frames.gif_failed) {
        // giflib's reader goes on from its frame too.
        if (!frames.gif_stream) {
            frames.gif_stream.reset(OpenRegularFile(path));
            frames.gif_failed =
                !frames.gif_stream || !frames.gif_indexes.Open(frames.gif_stream.get(), pixels);
        }
        frames.gif_failed = frames.gif_failed || !frames.gif_indexes.ReadTo(frame);
        if (!frames.gif_failed)
            indexes_ = frames.gif_indexes.Indexes();
        if (frames.gif_failed || !KeepIndexesDecodedAs(image, &indexes_))
            indexes_ = PaletteIndexes{};
    }
    if (frames.icon && !palette_ && alpha_) {
        // An icon's palette bitmap, which Qt's icon reader turns into colours with the mask's
        // alpha.
        const StreamOwner icon(OpenRegularFile(path));
        long long length = -1;
        if (icon && std::fseek(icon.get(), 0, SEEK_END) == 0)
            length = std::ftell(icon.get());
        if (length < 0 || !ReadIconIndexes(icon.get(), length, entry, pixels, &indexes_) ||
            !KeepIndexesDecodedAs(image, &indexes_))
            indexes_ = PaletteIndexes{};
    }
    if (cmyk) {
        int cmyk_width = 0, cmyk_height = 0;
        if (std::fseek(cmyk_stream.get(), 0, SEEK_SET) != 0 ||
            !ReadJpegCmyk(cmyk_stream.get(), pixels, &cmyk_width, &cmyk_height, &cmyk_) ||
            cmyk_width != width || cmyk_height != height)
            cmyk_.clear();
    }
    // Only an animated picture has later frames to go on to.
    if (!frames.reader.supportsAnimation() || frames.reader.imageCount() <= 1)
        frames_.reset();
    if (!palette_ && !grey_ && !alpha_ && !deep_ && indexes_.index.empty() && cmyk_.empty())
        return Clear();
    image_ = image;
    // Shared with image_ when it is in that format already; without memory for a copy the view
    // shows the picture over white, as the kept picture holds it.
    if (alpha_)
        transparent_ = image.convertToFormat(QImage::Format_ARGB32);
}

std::string StoredValues::Readout(int x, int y) const {
    if (image_.isNull() || x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return std::string();
    char text[128];
    int at = std::snprintf(text, sizeof text, "(%d,%d) ", x, y);
    if (!indexes_.index.empty()) {
        const int index = indexes_.index[static_cast<std::size_t>(y) * image_.width() + x];
        if (index >= 0)
            at += std::snprintf(text + at, sizeof text - at, "#%d ", index);
    }
    if (!cmyk_.empty()) {
        const unsigned char* v = &cmyk_[(static_cast<std::size_t>(y) * image_.width() + x) * 4];
        at += std::snprintf(text + at, sizeof text - at, "CMYK [%d,%d,%d,%d] ", v[0], v[1], v[2],
                            v[3]);
    }
    if (palette_) {
        const int index = image_.pixelIndex(x, y);
        const QRgb c = image_.color(index);
        at += std::snprintf(text + at, sizeof text - at, "#%d [%d,%d,%d", index, qRed(c), qGreen(c),
                            qBlue(c));
        if (alpha_)
            at += std::snprintf(text + at, sizeof text - at, ",%d", qAlpha(c));
        std::snprintf(text + at, sizeof text - at, "]");
        return text;
    }
    unsigned r, g, b, a;
    if (deep_) {
        const QRgba64 c = image_.pixelColor(x, y).rgba64();
        r = c.red();
        g = c.green();
        b = c.blue();
        a = c.alpha();
    } else {
        const QRgb c = image_.pixelColor(x, y).rgba();
        r = static_cast<unsigned>(qRed(c));
        g = static_cast<unsigned>(qGreen(c));
        b = static_cast<unsigned>(qBlue(c));
        a = static_cast<unsigned>(qAlpha(c));
    }
    if (grey_)
        at += std::snprintf(text + at, sizeof text - at, "[%u", r);
    else
        at += std::snprintf(text + at, sizeof text - at, "[%u,%u,%u", r, g, b);
    if (alpha_)
        at += std::snprintf(text + at, sizeof text - at, ",%u", a);
    std::snprintf(text + at, sizeof text - at, deep_ ? "]/65535" : "]");
    return text;
}
