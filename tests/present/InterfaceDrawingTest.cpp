#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/InterfaceStandIns.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using Gfx = EngineGraphicsCLASS;
using presenttest::ColourBlock;
using presenttest::StandInConvList;
using presenttest::StandInItem;
using presenttest::StandInScrollText;

// The graphics created on a headless window, with a kernel host whose
// controller holds the live elements of a test.
class InterfaceStage : public GameWindowStage {
public:
    // The graphics is created once here, so a test body can start with a ready draw surface; a
    // failed creation is reported but does not stop the test.
    InterfaceStage() { EXPECT_TRUE(gfx->Create(&wnd)); }
    // The graphics goes first, by hand. It belongs to the base class, so left alone it would
    // outlive the kernel host and the context's use of it, which are members of this class and are
    // destroyed before the base.
    ~InterfaceStage() { gfx.reset(); }
    // Puts an element into the controller by address. Elements are locals of a test and die before
    // the stage does, so a test pairs this with Gone before it ends.
    void  Live(EngineElementCLASS& element) { kernel.controller.Add(&element); }
    void  Gone(EngineElementCLASS& element) { kernel.controller.Remove(&element, nullptr); }
    bool  OnSurface(LayerCLASS* pLayer) { return gfx->GetDrawSurface().IsLayerInserted(pLayer) != FALSE; }
    ULONG ZOf(LayerCLASS* pLayer) { return gfx->GetDrawSurface().GetLayerZOrder(pLayer).GetValue(); }

    // Declared before the use below, because members are destroyed in reverse order: the context
    // stops using the host before the host itself is destroyed.
    kerneltest::RecordingHost          kernel;
    tContextUse<EngineKernelHostCLASS> useKernel{context.context.Use(kernel)};
};

// An item shown twice must be in its layer once, so that a single hide is enough to clear it. The
// same steps run for both kinds of layer: the standard interface layer and one kept for a z order
// of the item's own.
TEST(InterfaceItem, ASecondShowLeavesNoGhostAfterTheHide)
{
    InterfaceStage stage;
    auto           pimg = ColourBlock(RgbColorCLASS(0, 160, 0), 40, 20);
    // The standard z order leads to the layer InterfaceLayer returns, while 0x80700 leads to a
    // layer that is looked up by its number and exists only while something is shown there.
    for (ULONG ulZ : {Gfx::ulINTERFACE_Z, ULONG{0x80700}}) {
        SCOPED_TRACE(ulZ);
        StandInItem item(stage.context, 101, ulZ, RectCLASS(100, 100, 140, 120), pimg.get());
        stage.gfx->ShowInterfaceItem(&item, TRUE);
        stage.gfx->ShowInterfaceItem(&item, TRUE);
        ImageLayerCLASS* pLayer =
            ulZ == Gfx::ulINTERFACE_Z ? &stage.gfx->InterfaceLayer() : stage.gfx->GetInterfaceLayer(ulZ);
        ASSERT_NE(pLayer, nullptr);
        // This is the heart of the test: a count of 2 here would mean the second show added the
        // picture again, and the hide below could then leave one behind.
        EXPECT_EQ(pLayer->GetCount(), 1u);
        EXPECT_TRUE(item.IsShown());
        stage.gfx->ShowInterfaceItem(&item, FALSE);
        EXPECT_FALSE(item.IsShown());
        // A second hide finds nothing to take out and says nothing.
        stage.gfx->ShowInterfaceItem(&item, FALSE);
        EXPECT_EQ(stage.gfx->InterfaceLayer().GetCount(), 0u);
        EXPECT_FALSE(stage.OnSurface(&stage.gfx->InterfaceLayer()));
        // After the hide the lookup finds nothing for either z order, so the layer made for
        // 0x80700 is given up together with its last picture.
        EXPECT_EQ(stage.gfx->GetInterfaceLayer(ulZ), nullptr);
    }
}

