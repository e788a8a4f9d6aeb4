#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/TerminalFunctions.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/screens/PDAEscapeIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/functions/UdfTrace.h"
#include "tests/screens/PhoneScreensApp.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"

// The isolation chamber's status table (called directly and through its
// handler), the alien blast's cancelling and clearing, and the PDA's way
// out, called directly.
namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

// The isolation chamber's table: input 3 is compared with 1 as it is (a 2,
// or 257 whose low byte is 1, is not 1); inputs 1 and 2 count as set
// whatever their non-zero value.
struct IsoCase {
    ULONG in1, in2, in3;
    int   first, second;  // the outputs set, numbered from 1
};
const IsoCase kIsoCases[] = {
    {1, 1, 0, 1, 4},
    {0, 0, 0, 1, 4},
    {1, 0, 0, 1, 4},
    {1, 1, 1, 3, 5},
    {1, 0, 1, 2, 7},
    {0, 1, 1, 3, 6},
    {0, 0, 1, 2, 8},
    {1, 1, 2, 1, 4},
    {0, 1, 2, 1, 4},
    {0, 0, 2, 1, 4},
    {1, 1, 257, 1, 4},
    {2, 2, 1, 3, 5},
    {7, 0, 1, 2, 7},
    {0, 2, 1, 3, 6},
    {1, 1, 0xFFFFFFFF, 1, 4},
};

TEST(PhoneFunctions, IsoChamberStatSetsExactlyTwoOutputsByTheTable)
{
    SLActionCLASS    action;
    MessageListCLASS list;
    for (const IsoCase& c : kIsoCases) {
        SCOPED_TRACE(testing::Message() << c.in1 << " " << c.in2 << " " << c.in3);
        ULONG in1 = c.in1, in2 = c.in2, in3 = c.in3;
        // Every output starts at 2: those not in the row are cleared, the
        // others set to 1.
        ULONG out[8] = {2, 2, 2, 2, 2, 2, 2, 2};
        IsoChamberStatImpl(in1, in2, in3, out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], list,
                           action);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], i + 1 == c.first || i + 1 == c.second ? 1u : 0u) << "output " << i + 1;
        EXPECT_EQ(in1, c.in1);
        EXPECT_EQ(in3, c.in3);
        EXPECT_EQ(list.GetCount(), 0u);
    }
}

// The same through the script function's handler: its eleven inout-bool
// variables reach the body as they are. The inputs are left as they were
// (value, type and changed state); the outputs become boolean variables
// holding 0 or 1.
TEST(PhoneFunctions, IsoChamberStatThroughItsHandlerSeesItsVariablesAsTheyAre)
{
    for (const IsoCase& c : kIsoCases) {
        SCOPED_TRACE(testing::Message() << c.in1 << " " << c.in2 << " " << c.in3);
        EngineTestContext                            ctx;
        gdtest::GameWorld                            world;
        gdtest::GameWorldValues                      values{world};
        std::vector<tPersistentRef<SLVariableCLASS>> vars;
        const ULONG                                  aulStart[] = {c.in1, c.in2, c.in3, 5, 5, 5, 5, 5, 5, 5, 5};
        for (const ULONG ulStart : aulStart) {
            vars.push_back(values.AddVariable("v"));
            vars.back()->SetLong(static_cast<LONG>(ulStart), &world.Data());
        }
        ASSERT_TRUE(world.Commit());
        SLActionCLASS action = udftest::FunctionAction("IsoChamberStat", 11);
        for (ULONG i = 0; i < 11; ++i)
            action.SetFunctionArg(i, SLOperandCLASS(vars[i]->getID(), SLOperandCLASS::Kind_Variable));
        MessageListCLASS list;
        ExecuteUdf(ctx, &action, &list);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(vars[i]->GetBool(), aulStart[i]) << "input " << i + 1;
            EXPECT_EQ(vars[i]->GetVariableType(), SLVariableCLASS::VType_Integer) << "input " << i + 1;
            EXPECT_EQ(vars[i]->getDirtyState(), CQuorPersist::kClean) << "input " << i + 1;
        }
        for (int i = 0; i < 8; ++i) {
            const SLVariableCLASS& out = *vars[std::size_t(i + 3)].m_pObject;
            EXPECT_EQ(out.GetBool(), i + 1 == c.first || i + 1 == c.second ? 1u : 0u) << "output " << i + 1;
            EXPECT_EQ(out.GetVariableType(), SLVariableCLASS::VType_Boolean) << "output " << i + 1;
        }
    }
}

TEST(PhoneFunctions, AlienBlastCancelsActivationsAndStartsOfPlacesAndClearsLinksAndExplorables)
{
    testsupport::ScopedHost scoped;
    RecordingHost           host;
    Log                     log;
    RecordingElement        node(host.ctx, "node", Kind_Node, log);
    RecordingElement        view(host.ctx, "view", Kind_View, log);
    RecordingElement        other(host.ctx, "other", Kind_Nav + 1, log);
    RecordingElement        nav(host.ctx, "nav", Kind_Nav, log);
    RecordingElement        explorable(host.ctx, "explorable", Kind_Explorable, log);
    for (RecordingElement* p : {&node, &view, &other, &nav, &explorable})
        host.controller.Add(p);

    MessageListCLASS list;
    list.PostObjectMessage(&node);   // activation of a node: cancelled
    list.PostType12Message(&view);   // start of a view: cancelled
    list.PostType13Message(&view);   // stop: kept
    list.PostObjectMessage(&other);  // another kind: kept
    list.PostType1Message(&node);    // release: kept
    const ULONG       ulBefore = list.GetCount();
    SLActionCLASS     action;
    EngineTestContext ctx;
    const auto        useHost = ctx.context.Use(host);
    AlienBlastImpl(0, ctx, list, action);

    const bool cancelled[] = {true, true, false, false, false};
    for (ULONG i = 0; i < ulBefore; ++i)
        EXPECT_EQ(list.PeekAt(i)->IsDiscarded() != FALSE, cancelled[i]) << i;
    // The link and the explorable are released through the list; nothing
    // else is.
    std::vector<const EngineElementCLASS*> released;
    for (ULONG i = ulBefore; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        if (pMessage->GetType() == MsgType_Release)
            released.push_back(pMessage->GetTarget());
    }
    EXPECT_EQ(released, (std::vector<const EngineElementCLASS*>{&nav, &explorable}));
    kerneltest::DeleteMessages(list);
    for (RecordingElement* p : {&node, &view, &other, &nav, &explorable})
        host.controller.Remove(p, nullptr);
}

TEST(PhoneFunctions, PDAEscapeRunsTheFirstPairForTheValue1AndTheOtherForAnyOther)
{
    titlewriter::PhoneScreensPlan plan;  // no beeps
    phonetest::PhoneApp           run(plan);
    const PhonePairCLASS          first{nidPDA_ESCAPE_TRIGGER_1, nidPDA_ESCAPE_LIST_1};
    const PhonePairCLASS          other{nidPDA_ESCAPE_TRIGGER, nidPDA_ESCAPE_LIST};
    struct Case {
        LONG           value;
        PhonePairCLASS pair;
    };
    const Case    cases[] = {{1, first}, {0, other}, {2, other}, {-1, other}};
    SLActionCLASS action;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tPersistentRef<SLVariableCLASS> var(SLVariableCLASS::Create());
        var->SetLong(c.value, nullptr);
        MessageListCLASS list;
        PDAEscapeImpl(var.m_pObject, run.app.Context(), list, action);
        EXPECT_EQ(phonetest::Posted(list), std::vector<PhonePairCLASS>{c.pair});
    }
}

}  // namespace
