// The scroll position that keeps the view pixel under a pointer in place when the zoom changes.
#include <gtest/gtest.h>

#include <vector>

#include "framework/window/view_scale.h"

namespace {

// The mappings of every zoom step on screens of ratio 1, 1.5 and 2, and some fitted fractions.
std::vector<ViewScale> Mappings() {
    std::vector<ViewScale> all;
    for (const double ratio : {1.0, 1.5, 2.0})
        for (double zoom = kMinZoom; zoom <= kMaxZoom; zoom *= 2)
            all.push_back(DeviceScale(zoom, ratio));
    all.push_back(ViewScale{3, 7});
    all.push_back(ViewScale{600, 2001});
    all.push_back(ViewScale{5, 6});
    return all;
}

TEST(ZoomAnchor, KeepsWhatThePointerShowsUnderItAtEveryPairOfMappings) {
    const std::vector<ViewScale> mappings = Mappings();
    const long long scrolls[] = {0, 1, 7, 333, 4096, 1000003};
    const long long pointers[] = {0, 1, 2, 149, 150, 599, 1919};
    for (const ViewScale& from : mappings) {
        for (const ViewScale& to : mappings) {
            for (const long long scroll : scrolls) {
                for (const long long at : pointers) {
                    // Device pixel d covers view coordinates [d min / mag, (d + 1) min / mag):
                    // what the pointer's device pixel covered before and after must overlap.
                    const long long d = at + scroll;
                    const long long e = at + AnchoredScroll(from, to, scroll, at);
                    const bool overlap = d * from.min * to.mag < (e + 1) * to.min * from.mag &&
                                         e * to.min * from.mag < (d + 1) * from.min * to.mag;
                    EXPECT_TRUE(overlap)
                        << "from " << from.mag << "/" << from.min << " to " << to.mag << "/"
                        << to.min << ", scroll " << scroll << ", pointer at device " << at
                        << ": view pixel " << ViewOfDevice(from, d) << " became "
                        << ViewOfDevice(to, e);
                    // Enlarged before and after, the very same view pixel.
                    if (from.min == 1 && to.min == 1) {
                        EXPECT_EQ(ViewOfDevice(to, e), ViewOfDevice(from, d));
                    }
                }
            }
        }
    }
}

TEST(ZoomAnchor, GoingThereAndBackReturnsToTheSameScroll) {
    // One step in and out again about a resting pointer: the picture is where it was.
    struct Case {
        ViewScale from, to;
        long long scroll, at;
    };
    const Case cases[] = {
        {{1, 1}, {2, 1}, 0, 100},   {{2, 1}, {4, 1}, 151, 37},   {{3, 1}, {6, 1}, 1001, 598},
        {{1, 1}, {1, 2}, 800, 173}, {{2, 1}, {1, 1}, 1400, 250}, {{1, 2}, {1, 4}, 640, 64},
    };
    for (const Case& c : cases) {
        const long long there = AnchoredScroll(c.from, c.to, c.scroll, c.at);
        const long long back = AnchoredScroll(c.to, c.from, there, c.at);
        // Reduced and enlarged again, the pointer may land on the sampled pixel's neighbour.
        const long long slack = DeviceOfView(c.from, CeilDiv(c.to.min, c.to.mag)) - 1;
        EXPECT_LE(std::llabs(back - c.scroll), slack)
            << c.from.mag << "/" << c.from.min << " -> " << c.to.mag << "/" << c.to.min
            << " at scroll " << c.scroll << ", pointer " << c.at << ": back at " << back;
    }
}

TEST(ZoomAnchor, KnownPositions) {
    // Zoom 1 to 2, pointer on device pixel 100 unscrolled: view pixel 100's centre is 100.5,
    // which device pixel 201 shows; 201 - 100 = 101.
    EXPECT_EQ(AnchoredScroll({1, 1}, {2, 1}, 0, 100), 101);
    // Zoom 2 to 1 there: device 201 shows 100.75; device 100 of scroll 0 shows it.
    EXPECT_EQ(AnchoredScroll({2, 1}, {1, 1}, 101, 100), 0);
    // Zoom 1 to 1/2, pointer at 10, scroll 990: view 1000.5 is device 500, scroll 490.
    EXPECT_EQ(AnchoredScroll({1, 1}, {1, 2}, 990, 10), 490);
}

}  // namespace