// For a movie item the layer must hold the destination picture and not the item's own media. With
// no destination, or with a media kind that has nothing to draw, the show must not create a layer.
TEST(InterfaceItem, AMovieShowsThePictureItDrawsInto)
{
    InterfaceStage stage;
    auto           pimgMovie = ColourBlock(RgbColorCLASS(0, 160, 0), 40, 20);
    auto           pimgPicture = ColourBlock(RgbColorCLASS(0, 0, 160), 40, 20);
    struct Case {
        const char*    name;
        ULONG          ulKind;
        BitImageCLASS* pDestination;
        MediaCLASS*    pShown;
    };
    // Both the kind and the destination count: kind 0 with a picture shows that picture, kind 0
    // without one shows nothing, and kind 4 shows nothing even though a picture is set.
    const Case cases[] = {
        {"movie", 0, pimgPicture.get(), pimgPicture.get()},
        {"movie without a picture", 0, nullptr, nullptr},
        {"no media kind", 4, pimgPicture.get(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInItem item(stage.context, 101, 0x80700, RectCLASS(10, 10, 50, 30), pimgMovie.get(), c.ulKind);
        // Set before the show, which is when the graphics picks the picture to put into the layer.
        item.destination = c.pDestination;
        stage.gfx->ShowInterfaceItem(&item, TRUE);
        ImageLayerCLASS* pLayer = stage.gfx->GetInterfaceLayer(0x80700);
        if (c.pShown == nullptr) {
            EXPECT_EQ(pLayer, nullptr) << "no empty layer is left";
        } else {
            ASSERT_NE(pLayer, nullptr);
            EXPECT_TRUE(pLayer->Contains(c.pShown));
            EXPECT_FALSE(pLayer->Contains(pimgMovie.get()));
        }
        // This also runs after the cases that showed nothing, so a hide without a matching picture
        // must leave no layer either.
        stage.gfx->ShowInterfaceItem(&item, FALSE);
        EXPECT_EQ(stage.gfx->GetInterfaceLayer(0x80700), nullptr);
    }
}

// Two reasons to refuse a show, one per item: the first has no media at all, the second has a
// picture but reports no game item behind it. Both must keep their shown word off and leave the
// surface and the layer lookup untouched.
TEST(InterfaceItem, AnItemWithoutContentOrGameItemIsLeftAsItIs)
{
    InterfaceStage stage;
    auto           pimg = ColourBlock(RgbColorCLASS(0, 160, 0), 40, 20);
    StandInItem    empty(stage.context, 101, Gfx::ulINTERFACE_Z, RectCLASS(0, 0, 40, 20), nullptr);
    StandInItem    orphan(stage.context, 102, 0x80700, RectCLASS(0, 0, 40, 20), pimg.get());
    orphan.gameItem = FALSE;
    for (StandInItem* pItem : {&empty, &orphan}) {
        stage.gfx->ShowInterfaceItem(pItem, TRUE);
        EXPECT_FALSE(pItem->IsShown());
    }
    EXPECT_FALSE(stage.OnSurface(&stage.gfx->InterfaceLayer()));
    EXPECT_EQ(stage.gfx->GetInterfaceLayer(0x80700), nullptr);
}

// A show that cannot get its z order must fail as a whole: the item stays unshown and the layer
// that could not be inserted is not kept for later lookups.
TEST(InterfaceItem, AZOrderAnotherLayerHoldsIsRefusedWithoutKeepingALayer)
{
    InterfaceStage stage;
    auto           pimg = ColourBlock(RgbColorCLASS(0, 160, 0), 40, 20);
    // The letterbox holds its z order for good.
    StandInItem item(stage.context, 101, Gfx::ulVIEW_Z, RectCLASS(0, 0, 40, 20), pimg.get());
    {
        // Catches the assertion the refused insert raises, so it can be counted instead of failing
        // the test. The inner block limits this to the one show; an assertion after it would count
        // as a failure again.
        testsupport::ExpectAsserts asserts;
        stage.gfx->ShowInterfaceItem(&item, TRUE);
        EXPECT_EQ(asserts.Count(), 1u);
    }
    EXPECT_FALSE(item.IsShown());
    EXPECT_EQ(stage.gfx->GetInterfaceLayer(Gfx::ulVIEW_Z), nullptr);
}

// Showing a text item copies the item's style into its text image and lays the text out in the
// item's rectangle, here 120 wide and 40 high. The style's width word decides where lines wrap,
// and alignment 0 gives the text the whole rectangle.
TEST(InterfaceItem, TextIsLaidOutInTheHotSpotRectangleWithTheItemsStyle)
{
    InterfaceStage stage;
    FontCLASS      fnt;
    ASSERT_TRUE(fnt.Load(FontCLASS::Font_Helvetica, 12, FALSE, FALSE, 0));
    const StrCLASS  scText("Evidence room key, second shelf");
    const RectCLASS rcItem(100, 300, 220, 340);
    // The wrap width of 0x7FFF is far beyond this text, so the measured height is that of a single
    // line and serves as the yardstick for the cases below.
    const ULONG     ulOneLine = TextImageCLASS::Measure(scText, fnt, 0x7FFF).GetHeight();
    const ULONG     ulWidth = TextImageCLASS::Measure(scText, fnt, 0x7FFF).GetWidth();
    // The text is wider than the item and narrower than twice its width.
    ASSERT_GT(ulWidth, rcItem.GetWidth());
    // Together with the check above, this makes the cases meaningful: a width between 120 and 240
    // fits on one line when wrapping at 240 but needs more than one when wrapping at 120. A
    // different font or text has to keep within these bounds.
    ASSERT_LT(ulWidth, 2 * rcItem.GetWidth());
    struct Case {
        const char* name;
        ULONG       ulWidthWord;
        ULONG       ulAlignment;
        bool        oneLine;
    };
    const Case cases[] = {
        {"width word 0 wraps at twice the width", 0, 1, true},
        {"another width word wraps at the width", 1, 1, false},
        {"centred", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new text image for each case, so that colour, font, shadow and layout cannot be left
        // over from the case before.
        TextImageCLASS tim;
        ASSERT_TRUE(tim.Load(scText, fnt));
        StandInItem item(stage.context, 101, Gfx::ulINTERFACE_Z, rcItem, &tim, 3);
        item.style.m_rgbText = RgbColorCLASS(200, 10, 10);
        item.style.m_fnt = fnt;
        item.style.m_ulShadow = 1;
        item.style.m_ulWidthWord = c.ulWidthWord;
        item.style.m_ulAlignment = c.ulAlignment;
        stage.gfx->ShowInterfaceItem(&item, TRUE);
        EXPECT_EQ(tim.GetTextColor(), RgbColorCLASS(200, 10, 10));
        EXPECT_EQ(tim.GetFont().GetHeight(), fnt.GetHeight());
        EXPECT_TRUE(tim.GetShadow());
        EXPECT_EQ(tim.GetAlign(), c.ulAlignment);
        // The image's rectangle is local to the image: its bottom is the item's height of 40, not
        // the item's bottom edge of 340. The place on the surface is kept by the layer and checked
        // separately below.
        EXPECT_EQ(tim.GetRect().Bottom(), static_cast<LONG>(rcItem.GetHeight()));
        if (c.ulAlignment == 0)
            EXPECT_EQ(tim.GetTextRect(), RectCLASS(0, 0, 120, 40));
        else if (c.oneLine)
            EXPECT_EQ(tim.GetTextRect().GetHeight(), ulOneLine);
        else
            EXPECT_GT(tim.GetTextRect().GetHeight(), ulOneLine);
        // The layer holds the image at the item's corner, (100, 300), whatever the alignment;
        // centring changes the text within the image and not the image's position.
        EXPECT_EQ(stage.gfx->InterfaceLayer().GetPos(&tim), rcItem.GetUpperLeft());
        stage.gfx->ShowInterfaceItem(&item, FALSE);
    }
}

// A night vision in hand with no picture of its own.
class NightVision final : public EngineToolViewCLASS {
public:
    Boolean IsShown() const override { return m_bShown; }
    void    SetShown(Boolean bShown) override { m_bShown = bShown; }
    // Adds nothing to the layer, so what the test sees there comes from the graphics' handling of
    // the items alone.
    void    AddPicture(ImageLayerCLASS& /*layer*/) override {}
    void    RemovePicture(ImageLayerCLASS& /*layer*/) override {}

private:
    Boolean m_bShown = FALSE;
};

// The effect must reach the item in the standard layer and pass over the one with a z order of its
// own. It is checked twice: first with an effect the test hands in, then with the one the graphics
// applies when a night vision is shown.
TEST(InterfaceItem, TheNightVisionEffectGoesOnStandardItemsOnly)
{
    InterfaceStage stage;
    auto           pimgA = ColourBlock(RgbColorCLASS(0, 160, 0), 40, 20);
    auto           pimgB = ColourBlock(RgbColorCLASS(0, 0, 160), 40, 20);
    StandInItem    standard(stage.context, 101, Gfx::ulINTERFACE_Z, RectCLASS(10, 10, 50, 30), pimgA.get());
    StandInItem    own(stage.context, 102, 0x80700, RectCLASS(60, 10, 100, 30), pimgB.get());
    stage.Live(standard);
    stage.Live(own);
    stage.gfx->ShowInterfaceItem(&standard, TRUE);
    stage.gfx->ShowInterfaceItem(&own, TRUE);
    BlendFxCLASS fx(RectCLASS(), RgbColorCLASS(0, 150, 100));
    // Switching on with no effect given must leave the picture without one.
    stage.gfx->SetInterfaceItemsFx(TRUE, nullptr);
    EXPECT_EQ(stage.gfx->InterfaceLayer().GetFx(pimgA.get()), nullptr);
    stage.gfx->SetInterfaceItemsFx(TRUE, &fx);
    // The layer hands back the very address passed in, so it refers to the test's object. That
    // object dies before the stage, which is why the effect is switched off again below.
    EXPECT_EQ(stage.gfx->InterfaceLayer().GetFx(pimgA.get()), &fx);
    EXPECT_EQ(stage.gfx->GetInterfaceLayer(0x80700)->GetFx(pimgB.get()), nullptr);
    stage.gfx->SetInterfaceItemsFx(FALSE, &fx);
    EXPECT_EQ(stage.gfx->InterfaceLayer().GetFx(pimgA.get()), nullptr);
    // The night vision in hand blends the items with the letterbox.
    NightVision nightVision;
    stage.gfx->ShowNightVisionView(&nightVision, TRUE);
    // Compared with null only, because this effect is made by the graphics and the test has no
    // address to expect.
    EXPECT_NE(stage.gfx->InterfaceLayer().GetFx(pimgA.get()), nullptr);
    EXPECT_EQ(stage.gfx->GetInterfaceLayer(0x80700)->GetFx(pimgB.get()), nullptr);
    stage.gfx->ShowNightVisionView(&nightVision, FALSE);
    EXPECT_EQ(stage.gfx->InterfaceLayer().GetFx(pimgA.get()), nullptr);
    stage.gfx->ShowInterfaceItem(&standard, FALSE);
    stage.gfx->ShowInterfaceItem(&own, FALSE);
    stage.Gone(standard);
    stage.Gone(own);
}

// An item that is a plain colour rectangle gets an effect from the letterbox tint as soon as it is
// shown, even with the letterbox blend switched off. The golden picture then pins down the colours
// that result.
TEST(InterfaceItem, AColourRectangleItemCarriesTheLetterBoxTint)
{
    InterfaceStage         stage;
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    // The view's picture in the letterbox, then the tint it is shown with.
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(40, 90, 160), bvp.GetFullRect()));
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(230, 230, 230), RectCLASS(100, 60, 500, 180)));
    // The tint is set before the item is shown, since the check below expects the effect to be
    // there straight after the show.
    stage.gfx->SetLetterBoxTint(RgbColorCLASS(200, 40, 0));
    stage.gfx->SetLetterBoxBlend(FALSE);
    auto        pimgRect = ColourBlock(RgbColorCLASS(0, 200, 0), 120, 60);
    StandInItem item(stage.context, 101, Gfx::ulINTERFACE_Z, RectCLASS(260, 180, 380, 240), pimgRect.get());
    stage.gfx->ShowInterfaceItem(&item, TRUE);
    EXPECT_NE(stage.gfx->InterfaceLayer().GetFx(pimgRect.get()), nullptr);
    // Showing an item only changes layers; the frame has to be drawn before the window can be
    // compared.
    stage.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Window(), "interface-item-tint"));
    stage.gfx->ShowInterfaceItem(&item, FALSE);
}

