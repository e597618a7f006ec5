// Where the inspector's readout strip covers the picture: at the top right of the view, two lines
// 20 logical pixels high, each 150 pixels wide or as wide as its text in the font the view draws
// it with. The texts are those the view shows now (the last paint's).
#pragma once

#include <QApplication>
#include <QFontInfo>
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/window/readout_strip.h"
#include "inspector/pixpeek_view.h"

struct ReadoutArea {
    int left;    // the first device column it may cover
    int bottom;  // one past the last device row
    bool Covers(int x, int y) const { return x >= left && y < bottom; }
};

inline ReadoutArea ShownReadoutArea(int client_width, double ratio) {
    const int wide = std::max({150, ScreenTextWidth(g_szReadout), ScreenTextWidth(g_szReadout2)});
    return {static_cast<int>(std::floor((client_width - wide) * ratio)),
            static_cast<int>(std::ceil(40 * ratio))};
}

// The font the texts are measured in, for failure messages.
inline std::string TextFontName() {
    return QFontInfo(QApplication::font()).family().toStdString();
}
