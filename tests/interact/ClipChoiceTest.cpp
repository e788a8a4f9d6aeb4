#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineResponseCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "tests/interact/TalkStage.h"

// The clips one asking of a conversation plays: the first asking, the
// repeated askings by count, stock replies and draws, and the jump-cut
// fixes, with the engine's generator seeded for the draws each case needs.
namespace {

using talktest::AtLeast;
using talktest::Below;
using talktest::Clips;
using talktest::DrawRange;

// The response the conversation posted, taken out of the list; null when
// none was posted.
std::unique_ptr<EngineResponseCLASS> TakeResponse(MessageListCLASS& list)
{
    std::unique_ptr<EngineResponseCLASS> pResponse;
    for (ULONG i = 0; i < list.GetCount(); ++i)
        if (auto* p = dynamic_cast<EngineResponseCLASS*>(list.PeekAt(i)->GetTarget()))
            pResponse.reset(p);
    kerneltest::DeleteMessages(list);
    return pResponse;
}

class ClipChoiceTest : public ::testing::Test {
protected:
    ClipChoiceTest()
    {
        question = stage.AddConversation("Question", {{SLConversationCLASS::Tag_AssetRefList2, {"O"}},
                                                      {SLConversationCLASS::Tag_AssetRefList3, {"A"}},
                                                      {SLConversationCLASS::Tag_AssetRefList4, {"R"}}});
    }

    // The clips of one asking. The character comes on the scene first,
    // taking its stock replies from the game data as the case left it.
    Clips Ask(Boolean bListed, Boolean bRevisited, LONG lFirstFix = 0, LONG lLaterFix = 0)
    {
        (void)stage.MakeCharViewLive();
        EngineConversationCLASS conversation(stage.host.ctx, question.m_pObject, bListed);
        SetFixes(conversation, lFirstFix, lLaterFix);
        MessageListCLASS                     list;
        const Boolean                        bBuilt = conversation.BuildResponse(&conversation, question.m_pObject, bRevisited, list);
        std::unique_ptr<EngineResponseCLASS> pResponse = TakeResponse(list);
        EXPECT_EQ(bBuilt != FALSE, pResponse != nullptr);
        return pResponse != nullptr ? talktest::ClipsOf(*pResponse) : Clips{};
    }
    // One "FixJumpCut" call: its two values, and whether its first argument
    // is a boolean variable.
    struct FixCall {
        LONG    lFirst;
        LONG    lLater;
        Boolean bFirstBoolean = TRUE;
    };
    // A trigger list whose triggers of the kinds each hold the calls; the
    // conversation takes it and reads its fixes.
    void ReadFixes(EngineConversationCLASS& conversation, const std::vector<std::pair<BYTE, std::vector<FixCall>>>& triggers)
    {
        gdtest::GameWorldValues            values(stage.world);
        gdtest::GameWorldActions           actions(stage.world);
        tPersistentRef<SLTriggerListCLASS> list(SLTriggerListCLASS::Create());
        stage.world.Add(list);
        for (const auto& [byKind, calls] : triggers) {
            tPersistentRef<SLTriggerCLASS>    trigger = values.AddTrigger(*list.m_pObject, byKind);
            tPersistentRef<SLActionListCLASS> steps = actions.AddActionList(*trigger.m_pObject);
            for (const FixCall& fix : calls)
                AddFixCall(values, actions, *steps.m_pObject, fix);
        }
        conversation.LoadTriggers(list->getID());
        conversation.ReadJumpCutFix();
    }
    void AddFixCall(gdtest::GameWorldValues& values, gdtest::GameWorldActions& actions, SLActionListCLASS& steps,
                    const FixCall& fix)
    {
        tPersistentRef<SLActionCLASS> call = actions.AddAction(steps, SLActionCLASS::ActionType_Function);
        // The argument count has no setter: a zeroed block that holds it.
        std::vector<BYTE> bytes(SLActionCLASS::GetParamSize(SLActionCLASS::ActionType_Function, FALSE, 2), 0);
        bytes[SLActionCLASS::ulFUNCTION_NAME_FIELD] = 2;
        call->SetStoredBytes(bytes);
        call->SetFunctionName(StrCLASS(EngineConversationCLASS::pszFIX_JUMP_CUT));
        for (const auto& [ulArg, lValue] : {std::pair<ULONG, LONG>{0, fix.lFirst}, {1, fix.lLater}}) {
            tPersistentRef<SLVariableCLASS> variable = values.AddVariable(ulArg == 0 ? "First" : "Later");
            if (ulArg == 0 && !fix.bFirstBoolean)
                variable->SetVariableType(SLVariableCLASS::VType_Integer);
            else
                variable->SetBool(ULONG(lValue), &stage.world.Data());
            SLOperandCLASS operand;
            operand.SetVariable(variable->getID());
            call->SetFunctionArg(ulArg, operand);
        }
    }
    // The fixes come from the conversation's "FixJumpCut" call.
    void SetFixes(EngineConversationCLASS& conversation, LONG lFirstFix, LONG lLaterFix)
    {
        if (lFirstFix == 0 && lLaterFix == 0)
            return;
        ReadFixes(conversation, {{SLEventKindCLASS::Event_ObjectActivation, {{lFirstFix, lLaterFix}}}});
        EXPECT_EQ(conversation.GetFirstClipFix(), lFirstFix);
        EXPECT_EQ(conversation.GetLaterClipFix(), lLaterFix);
    }
    // Takes the stock replies away: the character has no repeat clips.
    void DropStockReplies() { stage.host.disabled.erase(stage.stock->getID()); }

