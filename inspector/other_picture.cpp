#include "inspector/other_picture.h"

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
    char text[160];
    std::snprintf(text, sizeof text, "图片太大（%d × %d），最多可显示 %lld 个像素（8192 × 8192）",
                  width, height, kMostViewPixels);
    return text;
}

namespace {

long long Area(const QRegion& region) {
    long long area = 0;
    for (const QRect& r : region)
        area += static_cast<long long>(r.width()) * r.height();
    return area;
}

}  // namespace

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
        // A part alone while the parts stay under half the picture; beyond that the whole, once.
        const bool alone =
            !part.isEmpty() &&
            2 * (Area(kept->decoded) + static_cast<long long>(part.width()) * part.height()) <
                static_cast<long long>(width) * height &&
            opened.DecodesParts();
        // The whole is decoded into the buffer held when the reader's picture fits it.
        if (alone ? !opened.DecodePart(part, &kept->image, kViewWhite, &problem)
                  : !opened.DecodeImage(&kept->image, kViewWhite, &problem)) {
            kept->Release();
            return problem;
        }
        if (alone) {
            kept->decoded += part;
        } else {
            kept->decoded = picture;
            kept->incomplete = opened.Incomplete();
        }
        return std::string();
    }
    kept->Release();  // released before the new picture is obtained
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[bytes]);
    if (!packed)
        return "内存不足，无法读取图片";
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
                        QRegion(picture),
                        opened.Incomplete(),
                        opened.frame(),
                        kept->reads + 1};
    return std::string();
}

void PlaceKeptRows(const KeptPicture& kept, const VisibleArea& visible, TripleRowSink& sink) {
    if (kept.packed)
        return PlacePackedRows(kept.packed.get(), kept.width, kept.height, visible, sink);
    if (kept.image.isNull())
        return;
    const int step = std::max(visible.step, 1);
    // The first column and row that are multiples of step, as the view shows them zoomed out.
    const int left = (std::max(visible.left, 0) + step - 1) / step * step;
    const int right = std::min(visible.right, kept.width);
    if (left >= right)
        return;
    const int top = (std::max(visible.top, 0) + step - 1) / step * step;
    const bool rgb32 = kept.image.format() == QImage::Format_RGB32;
    // One row of triples; zoomed out, only every step-th is filled, and only those are shown.
    std::vector<unsigned char> row(static_cast<std::size_t>(right - left) * 3);
    for (int y = top; y < std::min(visible.bottom, kept.height); y += step) {
        const uchar* line = kept.image.constScanLine(y);
        unsigned char* out = row.data();
        if (rgb32) {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            for (int x = left; x < right; x += step, out += 3 * step) {
                out[0] = static_cast<unsigned char>(qBlue(pixels[x]));
                out[1] = static_cast<unsigned char>(qGreen(pixels[x]));
                out[2] = static_cast<unsigned char>(qRed(pixels[x]));
            }
        } else {
            for (int x = left; x < right; x += step, out += 3 * step) {
                out[0] = line[3 * x + 2];
                out[1] = line[3 * x + 1];
                out[2] = line[3 * x];
            }
        }
        sink.Row(left, y, row.data(), right - left);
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
