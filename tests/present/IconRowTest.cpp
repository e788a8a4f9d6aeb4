#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/IconStandIns.h"

namespace {

using Gfx = EngineGraphicsCLASS;
using icontest::StandInIcon;

// The graphics on its window, with a live game of its own for the rows.
class IconStage : public GameWindowStage {
public:
    IconStage()
    {
        // The base class leaves the graphics without a window, so Create comes first; the scene is
        // a member here and already built.
        EXPECT_TRUE(gfx->Create(&wnd));
        gfx->IconRows().SetScene(&scene);
    }
    // The layers must not hold the icons' pictures once they are gone.
    ~IconStage()
    {
        for (auto& pIcon : icons)
            pIcon->Place(FALSE);
        icons.clear();
    }
    // A new icon of the kind, live in the controller.
    StandInIcon& Add(LONG lKind, LONG lWidth, LONG lHeight, LONG lKitState = 0,
                     const RgbColorCLASS& rgb = RgbColorCLASS(0, 160, 0))
    {
        // The stage owns the icon and the controller gets a pointer to it. A kit state of 1 makes
        // an icon that lies in the kit.
        icons.push_back(std::make_unique<StandInIcon>(*gfx, lKind, rgb, lWidth, lHeight, lKitState));
        scene.controller.Add(icons.back().get());
        return *icons.back();
    }
    // Lists the shown icons in the order they were added, not from left to right on the screen,
    // and skips hidden ones.
    std::vector<LONG> Lefts()
    {
        std::vector<LONG> lefts;
        for (auto& pIcon : icons) {
            if (pIcon->IsShown())
                lefts.push_back(pIcon->GetPlacedRect().Left());
        }
        return lefts;
    }

    icontest::StandInIconScene                scene{context.context.KernelHost()};
    std::vector<std::unique_ptr<StandInIcon>> icons;
};

// The action row starts at x 520 and runs to the left, each icon taking its width of 40 and a gap
// of 20: 520, 460, 400. A hidden icon leaves a hole, and the starting point returns when the last
// one goes.
TEST(IconRows, ARowKeepsItsGapsUntilItEmpties)
{
    IconStage stage;
    auto&     a = stage.Add(Kind_ActionIcon, 40, 30);
    auto&     b = stage.Add(Kind_ActionIcon, 40, 30);
    auto&     c = stage.Add(Kind_ActionIcon, 40, 30);
    for (StandInIcon* p : {&a, &b, &c})
        p->Place(TRUE);
    EXPECT_EQ(stage.Lefts(), (std::vector<LONG>{520, 460, 400}));
    EXPECT_EQ(a.GetPlacedRect(), RectCLASS(520, 340, 560, 370)) << "the action row hangs from its origin";
    const IconRowCLASS& row = *stage.gfx->IconRows().GetRow(1);
    // Showing a shown icon again, or hiding a hidden one, changes nothing.
    a.Place(TRUE);
    EXPECT_EQ(row.m_ulCount, 3u);
    // Three steps of 60 from the origin: 520 - 180 = 340.
    EXPECT_EQ(row.m_ptNext, PointCLASS(340, 340));
    b.Place(FALSE);
    b.Place(FALSE);
    EXPECT_EQ(stage.Lefts(), (std::vector<LONG>{520, 400})) << "the others keep their places";
    EXPECT_EQ(row.m_ulCount, 2u);
    b.Place(TRUE);
    // Shown again, b takes the next free place at 340, not its old one at 460.
    EXPECT_EQ(b.GetPlacedRect().Left(), 340);
    for (StandInIcon* p : {&a, &b, &c})
        p->Place(FALSE);
    EXPECT_EQ(row.m_ulCount, 0u);
    EXPECT_EQ(row.m_ptNext, PointCLASS(520, 340));
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->ActionIconsLayer()));
}

