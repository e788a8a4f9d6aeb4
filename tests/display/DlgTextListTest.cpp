/*
 * Checks where a text list puts its lines and its thumb, mostly by calling the list itself with
 * tables of steps. A list gets its font, is filled, and is then scrolled, hit or edited; the tops
 * of its lines, the scroll step and the thumb offset have to agree afterwards. One-row lines lie
 * 24 pixels apart, so n of them take 24 * n - 8 pixels. The mouse tests also pass in a dialog
 * layer, because the list starts and stops the repeat timer there.
 */
#include <functional>
#include <string>
#include <vector>

#include "lib/display/TextImageCLASS.h"
#include "tests/display/DialogFixture.h"

// Dialog text lists: layout by rows and gaps, ids, scrolling by row, page
// and thumb, the scroll bar, hit tests, highlight and the held-scroll mouse
// handling.
namespace {

using displaytest::DialogFixture;
using Vec = std::vector<LONG>;

class DlgTextListTest : public DialogFixture {
protected:
    static std::vector<std::string> Texts(const DlgTextListCLASS& list)
    {
        std::vector<std::string> texts;
        for (ULONG i = 0; i < list.GetLineCount(); ++i)
            texts.emplace_back(static_cast<const CHAR*>(list.GetText(i)));
        return texts;
    }
    // Relative to the list's top.
    static Vec RelTops(const DlgTextListCLASS& list)
    {
        // Scrolling shifts the lines together, so element 0 doubles as the scroll position: 0 at
        // the start, negative further down.
        Vec tops = Tops(list);
        for (LONG& lTop : tops)
            lTop -= list.GetListRect().Top();
        return tops;
    }
};

TEST_F(DlgTextListTest, LinesStackWithAGapOfHalfARow)
{
    struct Case {
        const char*                            name;
        std::function<void(DlgTextListCLASS&)> ops;
        Vec                                    tops;
        std::vector<std::string>               texts;
    };
    // The list is 300 high, so nothing here can scroll and the tops show plain stacking: each line
    // starts 16 + 8 = 24 below the one before, whatever the order of insertion.
    const Case cases[] = {
        {"append three", [](DlgTextListCLASS& l) { AddRows(l, 3); }, {0, 24, 48}, {"line 0", "line 1", "line 2"}},
        {"insert first",
         [](DlgTextListCLASS& l) {
             AddRows(l, 2);
             EXPECT_TRUE(l.InsertFirst(StrCLASS("top"), 9));
         },
         {0, 24, 48},
         {"top", "line 0", "line 1"}},
        {"insert at 1",
         [](DlgTextListCLASS& l) {
             AddRows(l, 2);
             EXPECT_TRUE(l.InsertAt(1, StrCLASS("mid"), 9));
         },
         {0, 24, 48},
         {"line 0", "mid", "line 1"}},
        {"insert at count appends",
         [](DlgTextListCLASS& l) {
             AddRows(l, 2);
             EXPECT_TRUE(l.InsertAt(2, StrCLASS("end"), 9));
         },
         {0, 24, 48},
         {"line 0", "line 1", "end"}},
        {"delete first moves the rest up",
         [](DlgTextListCLASS& l) {
             AddRows(l, 3);
             EXPECT_TRUE(l.DeleteAt(0));
             // Two lines are left after the first deletion, so index 2 is already past the end.
             EXPECT_FALSE(l.DeleteAt(2));
         },
         {0, 24},
         {"line 1", "line 2"}},
        {"delete text removes the first of equal texts",
         [](DlgTextListCLASS& l) {
             EXPECT_TRUE(l.InsertLast(StrCLASS("a"), 1));
             EXPECT_TRUE(l.InsertLast(StrCLASS("b"), 2));
             EXPECT_TRUE(l.InsertLast(StrCLASS("a"), 3));
             EXPECT_EQ(l.FindText(StrCLASS("a")), 0u);
             EXPECT_EQ(l.GetTextID(StrCLASS("a")), 1u);
             // Takes out index 0 with id 1; the equal text with id 3 stays, behind the line with
             // id 2.
             EXPECT_TRUE(l.DeleteText(StrCLASS("a")));
             EXPECT_FALSE(l.DeleteText(StrCLASS("c")));
         },
         {0, 24},
         {"b", "a"}},
        {"delete by id",
         [](DlgTextListCLASS& l) {
             AddRows(l, 3);
             EXPECT_TRUE(l.DeleteID(2));
             EXPECT_FALSE(l.DeleteID(2));
         },
         {0, 24},
         {"line 0", "line 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgTextListCLASS list(RectCLASS(10, 100, 210, 400));
        Configure(list);
        c.ops(list);
        EXPECT_EQ(RelTops(list), c.tops);
        EXPECT_EQ(Texts(list), c.texts);
        for (ULONG i = 0; i < list.GetLineCount(); ++i)
            EXPECT_EQ(list.GetLineRect(i).Left(), 10);
        // The step count is the number of scroll positions with the start included, so a list that
        // fits has 1, not 0.
        EXPECT_EQ(list.GetStepCount(), 1u);
        EXPECT_FALSE(list.IsScrollable());
    }
}

TEST_F(DlgTextListTest, DuplicateIdsAreRefusedAndZeroRepeats)
{
    struct Case {
        DWORD first;
        DWORD second;
        int   how;  // 0 InsertFirst, 1 InsertLast, 2 InsertAt(1) between two
        bool  ok;
    };
    // A new id is checked against those in the list whichever way the line is inserted; zero is
    // exempt from the check.
    const Case cases[] = {
        {7, 7, 0, false},
        {7, 7, 1, false},
        {7, 7, 2, false},
        {0, 0, 0, true},
        {0, 0, 1, true},
        {0, 0, 2, true},
        {7, 8, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " how " << c.how);
        DlgTextListCLASS list(RectCLASS(10, 100, 210, 400));
        Configure(list);
        ASSERT_TRUE(list.InsertLast(StrCLASS("one"), c.first));
        ASSERT_TRUE(list.InsertLast(StrCLASS("two"), 100));
        const Vec     before = Tops(list);
        const Boolean bOk = c.how == 0   ? list.InsertFirst(StrCLASS("new"), c.second)
                            : c.how == 1 ? list.InsertLast(StrCLASS("new"), c.second)
                                         : list.InsertAt(1, StrCLASS("new"), c.second);
        EXPECT_EQ(bOk != FALSE, c.ok);
        EXPECT_EQ(list.GetLineCount(), c.ok ? 3u : 2u);
        // A refused insertion must leave no trace: the lines keep their places, the older line
        // keeps its id, and the new text is not found, for which GetTextID answers 0.
        if (!c.ok) {
            EXPECT_EQ(Tops(list), before);
            EXPECT_EQ(list.GetTextID(StrCLASS("one")), c.first);
            EXPECT_EQ(list.GetTextID(StrCLASS("new")), 0u);
        }
    }
}

TEST_F(DlgTextListTest, AnEmptyRectangleTakesNoLinesUntilSet)
{
    DlgTextListCLASS list;
    list.SetFont(font);
    EXPECT_FALSE(list.InsertLast(StrCLASS("one"), 1));
    EXPECT_FALSE(list.InsertFirst(StrCLASS("one"), 1));
    EXPECT_EQ(list.GetLineCount(), 0u);
    EXPECT_EQ(list.GetTextID(StrCLASS("one")), 0u);
    // The refused calls left id 1 free, so the same text and id are accepted once there is a
    // rectangle to lay the line out in.
    list.SetRect(RectCLASS(0, 0, 100, 100));
    EXPECT_TRUE(list.InsertLast(StrCLASS("one"), 1));
    EXPECT_EQ(list.GetTextID(StrCLASS("one")), 1u);
}

TEST_F(DlgTextListTest, RowStepsCrossRowsAndGaps)
{
    // A list one row high and four characters wide: a two-row line, then a
    // one-row line: steps of 16, 16, 8.
    DlgTextListCLASS list(RectCLASS(10, 100, 10 + 4 * advance, 116));
    Configure(list);
    ASSERT_TRUE(list.InsertLast(StrCLASS("aaa bbb"), 1));
    ASSERT_TRUE(list.InsertLast(StrCLASS("ccc"), 2));
    ASSERT_EQ(list.GetLineRect(0).GetHeight(), 32u);
    // The content is 32 + 8 + 16 = 56 pixels in a window of 16, which leaves 40 to scroll:
    // positions 0, 16, 32 and 40.
    ASSERT_EQ(list.GetStepCount(), 4u);

    struct Step {
        bool  down;
        LONG  top;  // first line's top relative to the list
        ULONG step;
    };
    const Step steps[] = {
        {false, 0, 0},  // at the start: nothing
        {true, -16, 1},
        {true, -32, 2},
        {true, -40, 3},   // the first line ended at the top: the gap
        {true, -40, 3},   // at the end: nothing
        {false, -32, 2},  // the second line starts at the top: the gap
        {false, -16, 1},
        {false, 0, 0},
    };
    for (const Step& s : steps) {
        s.down ? list.LineDown() : list.LineUp();
        EXPECT_EQ(RelTops(list)[0], s.top);
        EXPECT_EQ(list.GetThumbStep(), s.step);
    }
}

TEST_F(DlgTextListTest, ThumbOfFivePositionsMovesByTwentyPixels)
{
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 116));
    Configure(list);
    AddRows(list, 3);
    // Three lines take 64 pixels, of which 48 scroll past in steps of 16, 8, 16 and 8: five
    // positions. The thumb can travel 100 - 20 = 80 pixels, or 80 / 4 = 20 for each step, although
    // the steps in the text differ in size.
    ASSERT_EQ(list.GetStepCount(), 5u);
    ASSERT_TRUE(list.IsScrollable());
    EXPECT_EQ(ThumbOffset(list), 0);
    for (LONG i = 1; i <= 4; ++i) {
        list.LineDown();
        EXPECT_EQ(ThumbOffset(list), 20 * i);
        EXPECT_EQ(list.GetThumbStep(), static_cast<ULONG>(i));
    }
    list.Home();
    EXPECT_EQ(ThumbOffset(list), 0);
    EXPECT_EQ(RelTops(list)[0], 0);
    list.End();
    EXPECT_EQ(ThumbOffset(list), 80);
    // List height minus content, 16 - 64 = -48, puts the lower edge of the last line on that of
    // the list.
    EXPECT_EQ(RelTops(list)[0], -48);
}

TEST_F(DlgTextListTest, PagesMoveByTheListHeightOnTheStepGrid)
{
    // Three rows high, six one-row lines: eight positions.
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 148));
    Configure(list);
    AddRows(list, 6);
    // The tops at the eight positions are 0, -16, -24, -40, -48, -64, -72 and -88, the last being
    // 48 - 136.
    ASSERT_EQ(list.GetStepCount(), 8u);
    struct Page {
        bool  down;
        LONG  top;
        ULONG step;
    };
    // A page goes to the furthest position less than 48 pixels away. From -40 that is -72, since
    // -88 is exactly 48 off; from -88 upwards it is -48.
    const Page pages[] = {
        {true, -40, 3},  // the next line starts at the bottom edge
        {false, 0, 0},   // within a page of the start: to the start
        {true, -40, 3},
        {true, -72, 6},
        {true, -88, 7},  // within a page of the end: to the end
        {false, -48, 4},
    };
    for (const Page& p : pages) {
        p.down ? list.PageDown() : list.PageUp();
        EXPECT_EQ(RelTops(list)[0], p.top);
        EXPECT_EQ(list.GetThumbStep(), p.step);
    }
}

