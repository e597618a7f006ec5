#include "framework/window/window_fit.h"

#include <algorithm>

QRect FitWindowToArea(QSize wanted, QPoint at, QMargins frame, QRect available) {
    const int extra_w = frame.left() + frame.right();
    const int extra_h = frame.top() + frame.bottom();
    const QSize size(std::max(1, std::min(wanted.width(), available.width() - extra_w)),
                     std::max(1, std::min(wanted.height(), available.height() - extra_h)));
    // The frame's top-left, moved as little as it takes to bring the frame inside.
    const int frame_w = size.width() + extra_w;
    const int frame_h = size.height() + extra_h;
    const int x =
        std::clamp(at.x(), available.left(), available.left() + available.width() - frame_w);
    const int y =
        std::clamp(at.y(), available.top(), available.top() + available.height() - frame_h);
    return QRect(QPoint(std::max(x, available.left()) + frame.left(),
                        std::max(y, available.top()) + frame.top()),
                 size);
}