    talktest::TalkWorld                 stage;
    tPersistentRef<SLConversationCLASS> question;
};

struct ChoiceRow {
    const char*            name;
    Boolean                bListed;
    Boolean                bRevisited;
    BYTE                   byCount;  // the history's asking count (0: no entry)
    Boolean                bStock;   // the character has its stock replies
    std::vector<DrawRange> draws;    // the draws the case takes, in order
    Clips                  clips;
};

const ChoiceRow kChoices[] = {
    {"FirstAsking", TRUE, FALSE, 0, TRUE, {}, {"O", "A"}},
    {"RevisitedWithoutStockReplies", TRUE, TRUE, 2, FALSE, {}, {"O", "R", "A"}},
    {"RevisitedOnceAskedPlaysTheAnswer", TRUE, TRUE, 1, TRUE, {}, {"O", "A"}},
    {"RepeatClipThenAnswer", TRUE, TRUE, 2, TRUE, {Below(9), Below(4)}, {"O", "R", "A"}},
    {"RepeatClipAlone", TRUE, TRUE, 2, TRUE, {Below(9), AtLeast(4)}, {"O", "R"}},
    {"RepeatAskingTakesC0", TRUE, TRUE, 2, TRUE, {AtLeast(9), Below(4), Below(6)}, {"O", "C0", "A"}},
    {"RepeatAskingTakesC1AndC2", TRUE, TRUE, 3, TRUE, {AtLeast(9), Below(4), AtLeast(6), Below(4)}, {"O", "C1", "C2", "A"}},
    {"RepeatAskingCount2NeverC2", TRUE, TRUE, 2, TRUE, {AtLeast(9), Below(4), AtLeast(6)}, {"O", "C1", "A"}},
    {"NoRepeatAskingPlaysTheAnswer", TRUE, TRUE, 3, TRUE, {AtLeast(9), AtLeast(4)}, {"O", "A"}},
    {"FrequentAskingCount4", TRUE, TRUE, 4, TRUE, {Below(6), AtLeast(4)}, {"O", "C0"}},
    {"FrequentAskingCount4MissedAt6", TRUE, TRUE, 4, TRUE, {{6, 6}, AtLeast(9), AtLeast(4)}, {"O", "A"}},
    {"FrequentAskingWithC2", TRUE, TRUE, 7, TRUE, {{8, 8}, Below(4)}, {"O", "C0", "C2"}},
    {"DirectFrequentAskingTakesC2", FALSE, TRUE, 5, TRUE, {{6, 6}}, {"O", "C2"}},
    {"DirectRepeatAskingTakesC1", FALSE, TRUE, 2, TRUE, {AtLeast(9), Below(4)}, {"O", "C1", "A"}},
};

class ClipChoice : public ClipChoiceTest, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(ClipChoice, PlaysTheChosenClips)
{
    const ChoiceRow& row = GetParam();
    if (!row.bStock)
        DropStockReplies();
    stage.SetAsked(*question.m_pObject, row.byCount);
    talktest::SeedForDraws(row.draws);
    EXPECT_EQ(Ask(row.bListed, row.bRevisited), row.clips);
}

INSTANTIATE_TEST_SUITE_P(Table, ClipChoice, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceRow>& info) { return std::string(info.param.name); });

