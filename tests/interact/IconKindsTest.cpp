#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/interact/EngineActionIconCLASS.h"
#include "engine/interact/EngineDragCLASS.h"
#include "engine/interact/EngineEmotionIconCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineIdeaIconCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/interact/IconTestSupport.h"
#include "tests/present/IconStandIns.h"

// The icon kinds: action icons, the hint engine, the evidence kit, the idea
// icon's drop and the drag item.
namespace {

using icontests::IconTest;

// The services with the enable state of the test.
class StateServices final : public EngineActionServicesCLASS {
public:
    StateServices(EngineContextCLASS& context, VarEnAssocCLASS& state)
        : EngineActionServicesCLASS(context), m_state(state)
    {
    }
    StateServices(const StateServices&) = delete;
    StateServices&   operator=(const StateServices&) = delete;
    VarEnAssocCLASS* GetEnableState() override { return &m_state; }

private:
    VarEnAssocCLASS& m_state;
};

// An element of a kind that records its draw messages' words and answers
// the icon rectangle it is given.
class Recorder final : public EngineElementCLASS, public EngineIconStateCLASS {
public:
    Recorder(EngineContextCLASS& context, LONG lKind, const RectCLASS& rc = RectCLASS())
        : EngineElementCLASS(context), m_lKind(lKind), m_rc(rc)
    {
    }
    LONG    GetKind() const override { return m_lKind; }
    void    Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/) override { words.push_back(msg.GetWord()); }
    void    Release() override {}
    void    Glow(Boolean bOn) override { glowing = bOn; }
    Boolean GetIconRect(RectCLASS& rc) const override
    {
        rc = m_rc;
        return TRUE;
    }

    std::vector<ULONG> words;
    Boolean            glowing = TRUE;

private:
    LONG      m_lKind;
    RectCLASS m_rc;
};

class IconKindsTest : public IconTest {
public:
    using IconTest::host;
    using IconTest::Icon;
    using IconTest::m_actions;
    using IconTest::StillAsset;

protected:
    // Makes the test's element live without delivering anything; the test
    // removes it before it goes.
    void Lend(EngineElementCLASS& element) { kerneltest::MakeLive(element, host.controller); }
    // Makes the hint list's actions: a Statement with a false condition,
    // a Statement, a Timer and another false Statement.
    void HintList(tPersistentRef<SLTriggerCLASS>& trigger, tPersistentRef<SLActionListCLASS>& actions,
                  std::vector<QuorID>& ids)
    {
        tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
        m_world.Add(triggers);
        trigger = m_values.AddTrigger(*triggers.m_pObject, 0);
        actions = m_actions.AddActionList(*trigger.m_pObject);
        for (ULONG ulType : {SLActionCLASS::ActionType_Statement, SLActionCLASS::ActionType_Statement,
                             SLActionCLASS::ActionType_Timer, SLActionCLASS::ActionType_Statement})
            ids.push_back(m_actions.AddAction(*actions.m_pObject, ulType)->getID());
        for (size_t i : {size_t(0), size_t(3)}) {
            tPersistentRef<SLActionCLASS> action = m_world.Find<SLActionCLASS>(kSLActionClass, ids[i]);
            action->SetConditionOperand1(SLOperandCLASS(1, SLOperandCLASS::Kind_Number));
            action->SetConditionOperand2(SLOperandCLASS(2, SLOperandCLASS::Kind_Number));
            action->SetConditionOperator(SLOperandCLASS::Compare_Equal);
        }
    }
    EngineGSIconCLASS* HintIcon()
    {
        return dynamic_cast<EngineGSIconCLASS*>(host.controller.GetFirstOfKind(Kind_GSIcon));
    }
    // Runs the hint icon's update and delivers what it posts.
    void UpdateHint()
    {
        MessageListCLASS list;
        EngineGSIconCLASS::Update(host.ctx, list);
        host.Deliver(list);
    }
    Boolean IsGreyed(EngineElementCLASS& icon)
    {
        return EngineGleamsenseIconsCLASS(host.ctx).IsDimmedItem(icon);
    }
};

