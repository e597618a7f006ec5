#include "framework/window/view_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

ViewScale ZoomScale(double zoom) {
    // NaN and infinity count as 1. After clamping, 0.3 gives 1 / 0.3 = 3.33 and so min 3.
    zoom = std::clamp(std::isfinite(zoom) ? zoom : 1.0, kMinZoom, kMaxZoom);
    ViewScale s;
    if (zoom >= 1)
        s.mag = static_cast<int>(std::lround(zoom));
    else
        s.min = static_cast<int>(std::lround(1 / zoom));
    if (s.min == 1)
        s.mag = std::max(s.mag, 1);
    return s;
}

ViewScale DeviceScale(double zoom, double ratio) {
    const double factor = ZoomScale(zoom).Factor() * (ratio > 0 ? ratio : 1.0);
    ViewScale s;
    // The tolerance keeps a product just short of 1 from rounding errors on the enlarging side.
    // Zoom 1/2 at ratio 1.5 gives 0.75, and 1 / 0.75 = 1.33 rounds to min 1.
    if (factor >= 1 - 1e-9)
        s.mag = std::max(1, static_cast<int>(std::lround(factor)));
    else
        s.min = std::max(1, static_cast<int>(std::lround(1 / factor)));
    return s;
}

long long AnchoredScroll(const ViewScale& from, const ViewScale& to, long long scroll,
                         long long at) {
    // The spot is at view coordinate (2 (at + scroll) + 1) min / (2 mag); the device pixel that
    // covers it under `to` is that times to.mag / to.min, rounded down. Exact in 128 bits.
    using Wide = __int128;
    const Wide num = (2 * Wide(at + scroll) + 1) * from.min * to.mag;
    const Wide den = 2 * Wide(from.mag) * to.min;
    const Wide device = num >= 0 ? num / den : -((-num + den - 1) / den);
    return static_cast<long long>(device) - at;
}

double ZoomStep(double zoom, bool in) {
    // Stepping out from 3 gives 1.5, which snaps to 2; at either bound the clamp holds the zoom.
    const double next = ZoomScale(zoom).Factor() * (in ? 2 : 0.5);
    return ZoomScale(next).Factor();
}

ViewScale FitScale(long long content_width, long long content_height, long long device_width,
                   long long device_height, double ratio) {
    if (content_width <= 0 || content_height <= 0 || device_width <= 0 || device_height <= 0)
        return DeviceScale(1, ratio);
    if (content_width <= device_width && content_height <= device_height) {
        ViewScale s;
        s.mag =
            static_cast<int>(std::min({device_width / content_width, device_height / content_height,
                                       static_cast<long long>(DeviceScale(kMaxZoom, ratio).mag)}));
        return s;
    }
    // The side with the smaller share of its device pixels decides: num / den of them a view pixel.
    long long num = device_width;
    long long den = content_width;
    // Compares the two shares by cross-multiplying, without fractions: content 300 x 200 in 200 x
    // 100 gives 30000 < 40000, so the height decides with 100 / 200, reduced to 1 / 2.
    if (device_height * content_width < device_width * content_height) {
        num = device_height;
        den = content_height;
    }
    const ViewScale smallest = DeviceScale(kMinZoom, ratio);
    // Below the lowest zoom the bound wins, and the content then exceeds the window.
    if (num * smallest.min < den)
        return smallest;
    const long long common = std::gcd(num, den);
    ViewScale s;
    s.mag = static_cast<int>(num / common);
    s.min = static_cast<int>(den / common);
    return s;
}

bool ParseZoom(const std::string& text, double* zoom) {
    if (text.empty())
        return false;
    const char* s = text.c_str();
    char* end = nullptr;
    double value = std::strtod(s, &end);
    if (end == s)
        return false;
    if (*end == '/') {
        const char* d = end + 1;
        const double divisor = std::strtod(d, &end);
        // Written as a negation so that a NaN divisor is refused too.
        if (end == d || !(divisor > 0))
            return false;
        value /= divisor;
    }
    if (*end != '\0' || !std::isfinite(value) || value < kMinZoom - 1e-12 ||
        value > kMaxZoom + 1e-12)
        return false;
    const ViewScale scale = ZoomScale(value);
    // 0.25 passes as 1/4, while 0.3 snaps to 1/3 and is refused.
    if (std::fabs(scale.Factor() - value) > 1e-9 * std::max(1.0, value))
        return false;  // only n or 1/n: every pixel the same square
    *zoom = scale.Factor();
    return true;
}
