#include "compositor/pass_paint.h"

#include "framework/window/dc.h"

void PaintBits(CDC& dc, int x, int y, int width, int height, const unsigned char* bits,
               const unsigned char* format) {
    StretchDIBits(dc.m_hDC, x, y, width, height, 0, 0, width, height, bits,
                  reinterpret_cast<const BITMAPINFO*>(format), DIB_RGB_COLORS, SRCCOPY);
}

void PagePaint::Background(const PixelRect& part, const unsigned char* bits,
                           const unsigned char* format) {
    PaintBits(dc_, part.left, part.top, part.width, part.height, bits, format);
}

void PagePaint::Picture(const PixelRect& place, const PixelRect& composite_place,
                        const unsigned char* bits, const unsigned char* format) {
    composite_place_ = composite_place;
    format_ = format;
    PaintBits(dc_, place.left, place.top, place.width, place.height, bits, format);
}

void PagePaint::Composite(const unsigned char* bits) {
    PaintBits(dc_, composite_place_.left, composite_place_.top, composite_place_.width,
              composite_place_.height, bits, format_);
}
