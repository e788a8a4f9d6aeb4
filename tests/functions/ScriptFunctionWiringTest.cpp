#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/functions/EngineScriptStateCLASS.h"
#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/PreferenceFunctions.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "tests/engine/ActionTestSupport.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/functions/UdfTrace.h"
#include "tests/present/InstalledTestTitle.h"
#include "tests/present/WiredApp.h"
#include "tools/titlewriter/GameWorldWriter.h"
#include "tools/titlewriter/TestTitleIds.h"

// The running program's "C++ Function" actions reach the script functions:
// the test title's registration of preferences, performed as an engine
// action, runs its handler; an engine action runs its function in the
// context it was made with, or without one in its services' context.
namespace {

// Lets every body run.
struct RunningTrace final : udftest::TraceRecorder {
    Boolean OnBody(BodyId pfnBody) override
    {
        (void)TraceRecorder::OnBody(pfnBody);
        return TRUE;
    }
};

TEST(ScriptFunctionWiring, ATitlesFunctionActionReachesItsHandler)
{
    RunningTrace                 trace;
    WiredApp<InstalledTestTitle> wired;
    // Lent as the program lends them, before the game starts.
    const auto useFunctions = qfUseScriptFunctions(wired.app.Context());
    // The dialog graphics the title registers belong to the interaction's
    // state, which the presentation's factory alone does not make.
    EngineInteractionStateCLASS interaction;
    auto                        useInteraction = wired.app.Context().Use(&interaction);
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    // The title's start trigger's "C++ Function" action, performed by the
    // engine as delivery performs it.
    tPersistentRef<SLTriggerCLASS> trigger(FindSLObject<SLTriggerCLASS>(kSLTriggerClass, testtitle::kStartTrigger));
    ASSERT_NE(trigger.m_pObject, nullptr);
    tPersistentRef<SLActionListCLASS> actions(trigger->GetActionList(nullptr));
    ASSERT_NE(actions.m_pObject, nullptr);
    const std::vector<QuorID>     actionIds = titlewriter::MemberIds(*actions.m_pObject);
    tPersistentRef<SLActionCLASS> function(FindSLObject<SLActionCLASS>(kSLActionClass, actionIds.at(0)));
    ASSERT_NE(function.m_pObject, nullptr);
    // The game's own start ran script functions already (the centre view
    // registers the dialog graphics): only this action's reads count.
    EXPECT_NE(EngineConvListCLASS::GetGraphic(wired.app.Context(), EngineDialogBoxViewCLASS::Graphic_TalkTab), nullptr);
    interaction.dialog = EngineInteractionStateCLASS::DialogGraphics();
    trace.reads.clear();
    trace.bodies.clear();
    EngineActionCLASS engineAction(wired.app.Context(), function.m_pObject, trigger.m_pObject);
    MessageType0CLASS msg(&engineAction);
    MessageListCLASS  list;
    engineAction.PerformAction(msg, list);
    kerneltest::DeleteMessages(list);
    const auto body = reinterpret_cast<UdfTraceCLASS::BodyId>(&RegPreferencesImpl);
    EXPECT_GE(std::count(trace.bodies.begin(), trace.bodies.end(), body), 1);
    // Its 24 variables, read in order (the title stores none: each is the
    // look-up of id 0).
    ASSERT_GE(trace.reads.size(), 24U);
    for (ULONG i = 0; i < 24; ++i)
        EXPECT_EQ(trace.reads[i], std::make_pair(i, UdfForm::Variable));
    EXPECT_TRUE(qfIsUdfTableBuilt());
}

TEST(ScriptFunctionWiring, AnEngineActionRunsItsFunctionInItsOwnContext)
{
    actiontest::ActionWorld         world;
    EngineTestContext               mine;
    EngineTestContext               other;
    const auto                      useFunctions = qfUseScriptFunctions(mine);
    EngineScriptStateCLASS          myState;
    EngineScriptStateCLASS          otherState;
    const auto                      useMine = mine.context.Use(&myState);
    const auto                      useOther = other.context.Use(&otherState);
    tPersistentRef<SLVariableCLASS> flag = world.values.AddVariable("shot");
    flag->SetLong(0, nullptr);
    tPersistentRef<SLActionCLASS> function = world.Add(SLActionCLASS::ActionType_Function);
    function->SetStoredBytes(udftest::FunctionAction("GetPlayFBIShot", 1).GetParams());
    function->SetFunctionArg(0, SLOperandCLASS(flag->getID(), SLOperandCLASS::Kind_Variable));
    EngineActionCLASS engineAction(mine, function.m_pObject, world.trigger.m_pObject);
    (void)actiontest::Perform(engineAction);
    EXPECT_EQ(flag->GetLong(), 1);
    EXPECT_FALSE(myState.bPlayFBIShot) << "the question is asked in the action's context";
    EXPECT_TRUE(otherState.bPlayFBIShot);
    (void)actiontest::Perform(engineAction);
    EXPECT_EQ(flag->GetLong(), 0);
}

}  // namespace