// Opens a box at (150, 285) and checks that the tabs, the text area and the scroll pictures are
// placed relative to that corner, that the talk list is current, and that hiding reports the tab
// back to the conversation list.
TEST(DialogBox, OpensWithTheTalkTabAndItsLayout)
{
    InterfaceStage  stage;
    StandInConvList box(stage.context, PointCLASS(150, 285));
    stage.Live(box);
    // Both lists are reached through the context and not through the box, so lines put into them
    // do not go away with the box; the test empties them at the end.
    DlgTextListCLASS& talk = Gfx::TalkList(stage.gfx->Context());
    DlgTextListCLASS& history = Gfx::HistoryList(stage.gfx->Context());
    stage.gfx->ShowDialogBox(&box, TRUE);
    ASSERT_TRUE(stage.OnSurface(&stage.gfx->DialogBoxLayer()));
    // The text area starts 11 right of and 20 below the box's corner: 150 + 11 = 161 and 285 + 20
    // = 305. It is 212 wide and 90 high.
    EXPECT_EQ(talk.GetListRect(), RectCLASS(161, 305, 373, 395));
    // The tabs share the box's top edge and are 92 wide and 12 high. The talk tab starts 10 right
    // of the corner, at 160, and the history tab 110 right of it, at 260.
    EXPECT_EQ(history.GetRect(), RectCLASS(260, 285, 352, 297));
    EXPECT_EQ(talk.GetRect(), RectCLASS(160, 285, 252, 297));
    // The scroll pictures share one column, 232 right of the corner and so 9 beyond the right edge
    // of the text area.
    EXPECT_EQ(talk.GetTrackPos(), PointCLASS(382, 326));
    EXPECT_EQ(talk.GetUpPos(), PointCLASS(382, 316));
    EXPECT_EQ(talk.GetDownPos(), PointCLASS(382, 394));
    // Something is left to ask: the talk list is current. It was empty when
    // the box opened, so the history patch covers it until lines come.
    ASSERT_TRUE(talk.InsertLast(StrCLASS("Where were you last night?"), 1));
    ASSERT_TRUE(talk.InsertLast(StrCLASS("Who else has a key?"), 2));
    // More lines than the text area holds: the scroll pictures show.
    ASSERT_TRUE(talk.InsertLast(StrCLASS("Why did you lie to the police?"), 4));
    ASSERT_TRUE(talk.InsertLast(StrCLASS("What was in the envelope?"), 5));
    ASSERT_TRUE(talk.InsertLast(StrCLASS("Can anyone confirm that?"), 6));
    ASSERT_TRUE(history.InsertLast(StrCLASS("Did you know the victim?"), 3));
    EXPECT_EQ(stage.gfx->DialogBoxLayer().GetCurrent(), &talk);
    // The patch is still up although both lists have lines by now: inserting lines does not take
    // it away, so the test does that itself before drawing the frame.
    EXPECT_EQ(stage.gfx->HistoryPatchLayer().GetCount(), 1u);
    EXPECT_EQ(stage.ZOf(&stage.gfx->HistoryPatchLayer()), Gfx::ulHISTORYPATCH_Z);
    stage.gfx->ShowHistoryPatch(FALSE);
    stage.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Window(), "dialog-box"));
    stage.gfx->ShowDialogBox(&box, FALSE);
    // Hiding the box hands the current tab to the conversation list, 0 for talk and 1 for history,
    // as the next test shows for the other tab.
    EXPECT_EQ(box.tab, 0);
    EXPECT_FALSE(stage.OnSurface(&stage.gfx->DialogBoxLayer()));
    (void)talk.DeleteAll();
    (void)history.DeleteAll();
    stage.Gone(box);
}

