/*
 * Checks the text, style and outcome of the box that AssertFailed shows, and the reports that
 * Check makes. The fixture removes the recording handler so that a failure reaches the scripted
 * dialogs of the host; a test queues the answers, calls AssertFailed and reads the recorded
 * requests. The last test keeps a recorder instead, to see what Check passes on.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs AssertFailed through the message box rather than the test recorder.
class AssertFailedTest : public ::testing::Test {
protected:
    // A null handler sends failures to the message box. The handler replaced here is kept, as
    // TearDown must put it back for later tests.
    void SetUp() override { m_pfnOld = qfSetAssertHandler(nullptr); }
    void TearDown() override { qfSetAssertHandler(m_pfnOld); }

    // As a member, the host is built before SetUp and destroyed after TearDown, so it covers the
    // whole test.
    testsupport::ScopedHost m_host;
    AssertHandlerFn         m_pfnOld = nullptr;
};

TEST_F(AssertFailedTest, ShowsExpressionFileAndLineInASystemModalBox)
{
    m_host.Dialogs().ScriptAnswer(host::Box::IDIGNORE);
    AssertFailed("p != NULL", "cString.cpp", 42);

    ASSERT_EQ(m_host.Dialogs().Requests().size(), 1u);
    const auto& box = m_host.Dialogs().Requests()[0];
    EXPECT_EQ(box.text, "p != NULL\nFile: cString.cpp Line: 42");
    EXPECT_EQ(box.caption, "Assertion Failure");
    EXPECT_EQ(box.style, 0x1112u);
    EXPECT_EQ(box.owner, 0u);
}

TEST_F(AssertFailedTest, NullTextsPrintAsEmpty)
{
    // No answer is scripted, and the call still returns. The two spaces after "File:" surround the
    // empty name.
    AssertFailed(nullptr, nullptr, -7);
    ASSERT_EQ(m_host.Dialogs().Requests().size(), 1u);
    EXPECT_EQ(m_host.Dialogs().Requests()[0].text, "\nFile:  Line: -7");
}

TEST_F(AssertFailedTest, ExpressionIsCutToTheRoomTheFileLeaves)
{
    // The full text may take 255 characters. "\nFile: " and " Line: " take 7 each, the file 35 and
    // the number 6, which is 55 together and leaves 200 for the expression.
    const std::string file(35, 'f');
    const std::string expr(400, 'e');
    AssertFailed(expr.c_str(), file.c_str(), 123456);
    const std::string& text = m_host.Dialogs().Requests().at(0).text;
    EXPECT_EQ(text, std::string(200, 'e') + "\nFile: " + file + " Line: 123456");
    EXPECT_LE(text.size(), 255u);
}

TEST_F(AssertFailedTest, LongFilePathAppearsWholeWithoutOverflow)
{
    const std::string file(300, 'p');
    // The path alone exceeds 255 characters, so no room is left and even the one-letter expression
    // is dropped.
    AssertFailed("x", file.c_str(), 9);
    EXPECT_EQ(m_host.Dialogs().Requests().at(0).text, "\nFile: " + file + " Line: 9");
}

// The box may reach a player: it names the source file by its base name
// only, never by the folders of the machine that built the program, in the
// full form and in the short one.
TEST_F(AssertFailedTest, NamesTheSourceFileWithoutItsFolders)
{
    struct Case {
        const char* file;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/builder/skyloom/engine/app/SLEngineAppStartup.cpp", "SLEngineAppStartup.cpp"},
        {"../lib/platform/PreferenceCLASS.cpp", "PreferenceCLASS.cpp"},
        {"C:\\src\\sl\\Game.cpp", "Game.cpp"},
        {"/src/", ""},
    };
    // Three answers serve two calls: the first call's full box is ignored, the second call's full
    // box fails and its short box is confirmed. Requests pile up over the cases, so they are
    // counted from the end: the third last is the first full box, the last is the short one.
    for (const Case& c : cases) {
        m_host.Dialogs().ScriptAnswer(host::Box::IDIGNORE);
        m_host.Dialogs().ScriptAnswer(host::Box::FAILED);
        m_host.Dialogs().ScriptAnswer(host::Box::IDOK);
        AssertFailed("p != NULL", c.file, 7);
        AssertFailed("p != NULL", c.file, 7);
        const auto& boxes = m_host.Dialogs().Requests();
        ASSERT_GE(boxes.size(), 3u);
        EXPECT_EQ(boxes[boxes.size() - 3].text, std::string("p != NULL\nFile: ") + c.shown + " Line: 7") << c.file;
        EXPECT_EQ(boxes.back().text, std::string("File: ") + c.shown + " Line: 7") << c.file;
    }
}

TEST_F(AssertFailedTest, FailedBoxFallsBackToTheShortForm)
{
    m_host.Dialogs().ScriptAnswer(host::Box::FAILED);
    m_host.Dialogs().ScriptAnswer(host::Box::IDOK);
    AssertFailed("x", "a.cpp", 1);
    ASSERT_EQ(m_host.Dialogs().Requests().size(), 2u);
    EXPECT_EQ(m_host.Dialogs().Requests()[1].text, "File: a.cpp Line: 1");
    EXPECT_EQ(m_host.Dialogs().Requests()[1].style, 0x1010u);
}

TEST_F(AssertFailedTest, RetryAndIgnoreReturnToTheCaller)
{
    // After FAILED the short box follows with no answer scripted, and the call must return from
    // that too.
    for (int answer : {host::Box::IDIGNORE, host::Box::IDRETRY, host::Box::FAILED}) {
        m_host.Dialogs().ScriptAnswer(answer);
        AssertFailed("x", "a.cpp", 1);
    }
    // Getting here is the check: no answer ended the process.
    SUCCEED();
}

TEST_F(AssertFailedTest, AbortEndsTheProcess)
{
    // The threadsafe style runs the test again in a fresh child process up to the dying statement.
    // The abort answer is queued inside that statement, so only the child uses it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            m_host.Dialogs().ScriptAnswer(host::Box::IDABORT);
            AssertFailed("x", "a.cpp", 1);
        },
        "abnormal program termination");
}

// Check reports only a failed call, naming the call and the caller's own
// file and line.
TEST(Check, ReportsAFailedCallAtTheCallersFileAndLine)
{
    testsupport::ExpectAsserts asserts;
    Check(true, "::Fine()");
    EXPECT_EQ(asserts.Count(), 0u);

    // The Check call must stay on the very next line, or the expected number no longer matches.
    const long lLine = __LINE__ + 1;
    Check(false, "::Broken(hwnd)");
    ASSERT_EQ(asserts.Count(), 1u);
    const testsupport::AssertReport& report = asserts.Reports()[0];
    EXPECT_EQ(report.expression, "::Broken(hwnd)");
    EXPECT_EQ(report.file, __FILE__);
    EXPECT_EQ(report.line, lLine);
}

}  // namespace
