#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/functions/EngineScriptStateCLASS.h"
#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/UdfArgs.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/functions/UdfTrace.h"
#include "tests/support/GameWorldBuilder.h"

// The argument rules every handler follows: a missing variable of an in or
// inout form skips the body, an inout copy is written back only when the
// body changed it (and then gives the variable its type), missing trailing
// arguments read as 0, and an event parameter outside a trigger reads as
// nothing.
namespace {

using Var = SLVariableCLASS;

int  g_iCalls = 0;
bool g_bChange = false;
LONG g_lSeen = 0;

void InoutLongBody(LONG& lValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    ++g_iCalls;
    if (g_bChange)
        lValue = 42;
}
void InoutBoolBody(ULONG& ulValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    ++g_iCalls;
    g_lSeen = static_cast<LONG>(ulValue);
    if (g_bChange)
        ulValue = ulValue != 0 ? 0 : 1;
}
void InoutCharBody(CHAR& chValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    ++g_iCalls;
    if (g_bChange)
        chValue = 'q';
}
void InoutTextBody(StrCLASS& scValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    ++g_iCalls;
    if (g_bChange)
        scValue = StrCLASS("changed");
}
void InLongBody(LONG lValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    ++g_iCalls;
    g_lSeen = lValue;
}
void VariableBody(Var* pVar, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    ++g_iCalls;
    g_lSeen = pVar != nullptr ? pVar->GetLong() : -1;
}

using Start = void (*)(Var&, SLGameDataCLASS&);
using Run = void (*)(EngineContextCLASS&, SLActionCLASS&, MessageListCLASS&);

struct WrapperCase {
    const char* name;
    Start       start;    // the variable's value and type before the call
    Run         run;      // the handler's forms and body
    bool        bExists;  // whether the argument names the variable
    bool        bChange;  // whether the body changes its copy
    int         iCalls;   // bodies run
    BYTE        byType;   // the variable's type afterwards
    SHORT       sDirty;   // its changed state afterwards
    LONG        lSeen;    // what an in or plain body saw (0: not checked)
};

void CharX(Var& v, SLGameDataCLASS& gd) { v.SetChar('x', &gd); }
void Long7(Var& v, SLGameDataCLASS& gd) { v.SetLong(7, &gd); }
void Text(Var& v, SLGameDataCLASS& gd) { v.SetStr(StrCLASS("same"), &gd); }

template <class Form, auto Body>
void RunOne(EngineContextCLASS& ctx, SLActionCLASS& action, MessageListCLASS& list)
{
    qfRunUdf<Form>(ctx, &action, &list, Body);
}

constexpr SHORT kClean = CQuorPersist::kClean;
constexpr SHORT kChanged = CQuorPersist::kChanged;

const WrapperCase kCases[] = {
    {"InoutLongUnchangedKeepsCharType", CharX, RunOne<UdfInoutLong, InoutLongBody>, true, false, 1, Var::VType_Character, kClean, 0},
    {"InoutLongChangedMakesLong", CharX, RunOne<UdfInoutLong, InoutLongBody>, true, true, 1, Var::VType_Integer, kChanged, 0},
    {"InoutLongMissingSkipsBody", CharX, RunOne<UdfInoutLong, InoutLongBody>, false, true, 0, Var::VType_Character, kClean, 0},
    {"InoutBoolChangedMakesBool", Long7, RunOne<UdfInoutBool, InoutBoolBody>, true, true, 1, Var::VType_Boolean, kChanged, 7},
    {"InoutBoolUnchangedKeepsLongAndSeesItsValue", Long7, RunOne<UdfInoutBool, InoutBoolBody>, true, false, 1, Var::VType_Integer, kClean, 7},
    {"InoutCharChangedMakesChar", Long7, RunOne<UdfInoutChar, InoutCharBody>, true, true, 1, Var::VType_Character, kChanged, 0},
    {"InoutCharMissingSkipsBody", Long7, RunOne<UdfInoutChar, InoutCharBody>, false, true, 0, Var::VType_Integer, kClean, 0},
    {"InoutTextChangedMakesString", Long7, RunOne<UdfInoutText, InoutTextBody>, true, true, 1, Var::VType_String, kChanged, 0},
    {"InoutTextEqualIsNotRewritten", Text, RunOne<UdfInoutText, InoutTextBody>, true, false, 1, Var::VType_String, kClean, 0},
    {"InLongPassesTheValue", Long7, RunOne<UdfInLong, InLongBody>, true, false, 1, Var::VType_Integer, kClean, 7},
    {"InLongMissingSkipsBody", Long7, RunOne<UdfInLong, InLongBody>, false, false, 0, Var::VType_Integer, kClean, 0},
    {"VariablePassesTheObject", Long7, RunOne<UdfVariable, VariableBody>, true, false, 1, Var::VType_Integer, kClean, 7},
    {"VariableMissingPassesNull", Long7, RunOne<UdfVariable, VariableBody>, false, false, 1, Var::VType_Integer, kClean, -1},
};

class UdfWrapper : public ::testing::TestWithParam<WrapperCase> {};

TEST_P(UdfWrapper, FollowsTheWriteBackRule)
{
    const WrapperCase&      c = GetParam();
    gdtest::GameWorld       world;
    gdtest::GameWorldValues values{world};
    tPersistentRef<Var>     var = values.AddVariable("v");
    c.start(*var.m_pObject, world.Data());
    const QuorID idString = var->GetStringId();
    ASSERT_TRUE(world.Commit());
    ASSERT_EQ(var->getDirtyState(), kClean);

    SLActionCLASS action = udftest::FunctionAction("Test", 1);
    action.SetFunctionArg(0, SLOperandCLASS(c.bExists ? var->getID() : 99999, SLOperandCLASS::Kind_Variable));
    MessageListCLASS list;
    g_iCalls = 0;
    g_bChange = c.bChange;
    g_lSeen = 0;
    EngineTestContext ctx;
    c.run(ctx, action, list);

    EXPECT_EQ(g_iCalls, c.iCalls);
    EXPECT_EQ(var->GetVariableType(), c.byType);
    EXPECT_EQ(var->getDirtyState(), c.sDirty);
    if (c.lSeen != 0) {
        EXPECT_EQ(g_lSeen, c.lSeen);
    }
    if (c.byType == Var::VType_String && !c.bChange) {
        EXPECT_EQ(var->GetStringId(), idString);  // no new string object
    }
    if (c.bChange && c.iCalls == 1 && c.byType == Var::VType_Integer) {
        EXPECT_EQ(var->GetLong(), 42);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UdfWrapper, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WrapperCase>& info) { return std::string(info.param.name); });

ULONG g_aulSeen[3] = {};
CHAR  g_chSeen = 0;

void NumbersBody(ULONG ul1, ULONG ul2, CHAR ch3, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    g_aulSeen[0] = ul1;
    g_aulSeen[1] = ul2;
    g_chSeen = ch3;
}

TEST(UdfArgs, MissingTrailingArgumentsReadAsZero)
{
    EngineTestContext ctx;
    SLActionCLASS     action = udftest::FunctionAction("Test", 1);
    action.SetFunctionArg(0, SLOperandCLASS(0x1234, SLOperandCLASS::Kind_Character));  // the kind is not consulted
    MessageListCLASS list;
    g_chSeen = 'z';
    qfRunUdf<UdfNumber, UdfNumber, UdfChar>(ctx, &action, &list, &NumbersBody);
    EXPECT_EQ(g_aulSeen[0], 0x1234U);
    EXPECT_EQ(g_aulSeen[1], 0U);
    EXPECT_EQ(g_chSeen, 0);
}

ULONG g_ulEventValue = 7;

void EventBody(const SLEventKindCLASS& event, MessageListCLASS& /*list*/, SLActionCLASS& action)
{
    g_ulEventValue = event.GetValue(action.GetArguments());
}

TEST(UdfArgs, AnEventParameterOutsideATriggerReadsAsNothing)
{
    EngineTestContext ctx;
    SLActionCLASS     action = udftest::FunctionAction("Test", 1);
    MessageListCLASS  list;
    qfRunUdf<UdfEvent>(ctx, &action, &list, &EventBody);
    EXPECT_EQ(g_ulEventValue, 0U);
}

TEST(UdfArgs, ANullActionOrListCallsNothing)
{
    EngineTestContext ctx;
    SLActionCLASS     action = udftest::FunctionAction("Test", 1);
    MessageListCLASS  list;
    g_iCalls = 0;
    qfRunUdf<UdfVariable>(ctx, nullptr, &list, &VariableBody);
    qfRunUdf<UdfVariable>(ctx, &action, nullptr, &VariableBody);
    EXPECT_EQ(g_iCalls, 0);
}

}  // namespace