TEST_F(DlgTextListTest, DeleteAllMarksTheListAndPutsTheThumbBack)
{
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 148));
    Configure(list);
    AddRows(list, 6);
    list.PageDown();
    ASSERT_NE(ThumbOffset(list), 0);
    // Clears the marks left by filling and scrolling, so the dirty clip found below comes from
    // DeleteAll alone.
    list.Validate();
    EXPECT_FALSE(list.IsDirty());
    EXPECT_TRUE(list.DeleteAll());
    EXPECT_EQ(list.GetLineCount(), 0u);
    EXPECT_EQ(ThumbOffset(list), 0);
    EXPECT_EQ(list.GetStepCount(), 1u);
    EXPECT_FALSE(list.IsScrollable());
    ClipCLASS clip;
    EXPECT_TRUE(list.GetDirtyClip(clip));
    // The rectangle minus the clip is empty when the clip covers all of it; the clip may also be
    // larger.
    EXPECT_TRUE((ClipCLASS(RectCLASS(10, 100, 210, 148)) - clip).IsEmpty());
    EXPECT_FALSE(list.DeleteAll());
    // Id 1 was in use before DeleteAll, so this also shows that the old ids were given up.
    EXPECT_TRUE(list.InsertLast(StrCLASS("again"), 1));
}

