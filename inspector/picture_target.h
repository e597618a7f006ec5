// Where a paint of the inspector places a picture's rows: straight onto the view's surface, or
// gathered into one picture on a printer page (page_picture.h). A paint chooses its target once
// and hands it every row, opaque or over the backdrop.
#pragma once

#include <QImage>
#include <vector>

#include "framework/window/backdrop.h"
#include "picture/core/triple_stream.h"

class CDC;

class PictureTarget : public TripleRowSink {
public:
    virtual ~PictureTarget() = default;
    // Receives count blue-green-red-alpha quadruples for row y at columns x, x + step,
    // x + 2 step, ..., each to be shown mixed by its opacity over backdrop.
    virtual void RowOver(int x, int y, int step, const unsigned char* bgra, int count,
                         const Backdrop& backdrop) = 0;
    // Takes picture (top row first) as all that lands, at once and without a copy, where the
    // target can; false, taking nothing, otherwise, and the picture's rows are handed on instead.
    virtual bool TakeWhole(const QImage& /*picture*/, int /*step*/) { return false; }
    // Puts what the target gathered where it shows; throws the memory exception when memory for
    // it could not be had. A target that draws each row as it comes has nothing left to put.
    virtual void Finish(CDC* /*dc*/) {}
};

// The view's surface: each run set through the paint's DC as it comes.
class ScreenTarget final : public PictureTarget {
public:
    explicit ScreenTarget(CDC* dc) : dc_(dc) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override;
    void SampledRow(int x, int y, int step, const unsigned char* bgr, int count) override;
    // Mixed over the backdrop pixel by pixel of the surface.
    void RowOver(int x, int y, int step, const unsigned char* bgra, int count,
                 const Backdrop& backdrop) override;

private:
    CDC* dc_;
};

// Shows a transparent picture over the backdrop: each run of pixels handed on is taken, with its
// alpha, from the picture as decoded with it, at the same place,
// and given to the target over the backdrop. A run outside the picture (not to be expected) goes
// on as it came.
class OverBackdropRows final : public TripleRowSink {
public:
    OverBackdropRows(PictureTarget& target, const QImage& picture, const Backdrop& backdrop)
        : target_(target), picture_(picture), backdrop_(backdrop) {}
    void Row(int x, int y, const unsigned char* bgr, int count) override {
        Hand(x, y, 1, bgr, count);
    }
    void SampledRow(int x, int y, int step, const unsigned char* bgr, int count) override {
        Hand(x, y, step, bgr, count);
    }

private:
    void Hand(int x, int y, int step, const unsigned char* bgr, int count);

    PictureTarget& target_;
    const QImage& picture_;
    Backdrop backdrop_;
    std::vector<unsigned char> bgra_;
};
