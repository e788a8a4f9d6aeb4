/*
 * Runs the script functions for evidence, the evidence kit, the hint icon and the inventory
 * against real icons. The functions mostly queue messages, so a test calls one, delivers the list
 * through the test host and then looks at which icons are shown or live. Kit state 0 marks
 * ordinary evidence and 1 evidence that belongs to the kit, and that difference decides how an
 * icon reacts. Where a real inventory item or panel is not needed, small local elements stand in
 * and supply just the kind, data and rectangle the functions ask for.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/functions/AssetFunctions.h"
#include "engine/functions/IconFunctions.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "tests/interact/IconTestSupport.h"

// The script functions of the evidence display, the evidence kit and the
// hint icon, over real icons.
namespace {

class IconFunctionsTest : public icontests::IconTest {
protected:
    IconFunctionsTest() : m_calling(SLActionCLASS::Create()) {}

    // An evidence icon of the kit state, live.
    EngineEvidenceIconCLASS& Evidence(LONG lKitState, QuorID* pidIcon = nullptr)
    {
        tPersistentRef<SLIconCLASS> data = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0);
        if (pidIcon != nullptr)
            *pidIcon = data->getID();
        // Created with new and not freed here; the returned reference is good only while the icon
        // stays live in the host.
        auto* pIcon = new EngineEvidenceIconCLASS(host.ctx, data.m_pObject, lKitState);
        host.Activate(pIcon);
        return *pIcon;
    }
    SLActionCLASS& Calling() { return *m_calling.m_pObject; }

    MessageListCLASS list;

private:
    tPersistentRef<SLActionCLASS> m_calling;
};

// "DispEvIcons" shows or hides the ordinary evidence and always hides the
// open kit's icons; the display flag follows.
TEST_F(IconFunctionsTest, TheEvidenceDisplayShowsTheOrdinaryIconsAndHidesTheKits)
{
    EngineEvidenceIconCLASS& ordinary = Evidence(0);
    EngineEvidenceIconCLASS& kit = Evidence(1);
    // The kit is opened first so that its icon is really shown; otherwise finding it hidden later
    // would prove nothing.
    EngineEvidenceKitIconCLASS::ShowKit(host.ctx, TRUE, RectCLASS(100, 420, 140, 460), list);
    host.Deliver(list);
    ASSERT_TRUE(kit.IsShown());
    struct Case {
        ULONG show;
        bool  ordinaryShown;
    };
    // Any value other than 0 shows the ordinary icons, as 7 does. The kit's icon stays hidden in
    // all three rows, even when the display is switched on.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{7, true}}) {
        SCOPED_TRACE(c.show);
        DispEvIconsImpl(c.show, host.ctx, list, Calling());
        host.Deliver(list);
        EXPECT_EQ(ordinary.IsShown() != FALSE, c.ordinaryShown);
        EXPECT_FALSE(kit.IsShown());
        EXPECT_EQ(EngineEvidenceIconCLASS::IsDisplayed(host.ctx) != FALSE, c.show != 0);
    }
}

// "EnableKitIcon" twice for one id makes two kit icons; an unknown id none.
TEST_F(IconFunctionsTest, EnablingAKitIconTwiceMakesTwo)
{
    const QuorID id = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0)->getID();
    // Delivered after each call, so the first icon is already live when the same id comes again; a
    // second one is made all the same. The unknown id adds nothing to the count of two.
    for (QuorID idEnable : {id, id, QuorID(999999)}) {
        EnableKitIconImpl(idEnable, host.ctx, list, Calling());
        host.Deliver(list);
    }
    EngineControllerCLASS::ElementList& icons = host.controller.GetList(Kind_EvidenceIcon);
    ASSERT_EQ(icons.GetCount(), 2u);
    for (ULONG i = 0; i < icons.GetCount(); ++i) {
        EXPECT_EQ(icons.GetAt(i)->GetID(), id);
        // Icons enabled this way carry kit state 1, which sets them apart from ordinary evidence.
        EXPECT_EQ(qfKitState(icons.GetAt(i)), 1);
    }
}

// "RollOnEvKit" opens the kit over the item; rolling off the item keeps
// it open while the mouse is inside the kit and closes it otherwise.
TEST_F(IconFunctionsTest, RollingOffTheItemClosesTheKitOnlyWhenTheMouseIsOutsideIt)
{
    tPersistentRef<SLIconCLASS> item = Icon<kSLInventoryClass>(StillAsset(30, 20, 200), 0);
    // A minimal inventory item: the kit is placed from its rectangle, and its id is the one passed
    // to the function.
    struct Item                 final : EngineElementCLASS, EngineIconStateCLASS {
        Item(EngineContextCLASS& context, SLIconCLASS* pItem) : EngineElementCLASS(context), m_pItem(pItem) {}
        void          Glow(Boolean /*bOn*/) override {}
        LONG          GetKind() const override { return Kind_InterfaceInv; }
        CQuorPersist* GetGameData() const override { return m_pItem; }
        QuorID        GetID() const override { return m_pItem->getID(); }
        Boolean       GetIconRect(RectCLASS& rc) const override
        {
            rc = RectCLASS(200, 420, 240, 460);
            return TRUE;
        }
        SLIconCLASS* m_pItem;
    } element(host.ctx, item.m_pObject);
    host.controller.Add(&element);

    RollOnEvKitImpl(item->getID(), 1, host.ctx, list, Calling());
    host.Deliver(list);
    auto* pKit = dynamic_cast<EngineEvidenceKitIconCLASS*>(host.controller.GetFirstOfKind(Kind_EvidenceKit));
    ASSERT_NE(pKit, nullptr);
    // The kit takes the item's width, 200 to 240, and ends where the item begins, at 420. No
    // evidence is in it here, so it is just 2 high, from 418.
    EXPECT_EQ(pKit->GetRect(), RectCLASS(200, 418, 240, 420));
    // At y 419 the mouse is inside that narrow kit and above the item, so rolling off the item
    // keeps the kit open.
    host.cursor = PointCLASS(220, 419);
    RollOnEvKitImpl(item->getID(), 0, host.ctx, list, Calling());
    host.Deliver(list);
    EXPECT_TRUE(host.IsLive(pKit));
    // Far outside the kit, so the same call now closes it.
    host.cursor = PointCLASS(300, 200);
    RollOnEvKitImpl(item->getID(), 0, host.ctx, list, Calling());
    host.Deliver(list);
    EXPECT_FALSE(host.IsLive(pKit));
    // The element is a local, so the controller has to let go of it before the test returns.
    host.controller.Remove(&element, nullptr);
}