// A click on the middle one of three action (or emotion) icons fires its
// own click triggers, then hides and removes all three in list order; their
// enable records are disabled.
template <class T, LONG kClass>
void ClickTakesTheWholeSetAway(IconKindsTest& test)
{
    std::vector<tPersistentRef<SLIconCLASS>> data;
    for (int i = 0; i < 3; ++i) {
        data.push_back(test.Icon<kClass>(test.StillAsset(30, 20, 200), 0, TRUE));
        (void)test.m_actions.AddEnabled(*data.back().m_pObject, TRUE);
    }
    VarEnAssocCLASS state;
    ASSERT_TRUE(state.Init());
    StateServices   services(test.host.ctx, state);
    auto            useServices = test.host.ctx.context.Use(services);
    std::vector<T*> icons;
    for (auto& icon : data) {
        icons.push_back(new T(test.host.ctx, icon.m_pObject));
        test.host.Activate(icons.back(), 1);
        EXPECT_TRUE(icons.back()->IsShown());
    }

    MessageListCLASS        list;
    LButtonDownMessageCLASS click(test.host, icons[1]->GetPlacedRect().GetCenter(), icons[1]);
    icons[1]->OnClick(click, list);
    ASSERT_EQ(test.host.triggers.size(), 1u);
    tPersistentRef<SLTriggerListCLASS> clicked(data[1]->GetTriggerList());
    EXPECT_EQ(clicked->GetStashList().GetPartRef().getIDAt(0), test.host.triggers[0]->getID());
    std::vector<std::pair<EngineElementCLASS*, std::string>> names;
    for (size_t i = 0; i < icons.size(); ++i)
        names.emplace_back(icons[i], std::string(1, char('a' + i)));
    EXPECT_EQ(icontest::Describe(list, names), "0:? 11:w0:a 1:a 11:w0:b 1:b 11:w0:c 1:c");
    test.host.Deliver(list);
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_FALSE(test.host.IsLive(icons[i]));
        EXPECT_FALSE(state.IsEnabledByClass(kClass, data[i]->getID()));
    }
    state.Close();
}

TEST_F(IconKindsTest, ClickingAnActionIconTakesTheWholeSetAway)
{
    ClickTakesTheWholeSetAway<EngineActionIconCLASS, kSLActionIconClass>(*this);
    EXPECT_EQ(window.gfx->ActionIconsLayer().GetCount(), 0u);
}

TEST_F(IconKindsTest, ClickingAnEmotionIconTakesTheWholeSetAway)
{
    ClickTakesTheWholeSetAway<EngineEmotionIconCLASS, kSLEmotionIconClass>(*this);
    EXPECT_EQ(window.gfx->EmotionIconsLayer().GetCount(), 0u);
}

// Preloading makes the emotion icon once; an id the game data lacks makes
// none.
TEST_F(IconKindsTest, PreloadingAnEmotionIconMakesItOnce)
{
    const QuorID     id = Icon<kSLEmotionIconClass>(StillAsset(30, 20, 200), 0)->getID();
    MessageListCLASS list;
    for (QuorID idPreload : {id, id, QuorID(999999)}) {
        EngineEmotionIconCLASS::Preload(host.ctx, idPreload, list);
        host.Deliver(list);
    }
    ASSERT_EQ(host.controller.GetList(Kind_EmotionIcon).GetCount(), 1u);
    EXPECT_EQ(host.controller.GetFirstOfKind(Kind_EmotionIcon)->GetID(), id);
}

