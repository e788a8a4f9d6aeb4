/*
 * Drives the PDA's address cards and the story rules behind them in a running mail application.
 * Card operations go through MailApp::Do, which hands them a message list; the tests then read the
 * card count, the current index and the text of the card item. The rules work on variables that
 * have to be registered first: a case sets the node, the conditions and the gate, registers the
 * slots, calls one rule and reads the slot it wrote. The last test compares a whole frame with a
 * stored picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/screens/EngineIFacePDAIDs.h"
#include "tests/present/GoldenFrame.h"
#include "tests/screens/MailStage.h"

namespace pda_test {

// The PDA on the mail title: paging its cards, enabling and disabling two
// of them, and the rules of the story's nodes and links over registered
// variables.
namespace {

using mailtest::MailApp;
namespace PDA = EngineIFacePDA;

void Flip(MailApp& run, ULONG ulOperation)
{
    run.Do([&](MessageListCLASS& list) { PDA::FlipAddress(run.app.Context(), ulOperation, list); });
}

TEST(PDA, TheCardsPageRoundAndTheTwoExtraCardsComeAndGoWhenReadAgain)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(titlewriter::mailscreens::kPDALayout);
    run.Do([&](MessageListCLASS& list) { PDA::InitAddresses(context, list); });
    EXPECT_EQ(PDA::GetCardCount(context), 3u);
    EXPECT_EQ(run.ItemText(idPDA_CARD).substr(0, 9), "IRIS MOLL");
    // Operation 0 moves on and wraps, 0 to 1 to 2 and back to 0 with three cards. Operation 1
    // moves back, so 0 wraps to 2, and the row with 7 moves back too, from 2 to 1. The rows must
    // keep their order, as each starts from the card the row before it left.
    const struct {
        ULONG ulOperation;
        ULONG ulCard;
    } steps[] = {{0, 1}, {0, 2}, {0, 0}, {1, 2}, {7, 1}};
    for (const auto& step : steps) {
        Flip(run, step.ulOperation);
        EXPECT_EQ(PDA::GetCurrentCard(context), step.ulCard) << step.ulOperation;
    }
    EXPECT_EQ(run.ItemText(idPDA_CARD).substr(0, 10), "NORA VANCE");
    // Disabled, the two cards go at the next reading; the current card
    // stays as long as it is within the cards.
    Flip(run, 3);
    // Operation 3 alone leaves the count at 3; it is down to 1 only after operation 4.
    EXPECT_EQ(PDA::GetCardCount(context), 3u);
    Flip(run, 4);
    EXPECT_EQ(PDA::GetCardCount(context), 1u);
    EXPECT_EQ(PDA::GetCurrentCard(context), 1u);
    // With one card every operation does nothing, enabling included.
    for (const ULONG ulOperation : {2u, 4u, 0u})
        Flip(run, ulOperation);
    EXPECT_EQ(PDA::GetCardCount(context), 1u);
    // Reading the list again shows the one card.
    run.Do([&](MessageListCLASS& list) { PDA::InitAddresses(context, list); });
    EXPECT_EQ(PDA::GetCurrentCard(context), 0u);
    EXPECT_EQ(run.ItemText(idPDA_CARD).substr(0, 9), "IRIS MOLL");
}

// In-memory variables for the slots: the node, then a, b, c, d.
struct Vars {
    // Slot 0 is the node, so the value at position i of a case belongs in slot i + 1.
    std::array<tPersistentRef<SLVariableCLASS>, 5> refs;
    Vars()
    {
        for (auto& ref : refs) {
            ref = SLVariableCLASS::Create();
            ref->SetLong(0, nullptr);
        }
    }
    SLVariableCLASS* operator[](size_t i) const { return refs[i].m_pObject; }
};

TEST(PDA, EachRuleWritesItsResultOnlyWhenTheNodeAndItsConditionsHold)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    Vars                v;
    EXPECT_EQ(PDA::GetCurrentNode(context), 0);
    // Unregistered rules write nothing.
    v[4]->SetLong(7, nullptr);
    PDA::SetNode4Done(context);
    EXPECT_EQ(v[4]->GetLong(), 7);

    PDA::RegCurrNode(context, v[0]);
    using Rule = void (*)(EngineContextCLASS&);
    // The 9 in the result's place is neither 0 nor 1, so it proves that the rule wrote something:
    // a rule that does not hold overwrites it with 0, as the rule of node 2 does at node 3.
    const struct {
        const char*       name;
        Rule              rule;
        LONG              lNode;
        std::vector<LONG> values;  // a, b, c ... (the last is the result)
        LONG              lGate;   // variable 5122
        LONG              lDone;
    } cases[] = {
        {"node 2", &PDA::SetNode2Done, 2, {1, 2, 9}, 0, 0},
        {"node 2", &PDA::SetNode2Done, 2, {1, 3, 9}, 0, 1},
        {"node 2 elsewhere", &PDA::SetNode2Done, 3, {1, 3, 9}, 0, 0},
        {"node 3, c 0", &PDA::SetNode3Done, 3, {1, 2, 0, 9}, 1, 1},
        {"node 3, c 1", &PDA::SetNode3Done, 3, {1, 2, 1, 9}, 1, 0},
        {"node 3, c 1, b 3", &PDA::SetNode3Done, 3, {1, 3, 1, 9}, 1, 1},
        {"node 3, c 2", &PDA::SetNode3Done, 3, {1, 5, 2, 9}, 1, 0},
        {"node 3, gate shut", &PDA::SetNode3Done, 3, {1, 2, 0, 9}, 0, 0},
        {"node 4", &PDA::SetNode4Done, 4, {1, 9}, 0, 1},
        {"node 4, a 0", &PDA::SetNode4Done, 4, {0, 9}, 0, 0},
        {"node 5", &PDA::SetNode5Done, 5, {1, 1, 9}, 0, 1},
        {"node 5, b 0", &PDA::SetNode5Done, 5, {1, 0, 9}, 0, 0},
        {"node 6", &PDA::SetNode6Done, 6, {1, 9}, 0, 1},
        {"link 2", &PDA::SetLink2Done, 12, {1, 9}, 0, 1},
        {"link 2 at node 2", &PDA::SetLink2Done, 2, {1, 9}, 0, 0},
        {"link 3", &PDA::SetLink3Done, 13, {1, 9}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v[0]->SetLong(c.lNode, nullptr);
        for (size_t i = 0; i < c.values.size(); ++i)
            v[i + 1]->SetLong(c.values[i], nullptr);
        // The gate is the title's own variable, found by its id; none of the registrations below
        // passes it in.
        run.Variable(idPDA_VAR_NODE3_GATE)->SetLong(c.lGate, SLGameDataCLASS::GetCurrent());
        // The registrations share the same slots, which works because only c.rule is called
        // afterwards. The last variable of each registration takes the result.
        PDA::RegNode2Vars(context, v[1], v[2], v[3]);
        PDA::RegNode3Vars(context, v[1], v[2], v[3], v[4]);
        PDA::RegNode4Vars(context, v[1], v[2]);
        PDA::RegNode5Vars(context, v[1], v[2], v[3]);
        PDA::RegNode6Vars(context, v[1], v[2]);
        PDA::RegLink2Vars(context, v[1], v[2]);
        PDA::RegLink3Vars(context, v[1], v[2]);
        c.rule(context);
        // The values start at slot 1, so their number is also the slot of the last one: {1, 2, 9}
        // fills slots 1 to 3 and the result is read from slot 3.
        SLVariableCLASS* pResult = v[c.values.size()];
        EXPECT_EQ(pResult->GetLong(), c.lDone);
        EXPECT_EQ(pResult->GetVariableType(), SLVariableCLASS::VType_Boolean);
        EXPECT_EQ(PDA::GetCurrentNode(context), c.lNode);
    }
    // A registration with a null variable keeps the earlier one.
    PDA::RegNode4Vars(context, v[3], nullptr);
    v[1]->SetLong(1, nullptr);
    v[0]->SetLong(4, nullptr);
    v[2]->SetLong(0, nullptr);
    // Slot 3 still holds the 0 written in the last case of node 5, so a 1 in slot 2 shows that
    // neither half of the refused registration was taken: a is still slot 1 and the result still
    // slot 2.
    PDA::SetNode4Done(context);
    EXPECT_EQ(v[2]->GetLong(), 1);
}

TEST(PDA, GoldenFrame)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(titlewriter::mailscreens::kPDALayout);
    run.Do([&](MessageListCLASS& list) { PDA::InitAddresses(context, list); });
    // One step on from the first card, so the picture shows the card at index 1.
    Flip(run, 0);
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "pda-screen"));
}

}  // namespace

}  // namespace pda_test
