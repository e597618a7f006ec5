#include "picture/io/other_picture.h"
#include "framework/core/interface_text.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {
constexpr std::uint32_t kViewWhite = 0xFFFFFF;
}  // namespace

std::string TooLargeForView(int width, int height) {
    if (width <= kMostViewSide && height <= kMostViewSide &&
        static_cast<long long>(width) * height <= kMostViewPixels)
        return std::string();
    return AfxFormatText(
        QT_TRANSLATE_NOOP("Interface",
                          "图片太大（%d × %d），最多可显示 %lld 个像素（8192 × 8192）"),
        width, height, kMostViewPixels);
}

std::string KeepOtherPicture(OpenedPicture& opened, std::FILE* stream, const QRect& needed,
                             KeptPicture* kept) {
    const int width = opened.width();
    const int height = opened.height();
    std::string problem = TooLargeForView(width, height);
    if (!problem.empty()) {
        kept->Release();
        return problem;
    }
    // The file's stamp before anything of it is read: a change from here on shows in the next.
    FileStamp stamp;
    const bool stamped = TakeStamp(::fileno(stream), &stamp);
    const QRect picture(0, 0, width, height);
    const QRegion missing = QRegion(needed & picture) - kept->decoded;
    const bool same = stamped && kept->Holds() && kept->width == width && kept->height == height &&
                      kept->frame == opened.frame() && Unchanged(kept->stamp, stamp);
    if (same && (kept->packed || missing.isEmpty()))
        return std::string();
    if (opened.way() == OpenedPicture::kDecoded) {
        // An animated picture goes on from the frame that the kept decoder read last.
        if (opened.frames() > 1 && stamped) {
            if (kept->frames_decoder && Unchanged(kept->decoder_stamp, stamp))
                opened.UseDecoder(kept->frames_decoder);
            else
                kept->decoder_stamp = stamp;
            kept->frames_decoder = opened.Decoder();
        } else {
            kept->frames_decoder.reset();
        }
        if (!same) {
            // Released before the new picture is obtained. Without a stamp the picture serves
            // this paint only: a stamp of nothing matches no file.
            kept->Release();
            kept->stamp = stamped ? stamp : FileStamp{};
            kept->width = width;
            kept->height = height;
            kept->incomplete.clear();
            kept->frame = opened.frame();
            ++kept->reads;
        }
        const QRect part = (same ? missing : QRegion(needed & picture)).boundingRect();
        // The first paint's part alone when it is under half the picture. Any later need is met
        // by the whole picture, once: each part read anew decodes the rows above it again, so
        // scrolling part by part would cost that at every step.
        if (!part.isEmpty() && kept->decoded.isEmpty() &&
            2 * static_cast<long long>(part.width()) * part.height() <
                static_cast<long long>(width) * height &&
            opened.DecodesParts()) {
            QImage piece;
            if (!opened.DecodePart(part, &piece, kViewWhite, &problem)) {
                kept->Release();
                return problem;
            }
            kept->parts.push_back({part, std::move(piece)});
            kept->decoded += part;
            return std::string();
        }
        kept->parts.clear();  // released before the whole picture is obtained
        if (!opened.DecodeImage(&kept->image, kViewWhite, &problem)) {
            kept->Release();
            return problem;
        }
        kept->decoded = picture;
        kept->incomplete = opened.Incomplete();
        return std::string();
    }
    kept->Release();  // released before the new picture is obtained
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[bytes]);
    if (!packed)
        return AfxTranslated(QT_TRANSLATE_NOOP("Interface", "内存不足，无法读取图片"));
    // Padded rows are read from the stream, which the packed count reads from afterwards.
    const off_t position = ::ftello(stream);
    const bool read = opened.ReadUntraced(stream, packed.get(), kViewWhite, &problem);
    if (position >= 0)
        ::fseeko(stream, position, SEEK_SET);
    if (!read)
        return problem;
    *kept = KeptPicture{stamped ? stamp : FileStamp{},
                        width,
                        height,
                        std::move(packed),
                        QImage(),
                        {},
                        QRegion(picture),
                        opened.Incomplete(),
                        opened.frame(),
                        kept->reads + 1,
                        nullptr,
                        FileStamp{}};
    return std::string();
}

