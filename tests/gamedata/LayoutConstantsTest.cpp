// The screen-layout values of the game screen.

#include <gtest/gtest.h>

#include "gamedata/SLLayoutConstants.h"

namespace {

TEST(LayoutConstants, ScreenViewBandAndColumns)
{
    struct Case {
        const RectCLASS& rect;
        RectCLASS        value;
    };
    // The three columns share the band from 90 to 330, 240 high. Left and right are 140 wide and
    // touch the screen edges, while the center is 120 wide, from 260 to 380.
    const Case cases[] = {
        {rcSCREEN, RectCLASS(0, 0, 640, 480)},
        {rcVIEW_INSET, RectCLASS(20, 90, 620, 330)},
        {rcVIEW_LEFT, RectCLASS(0, 90, 140, 330)},
        {rcVIEW_RIGHT, RectCLASS(500, 90, 640, 330)},
        {rcVIEW_CENTER, RectCLASS(260, 90, 380, 330)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect, c.value);
    EXPECT_EQ(zoLAYER_255, 255u);
}

}  // namespace