TEST_F(DlgTextListTest, DeletingFromAScrolledListKeepsTheListFilled)
{
    struct Case {
        ULONG deletes;
        bool  first;  // from the start, else from the end
        LONG  top;
        ULONG count;
        ULONG step;
    };
    // Each list starts at its end, -88. Five lines take 112 pixels, so the lowest position becomes
    // 48 - 112 = -64, whichever end the line was taken from; with three lines it is 48 - 64 = -16.
    // Left at -88, the list would show an empty strip below its last line.
    const Case cases[] = {
        {1, false, -64, 6, 5},  // pulled down until the last line meets the bottom
        {1, true, -64, 6, 5},   // still scrollable although the end is showing
        {3, false, -16, 2, 1},
        {5, false, 0, 1, 0},  // everything fits again: back at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deletes << (c.first ? " first" : " last"));
        DlgTextListCLASS list(RectCLASS(10, 100, 210, 148));
        Configure(list);
        AddRows(list, 6);
        list.End();
        ASSERT_EQ(RelTops(list)[0], -88);
        // The last index is worked out again on each pass because the count shrinks.
        for (ULONG i = 0; i < c.deletes; ++i)
            EXPECT_TRUE(list.DeleteAt(c.first ? 0 : list.GetLineCount() - 1));
        EXPECT_EQ(RelTops(list)[0], c.top);
        EXPECT_EQ(list.GetStepCount(), c.count);
        EXPECT_EQ(list.GetThumbStep(), c.step);
        // The 80 pixels of thumb travel are shared out over count - 1 steps. A single position has
        // no steps, so the condition also avoids a division by zero.
        EXPECT_EQ(ThumbOffset(list), c.count > 1 ? static_cast<LONG>(80 * c.step / (c.count - 1)) : 0);
    }
}