// With the preference on, the row stands 6 pixels higher: a 30 pixel icon has its top at 74 - 30 =
// 44 in place of 80 - 30 = 50.
TEST(IconRows, TheIdeaRowFollowsTheRolloverTextPreference)
{
    for (Boolean bRollover : {FALSE, TRUE}) {
        SCOPED_TRACE(bRollover);
        IconStage stage;
        stage.scene.rollover = bRollover;
        auto& idea = stage.Add(Kind_IdeaIcon, 30, 30);
        idea.Place(TRUE);
        // The idea row stands on its origin: the icon's bottom is on it.
        EXPECT_EQ(idea.GetPlacedRect(), bRollover ? RectCLASS(20, 44, 50, 74) : RectCLASS(20, 50, 50, 80));
        idea.Place(FALSE);
    }
}

// Hiding an icon leaves a gap and a relay closes it. With three icons and the second hidden, the
// lefts 520 and 400 become 520 and 460.
TEST(IconRows, RelayingARowLaysItOutAgainFromItsOrigin)
{
    struct Case {
        int               count;
        int               hidden;  // hidden before the relay; -1 none
        std::vector<LONG> lefts;   // after the relay, in the controller's order
    };
    const Case cases[] = {
        {1, -1, {520}},
        {2, 0, {520}},
        {3, 1, {520, 460}},
        {4, -1, {520, 460, 400, 340}},
        {5, 0, {520, 460, 400, 340}},
        {6, 5, {520, 460, 400, 340, 280}},
        {7, 3, {520, 460, 400, 340, 280, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        IconStage stage;
        for (int i = 0; i < c.count; ++i)
            stage.Add(Kind_ActionIcon, 40, 30).Place(TRUE);
        if (c.hidden >= 0)
            stage.icons[static_cast<std::size_t>(c.hidden)]->Place(FALSE);
        MessageListCLASS list;
        stage.gfx->RelayIconRow(Kind_ActionIcon, list);
        // Every shown icon goes, then comes back, in that order.
        const ULONG ulShown = static_cast<ULONG>(c.lefts.size());
        // Hidden icons get no message: three icons with one hidden make four messages, two hiding
        // and then two showing. Hiding them all first empties the row, which is what sends its
        // next place back to the origin.
        ASSERT_EQ(list.GetCount(), 2 * ulShown);
        EXPECT_EQ(static_cast<const MessageType11CLASS*>(list.PeekAt(0))->GetWord(), 0u);
        EXPECT_EQ(static_cast<const MessageType11CLASS*>(list.PeekAt(ulShown))->GetWord(), 1u);
        icontest::DeliverDraws(list);
        EXPECT_EQ(stage.Lefts(), c.lefts);
        EXPECT_EQ(stage.gfx->IconRows().GetRow(1)->m_ulCount, ulShown);
    }
}

TEST(IconRows, ARolloverLabelHangsUnderItsIconInsideTheScreen)
{
    struct Case {
        const char* name;
        LONG        lKind;
        LONG        lIconWidth;
        LONG        lLabelWidth;
        Boolean     bRollover;
        LONG        lLeft;  // -1: no label
    };
    // A label is centred under its icon and then kept 3 pixels inside the screen. The action icon
    // spans 520 to 680, so a label 100 wide would start at 550 and is moved to 640 - 3 - 100 =
    // 537. The inventory label would start at 20 - 30 = -10 and is moved to 3; the emotion label
    // fits at 200 - 25 = 175.
    const Case cases[] = {
        {"action icon centred at 600", Kind_ActionIcon, 160, 100, TRUE, 537},
        {"inventory item centred at 20", Kind_InterfaceInv, 20, 60, TRUE, 3},
        {"emotion icon centred at 200", Kind_EmotionIcon, 40, 50, TRUE, 175},
        {"preference off", Kind_EmotionIcon, 40, 50, FALSE, -1},
        {"an icon inside the kit", Kind_EvidenceIcon, 40, 50, TRUE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconStage stage;
        stage.scene.rollover = c.bRollover;
        BitImageCLASS label;
        ASSERT_TRUE(label.LoadColor(RgbColorCLASS(255, 255, 255), RectCLASS(0, 0, c.lLabelWidth, 12)));
        auto& icon = stage.Add(c.lKind, c.lIconWidth, 30, c.lKind == Kind_EvidenceIcon ? 1 : 0);
        icon.pLabel = &label;
        icon.Place(TRUE);
        ImageLayerCLASS& layer = c.lKind == Kind_ActionIcon    ? stage.gfx->ActionIconsLayer()
                                 : c.lKind == Kind_EmotionIcon ? stage.gfx->EmotionIconsLayer()
                                                               : stage.gfx->InventoryLayer();
        stage.gfx->IconRows().ShowRolloverText(&icon, TRUE);
        stage.gfx->IconRows().ShowRolloverText(&icon, TRUE);  // moved, not doubled
        if (c.lLeft < 0) {
            EXPECT_FALSE(layer.Contains(&label));
        } else {
            // The flag tells whether the layer holds the picture just once, which would fail if
            // the second call above had added it again.
            Boolean          bUnique = FALSE;
            const PointCLASS pt = layer.GetPos(&label, &bUnique);
            EXPECT_TRUE(bUnique);
            EXPECT_EQ(pt, PointCLASS(c.lLeft, icon.GetPlacedRect().Bottom() + 2));
        }
        stage.gfx->IconRows().ShowRolloverText(&icon, FALSE);
        EXPECT_FALSE(layer.Contains(&label));
        icon.Place(FALSE);
    }
}

// The first icon stands on the kit's top, 418 - 20 = 398, and each further one 5 pixels above the
// last, so the second ends at 393. The kit's rectangle then reaches up to 343, 5 above the top
// icon at 348.
TEST(IconRows, KitIconsStackUpwardsFromTheKitWhichGrowsOverThem)
{
    IconStage            stage;
    icontest::StandInKit kit(stage.context, RectCLASS(10, 418, 60, 420));
    stage.scene.controller.Add(&kit);
    stage.gfx->IconRows().SetKitOrigin(PointCLASS(10, 418));
    std::vector<StandInIcon*> inKit;
    for (int i = 0; i < 3; ++i)
        inKit.push_back(&stage.Add(Kind_EvidenceIcon, 30, 20, 1));
    for (StandInIcon* p : inKit)
        p->Place(TRUE);
    EXPECT_EQ(inKit[0]->GetPlacedRect(), RectCLASS(10, 398, 40, 418));
    EXPECT_EQ(inKit[1]->GetPlacedRect(), RectCLASS(10, 373, 40, 393));
    EXPECT_EQ(inKit[2]->GetPlacedRect(), RectCLASS(10, 348, 40, 368));
    EXPECT_EQ(kit.GetGroupRect(), RectCLASS(10, 343, 60, 420));
    // The kit's icons lie in the inventory layer, which is on the surface
    // while it holds them.
    ASSERT_TRUE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->InventoryLayer()));
    EXPECT_EQ(stage.gfx->GetDrawSurface().GetLayerZOrder(&stage.gfx->InventoryLayer()).GetValue(), Gfx::ulINVENTORY_Z);
    for (StandInIcon* p : inKit)
        p->Place(FALSE);
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->InventoryLayer()));
    // Shown again, the first icon starts the column afresh at the kit.
    inKit[2]->Place(TRUE);
    EXPECT_EQ(inKit[2]->GetPlacedRect(), RectCLASS(10, 398, 40, 418));
    inKit[2]->Place(FALSE);
    // The kit goes before the stage, whose icons look for it when they go.
    stage.scene.controller.Remove(&kit, nullptr);
}