// SetGlow with a view makes the hint icon glow, and a click then moves the
// player to that view; with 1 it glows and a click does nothing; with 0 a
// click runs the hints again.
TEST_F(IconKindsTest, TheHintIconsGlowViewIsWhereAClickGoes)
{
    tPersistentRef<SLTitleCLASS>     title = gdtest::GameWorldPlaces(m_world).AddTitle("t");
    gdtest::GameWorldPlaces          places(m_world);
    tPersistentRef<SLNodeCLASS>      node = places.AddNode(*title.m_pObject, "n");
    tPersistentRef<SLLocationCLASS>  location = places.AddLocation(*node.m_pObject, "l");
    tPersistentRef<SLViewPointCLASS> viewPoint = places.AddViewPoint(*location.m_pObject, "p");
    tPersistentRef<SLViewCLASS>      view = places.AddView(*viewPoint.m_pObject, 1);
    const LONG                       lView = static_cast<LONG>(view->getID());
    ASSERT_GE(lView, 2);
    m_prefs.SetOption(EnginePrefCLASS::Opt_Gleamsense, TRUE);
    EngineGSIconCLASS::RegIcon(host.ctx, Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0)->getID());
    UpdateHint();
    EngineGSIconCLASS* pIcon = HintIcon();
    ASSERT_NE(pIcon, nullptr);
    EXPECT_TRUE(pIcon->IsShown());

    struct Case {
        LONG        glow;
        bool        glowing;
        const char* performed;
    };
    const std::string setView = "4:" + std::to_string(lView);
    const Case        cases[] = {{lView, true, setView.c_str()}, {1, true, ""}, {0, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glow);
        MessageListCLASS list;
        EngineGSIconCLASS::SetGlow(host.ctx, c.glow, list);
        EXPECT_EQ(pIcon->IsGlowing() != FALSE, c.glowing);
        host.performed.clear();
        host.Click(*pIcon, pIcon->GetPlacedRect().GetCenter());
        std::string performed;
        for (const std::string& entry : host.performed)
            performed += entry;
        EXPECT_EQ(performed, c.performed);
    }
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(host.ctx), 0);
}

// One click performs every true Statement up to and including the first
// true hint of another type; the next click starts after it and wraps.
TEST_F(IconKindsTest, AClickPerformsTheNextHintAndItsStatements)
{
    tPersistentRef<SLTriggerCLASS>    trigger;
    tPersistentRef<SLActionListCLASS> actions;
    std::vector<QuorID>               ids;
    HintList(trigger, actions, ids);
    m_prefs.SetOption(EnginePrefCLASS::Opt_Gleamsense, TRUE);
    MessageListCLASS list;
    EngineGSIconCLASS::SetList(host.ctx, trigger->getID(), actions->getID(), list);
    host.Deliver(list);
    EngineGSIconCLASS* pIcon = HintIcon();
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(EngineGSIconCLASS::GetTriggerId(host.ctx), trigger->getID());
    EXPECT_EQ(EngineGSIconCLASS::GetActionListId(host.ctx), actions->getID());

    for (int iClick = 0; iClick < 2; ++iClick) {
        SCOPED_TRACE(iClick);
        host.actionIds.clear();
        host.triggers.clear();
        host.Click(*pIcon, PointCLASS());
        EXPECT_EQ(host.actionIds, (std::vector<QuorID>{ids[1], ids[2]}));
        EXPECT_EQ(host.triggers, (std::vector<SLTriggerCLASS*>{trigger.m_pObject, trigger.m_pObject}));
        EXPECT_EQ(EngineGSIconCLASS::GetCursorPosition(host.ctx), 3);
    }
    // A list that the game data does not have drops the cursor with it.
    EngineGSIconCLASS::SetList(host.ctx, trigger->getID(), 999999, list);
    EXPECT_EQ(EngineGSIconCLASS::GetCursorPosition(host.ctx), -1);
    EXPECT_EQ(EngineGSIconCLASS::GetActionListId(host.ctx), 0u);
    host.actionIds.clear();
    host.Click(*pIcon, PointCLASS());
    EXPECT_TRUE(host.actionIds.empty());
    host.Deliver(list);
}

