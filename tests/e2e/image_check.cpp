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
#include <QImage>
#include <QRect>
#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int images = mode == "changed" || mode == "shows" || mode == "same" ? 2 : 1;
    const int numbers = mode == "changed" ? 8 : 4;
    if ((mode != "changed" && mode != "toolbar" && mode != "shows" && mode != "same") ||
        argc != 2 + images + numbers) {
        std::fprintf(stderr,
                     "usage: image_check changed BEFORE AFTER X Y W H AX AY AW AH\n"
                     "       image_check same BEFORE AFTER X Y W H\n"
                     "       image_check toolbar SHOT X Y W H\n"
                     "       image_check shows SHOT PICTURE X Y W H\n");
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
    if (mode == "same")
        return Same(first, second, window);
    return Toolbar(first, window);
}
