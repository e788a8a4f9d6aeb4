#include <gtest/gtest.h>

#include <string>

#include "engine/interact/EngineActionIconCLASS.h"
#include "engine/interact/EngineDragCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineIdeaIconCLASS.h"
#include "engine/interact/EngineRectIconCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "lib/display/SpriteCLASS.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/interact/IconTestSupport.h"

// The icon base: the sprite it builds from its image and glow image, the
// glow under the mouse, and what a roll does while an icon is carried or
// when the icon belongs to a group.
namespace {

using icontests::IconTest;

const PointCLASS ptFAR(5, 200);

// The roll messages of a list as "into:target" / "out:target".
std::string Rolls(MessageListCLASS& list, const EngineElementCLASS* pGroup)
{
    std::string text;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        if (pMessage->GetType() != MsgType_Roll)
            continue;
        const auto* pRoll = static_cast<const RollMessageCLASS*>(pMessage);
        text += std::string(pRoll->IsInto() ? "into:" : "out:") + (pMessage->GetTarget() == pGroup ? "group " : "? ");
    }
    return text;
}

class IconBaseTest : public IconTest {
protected:
    // A live, shown action icon of the image and glow image.
    EngineActionIconCLASS& ActionIcon(QuorID idImage, QuorID idGlow, Boolean bClick = FALSE)
    {
        tPersistentRef<SLIconCLASS> icon = Icon<kSLActionIconClass>(idImage, idGlow, bClick);
        auto*                       pIcon = new EngineActionIconCLASS(host.ctx, icon.m_pObject);
        host.Activate(pIcon);
        EXPECT_TRUE(host.IsLive(pIcon));
        return *pIcon;
    }
    // Rolls the mouse onto the icon from far away, or back.
    void RollOver(EngineIconCLASS& icon, Boolean bInto)
    {
        const PointCLASS ptIcon = icon.GetPlacedRect().GetCenter();
        host.Roll(icon, bInto ? ptFAR : ptIcon, bInto ? ptIcon : ptFAR, bInto);
    }
};