TEST_F(DlgTextListTest, SizeCountsTheLinesAndThePicturesThatAreSet)
{
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 400));
    list.SetFont(font);
    // A text of 1000 characters takes (1000 + 184) / 1024 = 1 KB.
    ASSERT_TRUE(list.InsertLast(StrCLASS(std::string(1000, 'x').c_str()), 1));
    // (900 + 184) / 1024 is 1 in whole numbers as well, so the two lines make 2.
    ASSERT_TRUE(list.InsertLast(StrCLASS(std::string(900, 'x').c_str()), 2));
    EXPECT_EQ(list.GetKBytes(), 2u) << "no arrow pictures: the lines still count";
    Configure(list);
    EXPECT_EQ(list.GetKBytes(), 2u);
}

TEST_F(DlgTextListTest, PointsFindLinesButNotGaps)
{
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 400));
    Configure(list);
    AddRows(list, 3);
    struct Case {
        PointCLASS pt;
        ULONG      index;
    };
    // Top and left edges belong to a line, the bottom edge does not: the first line spans y 100 to
    // 115 and the second starts at 124.
    const Case cases[] = {
        {{10, 100}, 0},
        {{12, 115}, 0},
        {{12, 116}, ulITEM_NOT_FOUND},  // the gap
        {{12, 124}, 1},
        {{12, 150}, 2},
        {{9, 100}, ulITEM_NOT_FOUND},  // left of the list
        {{12, 99}, ulITEM_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.X() << "," << c.pt.Y());
        EXPECT_EQ(list.GetIndex(c.pt), c.index);
        // No line has the id 77, so finding it afterwards shows that a miss leaves the caller's
        // variable untouched. On a hit the id is index + 1, as AddRows numbers the lines.
        DWORD dwId = 77;
        EXPECT_EQ(list.GetID(c.pt, dwId) != FALSE, c.index != ulITEM_NOT_FOUND);
        EXPECT_EQ(dwId, c.index == ulITEM_NOT_FOUND ? 77u : c.index + 1);
    }
}