// Without a hint list the hint icon is greyed and stays greyed even when
// asked to take the grey off; a list with a true hint, or a forced glow,
// takes it off.
TEST_F(IconKindsTest, TheHintIconIsGreyedWhileNoHintIsAvailable)
{
    m_prefs.SetOption(EnginePrefCLASS::Opt_Gleamsense, TRUE);
    EngineGSIconCLASS::RegIcon(host.ctx, Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0)->getID());
    UpdateHint();
    EngineGSIconCLASS* pIcon = HintIcon();
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FALSE(EngineGSIconCLASS::IsHintAvailable(host.ctx));
    EXPECT_TRUE(IsGreyed(*pIcon));
    MessageListCLASS list;
    pIcon->SetDimmed(FALSE, rgbINTERFACE_GREY, list);
    host.Deliver(list);
    EXPECT_TRUE(IsGreyed(*pIcon)) << "the removal request is refused";

    tPersistentRef<SLTriggerCLASS>    trigger;
    tPersistentRef<SLActionListCLASS> actions;
    std::vector<QuorID>               ids;
    HintList(trigger, actions, ids);
    EngineGSIconCLASS::SetList(host.ctx, trigger->getID(), actions->getID(), list);
    host.Deliver(list);
    EXPECT_TRUE(EngineGSIconCLASS::IsHintAvailable(host.ctx));
    EXPECT_FALSE(IsGreyed(*pIcon));

    EngineGSIconCLASS::Reset(host.ctx, list);
    host.Deliver(list);
    EXPECT_TRUE(IsGreyed(*pIcon));
    EngineGSIconCLASS::SetGlow(host.ctx, 1, list);
    UpdateHint();
    EXPECT_FALSE(IsGreyed(*pIcon)) << "a forced glow counts as a hint";
}

// The kit opens as the 2-pixel strip above the item (and closes an open
// kit first); its icon grows it; rolling out onto its own icon keeps it
// open, rolling out beyond it closes it and hides its icons.
TEST_F(IconKindsTest, TheKitOpensOverTheItemAndClosesWhenTheMouseLeavesIt)
{
    const RectCLASS  rcItem(100, 420, 140, 460);
    MessageListCLASS list;
    EngineEvidenceKitIconCLASS::ShowKit(host.ctx, TRUE, rcItem, list);
    host.Deliver(list);
    auto* pKit = dynamic_cast<EngineEvidenceKitIconCLASS*>(host.controller.GetFirstOfKind(Kind_EvidenceKit));
    ASSERT_NE(pKit, nullptr);
    EXPECT_EQ(pKit->GetRect(), RectCLASS(100, 418, 140, 420));
    EXPECT_EQ(window.gfx->IconRows().GetKitOrigin(), PointCLASS(100, 420));
    EXPECT_TRUE(pKit->IsShown());

    auto* pIcon = new EngineEvidenceIconCLASS(host.ctx, Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0).m_pObject, 1);
    host.Activate(pIcon, 1);
    EngineEvidenceKitIconCLASS::ShowKit(host.ctx, TRUE, rcItem, list);
    host.Deliver(list);
    EXPECT_EQ(host.controller.GetList(Kind_EvidenceKit).GetCount(), 1u) << "the first kit closed";
    pKit = dynamic_cast<EngineEvidenceKitIconCLASS*>(host.controller.GetFirstOfKind(Kind_EvidenceKit));
    ASSERT_NE(pKit, nullptr);
    ASSERT_TRUE(pIcon->IsShown());
    const RectCLASS rcIcon = pIcon->GetPlacedRect();
    EXPECT_EQ(pKit->GetRect(), RectCLASS(100, rcIcon.Top() - 5, 140, 420));
    EXPECT_EQ(pIcon->GetGroupIcon(), pKit);

    const PointCLASS ptOnIcon = rcIcon.GetCenter();
    host.Roll(*pKit, PointCLASS(120, 419), ptOnIcon, FALSE);
    EXPECT_TRUE(host.IsLive(pKit)) << "the mouse only moved onto the kit's icon";
    EXPECT_TRUE(pIcon->IsShown());
    host.Roll(*pKit, ptOnIcon, PointCLASS(300, 200), FALSE);
    EXPECT_FALSE(host.IsLive(pKit));
    EXPECT_FALSE(pIcon->IsShown());
}

