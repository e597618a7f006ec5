// Draws each program's icon for the desktop's icon theme, so that the two can be told apart in a
// menu: OUTDIR/discblend-N.png and OUTDIR/pixpeek-N.png for each size N given.
//   discblend: a red disc on its yellow key square, blended into a striped colour background.
//   pixpeek: a grid of coloured pixels under a magnifying glass.
// Each pixel is the mean of 8 x 8 samples of a shape given in units of the icon's side.
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Rgba {
    double r, g, b, a;
};

// The colour at (x, y), both from 0 to 1 across the icon.
using Shape = std::function<Rgba(double x, double y)>;

Rgba Over(Rgba top, Rgba under) {
    const double a = top.a + under.a * (1 - top.a);
    if (a <= 0)
        return {0, 0, 0, 0};
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// A saturated hue from 0 to 1 round the colour wheel.
Rgba Hue(double h) {
    const double k = 6 * (h - std::floor(h));
    auto channel = [k](double n) {
        const double t = std::fmod(n + k, 6.0);
        return std::clamp(std::min(t, 4 - t), 0.0, 1.0);
    };
    return {channel(5), channel(3), channel(1), 1};
}

Rgba Discblend(double x, double y) {
    // The background: rainbow with dark diagonal stripes, in a square with a dark frame.
    if (x < 0.06 || x > 0.94 || y < 0.06 || y > 0.94)
        return {0, 0, 0, 0};
    Rgba colour = Hue(x * 0.8);
    if (std::fmod(x + y, 0.25) < 0.07)
        colour = {colour.r * 0.35, colour.g * 0.35, colour.b * 0.35, 1};
    if (x < 0.1 || x > 0.9 || y < 0.1 || y > 0.9)
        colour = {0.15, 0.15, 0.2, 1};
    // The picture: a yellow key square holding a red disc, over the lower right.
    if (x > 0.38 && x < 0.86 && y > 0.38 && y < 0.86)
        colour = {1, 1, 0, 1};
    const double dx = x - 0.62, dy = y - 0.62;
    if (dx * dx + dy * dy < 0.2 * 0.2)
        colour = {0.9, 0.05, 0.05, 1};
    // The composite: the same disc blended over the background, up and to the left.
    const double cx = x - 0.36, cy = y - 0.36;
    if (cx * cx + cy * cy < 0.2 * 0.2)
        colour = Over({0.9, 0.05, 0.05, 0.75}, colour);
    return colour;
}

Rgba Pixpeek(double x, double y) {
    Rgba colour{0, 0, 0, 0};
    // A 6 x 6 grid of coloured pixels with thin gaps.
    if (x > 0.04 && x < 0.78 && y > 0.04 && y < 0.78) {
        const double cell = 0.74 / 6;
        const int col = static_cast<int>((x - 0.04) / cell);
        const int row = static_cast<int>((y - 0.04) / cell);
        const double fx = std::fmod(x - 0.04, cell) / cell, fy = std::fmod(y - 0.04, cell) / cell;
        if (fx > 0.08 && fy > 0.08)
            colour = Hue((col * 5 + row * 3) % 12 / 12.0);
        else
            colour = {0.85, 0.85, 0.85, 1};
    }
    // The magnifying glass: a lens that shows one pixel large, a dark rim and a handle.
    const double dx = x - 0.42, dy = y - 0.42;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r < 0.24)
        colour = Over({1, 1, 1, 0.25}, Hue(0.6));
    else if (r < 0.3)
        colour = {0.12, 0.12, 0.14, 1};
    // The handle: a thick segment from the rim to the lower right corner.
    const double t = ((x - 0.62) + (y - 0.62)) / 2;
    const double off = std::fabs((x - 0.62) - (y - 0.62)) / std::sqrt(2.0);
    if (t > 0 && t < 0.3 && off < 0.07)
        colour = {0.3, 0.18, 0.08, 1};
    return colour;
}

QImage Draw(const Shape& shape, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    constexpr int kSamples = 8;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = shape((px + (sx + 0.5) / kSamples) / size,
                                         (py + (sy + 0.5) / kSamples) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            auto byte = [](double v) { return static_cast<int>(std::lround(255 * v)); };
            const int n = kSamples * kSamples;
            image.setPixel(px, py,
                           a > 0 ? qRgba(byte(r / a), byte(g / a), byte(b / a), byte(a / n))
                                 : qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: draw_icons OUTDIR SIZE...\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* name;
        Shape shape;
    } programs[] = {{"discblend", Discblend}, {"pixpeek", Pixpeek}};
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "draw_icons: size %s is not from 8 to 1024\n", argv[i]);
            return 2;
        }
        for (const auto& p : programs) {
            const QString path = QString("%1/%2-%3.png").arg(dir, p.name).arg(size);
            if (!Draw(p.shape, size).save(path, "PNG")) {
                std::fprintf(stderr, "draw_icons: cannot write %s\n",
                             path.toLocal8Bit().constData());
                return 1;
            }
        }
    }
    return 0;
}
