#include <gtest/gtest.h>

#include "engine/app/EngineQueries.h"
#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "tests/interact/CharViewStage.h"
#include "tests/present/GameWindowStage.h"

namespace engine_cursor_test {

using namespace chartest;

namespace {

// The game-data cursor's picture: a red 8 x 6 rectangle, attached at (3, 2).
constexpr LONG   kWidth = 8, kHeight = 6;
const PointCLASS kptAttach(3, 2);

struct CursorStage {
    CursorStage()
    {
        SLAssetRefCLASS::RgbBytes red;
        red.red = 255;
        tPersistentRef<SLAssetRefCLASS> picture(SLAssetRefCLASS::Create());
        picture->SetColor(red, RectCLASS(0, 0, kWidth, kHeight));
        w.cursorA->SetAssetRefListId(w.world.AddAssetRefList({w.world.Add(picture)}));
        w.cursorA->SetAttachPoint(kptAttach);
        EXPECT_TRUE(stage.gfx->Create(&stage.wnd));
    }
    // The cursors go while the graphics they were drawn into are in their
    // context, so that their pictures leave the cursor layer.
    ~CursorStage() { host.ReleaseElements(); }
    CursorStage(const CursorStage&) = delete;
    CursorStage& operator=(const CursorStage&) = delete;