namespace {

// The shoot-out's one-shot questions through their handlers: 1 on the
// first call with a script state, 0 afterwards; each state asks them anew.
TEST(ShootoutFunctions, EachPlayQuestionGivesOneOnceAndThenZero)
{
    EngineTestContext       ctx;
    EngineScriptStateCLASS  state;
    const auto              useState = ctx.context.Use(&state);
    gdtest::GameWorld       world;
    gdtest::GameWorldValues values{world};
    for (const char* pszName : {"GetPlayFBIShot", "GetPlayHollis", "GetPlayQuartz"}) {
        SCOPED_TRACE(pszName);
        tPersistentRef<Var> flag = values.AddVariable("f");
        flag->SetLong(0, &world.Data());
        SLActionCLASS action = udftest::FunctionAction(pszName, 1);
        action.SetFunctionArg(0, SLOperandCLASS(flag->getID(), SLOperandCLASS::Kind_Variable));
        MessageListCLASS list;
        ExecuteUdf(ctx, &action, &list);
        EXPECT_EQ(flag->GetLong(), 1);
        EXPECT_EQ(flag->GetVariableType(), Var::VType_Boolean);
        ExecuteUdf(ctx, &action, &list);
        ExecuteUdf(ctx, &action, &list);
        EXPECT_EQ(flag->GetLong(), 0);
    }
    // The questions belong to the state: a new one asks them anew.
    EngineScriptStateCLASS fresh;
    const auto             useFresh = ctx.context.Use(&fresh);
    tPersistentRef<Var>    flag = values.AddVariable("f");
    SLActionCLASS          action = udftest::FunctionAction("GetPlayHollis", 1);
    action.SetFunctionArg(0, SLOperandCLASS(flag->getID(), SLOperandCLASS::Kind_Variable));
    MessageListCLASS list;
    ExecuteUdf(ctx, &action, &list);
    EXPECT_EQ(flag->GetLong(), 1);
}

}  // namespace

