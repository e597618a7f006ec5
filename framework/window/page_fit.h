// How a printed page holds pictures larger than its printable area.
#pragma once

// The choice of Page setup: what does not fit the page at the size a 96 dpi screen gives it is
// shrunk to the page, or everything prints at that size, cut at the page's edges.
enum class PageFit { kShrinkToPage, kActualSize };

// Device units per picture position for pictures that span extent_width x extent_height
// positions from the page's origin, on a printable area of page_width x page_height device
// units: `actual` (the 96 dpi size) when they fit at it; otherwise the largest whole number of
// device units that fits, so every picture pixel covers the same square of device pixels, or,
// where not even one device unit a position fits, the fraction that does.
double PageFitScale(double extent_width, double extent_height, double page_width,
                    double page_height, double actual);
