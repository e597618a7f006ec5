#include "picture/io/other_picture.h"
#include "framework/core/interface_text.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <vector>

namespace {
constexpr std::uint32_t kViewWhite = 0xFFFFFF;
}  // namespace

std::string TooLargeForView(int width, int height) {
    if (width <= kMostViewSide && height <= kMostViewSide &&
        static_cast<long long>(width) * height <= kMostViewPixels)
        return std::string();
    return fw::FormatText(
        QT_TRANSLATE_NOOP("Interface",
                          "图片太大（%d × %d），最多可显示 %lld 个像素（8192 × 8192）"),
        width, height, kMostViewPixels);
}

std::string KeepOtherPicture(OpenedPicture& opened, int fd, const QRect& needed,
                             PictureCache* cache) {
    std::string problem = TooLargeForView(opened.width(), opened.height());
    if (!problem.empty()) {
        cache->Release();
        return problem;
    }
    KeepRequest request;
    // The file's stamp before anything of it is read: a change from here on shows in the next.
    request.stamped = TakeStamp(fd, &request.stamp);
    request.needed = needed;
    request.matte = kViewWhite;
    const KeepOutcome kept = cache->Keep(opened, request);
    if (kept.kind == KeepOutcome::kNoMemory)
        return fw::Translated(QT_TRANSLATE_NOOP("Interface", "内存不足，无法读取图片"));
    return kept.problem;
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

void PlaceKeptRows(const DecodedPicture& kept, const VisibleArea& visible, TripleRowSink& sink) {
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
            for (const DecodedPicture::Part& part : kept.parts) {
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
