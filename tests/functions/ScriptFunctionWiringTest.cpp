#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/PreferenceFunctions.h"
#include "tests/functions/UdfTrace.h"
#include "tests/present/InstalledTestTitle.h"
#include "tests/present/WiredApp.h"

// The running program's "C++ Function" actions reach the script functions:
// the test title's start-up registration of preferences runs its handler.
namespace {

// Lets every body run.
struct RunningTrace final : udftest::TraceRecorder {
    Boolean OnBody(BodyId pfnBody) override
    {
        (void)TraceRecorder::OnBody(pfnBody);
        return TRUE;
    }
};

// The dispatcher installed as the program installs it, for one test.
struct InstalledScriptFunctions {
    InstalledScriptFunctions() { qfInstallScriptFunctions(); }
    ~InstalledScriptFunctions() { (void)EngineActionServicesCLASS::SetScriptDispatcher(nullptr); }
    InstalledScriptFunctions(const InstalledScriptFunctions&) = delete;
    InstalledScriptFunctions& operator=(const InstalledScriptFunctions&) = delete;
};

TEST(ScriptFunctionWiring, TheTitlesPreferenceRegistrationReachesItsHandler)
{
    InstalledScriptFunctions     functions;
    RunningTrace                 trace;
    WiredApp<InstalledTestTitle> wired;
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    const auto body = reinterpret_cast<UdfTraceCLASS::BodyId>(&RegPreferencesImpl);
    EXPECT_GE(std::count(trace.bodies.begin(), trace.bodies.end(), body), 1);
    // Its 24 variables, read in order (the title stores none: each is the
    // look-up of id 0).
    ASSERT_GE(trace.reads.size(), 24U);
    for (ULONG i = 0; i < 24; ++i)
        EXPECT_EQ(trace.reads[i], std::make_pair(i, UdfForm::Variable));
    EXPECT_TRUE(qfIsUdfTableBuilt());
}

}  // namespace