// The kit starts at y 0, so its new height, 422 with captions and 418 without, must come from
// ApplyClosedCaptioning; x stays 10. With the second icon hidden, the action icons stand at 520
// and 400 before that call.
TEST(IconRows, TheCaptionBandMovesTheKitAndLaysTheBottomRowsOutAgain)
{
    for (Boolean bCaptions : {TRUE, FALSE}) {
        SCOPED_TRACE(bCaptions);
        IconStage stage;
        stage.gfx->IconRows().SetKitOrigin(PointCLASS(10, 0));
        for (int i = 0; i < 3; ++i)
            stage.Add(Kind_ActionIcon, 40, 30).Place(TRUE);
        stage.Add(Kind_EmotionIcon, 40, 30).Place(TRUE);
        stage.icons[1]->Place(FALSE);
        stage.gfx->ApplyClosedCaptioning(bCaptions);
        EXPECT_EQ(stage.gfx->IconRows().GetKitOrigin(), PointCLASS(10, bCaptions ? 422 : 418));
        EXPECT_EQ(stage.Lefts(), (std::vector<LONG>{520, 460, 180})) << "the gap is closed";
        for (auto& pIcon : stage.icons)
            pIcon->Place(FALSE);
    }
}

// A scene that keeps a description of what the graphics posts, then hands
// the draw messages on.
class DescribingIconScene final : public EngineIconSceneCLASS {
public:
    explicit DescribingIconScene(EngineKernelHostCLASS& host) : controller(host) {}
    EngineControllerCLASS* GetController() override { return &controller; }
    Boolean                IsRolloverTextOn() override { return FALSE; }
    void                   PostMessages(MessageListCLASS& list) override
    {
        // Describes the list before delivery works through it. Each call replaces the text, so it
        // holds the last list posted.
        posted = icontest::Describe(list, names);
        icontest::DeliverDraws(list);
    }

