/*
 * Runs a table of self-tests as one parameterised gtest suite. Each row pairs a name with a lambda
 * that builds one engine object, calls its Test() and hands back the answer. Objects that need an
 * engine context get a new one inside the row, so rows share no engine objects made here and can
 * run in any order or alone. A class joins the suite by gaining a row in the table.
 */
#include <gtest/gtest.h>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineMainWindowCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/EngineWinCreationCLASS.h"
#include "engine/app/EngineWinRegistrationCLASS.h"
#include "engine/app/EnableRecordCLASS.h"
#include "engine/app/EnabledLocCLASS.h"
#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/PicFlicCacheCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// Every engine class's own self-test: it passes when it answers TRUE and
// reports nothing.
namespace {

// The inherited constructors let TestInContext build this from a context alone, and GetKind
// supplies the kind a concrete element has to answer.
class PlainElement final : public EngineElementCLASS {
public:
    using EngineElementCLASS::EngineElementCLASS;
    LONG GetKind() const override { return Kind_Title; }
};

class PlainObject final : public EngineObjectCLASS {
public:
    using EngineObjectCLASS::EngineObjectCLASS;
    LONG GetKind() const override { return Kind_GameState; }
};

// Runs the self-test of a T made in a test context of its own, with the
// arguments after the context.
template <class T, class... Args>
Boolean TestInContext(Args... args)
{
    // Declared before the T so that it outlives it: the temporary T dies at the end of the return
    // statement, the context after that. A nullptr argument keeps its own type through Args and
    // still converts to whichever pointer T's constructor takes.
    EngineTestContext ctx;
    return T(ctx, args...).Test();
}

// The lambdas capture nothing and build their objects when run, so filling the table at start-up
// constructs no engine object.
const SelfTest kSelfTests[] = {
    {"Message", [] { return MessageType0CLASS(nullptr).Test(); }},
    {"MouseMessage",
     [] {
         // A named local, because the message is built from this host and has to be gone before
         // it.
         EngineKernelHostCLASS host;
         return LButtonDownMessageCLASS(host, PointCLASS(), nullptr).Test();
     }},
    {"GameControlMessage", [] { return GameControlMessageCLASS(1).Test(); }},
    {"SwapDiscMessage", [] { return SwapDiscMessageCLASS(1, 0, MessageListCLASS(), 0, 0, 0, 0).Test(); }},
    {"MessageList", [] { return MessageListCLASS().Test(); }},
    {"EngineElement", [] { return TestInContext<PlainElement>(); }},
    {"EngineObject", [] { return TestInContext<PlainObject>(); }},
    {"EngineController", [] {
         EngineTestContext ctx;
         return EngineControllerCLASS(ctx.host).Test();
     }},
    {"SLEngineApp", [] { return SLEngineAppCLASS(StrCLASS("Skyloom 4.0")).Test(); }},
    {"EngineMainWindow", [] {
         EngineTestContext ctx;
         return EngineMainWindowCLASS(ctx).Test();
     }},
    {"EngineWinCreation", [] { return EngineWinCreationCLASS().Test(); }},
    {"EngineWinRegistration", [] { return EngineWinRegistrationCLASS(StrCLASS("Engine")).Test(); }},
    {"MediaCache", [] { return MediaCacheCLASS().Test(); }},
    {"PicFlicCache", [] { return PicFlicCacheCLASS().Test(); }},
    {"EnableRecord", [] { return EnableRecordCLASS().Test(); }},
    {"EnabledLoc", [] { return EnabledLocCLASS().Test(); }},
    {"VarEnAssoc", [] { return VarEnAssocCLASS().Test(); }},
    {"EngineAction", [] { return TestInContext<EngineActionCLASS>(); }},
    {"EngineNode", [] { return TestInContext<EngineNodeCLASS>(nullptr); }},
    {"EngineLocation", [] { return TestInContext<EngineLocationCLASS>(nullptr); }},
    {"EngineViewPoint", [] { return TestInContext<EngineViewPointCLASS>(nullptr); }},
    {"EnginePref", [] { return EnginePrefCLASS().Test(); }},
    {"AssetVolume", [] { return AssetVolumeCLASS().Test(); }},
    {"SystemBox", [] { return TestInContext<SystemBoxCLASS>(StrCLASS("Box")); }},
};

class EngineSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(EngineSelfTest, PassesWithoutReports)
{
    // Stands before run() is called and goes after it returns, so the row's objects are both made
    // and destroyed within its life.
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

// gtest needs the generated case names to be unique and made of letters, digits and underscores,
// which limits the names a new row can use.
INSTANTIATE_TEST_SUITE_P(Kernel, EngineSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
