/*
 * Picks the scale for printing pictures on a page; an empty extent or page keeps the actual size.
 */
#include "framework/window/page_fit.h"

#include <algorithm>
#include <cmath>

double PageFitScale(double extent_width, double extent_height, double page_width,
                    double page_height, double actual) {
    if (extent_width <= 0 || extent_height <= 0 || page_width <= 0 || page_height <= 0)
        return actual;
    const double fit = std::min(page_width / extent_width, page_height / extent_height);
    if (actual <= fit)
        return actual;
    // A fit of 3.7 becomes 3, but 0.6 stays, since rounding it down would give 0.
    return fit >= 1 ? std::floor(fit) : fit;
}
