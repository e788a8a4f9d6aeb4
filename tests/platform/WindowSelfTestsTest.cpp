/*
 * Runs the self-tests of the classes that need a windowing host, from the application object to
 * the keyboard. Each table entry builds its object only when called, and the suite creates a
 * ScopedHost before calling it, so all the objects live and die within the host's lifetime.
 */
#include <gtest/gtest.h>

#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "lib/platform/KeyboardCLASS.h"
#include "lib/platform/MainWinCLASS.h"
#include "lib/platform/MainWinCreationCLASS.h"
#include "lib/platform/MainWinRegistrationCLASS.h"
#include "lib/platform/MouseCLASS.h"
#include "lib/platform/TimerCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WinRegistrationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The window, input, cursor and timer classes' own self-tests, run with the
// recording assertion handler: a self-test passes when it answers TRUE and
// reports nothing.
namespace {

// Objects are named locals, so they are destroyed when the lambda returns. The MainWinCreation
// entry builds an application first, and C++ destroys the two in reverse order, so the application
// outlives the object under test.
const SelfTest kWindowSelfTests[] = {
    {"Application", [] { ApplicationCLASS app("Skyloom"); return app.Test(); }},
    {"WinMsg", [] { WinMsgCLASS msg(0, 0, 0); return msg.Test(); }},
    {"Window", [] { WindowCLASS w; return w.Test(); }},
    {"WinRegistration", [] { WinRegistrationCLASS r; return r.Test(); }},
    {"WinCreation", [] { WinCreationCLASS c; return c.Test(); }},
    {"MainWinRegistration", [] { MainWinRegistrationCLASS r("x"); return r.Test(); }},
    {"MainWinCreation", [] { ApplicationCLASS app("Skyloom"); MainWinCreationCLASS c; return c.Test(); }},
    {"MainWin", [] { MainWinCLASS w; return w.Test(); }},
    {"Timer", [] { TimerCLASS t; return t.Test(); }},
    {"Cursor", [] { CursorCLASS c; return c.Test(); }},
    {"CreatedCursor", [] { CreatedCursorCLASS c(PointCLASS(), nullptr, nullptr); return c.Test(); }},
    {"WaitCursor", [] { WaitCursorCLASS w; return w.Test(); }},
    {"Mouse", [] { MouseCLASS m; return m.Test(); }},
    {"Keyboard", [] { KeyboardCLASS k; return k.Test(); }},
};

// Gives these entries a suite of their own, apart from other self-tests instantiated under the
// same Platform prefix.
class WindowSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(WindowSelfTest, PassesWithoutReports)
{
    // Declared ahead of the call because the constructors inside run() may already need the host.
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

// ValuesIn copies the entries, and SelfTestName provides the name under which each one is
// reported.
INSTANTIATE_TEST_SUITE_P(Platform, WindowSelfTest, ::testing::ValuesIn(kWindowSelfTests), SelfTestName);

}  // namespace