namespace {

// Puts the pixels of row y of `pixels` (whose top-left pixel is picture pixel origin) from
// picture column `from` up to `to`, every step-th, as consecutive triples in row, whose first
// triple is picture column left (from and left are multiples of step).
void FillRow(const QImage& pixels, QPoint origin, int y, int from, int to, int step, int left,
             unsigned char* row) {
    const uchar* line = pixels.constScanLine(y - origin.y());
    unsigned char* out = row + 3 * static_cast<std::size_t>((from - left) / step);
    if (pixels.format() == QImage::Format_RGB32) {
        const auto* p = reinterpret_cast<const QRgb*>(line) - origin.x();
        for (int x = from; x < to; x += step, out += 3) {
            out[0] = static_cast<unsigned char>(qBlue(p[x]));
            out[1] = static_cast<unsigned char>(qGreen(p[x]));
            out[2] = static_cast<unsigned char>(qRed(p[x]));
        }
    } else {
        const uchar* p = line - 3 * static_cast<std::ptrdiff_t>(origin.x());
        for (int x = from; x < to; x += step, out += 3) {
            out[0] = p[3 * x + 2];
            out[1] = p[3 * x + 1];
            out[2] = p[3 * x];
        }
    }
}

// The first multiple of step at or after v (v >= 0).
int StepUp(int v, int step) {
    return (v + step - 1) / step * step;
}

}  // namespace

void PlaceKeptRows(const KeptPicture& kept, const VisibleArea& visible, TripleRowSink& sink) {
    if (kept.packed)
        return PlacePackedRows(kept.packed.get(), kept.width, kept.height, visible, sink);
    const int step = std::max(visible.step, 1);
    // Zoomed out, the view shows the columns and rows that are multiples of step.
    const QRect shown =
        QRect(QPoint(visible.left, visible.top), QPoint(visible.right - 1, visible.bottom - 1)) &
        QRect(0, 0, kept.width, kept.height);
    if (shown.isEmpty())
        return;
    // Only the shown pixels go on: zoomed out, a row holds every step-th pixel alone.
    const auto hand_on = [&sink, step](int x, int y, const unsigned char* bgr, int to) {
        const int count = (to - x + step - 1) / step;
        if (step == 1)
            sink.Row(x, y, bgr, count);
        else
            sink.SampledRow(x, y, step, bgr, count);
    };
    std::vector<unsigned char> row(static_cast<std::size_t>((shown.width() + step - 1) / step) * 3);
    const int left = StepUp(shown.left(), step);
    if (!kept.image.isNull()) {
        for (int y = StepUp(shown.top(), step); y <= shown.bottom(); y += step) {
            FillRow(kept.image, QPoint(0, 0), y, left, shown.right() + 1, step, left, row.data());
            hand_on(left, y, row.data(), shown.right() + 1);
        }
        return;
    }
    // Each rectangle of the region both visible and decoded, its rows put together from the
    // parts that hold them; only every step-th of its pixels are read.
    for (const QRect& r : QRegion(shown) & kept.decoded) {
        const int from = StepUp(r.left(), step);
        if (from > r.right())
            continue;
        for (int y = StepUp(r.top(), step); y <= r.bottom(); y += step) {
            for (const KeptPicture::Part& part : kept.parts) {
                if (y < part.place.top() || y > part.place.bottom())
                    continue;
                const int a = std::max(from, StepUp(part.place.left(), step));
                const int b = std::min(r.right(), part.place.right()) + 1;
                if (a < b)
                    FillRow(part.pixels, part.place.topLeft(), y, a, b, step, from, row.data());
            }
            hand_on(from, y, row.data(), r.right() + 1);
        }
    }
}

void PlacePackedRows(const unsigned char* packed, int width, int height, const VisibleArea& visible,
                     TripleRowSink& sink) {
    const int left = std::max(visible.left, 0);
    const int right = std::min(visible.right, width);
    if (left >= right)
        return;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    for (int y = std::max(visible.top, 0); y < std::min(visible.bottom, height); ++y)
        sink.Row(left, y, packed + static_cast<std::size_t>(height - 1 - y) * row_bytes + left * 3,
                 right - left);
}
