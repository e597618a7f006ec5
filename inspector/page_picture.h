// The picture on a printer page: the placed rows gathered into one picture and drawn as one image,
// so that a page (and a PDF) holds the picture whole, not a stack of one-row images.
#pragma once

#include <QImage>
#include <vector>

#include "inspector/picture_target.h"
#include "picture/core/triple_stream.h"

class CDC;

class PagePicture final : public PictureTarget {
public:
    // Takes the runs that land inside area and inside a grid of width x height; a transparent
    // picture is shown over the checkerboard's squares as the page shows them at print_zoom.
    PagePicture(const VisibleArea& area, int width, int height, double print_zoom);

    void Row(int x, int y, const unsigned char* bgr, int count) override;
    // Mixed over the backdrop's squares before the page gathers them.
    void RowOver(int x, int y, int step, const unsigned char* bgra, int count,
                 const Backdrop& backdrop) override;

    // Takes picture (top row first, in Format_RGB32, which the PDF writer takes as it is) as what
    // lands, without a copy, when it is the whole area at one picture pixel a view pixel; false,
    // taking nothing, otherwise.
    bool TakeWhole(const QImage& picture, int step) override;

    // Paints what landed when it is whole; throws the memory exception when it is not.
    void Finish(CDC* dc) override;

    // False when memory for a row could not be had: the picture is not whole.
    bool Whole() const { return whole_; }

    // Draws the bounding box of what landed as one picture; a pixel inside it that no run
    // reached is white, as an erased view is.
    void Paint(CDC* dc) const;

private:
    VisibleArea area_;
    int square_;                      // the checkerboard's side in picture pixels
    std::vector<unsigned char> bgr_;  // a run over the backdrop
    // area_'s pixels, top row first, white where no run landed; allocated when the first lands.
    QImage image_;
    VisibleArea landed_{};  // bounds of what landed; empty at first
    bool whole_ = true;
};
