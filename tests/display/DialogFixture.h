#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "lib/display/DialogLayerCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/display/MediaKinds.h"

namespace displaytest {

// Text lists in a 16-pixel fixed-pitch font (rows of 16, gaps of 8) with a
// scroll bar to the right of the list: arrows 16 square above and below a
// track 100 high, and a thumb 20 high.
class DialogFixture : public ::testing::Test {
protected:
    static constexpr LONG lROW = 16;
    static constexpr LONG lGAP = 8;
    static constexpr LONG lTRACK_X = 300;
    static constexpr LONG lTRACK_Y = 120;

    DialogFixture()
    {
        // The pixel height whose rows are 16 high.
        for (ULONG ulHeight = 10; ulHeight <= 20 && static_cast<LONG>(font.GetLineHeight()) != lROW; ++ulHeight)
            EXPECT_TRUE(font.Load(FontCLASS::Font_Courier, ulHeight, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
        EXPECT_EQ(static_cast<LONG>(font.GetLineHeight()), lROW);
        EXPECT_EQ(static_cast<LONG>(TextImageCLASS::Measure(StrCLASS("x"), font, 1000).GetHeight()), lROW);
        advance = static_cast<LONG>(TextImageCLASS::Measure(StrCLASS("x"), font, 1000).GetWidth());
    }

    // A list at (10, top) of the given size in the fixture's font and bar.
    void Configure(DlgTextListCLASS& list)
    {
        list.SetFont(font);
        list.SetScrollArrows(&up, PointCLASS(lTRACK_X, lTRACK_Y - 16), &down, PointCLASS(lTRACK_X, lTRACK_Y + 100),
                             &upPressed, &downPressed);
        list.SetScrollBar(&track, PointCLASS(lTRACK_X, lTRACK_Y), &thumb);
    }
    // Adds one-row lines "line 0", "line 1" ... with ids 1, 2 ...
    static void AddRows(DlgTextListCLASS& list, int iCount)
    {
        for (int i = 0; i < iCount; ++i)
            EXPECT_TRUE(list.InsertLast(StrCLASS(("line " + std::to_string(i)).c_str()), static_cast<DWORD>(i + 1)));
    }
    static std::vector<LONG> Tops(const DlgTextListCLASS& list)
    {
        std::vector<LONG> tops;
        for (ULONG i = 0; i < list.GetLineCount(); ++i)
            tops.push_back(list.GetLineRect(i).Top());
        return tops;
    }
    static LONG ThumbOffset(const DlgTextListCLASS& list) { return list.GetThumbPos().Y() - lTRACK_Y; }

    static PointCLASS OnUp() { return {lTRACK_X + 4, lTRACK_Y - 8}; }
    static PointCLASS OnDown() { return {lTRACK_X + 4, lTRACK_Y + 108}; }
    static PointCLASS OnTrackBottom() { return {lTRACK_X + 4, lTRACK_Y + 95}; }

    DisplayHost host;
    FontCLASS   font;
    LONG        advance = 0;
    RectImage   up{RectCLASS(0, 0, 16, 16)};
    RectImage   upPressed{RectCLASS(0, 0, 16, 16)};
    RectImage   down{RectCLASS(0, 0, 16, 16)};
    RectImage   downPressed{RectCLASS(0, 0, 16, 16)};
    RectImage   track{RectCLASS(0, 0, 16, 100)};
    RectImage   thumb{RectCLASS(0, 0, 16, 20)};
};

}  // namespace displaytest
