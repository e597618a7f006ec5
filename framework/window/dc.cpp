#include "framework/window/dc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/pass/pixel_rows.h"
#include "framework/pass/row_bands.h"
#include "framework/window/readout_strip.h"
#include "framework/window/wnd.h"

namespace {

// The system font is 12 pixels high on a 96 dpi screen, 9 points; on a device of another
// resolution it keeps its size in points.
constexpr int kSystemFontPixels = 12;
constexpr int kScreenDpi = 96;

QFont SystemFont(int dpi = kScreenDpi) {
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, (kSystemFontPixels * dpi + kScreenDpi / 2) / kScreenDpi));
    return font;
}

inline QRgb ToRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Every picture position whose pixel reaches the page lies within this, for a zoom however small
// (and what an int holds).
constexpr double kPositionLimit = 1 << 30;

// Device pixels from column left to right and row top to bottom, the ends excluded; in long long,
// since a zoomed view's device positions pass what an int holds.
struct DeviceSpan {
    long long left, top, right, bottom;

    bool IsEmpty() const { return left >= right || top >= bottom; }
    QRect Rect() const {
        return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top));
    }
};

// The part of span that lies in clip rectangle r; empty when they do not meet.
DeviceSpan Within(const DeviceSpan& span, const QRect& r) {
    return {std::max<long long>(span.left, r.left()), std::max<long long>(span.top, r.top()),
            std::min<long long>(span.right, r.right() + 1LL),
            std::min<long long>(span.bottom, r.bottom() + 1LL)};
}

}  // namespace

// A picture or a text that a page drew, kept until EndPage.
struct CDC::PageItem {
    QPoint at;     // view position: a picture's top-left pixel, a text's top-left corner
    QImage image;  // a picture, or null for a text
    QString text;
};

CDC::CDC(CWnd* wnd, const QRegion& clip)
    : wnd_(wnd),
      surface_(&wnd->Surface()),
      font_(SystemFont()),
      scale_(wnd->Scale()),
      scroll_(wnd->DeviceScroll()),
      ratio_(wnd->DevicePixelRatio()) {
    clip_ = clip & QRect(0, 0, surface_->width(), surface_->height());
    clip_bounds_ = clip_.boundingRect();
    single_rect_clip_ = clip_.rectCount() <= 1;
}

