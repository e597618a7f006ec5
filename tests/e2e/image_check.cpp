// Screenshot checks for the end-to-end runs.
//
//   image_check changed BEFORE AFTER X Y W H AX AY AW AH
//     The window at X,Y (W x H) changed between the two screenshots, and only inside the area
//     at AX,AY (AW x AH).
//   image_check same BEFORE AFTER X Y W H
//     The window at X,Y (W x H) is the same on both screenshots, pixel for pixel.
//   image_check toolbar SHOT X Y W H
//     The window shows the toolbar's artwork: the New, Open, Save, Print and About buttons.
//   image_check shows SHOT PICTURE X Y W H
//     The window shows the picture's top-left 32 x 32 pixels unchanged (the part of a 64 x 64
//     picture that discblend's composite leaves uncovered).
//   image_check checker SHOT PICTURE X Y W H
//     The window shows PICTURE (from alpha_png) at 1:1 over a checkerboard of white and #cccccc
//     squares of 8 pixels anchored at its top-left corner, each pixel the rounded mix of the two.
//   image_check cut SHOT X Y W H
//     The text painted in the area at X,Y (W x H) ends in "…": its last three marks are dots
//     (at most 3 x 3 pixels each) side by side.
//   image_check alpha_png OUT
//     Writes a 96 x 64 PNG with soft alpha: an opaque red bar along its top (to find it on the
//     screen), a blue stroke whose opacity ramps from 1 to 254, an opaque square and, elsewhere,
//     green of opacity 0.
#include <QHash>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
#include "res/toolbar.xpm"

int Changed(const QImage& before, const QImage& after, const QRect& window, const QRect& strip) {
    int inside = 0;
    int outside = 0;
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            (strip.contains(x, y) ? inside : outside)++;
        }
    }
    std::printf("changed pixels: %d in the area, %d elsewhere\n", inside, outside);
    return inside > 0 && outside == 0 ? 0 : 1;
}

int Same(const QImage& before, const QImage& after, const QRect& window) {
    int changed = 0;
    QRect where;
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (changed == 0)
        std::printf("the same, pixel for pixel\n");
    else
        std::printf("%d pixels differ, within (%d,%d) %d x %d\n", changed, where.x(), where.y(),
                    where.width(), where.height());
    return changed == 0 ? 0 : 1;
}

// Whether the opaque pixels of `block` appear somewhere in area of shot.
bool Shows(const QImage& shot, const QImage& block, const QRect& area) {
    const int w = block.width(), h = block.height();
    for (int y = area.top(); y + h <= area.bottom(); ++y) {
        for (int x = area.left(); x + w <= area.right(); ++x) {
            bool same = true;
            for (int by = 0; by < h && same; ++by) {
                for (int bx = 0; bx < w && same; ++bx) {
                    const QRgb p = block.pixel(bx, by);
                    same =
                        qAlpha(p) == 0 || (shot.pixel(x + bx, y + by) & 0xFFFFFF) == (p & 0xFFFFFF);
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}

int Toolbar(const QImage& shot, const QRect& window) {
    const QImage strip = QImage(toolbar_xpm).convertToFormat(QImage::Format_ARGB32);
    const QRect top(window.left(), window.top(), window.width(), std::min(window.height(), 90));
    const struct {
        int index;
        const char* name;
    } enabled[] = {{0, "New"}, {1, "Open"}, {2, "Save"}, {6, "Print"}, {7, "About"}};
    int missing = 0;
    for (const auto& b : enabled) {
        const bool found = Shows(shot, strip.copy(b.index * 16, 0, 16, 15), top);
        std::printf("toolbar button %s: %s\n", b.name, found ? "shown" : "missing");
        missing += !found;
    }
    return missing == 0 ? 0 : 1;
}

int ShowsPicture(const QImage& shot, const QImage& picture, const QRect& window) {
    const QImage corner = picture.copy(0, 0, 32, 32).convertToFormat(QImage::Format_RGB32);
    const bool found =
        picture.width() >= 32 && picture.height() >= 32 && Shows(shot, corner, window);
    std::printf("the picture's top-left corner: %s\n", found ? "shown" : "missing");
    return found ? 0 : 1;
}

constexpr int kBarRows = 4;

int WriteAlphaPng(const char* path) {
    QImage picture(96, 64, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 255, 0, 0));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            if (y < kBarRows)
                picture.setPixel(x, y, qRgba(255, 0, 0, 255));
            else if (y >= 20 && y < 28 && x >= 8 && x < 88)
                picture.setPixel(x, y, qRgba(0, 0, 255, 1 + (x - 8) * 253 / 79));
            else if (y >= 40 && y < 56 && x >= 40 && x < 56)
                picture.setPixel(x, y, qRgba(0x33, 0x66, 0xAA, 255));
            else if (y >= 32 && x == y + 30)
                picture.setPixel(x, y, qRgba(0xFF, 0xAA, 0x00, 128));
        }
    }
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "image_check: cannot write %s\n", path);
        return 2;
    }
    return 0;
}

