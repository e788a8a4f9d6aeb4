/*
 * Checks which elements the icon clearing releases and when an asset starts to play at a point.
 * Both functions look at the elements live in the recording controller and answer with messages,
 * which the tests read from the list without delivering them. Elements are therefore added to the
 * controller by hand, and removed by hand before they are destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/functions/IconFunctions.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"

// "NukeAllIcons" and "PlayAssetAt" over a recording controller.
namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

class IconClearingTest : public ::testing::Test {
protected:
    IconClearingTest() : m_calling(SLActionCLASS::Create()) {}
    // Some tests end with messages still in the list, so they are freed here.
    ~IconClearingTest() override { kerneltest::DeleteMessages(list); }
    SLActionCLASS& Calling() { return *m_calling.m_pObject; }

    testsupport::ScopedHost            scoped;
    gdtest::GameWorld                  world;
    RecordingHost                      host;
    EngineTestContext                  ctx;
    tContextUse<EngineKernelHostCLASS> useHost{ctx.context.Use(host)};
    MessageListCLASS                   list;
    Log                                log;

private:
    tPersistentRef<SLActionCLASS> m_calling;
};

// The eight kinds go in their order, each wholly before the next; the kit,
// the icon strip, the panel, cursors and views stay.
TEST_F(IconClearingTest, ClearingTheIconsTakesEightKindsInOrderAndLeavesTheRest)
{
    // The sequence matters as well as the contents: it is compared directly with the order in
    // which the kinds appear among the messages.
    const std::vector<LONG>                        cleared = {Kind_ActionIcon, Kind_IdeaIcon, Kind_EmotionIcon, Kind_SelInv,
                                                              Kind_InterfaceInv, Kind_EvidenceIcon, Kind_GSIcon, Kind_IFaceLayout};
    const std::vector<LONG>                        kept = {Kind_EvidenceKit, Kind_RectIcon, Kind_InventoryPanel, Kind_Cursor, Kind_View};
    std::vector<std::unique_ptr<RecordingElement>> elements;
    // Added in reverse, two of each, so that list order cannot pass for the
    // kind order.
    for (auto it = cleared.rbegin(); it != cleared.rend(); ++it)
        for (int i = 0; i < 2; ++i)
            elements.push_back(std::make_unique<RecordingElement>(ctx, "cleared", *it, log));
    for (LONG lKind : kept)
        elements.push_back(std::make_unique<RecordingElement>(ctx, "kept", lKind, log));
    for (auto& pElement : elements)
        host.controller.Add(pElement.get());

    NukeAllIconsImpl(ctx, list, Calling());

    std::vector<LONG>                      order;
    std::vector<const EngineElementCLASS*> released;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        const LONG          lKind = pMessage->GetTarget()->GetKind();
        // Runs of one kind collapse into a single entry. A kind that came back after another had
        // started would be entered twice, and the comparison with the eight kinds would fail.
        if (order.empty() || order.back() != lKind)
            order.push_back(lKind);
        if (pMessage->GetType() == MsgType_Release)
            released.push_back(pMessage->GetTarget());
    }
    EXPECT_EQ(order, cleared);
    // Two elements of each of eight kinds make 16 releases; fewer would mean that only the first
    // of a kind was found.
    EXPECT_EQ(released.size(), 2 * cleared.size());
    for (auto& pElement : elements) {
        const bool bReleased = std::find(released.begin(), released.end(), pElement.get()) != released.end();
        // Checked element by element, so a right total cannot hide a kept element released in
        // place of a cleared one.
        EXPECT_EQ(bReleased, pElement->GetKind() != Kind_EvidenceKit && pElement->GetKind() != Kind_RectIcon &&
                                 pElement->GetKind() != Kind_InventoryPanel && pElement->GetKind() != Kind_Cursor &&
                                 pElement->GetKind() != Kind_View)
            << pElement->GetKind();
        // The controller holds plain pointers, so each element is taken out before the vector
        // frees it.
        host.controller.Remove(pElement.get(), nullptr);
    }
}

// A clip plays at the point as given, once and not skippable; not again
// while it plays, and not for an id that names no asset.
TEST_F(IconClearingTest, AnAssetPlaysAtAPointOnlyWhenNotAlreadyPlaying)
{
    const QuorID idClip = world.AddAssetRef("clip", "clip.mov");
    // An id that names no asset must end quietly, without a message.
    PlayAssetAtImpl(idClip + 1000, 30, 40, ctx, list, Calling());
    EXPECT_EQ(list.GetCount(), 0u);

    PlayAssetAtImpl(idClip, 30, 40, ctx, list, Calling());
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.PeekAt(0)->GetType(), ULONG(MsgType_Activate));
    auto* pPlay = dynamic_cast<EnginePlayAssetCLASS*>(list.PeekAt(0)->GetTarget());
    ASSERT_NE(pPlay, nullptr);
    EXPECT_EQ(pPlay->GetAssetRefID(), idClip);
    EXPECT_TRUE(pPlay->IsPositioned());
    EXPECT_EQ(pPlay->GetPosition(), PointCLASS(30, 40));
    EXPECT_FALSE(pPlay->IsLooping());
    EXPECT_FALSE(pPlay->IsSkippable());
    // Frees the message but not its target, so the play element can still be used below.
    kerneltest::DeleteMessages(list);

    // The test now owns the element. Adding it to the controller makes it live, and that is how
    // the next call can tell that the clip is playing.
    std::unique_ptr<EnginePlayAssetCLASS> pLive(pPlay);
    host.controller.Add(pLive.get());
    // The point differs from the first call's, so it is the asset and not the place that prevents
    // a second start.
    PlayAssetAtImpl(idClip, 50, 60, ctx, list, Calling());
    EXPECT_EQ(list.GetCount(), 0u);
    host.controller.Remove(pLive.get(), nullptr);
}

}  // namespace