CDC::CDC(QPainter* painter, CWnd* wnd, double picture_zoom, PageFit fit)
    : wnd_(wnd), painter_(painter), deferred_(fit == PageFit::kShrinkToPage) {
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : kScreenDpi;
    page_scale_ = static_cast<double>(dpi) / kScreenDpi;
    picture_scale_ = page_scale_ * (picture_zoom > 0 ? picture_zoom : 1.0);
    font_ = SystemFont(dpi);
    // Every picture pixel keeps its colour (no lossy compression in a PDF) and its edges (no
    // smoothing where a picture is scaled up).
    painter_->setRenderHint(QPainter::LosslessImageRendering);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

CDC::~CDC() {
    if (surface_ && !touched_.isEmpty())
        wnd_->Present(touched_);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (painter_ && deferred_) {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.setPixel(0, 0, ToRgb(color));
        DrawPagePicture(x, y, pixel);
        return color;
    }
    if (painter_) {
        painter_->fillRect(PictureRect(x, y, 1, 1), QColor(ToRgb(color)));
        return color;
    }
    if (!scale_.IsIdentity()) {
        const BYTE bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
        SetScaledRow(x, y, bgr, 1);
        return color;
    }
    x -= scroll_.x();
    y -= scroll_.y();
    if (!clip_bounds_.contains(x, y))
        return color;
    if (!single_rect_clip_ && !clip_.contains(QPoint(x, y)))
        return color;
    reinterpret_cast<QRgb*>(surface_->scanLine(y))[x] = ToRgb(color);
    touched_ |= QRect(x, y, 1, 1);
    return color;
}

COLORREF CDC::GetPixelBeneathText(int x, int y) const {
    if (!surface_ || !wnd_)
        return CLR_INVALID;
    const long long dx = DeviceOfView(scale_, x) - scroll_.x();
    const long long dy = DeviceOfView(scale_, y) - scroll_.y();
    if (dx < 0 || dy < 0 || dx >= surface_->width() || dy >= surface_->height())
        return CLR_INVALID;
    const QRgb p = wnd_->PixelBeneathText(static_cast<int>(dx), static_cast<int>(dy));
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!surface_)
        return CLR_INVALID;
    // The first device pixel that shows view pixel (x, y).
    const long long dx = DeviceOfView(scale_, x) - scroll_.x();
    const long long dy = DeviceOfView(scale_, y) - scroll_.y();
    if (dx < 0 || dy < 0 || dx >= surface_->width() || dy >= surface_->height())
        return CLR_INVALID;
    x = static_cast<int>(dx);
    y = static_cast<int>(dy);
    if (!surface_->rect().contains(x, y))
        return CLR_INVALID;
    const QRgb p = reinterpret_cast<const QRgb*>(surface_->constScanLine(y))[x];
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void CDC::SetPixelRow(int x, int y, const BYTE* bgr, int count) {
    if (count <= 0)
        return;
    if (painter_) {
        const QImage row(bgr, count, 1, 3 * count, QImage::Format_BGR888);
        DrawPagePicture(x, y, row);
        return;
    }
    if (!scale_.IsIdentity())
        return SetScaledRow(x, y, bgr, count);
    SetDeviceRow(x - scroll_.x(), y - scroll_.y(), bgr, count);
}

void CDC::SetSampledRow(int x, int y, int step, const BYTE* bgr, int count) {
    if (count <= 0 || step < 1)
        return;
    if (painter_ || scale_.mag != 1 || scale_.min != step) {
        for (int i = 0; i < count; ++i)
            SetPixelRow(static_cast<int>(x + static_cast<long long>(i) * step), y, bgr + 3 * i, 1);
        return;
    }
    // Zoomed out by step, device pixel d shows view pixel d x step: the pixels of a row and column
    // that are multiples of step are the device row's consecutive pixels, and no others show.
    if (FloorDiv(x, step) * step != x || FloorDiv(y, step) * step != y)
        return;
    const long long dx = FloorDiv(x, step) - scroll_.x();
    const long long dy = FloorDiv(y, step) - scroll_.y();
    if (dy < clip_bounds_.top() || dy > clip_bounds_.bottom() || dx > clip_bounds_.right() ||
        dx + count <= clip_bounds_.left())
        return;
    // Only the part from the clip's left on, so that the column fits an int.
    const long long skip = std::max<long long>(0, clip_bounds_.left() - dx);
    SetDeviceRow(static_cast<int>(dx + skip), static_cast<int>(dy), bgr + 3 * skip,
                 static_cast<int>(count - skip));
}

void CDC::SetDeviceRow(int x, int y, const BYTE* bgr, int count) {
    if (y < clip_bounds_.top() || y > clip_bounds_.bottom())
        return;
    if (x > clip_bounds_.right() || x + static_cast<long long>(count) <= clip_bounds_.left()) {
        return;
    }
    auto* line = reinterpret_cast<QRgb*>(surface_->scanLine(y));
    const long long row_end = static_cast<long long>(x) + count;
    for (const QRect& r : clip_) {
        if (y < r.top() || y > r.bottom())
            continue;
        const int from = std::max(x, r.left());
        const int to = static_cast<int>(std::min<long long>(row_end, r.right() + 1LL));
        if (from >= to)
            continue;
        BgrToRgb32(line + from, bgr + 3 * static_cast<long long>(from - x),
                   static_cast<std::size_t>(to - from));
        touched_ |= QRect(from, y, to - from, 1);
    }
}

void CDC::SetPixelRowOver(int x, int y, const BYTE* bgra, int count, const Backdrop& backdrop) {
    if (count <= 0)
        return;
    if (painter_)
        return SetPageRowOver(x, y, 1, bgra, count, backdrop);
    SetSurfaceRowOver(x, y, 1, bgra, count, backdrop);
}

void CDC::SetSampledRowOver(int x, int y, int step, const BYTE* bgra, int count,
                            const Backdrop& backdrop) {
    if (count <= 0 || step < 1)
        return;
    if (painter_)
        return SetPageRowOver(x, y, step, bgra, count, backdrop);
    SetSurfaceRowOver(x, y, step, bgra, count, backdrop);
}

void CDC::SetPageRowOver(int x, int y, int step, const BYTE* bgra, int count,
                         const Backdrop& backdrop) {
    const int square = PageCheckSquare(picture_scale_ / page_scale_);
    std::vector<BYTE> bgr(static_cast<std::size_t>(count) * 3);
    FlattenRow(bgra, count, x, y, step, backdrop, square, bgr.data());
    if (step == 1)
        return SetPixelRow(x, y, bgr.data(), count);
    SetSampledRow(x, y, step, bgr.data(), count);
}

void CDC::SetSurfaceRowOver(long long x, long long y, int step, const BYTE* bgra, int count,
                            const Backdrop& backdrop) {
    // The device rows and columns whose view pixels lie in row y, from column x to the last
    // pixel given; of those columns, only the ones that show a given pixel are set.
    const long long last = x + static_cast<long long>(count - 1) * step;
    const long long row_from = DeviceOfView(scale_, y) - scroll_.y();
    const long long row_to = DeviceOfView(scale_, y + 1) - scroll_.y();
    const long long col_from = DeviceOfView(scale_, x) - scroll_.x();
    const long long col_to = DeviceOfView(scale_, last + 1) - scroll_.x();
    const int square = std::max(1, static_cast<int>(std::lround(kCheckSquare * ratio_)));
    const DeviceSpan span{col_from, row_from, col_to, row_to};
    for (const QRect& r : clip_) {
        const DeviceSpan part = Within(span, r);
        if (part.IsEmpty())
            continue;
        const auto [left, top, right, bottom] = part;
        for (long long dy = top; dy < bottom; ++dy) {
            auto* line = reinterpret_cast<QRgb*>(surface_->scanLine(static_cast<int>(dy)));
            for (long long dx = left; dx < right; ++dx) {
                const long long offset = ViewOfDevice(scale_, dx + scroll_.x()) - x;
                if (offset % step != 0)
                    continue;
                const BYTE* p = bgra + 4 * (offset / step);
                // The backdrop is counted from the view's origin, in unscrolled device pixels.
                const std::uint32_t m =
                    BackdropColour(backdrop, dx + scroll_.x(), dy + scroll_.y(), square);
                line[dx] = qRgb(OverChannel(p[2], (m >> 16) & 0xFF, p[3]),
                                OverChannel(p[1], (m >> 8) & 0xFF, p[3]),
                                OverChannel(p[0], m & 0xFF, p[3]));
            }
        }
        touched_ |= part.Rect();
    }
}

void CDC::SetPixelsBottomUp(int x, int y, int width, int height, const BYTE* bits) {
    if (width <= 0 || height <= 0)
        return;
    const long long stride = 3LL * width;
    if (painter_) {
        const QImage image(bits, width, height, stride, QImage::Format_BGR888);
        DrawPagePicture(x, y, image.mirrored());
        return;
    }
    if (scale_.IsIdentity())
        return SetDevicePixels(x - scroll_.x(), y - scroll_.y(), width, height, bits);
    // The view rows that reach the clip, each mapped on its own.
    const long long top =
        ViewOfDevice(scale_, clip_bounds_.top() + static_cast<long long>(scroll_.y()));
    const long long bottom =
        ViewOfDevice(scale_, clip_bounds_.bottom() + static_cast<long long>(scroll_.y()));
    const long long first_row = std::max<long long>(0, top - y);
    const long long last_row = std::min<long long>(height - 1, bottom - y);
    for (long long r = first_row; r <= last_row; ++r)
        SetScaledRow(x, static_cast<int>(y + r), bits + (height - 1 - r) * stride, width);
}

void CDC::SetScaledRow(int x, int y, const BYTE* bgr, int count) {
    // The device rows and columns whose view pixels lie in row y, columns x to x + count - 1.
    const long long row_from = DeviceOfView(scale_, y) - scroll_.y();
    const long long row_to = DeviceOfView(scale_, y + 1LL) - scroll_.y();
    const long long col_from = DeviceOfView(scale_, x) - scroll_.x();
    const long long col_to = DeviceOfView(scale_, x + static_cast<long long>(count)) - scroll_.x();
    const DeviceSpan span{col_from, row_from, col_to, row_to};
    for (const QRect& r : clip_) {
        const DeviceSpan part = Within(span, r);
        if (part.IsEmpty())
            continue;
        const auto [left, top, right, bottom] = part;
        // Every device row of view row y holds the same pixels: map the first, copy it to the rest.
        auto* first = reinterpret_cast<QRgb*>(surface_->scanLine(static_cast<int>(top)));
        for (long long dx = left; dx < right; ++dx) {
            const BYTE* p = bgr + 3 * (ViewOfDevice(scale_, dx + scroll_.x()) - x);
            first[dx] = qRgb(p[2], p[1], p[0]);
        }
        for (long long dy = top + 1; dy < bottom; ++dy)
            std::memcpy(reinterpret_cast<QRgb*>(surface_->scanLine(static_cast<int>(dy))) + left,
                        first + left, static_cast<std::size_t>(right - left) * sizeof(QRgb));
        touched_ |= part.Rect();
    }
}

void CDC::SetDevicePixels(int x, int y, int width, int height, const BYTE* bits) {
    const long long stride = 3LL * width;
    // The picture's parts inside the clip, one for each clip rectangle that it reaches.
    QVarLengthArray<QRect, 16> parts;
    const DeviceSpan picture{x, y, static_cast<long long>(x) + width,
                             static_cast<long long>(y) + height};
    for (const QRect& r : clip_) {
        const DeviceSpan part = Within(picture, r);
        if (!part.IsEmpty())
            parts.append(part.Rect());
    }
    if (parts.isEmpty())
        return;
    QRect bounds;
    std::size_t pixels = 0;
    for (const QRect& part : parts) {
        bounds |= part;
        pixels += static_cast<std::size_t>(part.width()) * static_cast<std::size_t>(part.height());
    }
    // The rows that the parts cover, each row's spans in each part, in bands of rows on all cores
    // when there is enough to convert: the parts never overlap, so each band writes its own rows.
    uchar* const surface = surface_->bits();
    const qsizetype surface_stride = surface_->bytesPerLine();
    const int first = bounds.top();
    const auto convert = [&](int band, int band_end) {
        for (int dy = first + band; dy < first + band_end; ++dy) {
            auto* line = reinterpret_cast<std::uint32_t*>(surface + dy * surface_stride);
            const BYTE* row = bits + (height - 1 - (static_cast<long long>(dy) - y)) * stride;
            for (const QRect& part : parts) {
                if (dy < part.top() || dy > part.bottom())
                    continue;
                BgrToRgb32(line + part.left(), row + 3LL * (part.left() - x),
                           static_cast<std::size_t>(part.width()));
            }
        }
    };
    // About 7 bytes read and written for each pixel, spread over the rows.
    ForEachRowBand(bounds.height(), 7 * pixels / static_cast<std::size_t>(bounds.height()),
                   convert);
    touched_ |= bounds;
}

void CDC::GetClipBox(CRect* rect) const {
    QRect box = clip_bounds_;
    if (!painter_ && !box.isEmpty()) {
        // The view pixels that reach the clip.
        const long long left =
            ViewOfDevice(scale_, box.left() + static_cast<long long>(scroll_.x()));
        const long long top = ViewOfDevice(scale_, box.top() + static_cast<long long>(scroll_.y()));
        const long long right =
            ViewOfDevice(scale_, box.right() + static_cast<long long>(scroll_.x())) + 1;
        const long long bottom =
            ViewOfDevice(scale_, box.bottom() + static_cast<long long>(scroll_.y())) + 1;
        *rect = CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom));
        return;
    }
    if (painter_ && deferred_) {
        // The page is laid out once all is drawn: every picture position may reach it.
        *rect = CRect(0, 0, static_cast<int>(kPositionLimit), static_cast<int>(kPositionLimit));
        return;
    }
    if (painter_) {
        QRectF page = painter_->window();
        if (painter_->hasClipping())
            page &= painter_->clipBoundingRect();
        auto bound = [](double v) { return std::clamp(v, -kPositionLimit, kPositionLimit); };
        const QRectF scaled(
            QPointF(bound(page.left() / picture_scale_), bound(page.top() / picture_scale_)),
            QPointF(bound(page.right() / picture_scale_), bound(page.bottom() / picture_scale_)));
        box = scaled.toAlignedRect();
    }
    *rect = CRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
}

void CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    if (painter_ || right <= left || bottom <= top)
        return;
    // The device pixels whose view pixels lie in the rectangle.
    const auto device = [&](int v, int scroll) {
        return std::clamp<long long>(DeviceOfView(scale_, v) - scroll, -1, 1LL << 30);
    };
    const long long x1 = device(left, scroll_.x());
    const long long y1 = device(top, scroll_.y());
    const long long x2 = device(right, scroll_.x());
    const long long y2 = device(bottom, scroll_.y());
    if (x2 <= x1 || y2 <= y1)
        return;
    clip_ -= QRect(QPoint(static_cast<int>(x1), static_cast<int>(y1)),
                   QPoint(static_cast<int>(x2 - 1), static_cast<int>(y2 - 1)));
    clip_bounds_ = clip_.boundingRect();
    single_rect_clip_ = clip_.rectCount() <= 1;
}

bool CDC::TextOut(int x, int y, const char* text) {
    return TextOut(x, y, text, static_cast<int>(std::strlen(text)));
}

bool CDC::TextOut(int x, int y, const char* text, int length) {
    const QString s = QString::fromLocal8Bit(text, length);
    if (painter_) {
        if (deferred_)
            page_items_.push_back({QPoint(x, y), QImage(), s});
        else
            DrawPageText(x, y, s);
        return true;
    }
    const QFont& font = font_;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(s);
    const QRect box(x, y, width, metrics.height());
    auto draw = [&](QPainter& p) {
        p.setFont(font);
        p.fillRect(box, Qt::white);  // opaque background mode
        p.setPen(Qt::black);
        p.drawText(x, y + metrics.ascent(), s);
    };
    const QRect device =
        ratio_ == 1 ? box
                    : QRect(QPoint(static_cast<int>(std::floor(box.left() * ratio_)),
                                   static_cast<int>(std::floor(box.top() * ratio_))),
                            QPoint(static_cast<int>(std::ceil((box.right() + 1) * ratio_)) - 1,
                                   static_cast<int>(std::ceil((box.bottom() + 1) * ratio_)) - 1));
    if (!clip_.intersects(device))
        return true;
    if (wnd_)
        wnd_->KeepBeneathText(clip_ & device);
    QPainter p(surface_);
    p.setClipRegion(clip_);
    if (ratio_ != 1)
        p.scale(ratio_, ratio_);  // the text at its logical size, drawn on every device pixel
    draw(p);
    touched_ |= (clip_ & device).boundingRect();
    return true;
}