    EngineControllerCLASS                                    controller;
    std::vector<std::pair<EngineElementCLASS*, std::string>> names;
    std::string                                              posted;
};

// Laid out again for the caption band, the items of a vertical inventory
// get their dimming back; a horizontal inventory's are left bright.
TEST(IconRows, TheCaptionBandDimsAVerticalInventoryAgain)
{
    for (const CHAR chInventory : {'V', 'H'}) {
        SCOPED_TRACE(chInventory);
        kerneltest::RecordingHost host;
        host.inventoryPref = chInventory;
        IconStage           stage;
        auto                useHost = stage.context.context.Use(host);
        DescribingIconScene scene(host);
        // The graphics keeps using this local scene until the stage's own is put back at the end
        // of the loop body, before this one is destroyed.
        stage.gfx->IconRows().SetScene(&scene);
        StandInIcon item(*stage.gfx, Kind_InterfaceInv, RgbColorCLASS(0, 160, 0), 40, 30);
        scene.controller.Add(&item);
        scene.names = {{&item, "item"}};
        stage.gfx->ApplyClosedCaptioning(TRUE);
        const bool bDimmed = scene.posted.find("22:item") != std::string::npos;
        EXPECT_EQ(bDimmed, chInventory == 'V') << scene.posted;
        // The item is local too and has to leave the layer and the controller before it is
        // destroyed.
        item.Place(FALSE);
        scene.controller.Remove(&item, nullptr);
        stage.gfx->IconRows().SetScene(&stage.scene);
    }
}

TEST(IconRows, AnActionRowWithItsRolloverLabel)
{
    IconStage stage;
    stage.scene.rollover = TRUE;
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    // A plain colour fills the letter box, so the picture behind the icons is the same in each
    // run.
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(40, 60, 120), bvp.GetFullRect()));
    const RgbColorCLASS colours[] = {{200, 40, 40}, {40, 200, 40}, {220, 200, 40}};
    for (const RgbColorCLASS& rgb : colours)
        stage.Add(Kind_ActionIcon, 40, 30, 0, rgb).Place(TRUE);
    stage.Add(Kind_EmotionIcon, 30, 30, 0, RgbColorCLASS(160, 60, 200)).Place(TRUE);
    FontCLASS fnt;
    ASSERT_TRUE(fnt.Load(FontCLASS::Font_Helvetica, 12, FALSE, FALSE, 0));
    TextImageCLASS label;
    ASSERT_TRUE(label.Load(StrCLASS("Knock"), fnt));
    label.SetTextColor(RgbColorCLASS::Rgb_White);
    stage.icons[1]->pLabel = &label;
    stage.gfx->IconRows().ShowRolloverText(stage.icons[1].get(), TRUE);
    // The frame has to be drawn before Window is asked, which returns the last one presented.
    stage.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Window(), "icon-row"));
    // The label is destroyed before the stage, so it must leave the layer here.
    stage.gfx->IconRows().ShowRolloverText(stage.icons[1].get(), FALSE);
    for (auto& pIcon : stage.icons)
        pIcon->Place(FALSE);
}

}  // namespace