TEST_F(DlgTextListTest, AListThatFitsIgnoresTheScrollBar)
{
    DialogLayerCLASS layer;
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 400));
    Configure(list);
    AddRows(list, 3);
    // The content of 64 pixels fits in 300, so a press on the bar must neither enter a scroll mode
    // nor start the timer, and the arrow keeps its normal picture.
    for (const PointCLASS& pt : {OnUp(), OnDown(), OnTrackBottom()}) {
        EXPECT_EQ(list.OnMouseDown(pt, layer, nullptr), ulITEM_NOT_FOUND);
        EXPECT_EQ(list.GetScrollMode(), ULONG{DlgTextListCLASS::Scroll_None});
        EXPECT_FALSE(layer.IsTimerRunning());
        EXPECT_EQ(list.GetDownShown(), &down);
        EXPECT_EQ(list.OnMouseUp(pt, layer, nullptr), ulITEM_NOT_FOUND);
    }
    EXPECT_EQ(RelTops(list), (Vec{0, 24, 48}));
}

TEST_F(DlgTextListTest, ADraggedThumbFollowsWithinThirtyPixelsSideways)
{
    struct Case {
        LONG  x;
        LONG  offset;
        ULONG step;
    };
    // The press at 5 and the move to 45 shift the thumb by 40. The sideways limit counts from the
    // track's edges, 300 and 316, so x from 270 to 346 still drags; beyond that the thumb returns
    // to the step where the drag began.
    const Case cases[] = {
        {lTRACK_X - 31, 0, 0},   // too far left: back to its step
        {lTRACK_X - 30, 40, 2},  // two steps of 20 pixels
        {lTRACK_X + 16 + 30, 40, 2},
        {lTRACK_X + 16 + 31, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        DialogLayerCLASS layer;
        DlgTextListCLASS list(RectCLASS(10, 100, 210, 116));
        Configure(list);
        AddRows(list, 3);
        DWORD dwId = 0;
        ASSERT_EQ(list.OnMouseDown(PointCLASS(lTRACK_X + 4, lTRACK_Y + 5), layer, &dwId), ulITEM_NOT_FOUND);
        ASSERT_EQ(list.GetScrollMode(), ULONG{DlgTextListCLASS::Scroll_Thumb});
        list.OnMouseMove(PointCLASS(c.x, lTRACK_Y + 45), layer, ulITEM_NOT_FOUND);
        EXPECT_EQ(ThumbOffset(list), c.offset);
        EXPECT_EQ(list.GetThumbStep(), c.step);
        // The pointer's moves lead a drag, so no repeat timer may run beside it.
        EXPECT_FALSE(layer.IsTimerRunning());
        list.OnMouseUp(PointCLASS(c.x, lTRACK_Y + 45), layer, nullptr);
        // After the release the thumb has to sit on the offset of its step, also when the pointer
        // had strayed too far.
        EXPECT_EQ(ThumbOffset(list), static_cast<LONG>(20 * c.step));
    }
}

TEST_F(DlgTextListTest, AHeldArrowShowsItsPressedPictureWhileThePointerStays)
{
    DialogLayerCLASS layer;
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 116));
    Configure(list);
    AddRows(list, 3);
    // At the arrow's height, but 24 pixels to the right of its edge at 316.
    const PointCLASS ptOff(lTRACK_X + 40, lTRACK_Y + 108);
    struct Step {
        int        what;  // 0 down, 1 move, 2 up
        PointCLASS pt;
        LONG       top;
        bool       pressed;
        bool       running;
    };
    // Leaving the arrow stops the timer and the scrolling but does not end the hold, so coming
    // back scrolls at once, from -16 to -24, and starts the timer again. A further move on the
    // arrow scrolls too, here to -40. The release adds no step.
    const Step steps[] = {
        {0, OnDown(), -16, true, true},
        {1, ptOff, -16, false, false},
        {1, ptOff, -16, false, false},
        {1, OnDown(), -24, true, true},
        {1, OnDown(), -40, true, true},
        {2, OnDown(), -40, false, false},
    };
    for (const Step& s : steps) {
        s.what == 0   ? list.OnMouseDown(s.pt, layer, nullptr)
        : s.what == 1 ? list.OnMouseMove(s.pt, layer, ulITEM_NOT_FOUND)
                      : list.OnMouseUp(s.pt, layer, nullptr);
        EXPECT_EQ(RelTops(list)[0] - 0, s.top);
        EXPECT_EQ(list.GetDownShown(), s.pressed ? &downPressed : &down);
        EXPECT_EQ(layer.IsTimerRunning() != FALSE, s.running);
    }
    EXPECT_EQ(layer.GetScrollWait(), DialogLayerCLASS::msSCROLL_INITIAL_WAIT);
}

