#include "compositor/layered_paint.h"

#include "framework/window/dc.h"

namespace {

// The right and bottom edges are exclusive: left 10 and width 5 leave out columns 10 to 14.
void Exclude(CDC& dc, const PixelRect& r) {
    dc.ExcludeClipRect(r.left, r.top, r.left + r.width, r.top + r.height);
}

void Paint(CDC& dc, const PixelRect& place, const unsigned char* bits,
           const unsigned char* format) {
    PaintBits(dc, place.left, place.top, place.width, place.height, bits, format);
}

}  // namespace

LayeredPaint::LayeredPaint(CWnd* view) : view_(view) {}

LayeredPaint::~LayeredPaint() {
    PayOwed();
}

void LayeredPaint::Background(const PixelRect& part, const unsigned char* bits,
                              const unsigned char* format) {
    background_place_ = part;
    background_bits_ = bits;
    background_format_ = format;
    owed_ = true;
}

void LayeredPaint::Picture(const PixelRect& place, const PixelRect& composite_place,
                           const unsigned char* bits, const unsigned char* format) {
    picture_place_ = place;
    composite_place_ = composite_place;
    picture_bits_ = bits;
    picture_format_ = format;
    owed_ = true;
    if (background_bits_) {
        // This DC ends with the block, so its exclusion of the picture's place does not clip the
        // picture painted next.
        CClientDC dc(view_);
        Exclude(dc, place);
        Exclude(dc, composite_place);
        Paint(dc, background_place_, background_bits_, background_format_);
    }
    CClientDC dc(view_);
    Exclude(dc, composite_place);
    Paint(dc, place, bits, format);
}

void LayeredPaint::Composite(const unsigned char* bits) {
    CClientDC dc(view_);
    Paint(dc, composite_place_, bits, picture_format_);
    composite_bits_ = bits;
    owed_ = false;
}

void LayeredPaint::CompositeAfterBox() {
    if (composite_bits_)
        Composite(composite_bits_);
}

void LayeredPaint::PayOwed() {
    if (!owed_)
        return;
    // Cleared before painting, so a message box asked for meanwhile finds nothing owed and does
    // not start over.
    owed_ = false;
    CClientDC dc(view_);
    if (background_bits_)
        Paint(dc, background_place_, background_bits_, background_format_);
    if (picture_bits_)
        Paint(dc, picture_place_, picture_bits_, picture_format_);
}