    CharWorld       w;
    GameWindowStage stage;
    CharHost        host;
    // The graphics in the host's context, which the cursors are made with.
    tContextUse<EngineGraphicsCLASS> useGraphics{host.ctx.context.Use(stage.gfx.get())};
};

}  // namespace

TEST(EngineCursor, AGameDataCursorIsDrawnAtItsAttachmentPointPlusTheViewOrigin)
{
    CursorStage s;
    CharHost&   host = s.host;
    host.origin = PointCLASS(20, 10);
    const QuorID     idCursor = s.w.cursorA->getID();
    MessageListCLASS list;
    // The cursor switch makes the cursor through the factory and shows it.
    host.controller.ShowCursorObject(TRUE, idCursor, list);
    host.Deliver(list);
    auto* pCursor = dynamic_cast<EngineCursorCLASS*>(host.controller.FindCursor(idCursor));
    ASSERT_NE(pCursor, nullptr);
    EXPECT_EQ(pCursor->GetMarker(), 0u);
    ASSERT_NE(pCursor->GetImage(), nullptr);
    PlacedSpriteCLASS& sprite = pCursor->GetSprite();
    EXPECT_EQ(sprite.GetFrameCount(), 1u);
    EXPECT_TRUE(sprite.GetFollowCursor());
    EXPECT_EQ(sprite.GetHotSpot(), PointCLASS(kptAttach.X() + 20, kptAttach.Y() + 10));
    EXPECT_TRUE(s.stage.gfx->CursorLayer().Contains(&sprite));
    EXPECT_EQ(s.stage.gfx->CursorLayer().GetCount(), 1u);
    EXPECT_FALSE(CursorCLASS::IsShown());

    // The mouse at (200, 150) of the window: the picture's top-left lies at
    // the mouse less the attachment point and the origin.
    const PointCLASS ptMouse(200, 150);
    CursorCLASS::SetPos(ptMouse);
    s.stage.gfx->DoFrame();
    EXPECT_EQ(sprite.GetPosition(), PointCLASS(ptMouse.X() - kptAttach.X() - 20, ptMouse.Y() - kptAttach.Y() - 10));
    const LONG         lLeft = ptMouse.X() - kptAttach.X() - 20;
    const LONG         lTop = ptMouse.Y() - kptAttach.Y() - 10;
    const host::Frame& frame = s.stage.Window();
    ASSERT_GT(frame.width, 0);
    struct Probe {
        LONG x, y;
        bool red;
    };
    for (const Probe p : {Probe{lLeft, lTop, true}, Probe{lLeft + kWidth - 1, lTop + kHeight - 1, true},
                          Probe{lLeft - 1, lTop, false}, Probe{lLeft + kWidth, lTop, false},
                          Probe{lLeft, lTop + kHeight, false}, Probe{ptMouse.X() - kptAttach.X(), ptMouse.Y(), false}})
        EXPECT_EQ(ScreenPixel(frame, 0, 0, p.x, p.y) == 0xFF0000u, p.red) << p.x << "," << p.y;

    // Hidden, the picture leaves the layer and the system cursor comes back.
    host.controller.ShowCursorObject(FALSE, idCursor, list);
    host.Deliver(list);
    EXPECT_FALSE(s.stage.gfx->CursorLayer().Contains(&sprite));
    s.stage.gfx->DoFrame();
    EXPECT_TRUE(CursorCLASS::IsShown());
}

TEST(EngineCursor, ACursorWithoutAUsablePictureIsNotHandedToTheGraphics)
{
    CursorStage s;
    CharHost&   host = s.host;
    // cursorB has no image list; the default cursor has no game data.
    EngineCursorCLASS& bare = host.Add(std::make_unique<EngineCursorCLASS>(s.host.ctx, s.w.cursorB.m_pObject, 0));
    EngineCursorCLASS& standard = host.Add(std::make_unique<EngineCursorCLASS>(s.host.ctx));
    auto               pPicture = std::make_unique<EngineCursorCLASS>(s.host.ctx, s.w.cursorA.m_pObject, 0);
    MessageListCLASS   list;
    for (EngineCursorCLASS* pCursor : {&bare, &standard}) {
        MessageType12CLASS start(pCursor);
        pCursor->Start(start, list);
        EXPECT_EQ(pCursor->GetImage(), nullptr);
    }
    s.stage.gfx->CursorLayer().Insert(&pPicture->GetSprite(), PointCLASS(0, 0));
    MessageType11CLASS showBare(1, &bare);
    bare.Draw(showBare, list);
    EXPECT_EQ(bare.GetSprite().GetFrameCount(), 0u);
    // Not handed over: the layer keeps what it held.
    EXPECT_TRUE(s.stage.gfx->CursorLayer().Contains(&pPicture->GetSprite()));
    // The default cursor empties the layer: the system cursor stands in.
    MessageType11CLASS showStandard(1, &standard);
    standard.Draw(showStandard, list);
    EXPECT_EQ(s.stage.gfx->CursorLayer().GetCount(), 0u);
    EXPECT_EQ(host.Take(list), "");
    EXPECT_EQ(host.controller.FindCursor(0), &standard);
}

// The cursor switch by name finds the live cursor whose game-data cursor
// has the name; a name that none has hides or shows the default cursor.
TEST(EngineCursor, TheCursorSwitchByNameFindsTheLiveCursorOfThatName)
{
    CursorStage s;
    CharHost&   host = s.host;
    s.w.cursorA->SetName(StrCLASS("Magnifier"), &s.w.world.Data());
    MessageListCLASS list;
    host.controller.ShowCursorObject(TRUE, s.w.cursorA->getID(), list);
    host.Deliver(list);
    auto* pCursor = dynamic_cast<EngineCursorCLASS*>(host.controller.FindCursor(s.w.cursorA->getID()));
    ASSERT_NE(pCursor, nullptr);
    ASSERT_TRUE(s.stage.gfx->CursorLayer().Contains(&pCursor->GetSprite()));

    qfShowCursorObjectByName(host.controller, FALSE, StrCLASS("Magnifier"), list);
    host.Deliver(list);
    EXPECT_FALSE(s.stage.gfx->CursorLayer().Contains(&pCursor->GetSprite()));
    qfShowCursorObjectByName(host.controller, TRUE, StrCLASS("Magnifier"), list);
    host.Deliver(list);
    EXPECT_TRUE(s.stage.gfx->CursorLayer().Contains(&pCursor->GetSprite()));
    // No cursor of the name: the default cursor is asked for, which has no
    // game data and stands for the system cursor.
    qfShowCursorObjectByName(host.controller, FALSE, StrCLASS("Nothing"), list);
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace engine_cursor_test
