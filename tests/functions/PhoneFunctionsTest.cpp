#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/functions/TerminalFunctions.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/screens/PDAEscapeIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/screens/PhoneScreensApp.h"
#include "tests/support/TestSupport.h"

// The isolation chamber's status table, the alien blast's cancelling and
// clearing, and the PDA's way out, called directly.
namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

TEST(PhoneFunctions, IsoChamberStatSetsExactlyTwoOutputsByTheTable)
{
    struct Case {
        Boolean in1, in2, in3;
        int     first, second;  // the outputs set, numbered from 1
    };
    const Case cases[] = {
        {TRUE, TRUE, FALSE, 1, 4},
        {FALSE, FALSE, FALSE, 1, 4},
        {TRUE, FALSE, FALSE, 1, 4},
        {TRUE, TRUE, TRUE, 3, 5},
        {TRUE, FALSE, TRUE, 2, 7},
        {FALSE, TRUE, TRUE, 3, 6},
        {FALSE, FALSE, TRUE, 2, 8},
    };
    SLActionCLASS    action;
    MessageListCLASS list;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in1) + std::to_string(c.in2) + std::to_string(c.in3));
        Boolean in1 = c.in1, in2 = c.in2, in3 = c.in3;
        // Every output starts set: those not in the row are cleared.
        Boolean out[8] = {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
        IsoChamberStatImpl(in1, in2, in3, out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], list,
                           action);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i] != FALSE, i + 1 == c.first || i + 1 == c.second) << "output " << i + 1;
        EXPECT_EQ(in1, c.in1);
        EXPECT_EQ(in3, c.in3);
        EXPECT_EQ(list.GetCount(), 0u);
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
