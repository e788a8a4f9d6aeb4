/*
 * Drives EngineResponseCLASS by hand: Make builds a response from clip rows, Activate starts it
 * and ClipDone ends one clip at a time. The messages it posts gather in the fixture's list and are
 * counted there by type and target; they are not delivered, so a posted message has no effect of
 * its own. View blocks are not tied to a response object, so they are read through the global
 * blocking query, and the stage clears them when it is destroyed. The merge cases never activate
 * and look only at the clips left and their ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/interact/EngineResponseCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "tests/interact/TalkStage.h"

// A response's clips: the joins of contiguous clips of one file, the view
// blocks it holds while it plays (counted, and lifted when it ends early),
// and the owner told once after its last clip.
namespace {

using talktest::Clips;

// One clip: its file and its times in milliseconds.
struct ClipRow {
    const char* pszPath;
    ULONG       ulStart;
    ULONG       ulEnd;
};

class ResponseTest : public ::testing::Test {
protected:
    // Runs after the test body's responses are gone but before the members are destroyed, so the
    // stage and its controller still exist while the play assets are deleted.
    ~ResponseTest() override
    {
        kerneltest::DeleteMessages(list);
        for (EnginePlayAssetCLASS* pPlayAsset : posted)
            delete pPlayAsset;
    }

    // A clip asset named by its position in the table.
    SLAssetRefCLASS* Clip(const ClipRow& row)
    {
        tPersistentRef<SLAssetRefCLASS> asset(SLAssetRefCLASS::Create());
        asset->SetFileStartEnd(StrCLASS(row.pszPath), MilliSecCLASS(row.ulStart), MilliSecCLASS(row.ulEnd));
        // The number is taken before the push and runs on through the whole test: with two
        // responses of one clip each, the second one's clip is c1, not c0.
        asset->SetName(StrCLASS(("c" + std::to_string(clips.size())).c_str()), &stage.world.Data());
        stage.world.Add(asset);
        // Holds a reference for the rest of the test, so the raw pointer returned below stays
        // valid.
        clips.push_back(asset);
        return asset.m_pObject;
    }
    std::unique_ptr<EngineResponseCLASS> Make(EngineElementCLASS* pOwner, const std::vector<ClipRow>& rows)
    {
        auto pResponse = std::make_unique<EngineResponseCLASS>(stage.host.ctx, pOwner);
        for (const ClipRow& row : rows)
            pResponse->AddAsset(Clip(row));
        return pResponse;
    }
    // Activates the response; its play assets become the test's to delete.
    void Activate(EngineResponseCLASS& response)
    {
        // Gathered before activation, because the response drops clips from its own list as they
        // end; posted[0] must still be usable after that. Call this once per response, or the
        // destructor would delete the same play assets twice.
        for (ULONG i = 0; i < response.GetPlayAssetCount(); ++i)
            posted.push_back(response.GetPlayAsset(i));
        MessageType0CLASS activate(&response);
        response.Activate(activate, list);
    }
    void ClipDone(EngineResponseCLASS& response)
    {
        // Addressed to the response itself, not to a clip: the response takes it as the end of the
        // clip at the front.
        MessageType15CLASS done(&response);
        response.OnTick(done, list);
    }
    // How many messages of the type the list holds for the target.
    ULONG Posted(ULONG ulType, const EngineElementCLASS* pTarget) const
    {
        // Peeking leaves the messages in place, so the counts cover the whole test so far and not
        // just the last step.
        ULONG ulCount = 0;
        for (ULONG i = 0; i < list.GetCount(); ++i)
            if (list.PeekAt(i)->GetType() == ulType && list.PeekAt(i)->GetTarget() == pTarget)
                ++ulCount;
        return ulCount;
    }
    static Boolean ViewsBlocked()
    {
        // True only while all three message types are blocked for views.
        return IsMessageTypeBlocked(MsgType_Activate, Kind_View) && IsMessageTypeBlocked(MsgType_Start, Kind_View) &&
               IsMessageTypeBlocked(MsgType_Draw, Kind_View);
    }

    kerneltest::Log                              log;  // outlives the live elements
    talktest::TalkWorld                          stage;
    std::vector<tPersistentRef<SLAssetRefCLASS>> clips;
    std::vector<EnginePlayAssetCLASS*>           posted;
    MessageListCLASS                             list;
};

struct MergeRow {
    const char*          name;
    std::vector<ClipRow> clips;
    // What stays: the clips' names and their play ends.
    Clips              names;
    // A joined clip ends where the clip it took in ended; one that was not joined is expected at
    // 0xFFFFFFFF, not at its asset's end.
    std::vector<ULONG> ends;
};

// The gap is the next start less the previous end: 1, 2 and 3 ms join, 0 and 5 do not. In
// RunJoinsInPairs c0 takes c1 and ends at 200; c2 starts at 202 but is not added to that pair, and
// takes c3 instead to end at 400. Only neighbours are compared, so in OtherFileBetween c0 and c2
// stay apart despite their 2 ms gap.
const MergeRow kMerges[] = {
    {"Gap3msJoins", {{"a.mov", 0, 100}, {"a.mov", 103, 200}}, {"c0"}, {200}},
    {"Gap1msJoins", {{"a.mov", 0, 100}, {"a.mov", 101, 200}}, {"c0"}, {200}},
    {"NoGapStaysTwo", {{"a.mov", 0, 100}, {"a.mov", 100, 200}}, {"c0", "c1"}, {0xFFFFFFFF, 0xFFFFFFFF}},
    {"Gap5msStaysTwo", {{"a.mov", 0, 100}, {"a.mov", 105, 200}}, {"c0", "c1"}, {0xFFFFFFFF, 0xFFFFFFFF}},
    {"OtherFileStaysTwo", {{"a.mov", 0, 100}, {"b.mov", 103, 200}}, {"c0", "c1"}, {0xFFFFFFFF, 0xFFFFFFFF}},
    {"RunJoinsInPairs",
     {{"a.mov", 0, 100}, {"a.mov", 102, 200}, {"a.mov", 202, 300}, {"a.mov", 302, 400}},
     {"c0", "c2"},
     {200, 400}},
    {"OtherFileBetween", {{"a.mov", 0, 100}, {"b.mov", 0, 50}, {"a.mov", 102, 200}}, {"c0", "c1", "c2"}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
};

class Merge : public ResponseTest, public ::testing::WithParamInterface<MergeRow> {};

TEST_P(Merge, JoinsContiguousClipsOfOneFile)
{
    std::unique_ptr<EngineResponseCLASS> pResponse = Make(nullptr, GetParam().clips);
    pResponse->MergeContiguousClips();
    EXPECT_EQ(talktest::ClipsOf(*pResponse), GetParam().names);
    std::vector<ULONG> ends;
    for (ULONG i = 0; i < pResponse->GetPlayAssetCount(); ++i)
        ends.push_back(pResponse->GetPlayAsset(i)->GetEnd());
    EXPECT_EQ(ends, GetParam().ends);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Merge, ::testing::ValuesIn(kMerges),
                         [](const ::testing::TestParamInfo<MergeRow>& info) { return std::string(info.param.name); });

TEST_F(ResponseTest, PlaysItsClipsAndTellsItsOwnerOnceAfterTheLast)
{
    kerneltest::RecordingElement* pOwner = new kerneltest::RecordingElement(stage.host.ctx, "owner", Kind_Conversation, log);
    // Being live is what makes the owner reachable for the done message; the next test leaves this
    // step out.
    pOwner->MakeLive(stage.host.controller);
    std::unique_ptr<EngineResponseCLASS> pResponse = Make(pOwner, {{"a.mov", 0, 100}, {"b.mov", 0, 100}});
    EXPECT_TRUE(pResponse->HasAssetId(clips[1]->getID()));
    EXPECT_FALSE(pResponse->HasAssetId(clips[1]->getID() + 1000));
    Activate(*pResponse);
    // Both clips are activated at the start, not each when its turn comes.
    EXPECT_EQ(Posted(MsgType_Activate, posted[0]) + Posted(MsgType_Activate, posted[1]), 2u);
    EXPECT_TRUE(ViewsBlocked());

    ClipDone(*pResponse);
    EXPECT_EQ(Posted(MsgType_Stop, posted[0]), 1u);
    EXPECT_EQ(pResponse->GetPlayAssetCount(), 1u);
    // With one clip left the owner hears nothing yet, and the blocks stay.
    EXPECT_EQ(Posted(MsgType_ResponseDone, pOwner), 0u);
    EXPECT_TRUE(ViewsBlocked());

    ClipDone(*pResponse);
    EXPECT_EQ(Posted(MsgType_Stop, posted[1]), 1u);
    EXPECT_EQ(Posted(MsgType_ResponseDone, pOwner), 1u);
    // The response asks for its own release, but as the list is not delivered the unique_ptr still
    // owns it.
    EXPECT_EQ(Posted(MsgType_Release, pResponse.get()), 1u);
    EXPECT_FALSE(ViewsBlocked());
}

TEST_F(ResponseTest, AnOwnerThatWentAwayIsNotTold)
{
    // Never made live, so the controller does not know it although the pointer is valid. That
    // stands in for an owner that has gone.
    kerneltest::RecordingElement         owner(stage.host.ctx, "owner", Kind_Conversation, log);
    std::unique_ptr<EngineResponseCLASS> pResponse = Make(&owner, {{"a.mov", 0, 100}});
    Activate(*pResponse);
    ClipDone(*pResponse);
    EXPECT_EQ(Posted(MsgType_ResponseDone, &owner), 0u);
    EXPECT_EQ(Posted(MsgType_Release, pResponse.get()), 1u);
}

TEST_F(ResponseTest, BlocksAreCountedPerResponse)
{
    std::unique_ptr<EngineResponseCLASS> pFirst = Make(nullptr, {{"a.mov", 0, 100}});
    std::unique_ptr<EngineResponseCLASS> pSecond = Make(nullptr, {{"b.mov", 0, 100}});
    Activate(*pFirst);
    Activate(*pSecond);
    ClipDone(*pFirst);
    EXPECT_FALSE(pFirst->HoldsViewBlocks());
    // Two responses hold the blocks; the first one's end leaves one holder, and only the second
    // one's end lifts them.
    EXPECT_TRUE(ViewsBlocked());
    ClipDone(*pSecond);
    EXPECT_FALSE(ViewsBlocked());
}

// A response ended before its last clip would otherwise leave the views
// blocked for good.
TEST_F(ResponseTest, EndedEarlyLiftsItsBlocks)
{
    std::unique_ptr<EngineResponseCLASS> pResponse = Make(nullptr, {{"a.mov", 0, 100}, {"b.mov", 0, 100}});
    Activate(*pResponse);
    ClipDone(*pResponse);
    MessageType1CLASS release(pResponse.get());
    // One of two clips is still to play here, so the blocks are lifted by Deactivate and not by
    // the last clip's end.
    pResponse->Deactivate(release, list);
    EXPECT_FALSE(ViewsBlocked());

    std::unique_ptr<EngineResponseCLASS> pDropped = Make(nullptr, {{"c.mov", 0, 100}});
    Activate(*pDropped);
    EXPECT_TRUE(ViewsBlocked());
    // The second way to end early: destruction without Deactivate must lift the blocks too. The
    // clip's play asset survives in posted.
    pDropped.reset();
    EXPECT_FALSE(ViewsBlocked());
}

TEST_F(ResponseTest, DropsTheClipsThatStopped)
{
    std::unique_ptr<EngineResponseCLASS> pResponse =
        Make(nullptr, {{"a.mov", 0, 100}, {"b.mov", 0, 100}, {"c.mov", 0, 100}});
    Activate(*pResponse);
    // The second clip is active but no longer shown; the others are shown.
    for (EnginePlayAssetCLASS* pPlayAsset : posted) {
        kerneltest::MakeLive(*pPlayAsset, stage.host.controller);
        // Only the shown state differs between the clips, so that alone must decide which one is
        // dropped.
        pPlayAsset->SetShown(pPlayAsset != posted[1]);
    }
    pResponse->DropStoppedAssets(list);
    EXPECT_EQ(talktest::ClipsOf(*pResponse), (Clips{"c0", "c2"}));
    // The dropped clip can still be named as a target, since the controller holds it and its stop
    // message is only waiting in the list.
    EXPECT_EQ(Posted(MsgType_Stop, posted[1]), 1u);
    EXPECT_EQ(Posted(MsgType_Stop, posted[0]), 0u);
    // The controller holds them now; it lets them go with the stage.
    posted.clear();
}

}  // namespace