void CDC::DrawPageText(int x, int y, const QString& text) {
    const QFontMetrics metrics(font_);
    const int width = metrics.horizontalAdvance(text);
    // At the view's position on the page, as a 96 dpi screen places it (also on a page whose
    // pictures were shrunk, so that the text keeps its size and its lines their spacing). A view
    // wider than the page prints cut at the page's right edge; text that would run over it ends
    // at it instead, whole.
    x = static_cast<int>(std::lround(x * page_scale_));
    y = static_cast<int>(std::lround(y * page_scale_));
    const QRect page = painter_->window();
    x = std::max(std::min(x, page.right() + 1 - width), page.left());
    painter_->save();
    painter_->setFont(font_);
    painter_->fillRect(QRect(x, y, width, metrics.height()), Qt::white);  // opaque background
    painter_->setPen(Qt::black);
    painter_->drawText(x, y + metrics.ascent(), text);
    painter_->restore();
}

void CDC::DrawPicture(int x, int y, const QImage& picture) {
    if (!painter_ || picture.isNull())
        return;
    if (deferred_) {
        page_items_.push_back({QPoint(x, y), picture, QString()});
        return;
    }
    painter_->drawImage(PictureRect(x, y, picture.width(), picture.height()), picture);
}

void CDC::DrawPagePicture(int x, int y, const QImage& image) {
    if (deferred_) {
        QImage kept = image;
        kept.detach();  // the caller's pixels may go before EndPage
        page_items_.push_back({QPoint(x, y), std::move(kept), QString()});
        return;
    }
    painter_->drawImage(PictureRect(x, y, image.width(), image.height()), image);
}