// With nothing left to ask, the box opens on the history list instead of the talk list. The second
// half covers a conversation list with nothing listed, which counts as shown although no layer
// goes onto the surface.
TEST(DialogBox, EveryConversationAskedMakesTheHistoryTabCurrent)
{
    InterfaceStage  stage;
    StandInConvList box(stage.context, PointCLASS(20, 285));
    stage.Live(box);
    // Must be set before the show, which chooses the current list from it.
    box.unasked = 0;
    stage.gfx->ShowDialogBox(&box, TRUE);
    EXPECT_EQ(stage.gfx->DialogBoxLayer().GetCurrent(), &Gfx::HistoryList(stage.gfx->Context()));
    // The patch is placed 109 right of the box's corner, 20 + 109 = 129, one pixel before the
    // history tab, which starts at an offset of 110.
    EXPECT_EQ(stage.gfx->HistoryPatchLayer().GetPos(box.GetDialogGraphic(7)), PointCLASS(129, 285));
    stage.gfx->ShowDialogBox(&box, FALSE);
    EXPECT_EQ(box.tab, 1);
    EXPECT_FALSE(stage.OnSurface(&stage.gfx->HistoryPatchLayer()));
    // Nothing listed: the shown word is kept and nothing is drawn.
    box.listed = 0;
    stage.gfx->ShowDialogBox(&box, TRUE);
    EXPECT_TRUE(box.IsShown());
    EXPECT_FALSE(stage.OnSurface(&stage.gfx->DialogBoxLayer()));
    stage.gfx->ShowDialogBox(&box, FALSE);
    stage.Gone(box);
}