// A kit icon stays hidden while the evidence is displayed.
TEST_F(IconKindsTest, KitIconsStayHiddenWhileTheEvidenceIsDisplayed)
{
    auto* pIcon = new EngineEvidenceIconCLASS(host.ctx, Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0).m_pObject, 1);
    host.Activate(pIcon);
    EngineEvidenceIconCLASS::SetDisplayed(host.ctx, TRUE);
    MessageListCLASS list;
    EngineEvidenceIconCLASS::ShowByKitState(host.ctx, 1, 1, list);
    host.Deliver(list);
    EXPECT_FALSE(pIcon->IsShown());
    EngineEvidenceIconCLASS::SetDisplayed(host.ctx, FALSE);
    EngineEvidenceIconCLASS::ShowByKitState(host.ctx, 1, 1, list);
    host.Deliver(list);
    EXPECT_TRUE(pIcon->IsShown());
}

// Dropped where nothing takes it, an idea icon goes and the dialog box,
// hidden at that moment, shows again; a shown box is left alone.
TEST_F(IconKindsTest, ARefusedIdeaIconGoesAndTheHiddenBoxShowsAgain)
{
    struct Case {
        const char*        name;
        bool               boxShown;
        bool               refused;
        std::vector<ULONG> words;
    };
    const Case cases[] = {
        {"refused, box hidden", false, true, {1}},
        {"refused, box shown", true, true, {}},
        {"no character takes it, box hidden", false, false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder box(host.ctx, Kind_ConvList);
        Lend(box);
        box.SetShown(c.boxShown ? TRUE : FALSE);
        auto* pIcon = new EngineIdeaIconCLASS(host.ctx, Icon<kSLIdeaIconClass>(StillAsset(30, 20, 200), 0).m_pObject);
        host.Activate(pIcon, 1);
        EXPECT_TRUE(pIcon->CanPickUp());
        MessageListCLASS list;
        pIcon->OnDragFinished(c.refused ? TRUE : FALSE, list);
        host.Deliver(list);
        EXPECT_FALSE(host.IsLive(pIcon));
        EXPECT_EQ(box.words, c.words);
        EXPECT_EQ(window.gfx->IdeaIconsLayer().GetCount(), 0u);
        host.controller.Remove(&box, nullptr);
    }
}

// Clicking an idea icon makes the drag item at the press point and hides
// the open dialog box; while the drag item lives the icon's sprite follows
// the mouse from the grab point plus the view origin.
TEST_F(IconKindsTest, PickingUpAnIdeaIconMakesTheDragItem)
{
    host.origin = PointCLASS(20, 90);
    Recorder box(host.ctx, Kind_ConvList);
    Lend(box);
    box.SetShown(TRUE);
    auto* pIcon = new EngineIdeaIconCLASS(host.ctx, Icon<kSLIdeaIconClass>(StillAsset(30, 20, 200), 0, TRUE).m_pObject);
    host.Activate(pIcon, 1);
    const PointCLASS ptPress = pIcon->GetPlacedRect().GetCenter();
    host.Click(*pIcon, ptPress);
    EXPECT_EQ(host.performed.size(), 1u) << "the click triggers";
    EXPECT_EQ(box.words, std::vector<ULONG>{0});
    auto* pDrag = dynamic_cast<EngineDragCLASS*>(host.controller.GetFirstOfKind(Kind_Drag));
    ASSERT_NE(pDrag, nullptr);
    EXPECT_EQ(pDrag->GetDraggedElement(), pIcon);
    EXPECT_FALSE(pDrag->IsDragMoved());
    auto* pSprite = dynamic_cast<PlacedSpriteCLASS*>(pIcon->GetSprite());
    ASSERT_NE(pSprite, nullptr);
    EXPECT_TRUE(pSprite->GetFollowCursor());
    EXPECT_EQ(pSprite->GetPosition(), PointCLASS(pDrag->GetGrabPoint().X() + 20, pDrag->GetGrabPoint().Y() + 90));

    MessageListCLASS list;
    list.AddNewMouseDrag(host, PointCLASS(30, 30), PointCLASS(40, 40));
    host.Deliver(list);
    EXPECT_TRUE(pDrag->IsDragMoved());
    host.Post(new MessageType1CLASS(pDrag));
    EXPECT_FALSE(host.IsLive(pDrag));
    EXPECT_FALSE(pSprite->GetFollowCursor());
    host.controller.Remove(&box, nullptr);
}

// A drop on empty space of an icon that is neither an idea nor an evidence
// icon only removes the drag item and hides and removes the icon.
TEST_F(IconKindsTest, ADropOnNothingOfAnActionIconOnlyTakesItAway)
{
    auto* pIcon = new EngineActionIconCLASS(host.ctx, Icon<kSLActionIconClass>(StillAsset(30, 20, 200), 0).m_pObject);
    host.Activate(pIcon);
    auto* pDrag = new EngineDragCLASS(host.ctx, pIcon, PointCLASS(5, 5));
    host.Activate(pDrag);
    auto* pSprite = dynamic_cast<PlacedSpriteCLASS*>(pIcon->GetSprite());
    ASSERT_NE(pSprite, nullptr);
    EXPECT_FALSE(pSprite->GetFollowCursor()) << "only an idea icon follows the mouse";
    MessageListCLASS list;
    list.AddNewDrop(pIcon, nullptr, PointCLASS(300, 200));
    host.Deliver(list);
    EXPECT_FALSE(host.IsLive(pDrag));
    EXPECT_FALSE(host.IsLive(pIcon));
    EXPECT_EQ(window.gfx->ActionIconsLayer().GetCount(), 0u);
}

// Under preference V a click on a kit icon closes the kit and greys the
// inventory items; under H it closes the inventory.
TEST_F(IconKindsTest, ClickingAKitIconClosesTheKitAndTheInventory)
{
    for (CHAR chPref : {'V', 'H'}) {
        SCOPED_TRACE(chPref);
        host.inventoryPref = chPref;
        Recorder item(host.ctx, Kind_InterfaceInv, RectCLASS(110, 420, 130, 460));
        Recorder panel(host.ctx, Kind_InventoryPanel);
        Lend(item);
        Lend(panel);
        MessageListCLASS list;
        EngineEvidenceKitIconCLASS::ShowKit(host.ctx, TRUE, RectCLASS(100, 420, 140, 460), list);
        host.Deliver(list);
        auto* pIcon = new EngineEvidenceIconCLASS(host.ctx, Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0).m_pObject, 1);
        host.Activate(pIcon, 1);
        host.Click(*pIcon, pIcon->GetPlacedRect().GetCenter());
        EXPECT_EQ(host.controller.GetFirstOfKind(Kind_EvidenceKit), nullptr);
        EXPECT_FALSE(pIcon->IsShown());
        if (chPref == 'V') {
            EXPECT_FALSE(item.glowing) << "the item below the kit lost its glow";
            EXPECT_TRUE(panel.words.empty());
        } else {
            EXPECT_EQ(panel.words, std::vector<ULONG>{0});
        }
        PostHideAndRemove(*pIcon, list);
        host.Deliver(list);
        host.controller.Remove(&item, nullptr);
        host.controller.Remove(&panel, nullptr);
    }
}

}  // namespace