TEST_F(DlgTextListTest, LeavingAnArrowWithoutAPressedPictureStopsTheRepeat)
{
    DialogLayerCLASS layer;
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 116));
    Configure(list);
    // Replaces the arrows set by Configure. Without pressed pictures a held arrow looks the same
    // as a free one, so stopping the timer must not depend on a change of picture.
    list.SetScrollArrows(&up, PointCLASS(lTRACK_X, lTRACK_Y - 16), &down, PointCLASS(lTRACK_X, lTRACK_Y + 100),
                         nullptr, nullptr);
    AddRows(list, 3);
    list.OnMouseDown(OnDown(), layer, nullptr);
    EXPECT_TRUE(layer.IsTimerRunning());
    list.OnMouseMove(PointCLASS(lTRACK_X + 40, lTRACK_Y + 108), layer, ulITEM_NOT_FOUND);
    EXPECT_FALSE(layer.IsTimerRunning());
    EXPECT_EQ(list.GetDownShown(), &down);
}

TEST_F(DlgTextListTest, ReleasingOverALineEndsAHeldScroll)
{
    DialogLayerCLASS layer;
    DlgTextListCLASS list(RectCLASS(10, 100, 210, 116));
    Configure(list);
    AddRows(list, 3);
    list.OnMouseDown(OnDown(), layer, nullptr);
    ASSERT_TRUE(layer.IsTimerRunning());
    DWORD dwId = 0;
    // The press scrolled the list by 16, so the second line now spans y 108 to 123 and the point
    // at 110 hits index 1. The release answers that line but must still end the held scroll, or
    // the timer would keep running.
    EXPECT_EQ(list.OnMouseUp(PointCLASS(20, 110), layer, &dwId), 1u);
    EXPECT_EQ(dwId, 2u);
    EXPECT_FALSE(layer.IsTimerRunning());
    EXPECT_EQ(layer.GetScrollState(), ULONG{DialogLayerCLASS::ScrollState_Idle});
    EXPECT_EQ(list.GetDownShown(), &down);
}

TEST_F(DlgTextListTest, HoveringHighlightsOnlyASelectableList)
{
    for (const Boolean bSelectable : {FALSE, TRUE}) {
        SCOPED_TRACE(bSelectable);
        DialogLayerCLASS layer;
        DlgTextListCLASS list(RectCLASS(10, 100, 210, 400));
        Configure(list);
        AddRows(list, 3);
        list.SetSelectable(bSelectable);
        layer.Append(&list);
        // The layer answers and remembers the line under the pointer for both kinds of list; the
        // flag decides only about the colours. 104 lies in the first line and 130 in the second,
        // which spans 124 to 139.
        EXPECT_EQ(layer.OnMouseMove(PointCLASS(20, 104)), 0u);
        EXPECT_EQ(layer.OnMouseMove(PointCLASS(20, 130)), 1u);
        const RgbColorCLASS rgbFirst = list.GetTextImage(0)->GetTextColor();
        const RgbColorCLASS rgbSecond = list.GetTextImage(1)->GetTextColor();
        // In the selectable list the pointer was on this line before it moved on, so its plain
        // colour must have been put back.
        EXPECT_EQ(rgbFirst, list.GetTextColor());
        EXPECT_EQ(rgbSecond, bSelectable ? list.GetSelTextColor() : list.GetTextColor());
        EXPECT_EQ(list.GetTextImage(1)->GetBackColor(), bSelectable ? list.GetSelBackColor() : list.GetBackColor());
        EXPECT_EQ(layer.GetHover(), 1u);
    }
}

}  // namespace
