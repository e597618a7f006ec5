// The compositor's three pictures painted on screen with each surface pixel painted once: the
// background, the opened picture over it and the composite over the picture's lower right part.
// What a later picture covers is left out of the earlier one's paint, and painted after all only
// when the later picture does not come: before any message box of the pass (so that a box shows
// over the view as it would have) and when the pass ends.
#pragma once

#include "compositor/background_parts.h"
#include "framework/core/message_box.h"

class CDC;
class CWnd;

class LayeredPaint {
public:
    explicit LayeredPaint(CWnd* view);
    // Paints what is still owed.
    ~LayeredPaint();
    LayeredPaint(const LayeredPaint&) = delete;
    LayeredPaint& operator=(const LayeredPaint&) = delete;

    // The background's part, bottom-up packed triples in the background's format: owed until
    // the picture comes.
    void Background(const PixelRect& part, const unsigned char* bits, const unsigned char* format);
    // The picture at (x, y), and the place of the composite that will cover part of it: paints
    // the background where neither covers it and the picture where the composite does not.
    void Picture(const PixelRect& place, const PixelRect& composite_place,
                 const unsigned char* bits, const unsigned char* format);
    // The composite at the place given with the picture: paints it, and nothing is owed.
    void Composite(const unsigned char* bits);
    // True once the pass has asked for a message box, shown or held back.
    bool BoxAsked() const { return box_asked_; }

private:
    // Paints every picture given so far whole, in order.
    void PayOwed();

    CWnd* view_;
    bool owed_ = false;
    bool box_asked_ = false;
    PixelRect background_place_;
    const unsigned char* background_bits_ = nullptr;
    const unsigned char* background_format_ = nullptr;
    PixelRect picture_place_;
    PixelRect composite_place_;
    const unsigned char* picture_bits_ = nullptr;
    const unsigned char* picture_format_ = nullptr;
    MessageBoxFilter previous_;
};

// Paints a bottom-up picture unscaled at (x, y) through dc; the format may lie at any address.
void PaintBits(CDC& dc, int x, int y, int width, int height, const unsigned char* bits,
               const unsigned char* format);