void CDC::EndPage() {
    if (!painter_ || !deferred_)
        return;
    deferred_ = false;
    // The pictures span the view from its origin to their farthest right and bottom edges.
    double right = 0, bottom = 0;
    for (const PageItem& item : page_items_) {
        if (item.image.isNull())
            continue;
        right = std::max(right, static_cast<double>(item.at.x()) + item.image.width());
        bottom = std::max(bottom, static_cast<double>(item.at.y()) + item.image.height());
    }
    const QRect page = painter_->window();
    picture_scale_ = PageFitScale(right, bottom, page.width(), page.height(), picture_scale_);
    std::vector<PageItem> items = std::move(page_items_);
    page_items_.clear();
    for (const PageItem& item : items) {
        if (item.image.isNull())
            DrawPageText(item.at.x(), item.at.y(), item.text);
        else
            DrawPagePicture(item.at.x(), item.at.y(), item.image);
    }
}

QRectF CDC::PictureRect(int x, int y, int width, int height) const {
    return QRectF(x * picture_scale_, y * picture_scale_, width * picture_scale_,
                  height * picture_scale_);
}

int ScreenTextWidth(const char* text) {
    return QFontMetrics(SystemFont()).horizontalAdvance(QString::fromLocal8Bit(text));
}

CClientDC::CClientDC(CWnd* wnd)
    : CDC(wnd, QRegion(0, 0, wnd->Surface().width(), wnd->Surface().height())) {}

CWnd* WindowFromDC(HDC dc) {
    return dc ? dc->GetWindow() : nullptr;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                  int SrcWidth, int SrcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
    if (!dc || !bits || !info || usage != DIB_RGB_COLORS || rop != SRCCOPY)
        return 0;
    if (DestWidth != SrcWidth || DestHeight != SrcHeight || xSrc != 0 || ySrc != 0)
        return 0;
    if (SrcWidth <= 0 || SrcHeight <= 0)
        return 0;
    // The format may lie at any address: read its fields bytewise.
    std::uint16_t bit_count;
    DWORD compression;
    const auto* header = reinterpret_cast<const unsigned char*>(info);
    std::memcpy(&bit_count, header + offsetof(BITMAPINFOHEADER, biBitCount), sizeof bit_count);
    std::memcpy(&compression, header + offsetof(BITMAPINFOHEADER, biCompression),
                sizeof compression);
    if (bit_count != 24 || compression != 0)
        return 0;

    dc->SetPixelsBottomUp(xDest, yDest, SrcWidth, SrcHeight, static_cast<const BYTE*>(bits));
    return SrcHeight;
}
