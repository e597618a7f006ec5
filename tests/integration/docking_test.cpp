// The toolbar areas that docking sides (CBRS_ALIGN_*) give: the one area a bar is placed in, with
// top, bottom, left, right as the order of choice, and the set of areas it may be docked in.
#include <gtest/gtest.h>

#include "framework/core/command_ids.h"
#include "framework/docview/control_bar.h"

namespace {

struct DockingCase {
    DWORD sides;
    Qt::ToolBarArea area;
    Qt::ToolBarAreas areas;
};

TEST(DockingTest, SidesGiveTheFirstAreaInOrderAndEveryAllowedArea) {
    const Qt::ToolBarAreas none;
    const DockingCase cases[] = {
        {0, Qt::RightToolBarArea, none},
        {CBRS_ALIGN_TOP, Qt::TopToolBarArea, Qt::TopToolBarArea},
        {CBRS_ALIGN_BOTTOM, Qt::BottomToolBarArea, Qt::BottomToolBarArea},
        {CBRS_ALIGN_LEFT, Qt::LeftToolBarArea, Qt::LeftToolBarArea},
        {CBRS_ALIGN_RIGHT, Qt::RightToolBarArea, Qt::RightToolBarArea},
        {CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM, Qt::BottomToolBarArea,
         Qt::LeftToolBarArea | Qt::BottomToolBarArea},
        {CBRS_ALIGN_RIGHT | CBRS_ALIGN_LEFT, Qt::LeftToolBarArea,
         Qt::LeftToolBarArea | Qt::RightToolBarArea},
        {CBRS_ALIGN_RIGHT | CBRS_ALIGN_TOP, Qt::TopToolBarArea,
         Qt::TopToolBarArea | Qt::RightToolBarArea},
        {CBRS_ALIGN_ANY, Qt::TopToolBarArea, Qt::AllToolBarAreas},
        // The other bits of a bar's style do not count.
        {WS_CHILD | WS_VISIBLE | CBRS_BORDER_BOTTOM | CBRS_GRIPPER, Qt::RightToolBarArea, none},
        {WS_VISIBLE | CBRS_BORDER_TOP | CBRS_ALIGN_BOTTOM, Qt::BottomToolBarArea,
         Qt::BottomToolBarArea},
    };
    for (const DockingCase& c : cases) {
        EXPECT_EQ(fw::ToolBarAreaOf(c.sides), c.area) << std::hex << c.sides;
        EXPECT_EQ(fw::ToolBarAreasOf(c.sides), c.areas) << std::hex << c.sides;
    }
}

}  // namespace