// The top-left corner of the picture's opaque red bar inside area of shot, or (-1, -1).
QPoint FindBar(const QImage& shot, int width, const QRect& area) {
    const QRgb red = qRgb(255, 0, 0);
    for (int y = area.top(); y + kBarRows - 1 <= area.bottom(); ++y) {
        for (int x = area.left(); x + width - 1 <= area.right(); ++x) {
            bool bar = true;
            for (int dy = 0; dy < kBarRows && bar; ++dy)
                for (int dx = 0; dx < width && bar; ++dx)
                    bar = shot.pixel(x + dx, y + dy) == red;
            if (bar)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

int OverChecker(const QImage& shot, const QImage& file, const QRect& area) {
    const QImage picture = file.convertToFormat(QImage::Format_ARGB32);
    const QPoint at = FindBar(shot, picture.width(), area);
    if (at.x() < 0) {
        std::printf("the picture's red bar is not on the screen\n");
        return 1;
    }
    std::printf("the picture lies at %d,%d\n", at.x(), at.y());
    const QRect placed(at, picture.size());
    if (!area.contains(placed)) {
        std::printf("the picture is not wholly inside the window\n");
        return 1;
    }
    int wrong = 0, clear = 0, soft = 0, dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int a = qAlpha(p);
            const int back = ((x / 8 + y / 8) % 2) == 0 ? 0xFF : 0xCC;
            auto mix = [a, back](int c) { return (c * a + back * (255 - a) + 127) / 255; };
            const QRgb want = qRgb(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p)));
            const QRgb got = shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF;
            clear += a == 0;
            soft += a > 0 && a < 255;
            dark += a == 0 && back == 0xCC;
            if (got != (want & 0xFFFFFF) && ++wrong <= 5)
                std::printf("picture pixel %d,%d (alpha %d): screen #%06x, expected #%06x\n", x, y,
                            a, got, want & 0xFFFFFF);
        }
    }
    std::printf("%d of %d pixels wrong (%d transparent, %d of them on dark squares, %d soft)\n",
                wrong, picture.width() * picture.height(), clear, dark, soft);
    return wrong == 0 && clear > 0 && dark > 0 && soft > 0 ? 0 : 1;
}

int EndsInEllipsis(const QImage& shot, const QRect& area) {
    // The background is the area's most common colour; ink differs from it clearly.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb back = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), back = it.key();
    auto ink = [&](int x, int y) {
        const QRgb p = shot.pixel(x, y);
        return std::abs(qGray(p) - qGray(back)) > 48;
    };
    // Runs of inked columns from the right: [first, last] columns and the rows they span.
    struct Mark {
        int left, right, top, bottom;
    };
    std::vector<Mark> marks;
    for (int x = area.right(); x >= area.left() && marks.size() < 4; --x) {
        int top = area.bottom() + 1, bottom = area.top() - 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (ink(x, y))
                top = std::min(top, y), bottom = std::max(bottom, y);
        if (top > bottom)
            continue;
        if (!marks.empty() && marks.back().left == x + 1) {
            Mark& m = marks.back();
            m.left = x, m.top = std::min(m.top, top), m.bottom = std::max(m.bottom, bottom);
        } else {
            marks.push_back({x, x, top, bottom});
        }
    }
    if (marks.size() < 4) {
        std::printf("fewer than four marks painted in the area\n");
        return 1;
    }
    bool dots = true;
    for (int i = 0; i < 3; ++i) {
        const Mark& m = marks[i];
        std::printf("mark %d from the right: columns %d-%d, rows %d-%d\n", i + 1, m.left, m.right,
                    m.top, m.bottom);
        dots = dots && m.right - m.left < 3 && m.bottom - m.top < 3 &&
               std::abs(m.top - marks[0].top) <= 1;
    }
    std::printf("the text %s in three dots\n", dots ? "ends" : "does not end");
    return dots ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "alpha_png" && argc == 3)
        return WriteAlphaPng(argv[2]);
    const int images =
        mode == "changed" || mode == "shows" || mode == "same" || mode == "checker" ? 2 : 1;
    const int numbers = mode == "changed" ? 8 : 4;
    if ((mode != "changed" && mode != "toolbar" && mode != "shows" && mode != "same" &&
         mode != "checker" && mode != "cut") ||
        argc != 2 + images + numbers) {
        std::fprintf(stderr,
                     "usage: image_check changed BEFORE AFTER X Y W H AX AY AW AH\n"
                     "       image_check same BEFORE AFTER X Y W H\n"
                     "       image_check toolbar SHOT X Y W H\n"
                     "       image_check shows SHOT PICTURE X Y W H\n"
                     "       image_check checker SHOT PICTURE X Y W H\n"
                     "       image_check cut SHOT X Y W H\n"
                     "       image_check alpha_png OUT\n");
        return 2;
    }
    auto rect_at = [argv](int i) {
        return QRect(std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                     std::atoi(argv[i + 3]));
    };
    const QImage first(argv[2]);
    const QImage second(images == 2 ? argv[3] : argv[2]);
    const QRect window = rect_at(2 + images) & first.rect();
    if (first.isNull() || second.isNull() || window.isEmpty()) {
        std::fprintf(stderr,
                     "image_check: cannot read the screenshots or the window is off them\n");
        return 2;
    }
    if (mode == "changed")
        return Changed(first, second, window, rect_at(6 + images));
    if (mode == "shows")
        return ShowsPicture(first, second, window);
    if (mode == "cut")
        return EndsInEllipsis(first, window);
    if (mode == "checker")
        return OverChecker(first, second, window);
    if (mode == "same")
        return Same(first, second, window);
    return Toolbar(first, window);
}