// For a box at (100, 285) the close box covers x from 334 to 340 and y from 301 to 308. The left
// and top edges belong to it, while 341 and 309 are already outside, so the cases probe both sides
// of each edge.
TEST(DialogBox, TheCloseBoxTakesItsLeftAndTopEdgesOnly)
{
    InterfaceStage stage;
    // The same point is a hit further down, so this miss comes from the absence of a live
    // conversation list and not from the coordinates.
    EXPECT_FALSE(stage.gfx->IsInCloseBox(PointCLASS(334, 301))) << "no conversation list";
    StandInConvList box(stage.context, PointCLASS(100, 285));
    // Being live is enough for the hit test here; the box is never shown in this test.
    stage.Live(box);
    struct Case {
        PointCLASS pt;
        bool       in;
    };
    const Case cases[] = {
        {{334, 301}, true},
        {{340, 308}, true},
        {{341, 301}, false},
        {{334, 309}, false},
        {{333, 305}, false},
        {{337, 300}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stage.gfx->IsInCloseBox(c.pt) != FALSE, c.in) << c.pt.X() << ", " << c.pt.Y();
    stage.Gone(box);
}

TEST(DialogBox, TheDialogListsDrawTheirLinesWithoutABackground)
{
    InterfaceStage stage;
    // Asked before any dialog box has been shown, so the setting must not depend on ShowDialogBox.
    EXPECT_FALSE(Gfx::TalkList(stage.gfx->Context()).GetOpaqueText());
    EXPECT_FALSE(Gfx::HistoryList(stage.gfx->Context()).GetOpaqueText());
}

// A scroll text finds its item by id among the live elements and takes over that item's z order.
// If the item's own picture already occupies it, the text goes one lower, which is one step nearer
// the viewer.
TEST(ScrollText, ShowsAtItsItemsZOrOneInFrontWhenThePictureHoldsIt)
{
    InterfaceStage stage;
    auto           pimg = ColourBlock(RgbColorCLASS(0, 160, 0), 120, 60);
    StandInItem    bare(stage.context, 201, 0x80780, RectCLASS(100, 100, 220, 160), nullptr);
    StandInItem    pictured(stage.context, 202, Gfx::ulINTERFACE_Z, RectCLASS(300, 100, 420, 160), pimg.get());
    stage.Live(bare);
    stage.Live(pictured);
    // Shown before the scroll texts so that the standard layer really holds its z order; without
    // this the second case would have no conflict to step around.
    stage.gfx->ShowInterfaceItem(&pictured, TRUE);
    struct Case {
        QuorID id;
        ULONG  ulZ;
    };
    // Item 201 has no picture, so its 0x80780 is free and used as it is. Item 202's picture holds
    // the standard z order, so its text is expected at that value minus 1.
    for (const Case& c : {Case{201, 0x80780}, Case{202, Gfx::ulINTERFACE_Z - 1}}) {
        SCOPED_TRACE(c.id);
        StandInScrollText scroll(stage.context, c.id, RectCLASS(0, 0, 120, 60));
        DialogLayerCLASS& layer = stage.gfx->ScrollTextLayer();
        stage.gfx->ShowScrollText(&scroll, TRUE);
        ASSERT_TRUE(stage.OnSurface(&layer));
        EXPECT_EQ(stage.ZOf(&layer), c.ulZ);
        // The lookup answers with the list only while its scroll text is shown; after the hide the
        // same question gives null.
        EXPECT_EQ(stage.gfx->GetScrollTextList(&scroll.list), &scroll.list);
        // The scroll text and its list end with this pass of the loop, so they have to be off the
        // layer by then.
        stage.gfx->ShowScrollText(&scroll, FALSE);
        EXPECT_FALSE(stage.OnSurface(&layer));
        EXPECT_EQ(stage.gfx->GetScrollTextList(&scroll.list), nullptr);
    }
    // No live item with the id: nothing is shown.
    StandInScrollText lost(stage.context, 999, RectCLASS(0, 0, 120, 60));
    stage.gfx->ShowScrollText(&lost, TRUE);
    EXPECT_FALSE(stage.OnSurface(&stage.gfx->ScrollTextLayer()));
    stage.gfx->ShowScrollText(&lost, FALSE);
    stage.gfx->ShowInterfaceItem(&pictured, FALSE);
    stage.Gone(bare);
    stage.Gone(pictured);
}

// A shown layout that lists some item ids and records the items added.
class StandInLayout final : public EngineElementCLASS, public EngineLayoutItemsCLASS {
public:
    StandInLayout(EngineContextCLASS& context, std::vector<QuorID> ids)
        : EngineElementCLASS(context), m_ids(std::move(ids))
    {
    }
    LONG    GetKind() const override { return Kind_IFaceLayout; }
    Boolean HasItemId(QuorID id) const override
    {
        for (QuorID idHeld : m_ids) {
            if (idHeld == id)
                return TRUE;
        }
        return FALSE;
    }
    // Records the address without owning the item; the maker that made it keeps it alive.
    void    AddItem(EngineElementCLASS& item) override { added.push_back(&item); }
    Boolean UsesInterfaceZ() const override { return FALSE; }
    ULONG   GetLayoutZOrder() const override { return 0x7FF10; }

    std::vector<EngineElementCLASS*> added;

private:
    std::vector<QuorID> m_ids;
};

class RecordingMaker final : public InterfaceItemMakerCLASS {
public:
    EngineElementCLASS* MakeInterfaceItem(EngineContextCLASS& context, SLInterfaceItemCLASS& item) override
    {
        // Takes the id from the game data item, which lets a test tell that the right one was
        // looked up.
        made.push_back(std::make_unique<StandInItem>(context, item.getID(), Gfx::ulINTERFACE_Z, RectCLASS(), nullptr));
        return made.back().get();
    }
    std::vector<std::unique_ptr<StandInItem>> made;
};

// An enabled item must exist in the game data and be listed by a layout in the controller. Then
// exactly one item is made, the first layout listing the id receives it, and an activate message
// for it is queued; otherwise nothing is made, added or queued.
TEST(EnableInterfaceItem, TheFirstShownLayoutListingTheIdGetsTheNewItem)
{
    gdtest::GameWorld                    world;
    kerneltest::RecordingHost            kernel;
    EngineTestContext                    context;
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    tPersistentRef<SLInterfaceItemCLASS> other(SLInterfaceItemCLASS::Create());
    const QuorID                         idItem = world.Add(item);
    const QuorID                         idOther = world.Add(other);
    // No item was added to the world under this id, yet the first layout lists it. That separates
    // the missing data case from the case where no layout lists the id.
    const QuorID                         idMissing = idOther + 100;
    StandInLayout                        first(context, {idOther, idMissing});
    StandInLayout                        second(context, {idItem});
    StandInLayout                        third(context, {idItem});
    // The order of adding matters: the second and third layouts both list the same id, and the one
    // added earlier is expected to get the item.
    for (StandInLayout* pLayout : {&first, &second, &third})
        kernel.controller.Add(pLayout);
    auto useKernel = context.context.Use(kernel);
    struct Case {
        const char*    name;
        QuorID         id;
        StandInLayout* pGets;
    };
    const Case cases[] = {
        {"listed by the second and third layouts", idItem, &second},
        {"listed by the first layout", idOther, &first},
        {"missing from the game data", idMissing, nullptr},
        {"listed by no layout", idItem + idOther + 500, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layouts serve all cases, while the items they recorded died with the previous case's
        // maker, so the old addresses are dropped first.
        for (StandInLayout* pLayout : {&first, &second, &third})
            pLayout->added.clear();
        RecordingMaker   maker;
        MessageListCLASS list;
        EnableInterfaceItem(context, c.id, list, maker);
        if (c.pGets == nullptr) {
            EXPECT_TRUE(maker.made.empty());
            EXPECT_EQ(list.GetCount(), 0u);
        } else {
            ASSERT_EQ(maker.made.size(), 1u);
            EXPECT_EQ(maker.made[0]->GetID(), c.id);
            EXPECT_EQ(c.pGets->added, (std::vector<EngineElementCLASS*>{maker.made[0].get()}));
            ASSERT_EQ(list.GetCount(), 1u);
            EXPECT_EQ(list.PeekAt(0)->GetType(), ULONG(MsgType_Activate));
            EXPECT_EQ(list.PeekAt(0)->GetTarget(), maker.made[0].get());
        }
        // No other layout may have received anything, which for the first case includes the third
        // layout although it lists the id too.
        for (StandInLayout* pLayout : {&first, &second, &third})
            EXPECT_TRUE(pLayout == c.pGets || pLayout->added.empty());
        kerneltest::DeleteMessages(list);
    }
    // The layouts are destroyed before the controller, so they are taken out of it while they
    // still exist.
    for (StandInLayout* pLayout : {&first, &second, &third})
        kernel.controller.Remove(pLayout, nullptr);
}

// The presentation's action services enable an interface item through
// their maker of engine items; without one nothing is made.
TEST(EnableInterfaceItem, ThePresentationsServicesEnableThroughTheirMakerOnly)
{
    gdtest::GameWorld                    world;
    kerneltest::RecordingHost            kernel;
    EngineTestContext                    context;
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    const QuorID                         idItem = world.Add(item);
    tPersistentRef<SLActionCLASS>        action(SLActionCLASS::Create());
    StandInLayout                        layout(context, {idItem});
    kernel.controller.Add(&layout);
    RecordingMaker   maker;
    MessageListCLASS list;
    auto             useKernel = context.context.Use(kernel);
    // Without a maker the call is a quiet no-op even though the id is valid and listed.
    EnginePresentationServicesCLASS(context).CreateInterfaceItem(*action.m_pObject, idItem, list);
    EXPECT_EQ(list.GetCount(), 0u);
    EnginePresentationServicesCLASS(context, &maker).CreateInterfaceItem(*action.m_pObject, idItem, list);
    ASSERT_EQ(maker.made.size(), 1u);
    // Exactly one entry also proves that the earlier call without a maker added nothing to the
    // layout.
    EXPECT_EQ(layout.added, (std::vector<EngineElementCLASS*>{maker.made[0].get()}));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.PeekAt(0)->GetTarget(), maker.made[0].get());
    kerneltest::DeleteMessages(list);
    kernel.controller.Remove(&layout, nullptr);
}

}  // namespace