// A still glow image is frame 1, shown while the mouse is over the icon; a
// still without one never changes; a sprite without one animates in a loop
// under the mouse and rests on its first frame afterwards.
TEST_F(IconBaseTest, TheGlowShowsTheGlowFrameOrPlaysTheSprite)
{
    struct Case {
        const char* name;
        bool        sprite;  // the image is a sprite of three pictures, else a still
        bool        glow;    // a still glow image
        ULONG       frames;
        ULONG       overFrame;
        bool        overPlaying;
    };
    const Case cases[] = {
        {"still with glow image", false, true, 2, 1, false},
        {"still alone", false, false, 1, 0, false},
        {"sprite alone", true, false, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuorID           idImage = c.sprite ? SpriteAsset(std::string(c.name) + ".pff", 3) : StillAsset(30, 20, 200);
        EngineActionIconCLASS& icon = ActionIcon(idImage, c.glow ? StillAsset(30, 20, 90) : 0);
        SpriteCLASS&           sprite = *icon.GetSprite();
        ASSERT_EQ(sprite.GetFrameCount(), c.frames);
        EXPECT_EQ(sprite.GetCurrFrameIndex(), 0u);
        EXPECT_TRUE(icon.IsShown());

        RollOver(icon, TRUE);
        EXPECT_TRUE(icon.IsGlowing());
        EXPECT_EQ(sprite.GetCurrFrameIndex(), c.overFrame);
        EXPECT_EQ(sprite.IsPlaying() != FALSE, c.overPlaying);
        EXPECT_EQ(sprite.IsLooping() != FALSE, c.overPlaying);
        if (c.sprite)
            sprite.GoToFrame(2);  // as the animation leaves it

        RollOver(icon, FALSE);
        EXPECT_FALSE(icon.IsGlowing());
        EXPECT_EQ(sprite.GetCurrFrameIndex(), 0u);
        EXPECT_FALSE(sprite.IsPlaying());
        MessageListCLASS list;
        PostHideAndRemove(icon, list);
        host.Deliver(list);
    }
}

TEST_F(IconBaseTest, TheSpriteIsBuiltOnce)
{
    EngineActionIconCLASS& icon = ActionIcon(StillAsset(30, 20, 200), StillAsset(30, 20, 90));
    ASSERT_EQ(icon.GetSprite()->GetFrameCount(), 2u);
    for (ULONG ulWord : {1u, 0u, 1u, 1u}) {
        MessageListCLASS list;
        list.PostType11Message(ulWord, &icon);
        host.Deliver(list);
        EXPECT_EQ(icon.GetSprite()->GetFrameCount(), 2u) << "after a draw with " << ulWord;
    }
    EXPECT_TRUE(icon.IsShown());
}

// The icon's own rollover cursor is asked for while the mouse is over the
// icon and put away when it leaves; an icon without one asks for nothing.
TEST_F(IconBaseTest, TheIconsRolloverCursorComesAndGoesWithTheCursorRequest)
{
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    m_world.Add(cursor);
    cursor->SetAssetRefListId(m_world.AddAssetRefList({StillAsset(8, 6, 250)}));
    tPersistentRef<SLIconCLASS> withCursor = Icon<kSLActionIconClass>(StillAsset(30, 20, 200), 0);
    withCursor->SetIconRolloverCursorDbId(cursor->getID());
    auto* pIcon = new EngineActionIconCLASS(host.ctx, withCursor.m_pObject);
    host.Activate(pIcon);
    EngineActionIconCLASS& plain = ActionIcon(StillAsset(30, 20, 100), 0);

    auto request = [this](EngineElementCLASS& icon, ULONG ulValue) {
        MessageListCLASS list;
        list.PostType17Message(ulValue, PointCLASS(5, 5), &icon);
        host.Deliver(list);
    };
    request(plain, 1);
    EXPECT_EQ(host.controller.GetList(Kind_Cursor).GetCount(), 0u);
    request(*pIcon, 1);
    auto* pCursor = dynamic_cast<EngineCursorCLASS*>(host.controller.FindCursor(cursor->getID()));
    ASSERT_NE(pCursor, nullptr);
    EXPECT_TRUE(window.gfx->CursorLayer().Contains(&pCursor->GetSprite()));
    request(*pIcon, 0);
    EXPECT_FALSE(window.gfx->CursorLayer().Contains(&pCursor->GetSprite()));
    request(*pIcon, 1);
    EXPECT_EQ(host.controller.GetList(Kind_Cursor).GetCount(), 1u);
    EXPECT_TRUE(window.gfx->CursorLayer().Contains(&pCursor->GetSprite()));
    host.controller.ReleaseAll();
}

// An icon deleted while it is carried: the drag item answers none from then
// on, so the button release that ends the drag makes no drop of it.
TEST_F(IconBaseTest, ADragItemAnswersNoIconOnceTheIconIsDeleted)
{
    tPersistentRef<SLIconCLASS> data = Icon<kSLActionIconClass>(StillAsset(30, 20, 200), StillAsset(30, 20, 90));
    auto*                       pIcon = new EngineActionIconCLASS(host.ctx, data.m_pObject);
    auto*                       pDrag = new EngineDragCLASS(host.ctx, pIcon, PointCLASS(1, 1));
    host.Activate(pDrag);
    EXPECT_EQ(qfDraggedElement(pDrag), pIcon);
    delete pIcon;
    EXPECT_EQ(qfDraggedElement(pDrag), nullptr);
    host.Post(new LButtonUpMessageCLASS(host, PointCLASS(5, 5), nullptr));
    EXPECT_TRUE(host.IsLive(pDrag));  // no drop released it
    host.Post(new MessageType1CLASS(pDrag));
    EXPECT_FALSE(host.IsLive(pDrag));
}

// While a drag item is live, other icons neither glow nor fire their roll
// triggers; once it is gone they do both again.
TEST_F(IconBaseTest, ACarriedIconBlocksGlowAndRollTriggers)
{
    tPersistentRef<SLIconCLASS> data = Icon<kSLActionIconClass>(StillAsset(30, 20, 200), StillAsset(30, 20, 90));
    data->SetTriggerListDbId(ClickTriggers(SLEventKindCLASS::Event_RollInto));
    auto* pIcon = new EngineActionIconCLASS(host.ctx, data.m_pObject);
    host.Activate(pIcon);
    auto* pDrag = new EngineDragCLASS(host.ctx, nullptr, PointCLASS(1, 1));
    host.Activate(pDrag);

    RollOver(*pIcon, TRUE);
    EXPECT_FALSE(pIcon->IsGlowing());
    EXPECT_TRUE(host.performed.empty());
    host.Post(new MessageType1CLASS(pDrag));
    ASSERT_FALSE(host.IsLive(pDrag));
    RollOver(*pIcon, TRUE);
    EXPECT_TRUE(pIcon->IsGlowing());
    EXPECT_EQ(host.performed.size(), 1u);
}

// An idea icon in the idea strip passes a roll-in on to the strip only
// when the mouse came from outside the icon, and a roll-out only when the
// mouse left the strip.
TEST_F(IconBaseTest, AnIconPassesRollsToItsGroupOnlyAcrossTheGroupsEdge)
{
    auto* pStrip = new EngineRectIconCLASS(host.ctx);
    host.Activate(pStrip);
    auto* pIcon = new EngineIdeaIconCLASS(host.ctx, Icon<kSLIdeaIconClass>(StillAsset(30, 20, 200), 0).m_pObject);
    host.Activate(pIcon, 1);
    ASSERT_EQ(pIcon->GetGroupIcon(), pStrip);
    const RectCLASS rcIcon = pIcon->GetPlacedRect();
    ASSERT_FALSE(rcIcon.IsEmpty());
    const PointCLASS ptInIcon = rcIcon.GetCenter();
    const PointCLASS ptInStrip(490, 20);
    ASSERT_FALSE(rcIcon.IsPtInRect(ptInStrip));
    ASSERT_TRUE(EngineRectIconCLASS::rcSTRIP.IsPtInRect(ptInStrip));

    struct Case {
        const char* name;
        bool        into;
        PointCLASS  prev;
        PointCLASS  pt;
        const char* expected;
    };
    const Case cases[] = {
        {"in from outside the icon", true, ptInStrip, ptInIcon, "into:group "},
        {"in from inside the icon", true, ptInIcon, ptInIcon, ""},
        {"out onto the strip", false, ptInIcon, ptInStrip, ""},
        {"out of the strip", false, ptInIcon, ptFAR, "out:group "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageListCLASS list;
        RollMessageCLASS msg(host, pIcon, c.prev, c.pt, c.into ? TRUE : FALSE);
        pIcon->OnRollover(msg, list);
        EXPECT_EQ(Rolls(list, pStrip), c.expected);
        EXPECT_EQ(pIcon->IsGlowing() != FALSE, c.into);
        host.Deliver(list);
        EXPECT_TRUE(host.IsLive(pStrip)) << "the strip stays open";
    }
}

// A group without the stays-open word opens when the mouse enters it from
// outside and closes when the mouse leaves it, but not when the mouse moves
// between it and its members; one with the word never does either.
TEST_F(IconBaseTest, AGroupOpensAndClosesOnlyAcrossItsEdge)
{
    const RectCLASS  rc(100, 300, 200, 420);
    const PointCLASS ptIn(150, 400);
    struct Case {
        const char* name;
        bool        staysOpen;
        bool        into;
        PointCLASS  prev;
        PointCLASS  pt;
        LONG        word;  // the draw message to the group's live object; -1 none
    };
    const Case cases[] = {
        {"enters", false, true, ptFAR, ptIn, 1},
        {"moves inside", false, true, ptIn, ptIn, -1},
        {"onto a member", false, false, ptIn, ptIn, -1},
        {"leaves", false, false, ptIn, ptFAR, 0},
        {"stays open: enters", true, true, ptFAR, ptIn, -1},
        {"stays open: leaves", true, false, ptIn, ptFAR, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineEvidenceKitIconCLASS kit(host.ctx, rc);
        kit.SetNoRolloverShow(c.staysOpen ? TRUE : FALSE);
        host.controller.Add(&kit);
        MessageListCLASS list;
        RollMessageCLASS msg(host, &kit, c.prev, c.pt, c.into ? TRUE : FALSE);
        kit.EngineIconRectCLASS::OnRollover(msg, list);
        LONG lWord = -1;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            if (list.PeekAt(i)->GetType() == MsgType_Draw && list.PeekAt(i)->GetTarget() == &kit)
                lWord = static_cast<LONG>(static_cast<MessageType11CLASS*>(list.PeekAt(i))->GetWord());
        }
        EXPECT_EQ(lWord, c.word);
        EXPECT_EQ(kit.HasMouseLeft(msg) != FALSE, c.word >= 0);
        kerneltest::DeleteMessages(list);
        host.controller.Remove(&kit, nullptr);
    }
}

// The graphics' view of the game: the host's controller, Rollover Text on.
class RolloverScene final : public EngineIconSceneCLASS {
public:
    explicit RolloverScene(EngineKernelHostCLASS& host) : m_host(host) {}
    EngineControllerCLASS* GetController() override { return m_host.GetEngineController(); }
    Boolean                IsRolloverTextOn() override { return TRUE; }
    void                   PostMessages(MessageListCLASS& list) override { kerneltest::DeleteMessages(list); }

private:
    EngineKernelHostCLASS& m_host;
};

// With Rollover Text on, an icon's text label is laid out in the label
// font and shown below the icon while the mouse is over it.
TEST_F(IconBaseTest, TheLabelShowsBelowTheIconWhileTheMouseIsOverIt)
{
    RolloverScene scene(host);
    window.gfx->IconRows().SetScene(&scene);
    const QuorID idLabel = m_world.AddAssetRef("label", "label");
    m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idLabel)
        ->SetString(StrCLASS("Knock"), SLAssetRefCLASS::RgbBytes{255, 255, 255}, RectCLASS());
    tPersistentRef<SLIconCLASS> data = Icon<kSLActionIconClass>(StillAsset(40, 30, 200), 0);
    data->SetAssetRefList3DbId(m_world.AddAssetRefList({idLabel}));
    auto* pIcon = new EngineActionIconCLASS(host.ctx, data.m_pObject);
    host.Activate(pIcon);
    MediaCLASS* pLabel = pIcon->GetRolloverLabel();
    ASSERT_NE(pLabel, nullptr);
    EXPECT_FALSE(pLabel->GetRect().IsEmpty());
    ImageLayerCLASS& layer = window.gfx->ActionIconsLayer();
    RollOver(*pIcon, TRUE);
    EXPECT_TRUE(layer.Contains(pLabel));
    RollOver(*pIcon, FALSE);
    EXPECT_FALSE(layer.Contains(pLabel));
    MessageListCLASS list;
    PostHideAndRemove(*pIcon, list);
    host.Deliver(list);
    window.gfx->IconRows().SetScene(nullptr);
}

}  // namespace
