// How a view's coordinates map to its surface's device pixels: every view pixel becomes a square
// of `mag` x `mag` device pixels, or every `min`-th view pixel of every `min`-th row one device
// pixel (nearest neighbour, never blended). For the zoom steps at most one of the two is above 1,
// so every view pixel covers the same square; a view fitted to its window may shrink by any
// fraction mag / min below 1, where device pixel d shows view pixel d x min / mag rounded down.
// The scroll position is in device pixels: the device position of the visible area's top-left
// within the whole mapped view.
#pragma once

#include <string>

struct ViewScale {
    int mag = 1;
    int min = 1;
    bool IsIdentity() const { return mag == 1 && min == 1; }
    // The zoom factor it stands for.
    double Factor() const { return static_cast<double>(mag) / min; }
};

// Floor and ceiling of a / b for b > 0.
inline long long FloorDiv(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline long long CeilDiv(long long a, long long b) {
    return -FloorDiv(-a, b);
}

// The first device coordinate (unscrolled) whose view coordinate is v or more.
inline long long DeviceOfView(const ViewScale& s, long long v) {
    return CeilDiv(v * s.mag, s.min);
}
// The view coordinate a device coordinate (unscrolled) shows.
inline long long ViewOfDevice(const ViewScale& s, long long d) {
    return FloorDiv(d * s.min, s.mag);
}

// The scroll position (device pixels, unclamped) at which client device pixel `at` shows, under
// the mapping `to`, the spot that the centre of that pixel showed under `from` at scroll position
// `scroll`: the view pixel under a pointer stays under it when the zoom changes (zoomed out, the
// one of every `min` view pixels that the device pixel samples).
long long AnchoredScroll(const ViewScale& from, const ViewScale& to, long long scroll,
                         long long at);

// The zoom steps: 1/16, 1/8, ..., 1, 2, ..., 64. A factor is n or 1/n for a whole n.
constexpr double kMinZoom = 1.0 / 16;
constexpr double kMaxZoom = 64;
// The factor n or 1/n nearest to zoom, within the steps' bounds.
ViewScale ZoomScale(double zoom);
// The device mapping of zoom on a screen of the given device-pixel ratio: their product rounded
// to a whole number of device pixels a view pixel, or a whole number of view pixels a device
// pixel, so that every view pixel covers the same square.
ViewScale DeviceScale(double zoom, double ratio);
// The next step up or down from zoom.
double ZoomStep(double zoom, bool in);
// The device mapping that shows all of a content of content_width x content_height view pixels
// in device_width x device_height device pixels at the largest zoom within the steps' bounds:
// enlarged, a whole number of device pixels a view pixel; reduced, any fraction (the tighter
// side filled exactly).
ViewScale FitScale(long long content_width, long long content_height, long long device_width,
                   long long device_height, double ratio);
// Reads a zoom factor: "4", "0.25" or "1/4"; false unless it is n or 1/n within the steps' bounds.
bool ParseZoom(const std::string& text, double* zoom);
