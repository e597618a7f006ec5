// The first place of a top-level window: its own size where it fits the screen, shrunk and moved
// inside otherwise.
#include <gtest/gtest.h>

#include "framework/window/window_fit.h"

namespace {

TEST(WindowFit, FitsTheAvailableAreaWithItsFrame) {
    struct Case {
        QSize wanted;
        QPoint at;
        QMargins frame;
        QRect available;
        QRect want;
        const char* what;
    };
    const QRect full_hd(0, 0, 1920, 1050);  // a 1080-pixel screen less a 30-pixel panel
    const Case cases[] = {
        {{900, 700}, {0, 0}, {}, full_hd, {0, 0, 900, 700}, "fits: as it is"},
        {{900, 700},
         {0, 0},
         {},
         {0, 0, 960, 525},
         {0, 0, 900, 525},
         "scale 2: shrunk to the height"},
        {{900, 700},
         {100, 50},
         {4, 30, 4, 4},
         {0, 0, 640, 480},
         {4, 30, 632, 446},
         "framed, on a small screen: frame and all inside"},
        {{900, 700}, {1500, 900}, {}, full_hd, {1020, 350, 900, 700}, "moved back from the edge"},
        {{900, 700},
         {-40, -10},
         {},
         {0, 30, 1920, 1050},
         {0, 30, 900, 700},
         "above a top panel: moved below it"},
        {{900, 700},
         {2000, 0},
         {},
         {1920, 0, 1280, 1024},
         {2000, 0, 900, 700},
         "on a second screen: left where it is"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowToArea(c.wanted, c.at, c.frame, c.available), c.want) << c.what;
}

}  // namespace
