#include "inspector/page_picture.h"

#include <algorithm>

#include "framework/core/exception.h"
#include "framework/window/dc.h"

PagePicture::PagePicture(const VisibleArea& area, int width, int height, double print_zoom)
    : area_{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width),
            std::min(area.bottom, height)},
      square_(PageCheckSquare(print_zoom)) {
    if (area_.right <= area_.left || area_.bottom <= area_.top)
        area_ = VisibleArea{};
}

void PagePicture::Row(int x, int y, const unsigned char* bgr, int count) {
    if (!whole_ || y < area_.top || y >= area_.bottom)
        return;
    const int from = std::max(x, area_.left);
    const int to = static_cast<int>(std::min<long long>(static_cast<long long>(x) + count,
                                                        static_cast<long long>(area_.right)));
    if (from >= to)
        return;
    if (image_.isNull()) {
        // One picture of the area, in the form the PDF writer takes without converting it.
        image_ = QImage(area_.right - area_.left, area_.bottom - area_.top, QImage::Format_RGB32);
        if (image_.isNull()) {
            whole_ = false;
            return;
        }
        image_.fill(Qt::white);
    }
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y - area_.top)) + (from - area_.left);
    const unsigned char* p = bgr + 3 * static_cast<std::size_t>(from - x);
    for (int i = from; i < to; ++i, p += 3)
        *line++ = qRgb(p[2], p[1], p[0]);
    if (landed_.right <= landed_.left) {
        landed_ = VisibleArea{from, y, to, y + 1};
        return;
    }
    landed_.left = std::min(landed_.left, from);
    landed_.right = std::max(landed_.right, to);
    landed_.top = std::min(landed_.top, y);
    landed_.bottom = std::max(landed_.bottom, y + 1);
}

void PagePicture::RowOver(int x, int y, int step, const unsigned char* bgra, int count,
                          const Backdrop& backdrop) {
    bgr_.resize(static_cast<std::size_t>(count) * 3);
    FlattenRow(bgra, count, x, y, step, backdrop, square_, bgr_.data());
    if (step == 1)
        return Row(x, y, bgr_.data(), count);
    SampledRow(x, y, step, bgr_.data(), count);
}

bool PagePicture::TakeWhole(const QImage& picture, int step) {
    const QSize whole(area_.right - area_.left, area_.bottom - area_.top);
    if (step != 1 || area_.left != 0 || area_.top != 0 || picture.size() != whole ||
        picture.format() != QImage::Format_RGB32 || !image_.isNull())
        return false;
    image_ = picture;
    landed_ = area_;
    return true;
}

void PagePicture::Paint(CDC* dc) const {
    const int width = landed_.right - landed_.left;
    const int height = landed_.bottom - landed_.top;
    if (width <= 0 || height <= 0)
        return;
    // The whole area is drawn as it is; a part of it is cut out first.
    const QRect part(landed_.left - area_.left, landed_.top - area_.top, width, height);
    dc->DrawPicture(landed_.left, landed_.top,
                    part.size() == image_.size() ? image_ : image_.copy(part));
}

void PagePicture::Finish(CDC* dc) {
    if (!whole_)
        AfxThrowMemoryException();
    Paint(dc);
}
