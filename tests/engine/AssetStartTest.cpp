/*
 * Checks that starting an asset reference makes one element, and that a second start while this
 * element is alive plays it again. The start functions put their messages in the caller's list;
 * Posted turns them into pairs of type and target and empties the list, so each step is compared
 * alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/kernel/EngineAssetStart.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using kerneltest::RecordingHost;

// The types and targets of the waiting messages.
std::vector<std::pair<ULONG, EngineElementCLASS*>> Posted(MessageListCLASS& list)
{
    std::vector<std::pair<ULONG, EngineElementCLASS*>> posted;
    for (ULONG i = 0; i < list.GetCount(); ++i)
        posted.emplace_back(list.PeekAt(i)->GetType(), list.PeekAt(i)->GetTarget());
    // Runs after the pairs are copied out, because deleting the messages ends access to their
    // types and targets.
    kerneltest::DeleteMessages(list);
    return posted;
}

TEST(AssetStart, ALiveAssetReferencePlaysAgainInsteadOfASecondOne)
{
    RecordingHost     host;
    EngineTestContext ctx;
    auto              useHost = ctx.context.Use(host);
    gdtest::GameWorld world;
    const QuorID      idRef = world.AddAssetRef("music", "music.mov");
    const QuorID      idList = world.AddAssetRefList({idRef});
    MessageListCLASS  list;

    EXPECT_EQ(StartAssetRef(ctx, nullptr, list, FALSE), nullptr);
    EXPECT_EQ(StartAssetRefById(ctx, 999999, list, FALSE), nullptr);
    EXPECT_TRUE(list.IsEmpty());

    EngineElementCLASS* pFirst = StartAssetRefById(ctx, idRef, list, TRUE);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Posted(list), (std::vector<std::pair<ULONG, EngineElementCLASS*>>{{12, pFirst}, {0, pFirst}}));

    // Makes the element known to the controller as a live one; the start through the reference
    // list below then returns it and raises plays to 1.
    host.controller.Add(pFirst);
    tPersistentRef<SLAssetRefListCLASS> refs = world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, idList);
    EXPECT_EQ(StartAssetRefList(ctx, refs.m_pObject, list, TRUE), pFirst);
    EXPECT_EQ(static_cast<kerneltest::RecordingElement*>(pFirst)->plays, 1);
    EXPECT_EQ(host.made.size(), 1u);
    EXPECT_EQ(Posted(list), (std::vector<std::pair<ULONG, EngineElementCLASS*>>{{12, pFirst}, {0, pFirst}}));
    host.controller.Remove(pFirst, nullptr);
}

}  // namespace
