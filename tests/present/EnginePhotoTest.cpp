/*
 * Exercises the photo element against real graphics on a headless window: when its picture enters
 * and leaves the photo layer that photos share, and how long it holds its game-data photo. Each
 * test builds its own PhotoStage, makes photos in the stage's context and hands them show, hide
 * and stop messages directly. The results are read back from the layer's picture count, from
 * whether the draw surface has the layer inserted, and from the layer's z order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EnginePhotoCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/IconStandIns.h"

namespace {

// Two different z orders, so that the layer's z tells which photo brought it in.
constexpr ULONG ulNEAR_Z = 0x80500;
constexpr ULONG ulFAR_Z = 0x80520;

// The game's graphics on a headless window, in the context the photos are
// made with while it lives.
struct PhotoStage : GameWindowStage {
    PhotoStage() { EXPECT_TRUE(gfx->Create(&wnd)); }
    PhotoStage(const PhotoStage&) = delete;
    PhotoStage& operator=(const PhotoStage&) = delete;

    // A photo of a coloured block at the position and z order.
    std::unique_ptr<EnginePhotoCLASS> MakePhoto(ULONG ulZ, const PointCLASS& pt)
    {
        BitImageCLASS picture;
        EXPECT_TRUE(picture.LoadColor(RgbColorCLASS(200, 180, 0), RectCLASS(0, 0, 40, 30)));
        // No game-data photo is given here; the reference to one is covered by
        // HoldsItsPhotoWhileItLives.
        auto pPhoto = std::make_unique<EnginePhotoCLASS>(context, picture, nullptr, ZOrderCLASS(ulZ));
        pPhoto->SetPosition(pt);
        return pPhoto;
    }
    // Word 1 shows the photo and word 0 hides it. The message goes straight to the photo, not
    // through the list.
    void Draw(EnginePhotoCLASS& photo, ULONG ulWord)
    {
        MessageType11CLASS msg(ulWord, &photo);
        photo.Draw(msg, list);
    }
    void Stop(EnginePhotoCLASS& photo)
    {
        MessageType13CLASS msg(&photo);
        photo.Stop(msg, list);
    }
    Boolean LayerIn() { return gfx->GetDrawSurface().IsLayerInserted(&gfx->PhotoLayer()); }
    ULONG   LayerZ() { return gfx->GetDrawSurface().GetLayerZOrder(&gfx->PhotoLayer()).GetValue(); }

    EngineTestContext                context;
    // Declared after context, so it is destroyed before it; gfx belongs to the base and outlives
    // both.
    tContextUse<EngineGraphicsCLASS> useGraphics{context.context.Use(gfx.get())};
    MessageListCLASS                 list;
};

TEST(EnginePhoto, StartPostsItsShowAndTwoShowsInsertThePictureOnce)
{
    PhotoStage stage;
    auto       pPhoto = stage.MakePhoto(ulNEAR_Z, PointCLASS(100, 80));
    EXPECT_EQ(pPhoto->GetKind(), Kind_Photo);
    EXPECT_EQ(pPhoto->GetZOrder().GetValue(), ulNEAR_Z);
    EXPECT_FALSE(pPhoto->IsShown());
    EXPECT_EQ(pPhoto->GetPicture().GetRect(), RectCLASS(0, 0, 40, 30));

    MessageType12CLASS start(pPhoto.get());
    pPhoto->Start(start, stage.list);
    EXPECT_TRUE(pPhoto->IsStarted());
    // Start itself inserts nothing: it posts one type 11 message with word 1 to the photo.
    EXPECT_EQ(icontest::Describe(stage.list, {{pPhoto.get(), "photo"}}), "11:w1:photo");
    icontest::DeliverDraws(stage.list);
    // The second show, after the delivered one; the count below must still be 1, not 2.
    stage.Draw(*pPhoto, 1);
    EXPECT_TRUE(pPhoto->IsShown());
    EXPECT_EQ(stage.gfx->PhotoLayer().GetCount(), 1u);
    ASSERT_TRUE(stage.LayerIn());
    EXPECT_EQ(stage.LayerZ(), ulNEAR_Z);

    // One stop undoes both shows, so shows are not counted.
    stage.Stop(*pPhoto);
    EXPECT_FALSE(pPhoto->IsShown());
    EXPECT_FALSE(pPhoto->IsStarted());
    EXPECT_EQ(stage.gfx->PhotoLayer().GetCount(), 0u);
    EXPECT_FALSE(stage.LayerIn());
}

TEST(EnginePhoto, StoppingAPhotoNeverShownLeavesTheGraphicsAlone)
{
    PhotoStage stage;
    auto       pShown = stage.MakePhoto(ulNEAR_Z, PointCLASS(10, 10));
    auto       pNever = stage.MakePhoto(ulFAR_Z, PointCLASS(300, 10));
    stage.Draw(*pShown, 1);
    stage.Stop(*pNever);
    EXPECT_FALSE(pNever->IsShown());
    EXPECT_EQ(stage.gfx->PhotoLayer().GetCount(), 1u);
    EXPECT_TRUE(stage.LayerIn());
    EXPECT_EQ(stage.LayerZ(), ulNEAR_Z);
    EXPECT_EQ(stage.list.GetCount(), 0u);
    stage.Draw(*pShown, 0);
}

// The element holds its game-data photo, so the object memory cannot
// purge the photo while the element shows it.
TEST(EnginePhoto, HoldsItsPhotoWhileItLives)
{
    PhotoStage                   stage;
    tPersistentRef<SLPhotoCLASS> photo(SLPhotoCLASS::Create());
    ASSERT_NE(photo.m_pObject, nullptr);
    // Taken while the test holds its own reference, so the difference below is the element's
    // alone.
    const USHORT usBefore = photo->getRefCount();
    {
        EnginePhotoCLASS element(stage.context, BitImageCLASS(), photo.m_pObject, ZOrderCLASS(ulNEAR_Z));
        EXPECT_EQ(element.GetPhoto(), photo.m_pObject);
        EXPECT_EQ(photo->getRefCount(), usBefore + 1);
    }
    EXPECT_EQ(photo->getRefCount(), usBefore);
}

TEST(EnginePhoto, TheLastHideTakesTheLayerOffAndTheNextShowBringsItAtThatPhotosZ)
{
    PhotoStage stage;
    auto       pNear = stage.MakePhoto(ulNEAR_Z, PointCLASS(10, 10));
    auto       pFar = stage.MakePhoto(ulFAR_Z, PointCLASS(300, 10));
    stage.Draw(*pNear, 1);
    stage.Draw(*pFar, 1);
    EXPECT_EQ(stage.gfx->PhotoLayer().GetCount(), 2u);
    // The second show adds a picture but leaves the layer where the first put it, at 0x80500
    // rather than 0x80520.
    EXPECT_EQ(stage.LayerZ(), ulNEAR_Z);
    stage.Draw(*pNear, 0);
    // One picture is left, so the layer stays in.
    EXPECT_TRUE(stage.LayerIn());
    stage.Draw(*pFar, 0);
    EXPECT_FALSE(stage.LayerIn());
    stage.Draw(*pFar, 1);
    ASSERT_TRUE(stage.LayerIn());
    // The layer was out, so this show inserts it afresh at 0x80520; the earlier 0x80500 is not
    // kept.
    EXPECT_EQ(stage.LayerZ(), ulFAR_Z);
    // A photo released while shown leaves the layer first.
    pFar.reset();
    EXPECT_EQ(stage.gfx->PhotoLayer().GetCount(), 0u);
    EXPECT_FALSE(stage.LayerIn());
}

}  // namespace