namespace {

// "SetLanguage" goes through the game data's wrapper with the engine's
// bodies: the asset's file (here only its name, as no file exists) becomes
// the text; an id naming no asset leaves the variable alone.
TEST(ScriptBodies, SetLanguageStoresTheAssetsFileOrLeavesTheTextAlone)
{
    EngineTestContext       ctx;
    gdtest::GameWorld       world;
    gdtest::GameWorldValues values{world};
    tPersistentRef<Var>     text = values.AddVariable("s");
    text->SetStr(StrCLASS("english"), &world.Data());
    const QuorID idAsset = world.AddAssetRef("French", "fr.dll");
    ASSERT_TRUE(world.Commit());
    const std::pair<QuorID, const char*> calls[] = {{99999, "english"}, {idAsset, "fr.dll"}};
    for (const auto& [id, pszText] : calls) {
        SLActionCLASS action = udftest::FunctionAction("SetLanguage", 2);
        action.SetFunctionArg(0, SLOperandCLASS(id, SLOperandCLASS::Kind_Number));
        action.SetFunctionArg(1, SLOperandCLASS(text->getID(), SLOperandCLASS::Kind_Variable));
        MessageListCLASS list;
        ExecuteUdf(ctx, &action, &list);
        EXPECT_EQ(std::string(text->GetStr(&world.Data())), pszText);
        EXPECT_EQ(text->getDirtyState(), id == idAsset ? kChanged : kClean);
    }
    EXPECT_EQ(text->GetVariableType(), Var::VType_String);
}

}  // namespace
