// Where a top-level window first goes: at its own size where that fits the screen's available
// area, shrunk to it otherwise, and moved inside it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The window's client geometry (without its frame) for a client of size `wanted` at `at` (its
// frame's top-left), whose frame adds `frame` around it, on a screen whose available area is
// `available`: the size shrunk until the frame fits, the frame moved inside the area.
QRect FitWindowToArea(QSize wanted, QPoint at, QMargins frame, QRect available);