// "RegGSIcon" and "SetGSGlow" reach the hint icon's state.
TEST_F(IconFunctionsTest, TheHintFunctionsSetTheHintState)
{
    const QuorID id = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0)->getID();
    RegGSIconImpl(id, host.ctx, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetRegisteredIconId(host.ctx), id);
    // An id without an icon does not keep the earlier registration; it resets it to 0.
    RegGSIconImpl(999999, host.ctx, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetRegisteredIconId(host.ctx), 0u);
    SetGSGlowImpl(9, host.ctx, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(host.ctx), 9);
    SetGSGlowImpl(0, host.ctx, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(host.ctx), 0);
    EXPECT_EQ(list.GetCount(), 0u);
}

// "EvKitIconClick" closes the kit; then, unless the inventory stays
// visible (V), it hides the shown panel and every shown item but the one
// in hand.
TEST_F(IconFunctionsTest, AClickInTheKitClosesItAndTheInventoryButTheItemInHand)
{
    // Starts out shown and has a free choice of kind and data, so one type can serve as the panel
    // and as the items.
    struct Shown final : EngineElementCLASS {
        Shown(EngineContextCLASS& context, LONG lKind, CQuorPersist* pData)
            : EngineElementCLASS(context), m_lKind(lKind), m_pData(pData)
        {
            SetShown(TRUE);
        }
        LONG          GetKind() const override { return m_lKind; }
        CQuorPersist* GetGameData() const override { return m_pData; }
        LONG          m_lKind;
        CQuorPersist* m_pData;
    };
    tPersistentRef<SLIconCLASS> first = Icon<kSLInventoryClass>(StillAsset(30, 20, 200), 0);
    tPersistentRef<SLIconCLASS> second = Icon<kSLInventoryClass>(StillAsset(30, 20, 100), 0);
    tPersistentRef<SLIconCLASS> third = Icon<kSLInventoryClass>(StillAsset(30, 20, 50), 0);
    Shown                       panel(host.ctx, Kind_InventoryPanel, nullptr);
    Shown                       a(host.ctx, Kind_InterfaceInv, first.m_pObject);
    Shown                       b(host.ctx, Kind_InterfaceInv, second.m_pObject);
    Shown                       c(host.ctx, Kind_InterfaceInv, third.m_pObject);
    // This item is hidden from the start, so it may not appear in any row: there is nothing to
    // hide.
    c.SetShown(FALSE);
    // Gives the elements readable names and also marks which messages belong to them, as the list
    // holds the kit's messages too.
    const std::map<const EngineElementCLASS*, std::string> names = {{&panel, "panel"}, {&a, "A"}, {&b, "B"}, {&c, "C"}};
    for (EngineElementCLASS* pElement : std::vector<EngineElementCLASS*>{&panel, &a, &b, &c})
        host.controller.Add(pElement);
    // With preference H the panel and the shown items go, except A while it is in hand. With V
    // nothing is hidden, though the kit still closes.
    const struct {
        CHAR                     chPref;
        SLIconCLASS*             pInHand;
        std::vector<std::string> hidden;
    } cases[] = {
        {'H', first.m_pObject, {"panel", "B"}},
        {'H', nullptr, {"panel", "A", "B"}},
        {'V', first.m_pObject, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(1, k.chPref) + (k.pInHand != nullptr ? " with A in hand" : ""));
        host.inventoryPref = k.chPref;
        // With nothing in hand the cast of a null pointer gives null, which leaves no item
        // selected.
        EngineSelInvCLASS::SelectItem(host.ctx, dynamic_cast<SLInventoryCLASS*>(k.pInHand), list);
        host.Deliver(list);
        // Each row closes the kit, so a new icon and an open kit are needed every time.
        EngineEvidenceIconCLASS& kitIcon = Evidence(1);
        EngineEvidenceKitIconCLASS::ShowKit(host.ctx, TRUE, RectCLASS(100, 420, 140, 460), list);
        host.Deliver(list);
        ASSERT_TRUE(kitIcon.IsShown());

        EvKitIconClickImpl(host.ctx, list, Calling());
        std::vector<std::string> hidden;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            MessageCLASS* pMessage = list.PeekAt(i);
            const auto    it = names.find(pMessage->GetTarget());
            if (it == names.end())
                continue;
            EXPECT_EQ(pMessage->GetType(), ULONG(MsgType_Draw));
            // A draw message with word 0 is the request to hide.
            EXPECT_EQ(static_cast<MessageType11CLASS*>(pMessage)->GetWord(), 0u);
            hidden.push_back(it->second);
        }
        EXPECT_EQ(hidden, k.hidden);
        // The hide messages for the local elements are taken out undelivered, so those elements
        // stay shown for the next row. Counting down keeps the remaining indexes right after a
        // removal, and an empty list skips the loop.
        for (ULONG i = list.GetCount(); i-- > 0;) {
            MessageCLASS* pMessage = list.PeekAt(i);
            if (names.count(pMessage->GetTarget()) != 0) {
                (void)list.DeleteAt(i);
                delete pMessage;
            }
        }
        // What is left belongs to the kit, and delivering it carries out the closing checked
        // below.
        host.Deliver(list);
        EXPECT_FALSE(kitIcon.IsShown()) << "the kit is closed";
        EXPECT_EQ(host.controller.GetFirstOfKind(Kind_EvidenceKit), nullptr);
    }
    // Clears the selection while the item it refers to still exists.
    EngineSelInvCLASS::SelectItem(host.ctx, nullptr, list);
    host.Deliver(list);
    for (EngineElementCLASS* pElement : std::vector<EngineElementCLASS*>{&panel, &a, &b, &c})
        host.controller.Remove(pElement, nullptr);
}

}  // namespace
