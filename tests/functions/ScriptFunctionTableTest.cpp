#include <gtest/gtest.h>

#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/GameFlowFunctions.h"
#include "engine/functions/ScriptFunctionTable.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/core/qfStr.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/functions/UdfTrace.h"

// Every script function of the table is found by its name, runs its own
// handler and reads exactly the argument forms the table gives it; no two
// names reach the same body; other names call nothing.
namespace {

template <class F>
UdfTraceCLASS::BodyId Body(F* pfnBody)
{
    return reinterpret_cast<UdfTraceCLASS::BodyId>(pfnBody);
}

// The reads of a call in the forms given: positions counting up from 0.
std::vector<std::pair<ULONG, UdfForm>> Reads(std::span<const UdfForm> forms)
{
    std::vector<std::pair<ULONG, UdfForm>> reads;
    for (const UdfForm form : forms)
        reads.emplace_back(static_cast<ULONG>(reads.size()), form);
    return reads;
}

// The binary search compares with qfStrCmp: the order the table is checked
// for at compile time must be that one.
TEST(ScriptFunctionTable, AscendsStrictlyInTheOrderTheSearchCompares)
{
    const std::span<const UdfDefinition, ulUDF_COUNT> table = qfScriptFunctionTable();
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_EQ(qfStrCmp(table[i - 1].pszName, table[i].pszName), Str_LessThan) << table[i].pszName;
}

TEST(ScriptFunctionTable, EveryNameRunsItsOwnHandlerReadingExactlyItsForms)
{
    EngineTestContext               ctx;
    udftest::TraceRecorder          trace;
    std::set<UdfTraceCLASS::BodyId> bodies;
    for (const UdfDefinition& definition : qfScriptFunctionTable()) {
        SCOPED_TRACE(definition.pszName);
        // More arguments than any function reads: the extra ones stay unread.
        SLActionCLASS    action = udftest::FunctionAction(definition.pszName, 30);
        MessageListCLASS list;
        trace.Clear();
        definition.call.pfnHandler(ctx, &action, &list);
        const std::vector<UdfTraceCLASS::BodyId> direct = trace.bodies;
        ASSERT_EQ(direct.size(), 1U);
        EXPECT_EQ(trace.reads, Reads(definition.call.forms));
        EXPECT_TRUE(bodies.insert(direct.front()).second) << "another name reaches the same body";

        trace.Clear();
        ExecuteUdf(ctx, &action, &list);
        EXPECT_EQ(trace.bodies, direct);
        EXPECT_EQ(trace.reads, Reads(definition.call.forms));
        EXPECT_EQ(list.GetCount(), 0U);
    }
    EXPECT_EQ(bodies.size(), ulUDF_COUNT);
}

TEST(ScriptFunctionTable, OtherNamesCallNothing)
{
    EngineTestContext      ctx;
    udftest::TraceRecorder trace;
    const char* const      apszNames[] = {"", "A", "AddIFLExceptX", "AddrSelPDa", "addrselpda",
                                          "AddrSelPDA ", " TextOn", "TextOn ", "TextOnX", "Zzz",
                                          "zzzzzzzz", "TEXTON", "INGSEARCH", "RegPref"};
    for (const char* pszName : apszNames) {
        SCOPED_TRACE(pszName);
        SLActionCLASS    action = udftest::FunctionAction(pszName, 3);
        MessageListCLASS list;
        trace.Clear();
        ExecuteUdf(ctx, &action, &list);
        EXPECT_EQ(trace.reads.size(), 0U);
        EXPECT_EQ(trace.bodies.size(), 0U);
    }
    // The same spellings corrected are found.
    for (const char* pszName : {"AddrSelPDA", "TextOn", "AddIFLExcept"}) {
        SLActionCLASS    action = udftest::FunctionAction(pszName, 0);
        MessageListCLASS list;
        trace.Clear();
        ExecuteUdf(ctx, &action, &list);
        EXPECT_EQ(trace.bodies.size(), 1U) << pszName;
    }
}

// The table is built once per process; a null action neither builds it (in
// a fresh process, as under ctest) nor touches it.
TEST(ScriptFunctionTable, ANullActionDoesNothingAndBuildsNoTable)
{
    EngineTestContext      ctx;
    udftest::TraceRecorder trace;
    MessageListCLASS       list;
    const Boolean          bBuiltBefore = qfIsUdfTableBuilt();
    ExecuteUdf(ctx, nullptr, &list);
    EXPECT_EQ(qfIsUdfTableBuilt(), bBuiltBefore);
    EXPECT_TRUE(trace.reads.empty() && trace.bodies.empty());
    SLActionCLASS action = udftest::FunctionAction("TextOn", 0);
    ExecuteUdf(ctx, &action, &list);
    EXPECT_TRUE(qfIsUdfTableBuilt());
}

TEST(ScriptFunctionTable, AHandlerMayCallAnotherScriptFunction)
{
    EngineTestContext ctx;
    // The outer body, held back by the trace, runs a second call instead;
    // both complete and the outer handler goes on to its end.
    struct NestingTrace final : udftest::TraceRecorder {
        explicit NestingTrace(EngineContextCLASS& context) : ctx(context) {}
        Boolean OnBody(BodyId pfnBody) override
        {
            (void)TraceRecorder::OnBody(pfnBody);
            if (bodies.size() == 1) {
                SLActionCLASS    inner = udftest::FunctionAction("RandGen", 2);
                MessageListCLASS list;
                ExecuteUdf(ctx, &inner, &list);
                bInnerDone = TRUE;
            }
            return FALSE;
        }
        EngineContextCLASS& ctx;
        Boolean             bInnerDone = FALSE;
    } trace(ctx);
    SLActionCLASS    outer = udftest::FunctionAction("DoActionList", 2);
    MessageListCLASS list;
    ExecuteUdf(ctx, &outer, &list);
    EXPECT_TRUE(trace.bInnerDone);
    EXPECT_EQ(trace.bodies, (std::vector<UdfTraceCLASS::BodyId>{Body(&DoActionListImpl), Body(&RandGenImpl)}));
    EXPECT_EQ(trace.Forms(), "n n iol n");
}

}  // namespace
