// The compositor's three pictures painted on screen with each surface pixel painted once: the
// background, the opened picture over it and the composite over the picture's lower right part.
// What a later picture covers is left out of the earlier one's paint, and painted after all only
// when the later picture does not come: before any message box of the pass (PayOwed, so that a
// box shows over the view as it would have) and when the pass ends.
#pragma once

#include "compositor/pass_paint.h"

class CWnd;

class LayeredPaint : public PassPaint {
public:
    explicit LayeredPaint(CWnd* view);
    // Paints what is still owed.
    ~LayeredPaint() override;
    LayeredPaint(const LayeredPaint&) = delete;
    LayeredPaint& operator=(const LayeredPaint&) = delete;

    // The background's part, bottom-up packed triples in the background's format: owed until
    // the picture comes.
    void Background(const PixelRect& part, const unsigned char* bits,
                    const unsigned char* format) override;
    // The picture at (x, y), and the place of the composite that will cover part of it: paints
    // the background where neither covers it and the picture where the composite does not.
    void Picture(const PixelRect& place, const PixelRect& composite_place,
                 const unsigned char* bits, const unsigned char* format) override;
    // The composite at the place given with the picture: paints it, and nothing is owed.
    void Composite(const unsigned char* bits) override;
    // Paints every picture given so far whole, in order, when a later one has not come.
    void PayOwed() override;
    void CompositeAfterBox() override;

private:
    CWnd* view_;
    bool owed_ = false;
    PixelRect background_place_;
    const unsigned char* background_bits_ = nullptr;
    const unsigned char* background_format_ = nullptr;
    PixelRect picture_place_;
    PixelRect composite_place_;
    const unsigned char* picture_bits_ = nullptr;
    const unsigned char* picture_format_ = nullptr;
    const unsigned char* composite_bits_ = nullptr;
};