// The fix values: the last call of the first "Object Activation" trigger
// wins; a call whose first argument is no boolean variable ends the search.
TEST_F(ClipChoiceTest, ReadsTheFixValuesOfTheFirstActivationTrigger)
{
    using Calls = std::vector<FixCall>;
    const BYTE byActivation = SLEventKindCLASS::Event_ObjectActivation;
    const struct {
        const char*                         name;
        std::vector<std::pair<BYTE, Calls>> triggers;
        LONG                                lFirst;
        LONG                                lLater;
    } cases[] = {
        {"one call", {{byActivation, Calls{{1, 0}}}}, 1, 0},
        {"a later call overwrites", {{byActivation, Calls{{1, 0}, {0, 1}}}}, 0, 1},
        {"a bad first argument ends the search", {{byActivation, Calls{{1, 1}, {0, 0, FALSE}, {0, 0}}}}, 1, 1},
        {"only the first activation trigger", {{byActivation, Calls{{1, 0}}}, {byActivation, Calls{{0, 1}}}}, 1, 0},
        {"no activation trigger", {{SLEventKindCLASS::Event_MouseClick, Calls{{1, 1}}}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConversationCLASS conversation(stage.host.ctx, question.m_pObject, TRUE);
        ReadFixes(conversation, c.triggers);
        EXPECT_EQ(conversation.GetFirstClipFix(), c.lFirst);
        EXPECT_EQ(conversation.GetLaterClipFix(), c.lLater);
    }
}

// With the view's loop in play: the jump-cut fix plays 750 ms of it.
class JumpCutTest : public ClipChoiceTest {
protected:
    JumpCutTest()
    {
        gdtest::GameWorldPlaces places(stage.world);
        loop = stage.world.AddAssetRef("Loop", "Loop.mov");
        tPersistentRef<SLAssetRefCLASS> asset = stage.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, loop);
        asset->SetPlaybackOption1(TRUE);
        tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
        stage.world.Add(view);
        view->SetAssetRefListDbId(stage.world.AddAssetRefList({loop}));
        pView = EngineViewCLASS::Make(stage.host.ctx, *view.m_pObject, 0);
        MessageListCLASS   list;
        MessageType12CLASS start(pView);
        pView->Start(start, list);
        // The movie's reference is the view's own: nothing else plays it.
        for (ULONG i = 0; i < list.GetCount(); ++i)
            if (auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(list.PeekAt(i)->GetTarget()); pRef != nullptr && !pMovie)
                pMovie = pRef;
        kerneltest::DeleteMessages(list);
        kerneltest::MakeLive(*pView, stage.host.controller);
    }
    ~JumpCutTest() override
    {
        stage.host.controller.ReleaseAll();
        if (pMovie != nullptr)
            pMovie->Release();
    }

    QuorID                  loop = 0;
    EngineViewCLASS*        pView = nullptr;
    EngineAssetRefCLASS*    pMovie = nullptr;
    talktest::AssertCounter asserts;
};

struct FixRow {
    const char*            name;
    Boolean                bListed;
    BYTE                   byCount;
    LONG                   lFirstFix;
    LONG                   lLaterFix;
    std::vector<DrawRange> draws;
    Clips                  clips;
};

const FixRow kFixes[] = {
    {"FirstClipFix", TRUE, 2, 1, 0, {Below(9), Below(4)}, {"O", "Loop", "R", "A"}},
    {"BothFixes", TRUE, 2, 1, 1, {Below(9), Below(4)}, {"O", "Loop", "R", "Loop", "A"}},
    {"LaterFixOnlyAfterAQueuedClip", TRUE, 2, 0, 1, {Below(9), Below(4)}, {"O", "R", "Loop", "A"}},
    {"FixBeforeC2EvenWithoutFixValues", TRUE, 7, 0, 0, {{8, 8}, Below(4)}, {"O", "C0", "Loop", "C2"}},
    {"DoubleFixBeforeC2", FALSE, 3, 1, 0, {AtLeast(9), Below(4), Below(4)}, {"O", "Loop", "Loop", "C2", "A"}},
};

class JumpCut : public JumpCutTest, public ::testing::WithParamInterface<FixRow> {};

TEST_P(JumpCut, PlaysThePieceOfTheLoop)
{
    const FixRow& row = GetParam();
    stage.SetAsked(*question.m_pObject, row.byCount);
    // The direct conversation's character has no C1: a text in its place
    // is no stock reply.
    if (!row.bListed)
        stage.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, stage.assets.at("C1"))
            ->SetString(StrCLASS("text"), SLAssetRefCLASS::RgbBytes{}, RectCLASS());
    talktest::SeedForDraws(row.draws);
    EXPECT_EQ(Ask(row.bListed, TRUE, row.lFirstFix, row.lLaterFix), row.clips);
}

INSTANTIATE_TEST_SUITE_P(Table, JumpCut, ::testing::ValuesIn(kFixes),
                         [](const ::testing::TestParamInfo<FixRow>& info) { return std::string(info.param.name); });

TEST_F(JumpCutTest, AStillViewGetsNoFix)
{
    stage.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, loop)->SetPlaybackOption1(FALSE);
    stage.SetAsked(*question.m_pObject, 2);
    talktest::SeedForDraws({Below(9), Below(4)});
    EXPECT_EQ(Ask(TRUE, TRUE, 1, 1), (Clips{"O", "R", "A"}));
}

}  // namespace
