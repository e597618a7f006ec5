// How a view's coordinates map to its surface's device pixels: every view pixel becomes a square
// of `mag` x `mag` device pixels, or every `min`-th view pixel of every `min`-th row one device
// pixel (nearest neighbour, never blended). At most one of the two is above 1, so a view pixel
// always lands on device-pixel boundaries. The scroll position is in device pixels: the device
// position of the visible area's top-left within the whole mapped view.
#pragma once

#include <string>

struct ViewScale {
    int mag = 1;
    int min = 1;
    bool IsIdentity() const { return mag == 1 && min == 1; }
    // The zoom factor it stands for.
    double Factor() const { return min > 1 ? 1.0 / min : mag; }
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
// Reads a zoom factor: "4", "0.25" or "1/4"; false unless it is n or 1/n within the steps' bounds.
bool ParseZoom(const std::string& text, double* zoom);
