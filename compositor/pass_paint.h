// Where the compositing pass paints its three pictures, chosen once per pass: on screen through
// LayeredPaint (layered_paint.h), each surface pixel once; on a printer page through PagePaint,
// each picture whole in turn, at its place in the view.
#pragma once

#include "compositor/background_parts.h"

class CDC;

class PassPaint {
public:
    virtual ~PassPaint() = default;
    // The background's part, bottom-up packed triples in the background's format.
    virtual void Background(const PixelRect& part, const unsigned char* bits,
                            const unsigned char* format) = 0;
    // The picture at `place`, and the place of the composite that will cover part of it.
    virtual void Picture(const PixelRect& place, const PixelRect& composite_place,
                         const unsigned char* bits, const unsigned char* format) = 0;
    // The composite at the place given with the picture, in the picture's format.
    virtual void Composite(const unsigned char* bits) = 0;
    // Before a message box: paints whatever a later picture was to cover but has not.
    virtual void PayOwed() = 0;
    // After a box that came once the composite was painted: paints it again where the view may
    // have been painted meanwhile.
    virtual void CompositeAfterBox() = 0;
};

// The pictures through dc, whole and in the order they come.
class PagePaint : public PassPaint {
public:
    explicit PagePaint(CDC& dc) : dc_(dc) {}
    void Background(const PixelRect& part, const unsigned char* bits,
                    const unsigned char* format) override;
    void Picture(const PixelRect& place, const PixelRect& composite_place,
                 const unsigned char* bits, const unsigned char* format) override;
    void Composite(const unsigned char* bits) override;
    void PayOwed() override {}
    void CompositeAfterBox() override {}

private:
    CDC& dc_;
    PixelRect composite_place_;
    const unsigned char* format_ = nullptr;
};

// Paints a bottom-up picture unscaled at (x, y) through dc; the format may lie at any address.
void PaintBits(CDC& dc, int x, int y, int width, int height, const unsigned char* bits,
               const unsigned char* format);
