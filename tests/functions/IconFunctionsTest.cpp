#include <gtest/gtest.h>

#include "engine/functions/AssetFunctions.h"
#include "engine/functions/IconFunctions.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "tests/interact/IconTestSupport.h"

// The script functions of the evidence display, the evidence kit and the
// hint icon, over real icons.
namespace {

class IconFunctionsTest : public icontests::IconTest {
protected:
    IconFunctionsTest() : m_calling(SLActionCLASS::Create()) {}
    ~IconFunctionsTest() override { EngineEvidenceIconCLASS::SetDisplayed(FALSE); }

    // An evidence icon of the kit state, live.
    EngineEvidenceIconCLASS& Evidence(LONG lKitState, QuorID* pidIcon = nullptr)
    {
        tPersistentRef<SLIconCLASS> data = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0);
        if (pidIcon != nullptr)
            *pidIcon = data->getID();
        auto* pIcon = new EngineEvidenceIconCLASS(data.m_pObject, lKitState);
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
    EngineEvidenceKitIconCLASS::ShowKit(TRUE, RectCLASS(100, 420, 140, 460), list);
    host.Deliver(list);
    ASSERT_TRUE(kit.IsShown());
    struct Case {
        ULONG show;
        bool  ordinaryShown;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{7, true}}) {
        SCOPED_TRACE(c.show);
        DispEvIconsImpl(c.show, list, Calling());
        host.Deliver(list);
        EXPECT_EQ(ordinary.IsShown() != FALSE, c.ordinaryShown);
        EXPECT_FALSE(kit.IsShown());
        EXPECT_EQ(EngineEvidenceIconCLASS::IsDisplayed() != FALSE, c.show != 0);
    }
}

// "EnableKitIcon" twice for one id makes two kit icons; an unknown id none.
TEST_F(IconFunctionsTest, EnablingAKitIconTwiceMakesTwo)
{
    const QuorID id = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0)->getID();
    for (QuorID idEnable : {id, id, QuorID(999999)}) {
        EnableKitIconImpl(idEnable, list, Calling());
        host.Deliver(list);
    }
    EngineControllerCLASS::ElementList& icons = host.controller.GetList(Kind_EvidenceIcon);
    ASSERT_EQ(icons.GetCount(), 2u);
    for (ULONG i = 0; i < icons.GetCount(); ++i) {
        EXPECT_EQ(icons.GetAt(i)->GetID(), id);
        EXPECT_EQ(icons.GetAt(i)->GetKitState(), 1);
    }
}

// "RollOnEvKit" opens the kit over the item; rolling off the item keeps
// it open while the mouse is inside the kit and closes it otherwise.
TEST_F(IconFunctionsTest, RollingOffTheItemClosesTheKitOnlyWhenTheMouseIsOutsideIt)
{
    tPersistentRef<SLIconCLASS> item = Icon<kSLInventoryClass>(StillAsset(30, 20, 200), 0);
    struct Item                 final : EngineElementCLASS {
        explicit Item(SLIconCLASS* pItem) : m_pItem(pItem) {}
        LONG          GetKind() const override { return Kind_InterfaceInv; }
        CQuorPersist* GetGameData() const override { return m_pItem; }
        QuorID        GetID() const override { return m_pItem->getID(); }
        Boolean       GetIconRect(RectCLASS& rc) const override
        {
            rc = RectCLASS(200, 420, 240, 460);
            return TRUE;
        }
        SLIconCLASS* m_pItem;
    } element(item.m_pObject);
    host.controller.Add(&element);

    RollOnEvKitImpl(item->getID(), 1, list, Calling());
    host.Deliver(list);
    auto* pKit = dynamic_cast<EngineEvidenceKitIconCLASS*>(host.controller.GetFirstOfKind(Kind_EvidenceKit));
    ASSERT_NE(pKit, nullptr);
    EXPECT_EQ(pKit->GetRect(), RectCLASS(200, 418, 240, 420));
    host.cursor = PointCLASS(220, 419);
    RollOnEvKitImpl(item->getID(), 0, list, Calling());
    host.Deliver(list);
    EXPECT_TRUE(host.IsLive(pKit));
    host.cursor = PointCLASS(300, 200);
    RollOnEvKitImpl(item->getID(), 0, list, Calling());
    host.Deliver(list);
    EXPECT_FALSE(host.IsLive(pKit));
    host.controller.Remove(&element, nullptr);
}

// "RegGSIcon" and "SetGSGlow" reach the hint icon's state.
TEST_F(IconFunctionsTest, TheHintFunctionsSetTheHintState)
{
    const QuorID id = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0)->getID();
    RegGSIconImpl(id, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetRegisteredIconId(), id);
    RegGSIconImpl(999999, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetRegisteredIconId(), 0u);
    SetGSGlowImpl(9, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(), 9);
    SetGSGlowImpl(0, list, Calling());
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(), 0);
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
