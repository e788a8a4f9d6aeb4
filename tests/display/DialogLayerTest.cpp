/*
 * Drives a dialog layer with mouse, key and timer calls and checks which list has the focus, how
 * far it has scrolled and what state the repeat is in. The tests own the lists and hand the layer
 * bare pointers; each list is created before its layer and so outlives it. A held scroll has two
 * drivers: the timer, pumped over the virtual clock, makes a repeat due, and Update does the
 * scrolling. Distances are read from the top of the first line.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include "host/Host.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "tests/display/DialogFixture.h"

// Dialog layers: hosting and focus, mouse and key routing, counts, and the
// scroll repeat on the scroll timer over the virtual clock.
namespace {

using displaytest::DialogFixture;
using displaytest::RectImage;

class DialogLayerTest : public DialogFixture {
protected:
    // A list of one-row lines at (10, top), some rows high.
    std::unique_ptr<DlgTextListCLASS> MakeList(LONG lTop, int iRows, LONG lHeightRows = 1)
    {
        auto pList = std::make_unique<DlgTextListCLASS>(RectCLASS(10, lTop, 210, lTop + lHeightRows * lROW));
        Configure(*pList);
        AddRows(*pList, iRows);
        return pList;
    }
    // Advances the virtual clock 1 ms at a time, pumping the timers, and
    // updates the layer every 25 ms of it.
    void RunFor(DialogLayerCLASS& layer, int iMs)
    {
        // The pump comes before the update, so a tick on the same millisecond is already seen by
        // that update. The layer is told that 0 ms have passed, so the timer and the number of
        // updates pace the repeats, not that argument.
        for (int i = 0; i < iMs; ++i) {
            host.scoped.Clock().Advance(1);
            host::GetTimers().Pump();
            if (++m_iSinceUpdate == 25) {
                m_iSinceUpdate = 0;
                layer.Update(MilliSecCLASS(0));
            }
        }
    }
    // Zero at the start of the list and negative once it has scrolled down: -24 means one line and
    // its gap have left the top.
    static LONG FirstTop(const DlgTextListCLASS& list) { return list.GetLineRect(0).Top() - list.GetListRect().Top(); }

private:
    int m_iSinceUpdate = 0;
};

// A tick only raises the state from 0 to 1; the update that finds it at 1 scrolls, moves it to 2
// and shortens the wait to 75. This is why Tick and Update are separate steps here, while RunFor
// mixes the two.
TEST_F(DialogLayerTest, AHeldArrowStepsOnceThenRepeatsAfterTheInitialWait)
{
    auto             pList = MakeList(100, 20);
    DialogLayerCLASS layer(pList.get());
    enum What { Press,
                Run,
                Tick,
                Update,
                Release };
    struct Step {
        What  what;
        int   ms;
        LONG  top;
        ULONG state;
        ULONG wait;
    };
    // One continuous run on the same layer, so each row builds on those before it. The tops cross
    // rows and gaps in turn, 16, 8, 16, 8 and 16 pixels: -16, -24, -40, -48, -64.
    const Step steps[] = {
        {Press, 0, -16, 0, 500},  // one row at once
        {Run, 475, -16, 0, 500},  // nothing before the wait has passed
        {Tick, 25, -16, 1, 500},  // the first tick makes a repeat due
        {Update, 0, -24, 2, 75},  // which the next update starts
        {Update, 0, -40, 2, 75},  // then a step on every update
        {Update, 0, -48, 2, 75},
        {Tick, 75, -48, 2, 75},     // further ticks change nothing
        {Release, 0, -48, 0, 500},  // the release ends it
        {Update, 0, -48, 0, 500},
        {Press, 0, -64, 0, 500},  // the next press waits again
        {Run, 475, -64, 0, 500},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << (&s - steps));
        switch (s.what) {
        case Press:
            EXPECT_EQ(layer.OnMouseDown(OnDown(), nullptr), ulITEM_NOT_FOUND);
            break;
        case Run:
            RunFor(layer, s.ms);
            break;
        case Tick:
            for (int i = 0; i < s.ms; ++i) {
                host.scoped.Clock().Advance(1);
                host::GetTimers().Pump();
            }
            break;
        case Update:
            layer.Update(MilliSecCLASS(0));
            break;
        case Release:
            EXPECT_EQ(layer.OnMouseUp(OnDown(), nullptr), ulITEM_NOT_FOUND);
            break;
        }
        EXPECT_EQ(FirstTop(*pList), s.top);
        EXPECT_EQ(layer.GetScrollState(), s.state);
        EXPECT_EQ(layer.GetScrollWait(), MilliSecCLASS(s.wait));
    }
}

TEST_F(DialogLayerTest, TheTrackBelowTheThumbRepeatsPagesEvery125Ms)
{
    // Three rows high: a page is 40 pixels.
    auto              pList = MakeList(100, 20, 3);
    DlgTextListCLASS& list = *pList;
    DialogLayerCLASS  layer(&list);
    layer.OnMouseDown(OnTrackBottom(), nullptr);
    EXPECT_EQ(list.GetScrollMode(), ULONG{DlgTextListCLASS::Scroll_PageDown});
    EXPECT_EQ(FirstTop(list), -40);
    // The 500th millisecond brings both the first tick and the 20th update, in that order, so this
    // run is just long enough to turn a second page.
    RunFor(layer, 500);
    EXPECT_EQ(layer.GetScrollState(), ULONG{DialogLayerCLASS::ScrollState_Repeat});
    EXPECT_EQ(layer.GetScrollWait(), DialogLayerCLASS::msSCROLL_PAGE_WAIT);
    EXPECT_LT(FirstTop(list), -40);
    layer.OnMouseUp(OnTrackBottom(), nullptr);
    EXPECT_EQ(layer.GetScrollWait(), DialogLayerCLASS::msSCROLL_INITIAL_WAIT);
    EXPECT_FALSE(layer.IsTimerRunning());
}

// A thumb follows the pointer and has no step to repeat, so an update that finds a due repeat in
// this mode goes back to idle without scrolling. The press at 5 lands on the thumb, which covers 0
// to 19 of the track at the start.
TEST_F(DialogLayerTest, ADueRepeatWhileTheThumbIsHeldStopsTheTimer)
{
    auto             pList = MakeList(100, 3);
    DialogLayerCLASS layer(pList.get());
    layer.OnMouseDown(PointCLASS(lTRACK_X + 4, lTRACK_Y + 5), nullptr);
    ASSERT_EQ(pList->GetScrollMode(), ULONG{DlgTextListCLASS::Scroll_Thumb});
    ASSERT_TRUE(layer.StartTimer());
    layer.OnScrollTimer();
    layer.Update(MilliSecCLASS(0));
    EXPECT_EQ(layer.GetScrollState(), ULONG{DialogLayerCLASS::ScrollState_Idle});
    EXPECT_FALSE(layer.IsTimerRunning());
    EXPECT_EQ(FirstTop(*pList), 0);
}

TEST_F(DialogLayerTest, TimerTicksStepTheScrollState)
{
    DialogLayerCLASS layer;
    // A second tick moves a due repeat on to 2 even without an update, and 2 then holds until
    // StopScroll resets it.
    const ULONG      expected[] = {1, 2, 2};
    for (const ULONG ulState : expected) {
        layer.OnScrollTimer();
        EXPECT_EQ(layer.GetScrollState(), ulState);
    }
    layer.StopScroll();
    EXPECT_EQ(layer.GetScrollState(), 0u);
}

TEST_F(DialogLayerTest, FocusMovesByIndexStepAndClick)
{
    auto      pFirst = MakeList(100, 3);
    auto      pSecond = MakeList(200, 3);
    auto      pThird = MakeList(300, 3);
    RectImage back(RectCLASS(0, 0, 250, 40));
    // The picture spans x 0 to 249 and y 190 to 229, so the frame reaches beyond the lines, and
    // the later click at (240, 195) lands in it without touching a line.
    pSecond->SetBackground(LayerItemCLASS(&back, PointCLASS(0, 190)));
    DialogLayerCLASS layer;
    EXPECT_FALSE(layer.Append(nullptr));
    EXPECT_EQ(layer.GetCurrent(), nullptr);
    EXPECT_TRUE(layer.Append(pFirst.get()));
    EXPECT_TRUE(layer.Append(pSecond.get()));
    EXPECT_TRUE(layer.Append(pThird.get()));
    EXPECT_EQ(layer.GetCurrent(), pThird.get());
    EXPECT_FALSE(layer.Insert(nullptr, DialogLayerCLASS::Insert_First, 0));
    EXPECT_FALSE(layer.Insert(pFirst.get(), 9, 0));
    EXPECT_EQ(layer.GetCurrent(), pThird.get());

    // The last list is current: "next" keeps the focus and the hover.
    EXPECT_EQ(layer.OnMouseMove(PointCLASS(20, 304)), 0u);
    layer.GoNext();
    EXPECT_EQ(layer.GetCurrent(), pThird.get());
    EXPECT_EQ(layer.GetHover(), 0u);
    layer.GoPrev();
    EXPECT_EQ(layer.GetCurrent(), pSecond.get());
    // The hover is a line index within the list that had the focus, so moving to another list
    // resets it.
    EXPECT_EQ(layer.GetHover(), ulITEM_NOT_FOUND);
    layer.SetCurrent(0);
    EXPECT_EQ(layer.GetCurrent(), pFirst.get());

    // A click that hits no line of the current list focuses the list whose
    // frame holds it.
    EXPECT_EQ(layer.OnMouseDown(PointCLASS(240, 195), nullptr), ulITEM_NOT_FOUND);
    EXPECT_EQ(layer.GetCurrent(), pSecond.get());
    DWORD dwId = 0;
    EXPECT_EQ(layer.OnMouseDown(PointCLASS(20, 204), &dwId), 0u);
    EXPECT_EQ(dwId, 1u);
    layer.OnMouseUp(PointCLASS(20, 204), nullptr);

    // Removing index 1 of three hands the focus to the list at 0 and moves the third down to 1. A
    // list no longer hosted cannot be deleted again.
    EXPECT_TRUE(layer.DeleteCurrent());
    EXPECT_EQ(layer.GetCurrent(), pFirst.get());
    EXPECT_EQ(layer.GetIndex(pThird.get()), 1u);
    EXPECT_FALSE(layer.DeleteList(pSecond.get()));
    EXPECT_TRUE(layer.DeleteList(pThird.get()));
    EXPECT_TRUE(layer.DeleteAll());
    EXPECT_EQ(layer.GetCurrent(), nullptr);
    EXPECT_FALSE(layer.DeleteAll());
}

// Appending the second list takes the focus off the first. The focus must stay with the second
// when DeleteAt(0) drops its index from 1 to 0.
TEST_F(DialogLayerTest, RemovingAListThatIsNotCurrentMarksItsArea)
{
    auto             pFirst = MakeList(100, 1);
    auto             pSecond = MakeList(200, 1);
    DialogLayerCLASS layer(pFirst.get());
    layer.Append(pSecond.get());
    layer.Validate();
    ClipCLASS clip;
    EXPECT_FALSE(layer.GetDirtyClip(clip));
    EXPECT_TRUE(layer.DeleteAt(0));
    EXPECT_EQ(layer.GetCurrent(), pSecond.get());
    EXPECT_TRUE(layer.GetDirtyClip(clip));
    EXPECT_TRUE((ClipCLASS(pFirst->GetListRect()) - clip).IsEmpty());
    EXPECT_FALSE(layer.DeleteAt(1));
}

TEST_F(DialogLayerTest, KeysScrollTheCurrentList)
{
    auto             pList = MakeList(100, 20, 3);
    DialogLayerCLASS layer(pList.get());
    struct Case {
        Boolean down;
        ULONG   key;
        Boolean answer;
        LONG    top;
    };
    // The rows build on each other. The content is 20 * 24 - 8 = 472 pixels, so in a list 48 high
    // 0x23 stops at 48 - 472 = -424. A key that is released, or one without a use such as 0x25,
    // answers FALSE and leaves the list where it is.
    const Case cases[] = {
        {TRUE, 0x28, TRUE, -16},
        {TRUE, 0x26, TRUE, 0},
        {FALSE, 0x28, FALSE, 0},
        {TRUE, 0x25, FALSE, 0},
        {TRUE, 0x27, FALSE, 0},
        {TRUE, 0x22, TRUE, -40},
        {TRUE, 0x21, TRUE, 0},
        {TRUE, 0x23, TRUE, -424},
        {TRUE, 0x24, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.key);
        EXPECT_EQ(layer.OnKey(c.down, c.key), c.answer);
        EXPECT_EQ(FirstTop(*pList), c.top);
    }
}

TEST_F(DialogLayerTest, ALayerWithoutListsAnswersNothing)
{
    DialogLayerCLASS layer;
    EXPECT_EQ(layer.OnMouseDown(PointCLASS(20, 20), nullptr), ulITEM_NOT_FOUND);
    EXPECT_EQ(layer.OnMouseMove(PointCLASS(20, 20)), ulITEM_NOT_FOUND);
    EXPECT_EQ(layer.OnMouseUp(PointCLASS(20, 20), nullptr), ulITEM_NOT_FOUND);
    // TRUE does not mean that something scrolled: the key is claimed even with no list to act on.
    EXPECT_TRUE(layer.OnKey(TRUE, 0x21));
    EXPECT_EQ(layer.GetCount(), 0u);
    EXPECT_EQ(layer.GetCurrentLineCount(), 0u);
    ClipCLASS clip;
    EXPECT_FALSE(layer.GetDirtyClip(clip));
    EXPECT_FALSE(layer.GetArea(clip));
}

TEST_F(DialogLayerTest, CountsLinesAndBackgrounds)
{
    auto      pFirst = MakeList(100, 3);
    auto      pSecond = MakeList(200, 5);
    RectImage back(RectCLASS(0, 0, 50, 50));
    pSecond->SetBackground(LayerItemCLASS(&back, PointCLASS(0, 190)));
    // With a background set, GetRect answers the picture's rectangle, not its union with the
    // lines, which would reach x = 210.
    EXPECT_EQ(pSecond->GetRect(), RectCLASS(0, 190, 50, 240));
    DialogLayerCLASS layer;
    layer.Append(pFirst.get());
    layer.InsertAt(pSecond.get(), 1);
    // 3 + 5 lines and one background; the count for the current list leaves the background out.
    EXPECT_EQ(layer.GetCount(), 9u);
    EXPECT_EQ(layer.GetCurrentLineCount(), 5u);
    // An insertion past the end leaves an empty slot, which counts nothing.
    layer.InsertAt(pFirst.get(), 4);
    EXPECT_EQ(layer.GetListCount(), 5u);
    EXPECT_EQ(layer.GetAt(3), nullptr);
    // The first list now sits in slots 0 and 4 and is counted in both, so its 3 lines bring 9 to
    // 12.
    EXPECT_EQ(layer.GetCount(), 12u);
    layer.SetCurrent(2);
    // An empty slot can be made current, so GetCurrent may answer null on a layer that still has
    // lists.
    EXPECT_EQ(layer.GetCurrent(), nullptr);
    EXPECT_EQ(layer.OnMouseDown(PointCLASS(20, 104), nullptr), ulITEM_NOT_FOUND);
    layer.SetCurrent(0);
    EXPECT_EQ(layer.GetCurrent(), pFirst.get());
}

TEST_F(DialogLayerTest, OnlyTheCurrentListShowsItsLines)
{
    auto pFirst = MakeList(100, 1);
    auto pSecond = MakeList(200, 1);
    // Opaque lines: white behind black text, over a blue surface.
    DrawSurfaceCLASS dsrf;
    ASSERT_TRUE(dsrf.Create(RectCLASS(0, 0, 640, 480), BppCLASS(BppCLASS::Bits_32), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    DialogLayerCLASS layer;
    layer.Draw(&dsrf, ClipCLASS());
    layer.Append(pFirst.get());
    layer.Append(pSecond.get());
    layer.Draw(&dsrf, ClipCLASS());
    BitSurfaceLockCLASS lock(dsrf.GetBitSurface());
    const RgbColorCLASS rgbWhite(RgbColorCLASS::Rgb_White);
    int                 iFirst = 0;
    int                 iSecond = 0;
    // Samples the lowest pixel row of each line's box, where white can only come from a line that
    // was drawn.
    for (LONG x = 10; x < 60; ++x) {
        iFirst += lock.GetPixel(PointCLASS(x, 100 + lROW - 1)) == rgbWhite ? 1 : 0;
        iSecond += lock.GetPixel(PointCLASS(x, 200 + lROW - 1)) == rgbWhite ? 1 : 0;
    }
    EXPECT_EQ(iFirst, 0);
    EXPECT_GT(iSecond, 0);
}

TEST_F(DialogLayerTest, TheHostedListArrayHoldsPointersOnly)
{
    auto                         pFirst = MakeList(100, 1);
    auto                         pSecond = MakeList(200, 2);
    tDynArray<DlgTextListCLASS*> arr(1, 0, ulDEFAULT_GROW);
    EXPECT_TRUE(arr.InsertLast(pSecond.get()));
    EXPECT_TRUE(arr.InsertLast(pFirst.get()));
    EXPECT_GE(arr.GetCapacity(), 2u);
    EXPECT_EQ(arr.GetIndex(pFirst.get()), 1u);
    arr.Sort();
    // Sort orders the pointers by address, not by what the lists hold. The cast to integers gives
    // a defined order for pointers to separate objects.
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(arr.PeekAt(0)), reinterpret_cast<std::uintptr_t>(arr.PeekAt(1)));
    EXPECT_TRUE(arr.DeleteAll());
    EXPECT_EQ(pSecond->GetLineCount(), 2u) << "the lists live on";
}

}  // namespace
