/*
 * Checks the parts of the string class that talk to the user or build text: message boxes, string
 * resources and Format. ScopedHost records each box as a request and gives back scripted answers,
 * while FakeApp supplies the caption, owner window and module handle. The message tests make their
 * calls first and then compare the recorded requests by index, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "tests/support/TestSupport.h"
#include "tests/core/StrText.h"

namespace {

using testsupport::FakeApp;
using testsupport::ScopedHost;

TEST(StrMessages, QuestionAppendsAMarkAndAsksYesNo)
{
    ScopedHost host;
    FakeApp    app("Skyloom", 0x55);
    host.Dialogs().ScriptAnswer(host::Box::IDYES);
    EXPECT_TRUE(StrCLASS("Quit now").AskQuestion());
    host.Dialogs().ScriptAnswer(host::Box::IDNO);
    EXPECT_FALSE(StrCLASS("Quit now").AskTaskQuestion(StrCLASS("Leaving")));
    // A box that fails counts as "no": of the three answers scripted here, only IDYES gives TRUE.
    host.Dialogs().ScriptAnswer(host::Box::FAILED);
    EXPECT_FALSE(StrCLASS("Save first").AskQuestion());

    const auto& requests = host.Dialogs().Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].text, "Quit now?");
    EXPECT_EQ(requests[0].caption, "Skyloom");
    EXPECT_EQ(requests[0].style, 0x24u);
    EXPECT_EQ(requests[0].owner, 0x55u);
    EXPECT_EQ(requests[1].caption, "Leaving");
    // The task variant differs from the plain question by the added 0x2000 bit.
    EXPECT_EQ(requests[1].style, 0x2024u);
    EXPECT_EQ(requests[2].text, "Save first?");
}

TEST(StrMessages, WithoutAWindowTheBoxIsSystemModal)
{
    ScopedHost host;
    // This call has to stay outside the block below, since it covers the case with no application.
    // The null text is shown as an empty one.
    EXPECT_EQ(StrCLASS().MessageBox(host::Box::OK), host::Box::IDOK);
    {
        FakeApp app("Skyloom", 0);
        EXPECT_FALSE(qfAskQuestion(StrCLASS("Really"), StrCLASS("Title")));
        EXPECT_EQ(qfMessageBox(StrCLASS("Hi"), host::Box::OK | host::Box::SYSTEMMODAL), host::Box::IDOK);
        EXPECT_EQ(StrCLASS("Hi").MessageBox(host::Box::OK, 0x77), host::Box::IDOK);
    }
    const auto& requests = host.Dialogs().Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].text, "");
    EXPECT_EQ(requests[0].caption, "");  // no application registered
    EXPECT_EQ(requests[0].style, 0x1000u);
    EXPECT_EQ(requests[1].text, "Really?");
    EXPECT_EQ(requests[1].caption, "Title");
    EXPECT_EQ(requests[1].style, 0x1024u);
    EXPECT_EQ(requests[2].style, 0x1000u);  // the flag is not added twice
    // An explicit owner keeps the system modal bit away even though the application has no window,
    // which leaves the plain OK style of 0.
    EXPECT_EQ(requests[3].style, 0x0u);
    EXPECT_EQ(requests[3].owner, 0x77u);
}

TEST(StrMessages, LastErrorShowsTheSystemText)
{
    ScopedHost host;
    // Set after the host is built and right before the call, because any library call in between
    // could change errno.
    errno = ENOENT;
    EXPECT_TRUE(qfShowLastError());
    const auto& requests = host.Dialogs().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, "GetLastError");
    EXPECT_EQ(requests[0].style, 0x40u);
    EXPECT_EQ(requests[0].text, std::strerror(ENOENT));
}

TEST(StrMessages, LoadStringReadsTheApplicationModule)
{
    ScopedHost host;
    FakeApp    app;
    host.Strings().Add(app.GetInstanceHandle(), 7, "Disc not found");
    host.Strings().Add(app.GetInstanceHandle(), 8, "");
    host.Strings().Add(app.GetInstanceHandle(), 9, std::string(300, 'r'));
    // Id 10 exists, but under module 2, so the lookup through the application's own handle has to
    // miss it.
    host.Strings().Add(2, 10, "other module");
    StrCLASS str("keep");
    EXPECT_TRUE(str.LoadString(7));
    EXPECT_EQ(Text(str), "Disc not found");
    str = "keep";
    // An empty resource counts as a failure just like a missing one, and a failed load leaves the
    // old text in place.
    EXPECT_FALSE(str.LoadString(8));
    EXPECT_FALSE(str.LoadString(10));
    EXPECT_FALSE(str.LoadString(11));
    EXPECT_EQ(Text(str), "keep");
    EXPECT_TRUE(str.LoadString(9));
    // The resource has 300 characters; the load cuts it to 255 and still reports success.
    EXPECT_EQ(str.GetLength(), 255u);
}

TEST(StrFormat, DialectConversions)
{
    // Each case wraps its call in a lambda because the argument lists differ in number and type.
    // In "%04d" the width includes the sign, so -42 becomes "-042". For "%d [%s] %x" with "text"
    // and 5, both arguments have the wrong kind and the third is absent, giving "0 [] 0". An
    // unknown conversion such as "%y" drops the percent sign and keeps the letter.
    const struct {
        const char*                       expected;
        std::function<Boolean(StrCLASS&)> format;
    } cases[] = {
        {"7 -3 4294967295", [](StrCLASS& s) { return s.Format("%d %i %u", 7, -3, -1); }},
        {"ff FF 0xff 0X1F", [](StrCLASS& s) { return s.Format("%x %X %#x %#X", 255, 255u, 255, 31); }},
        {"[  42][42  ][0042][-042]", [](StrCLASS& s) { return s.Format("[%4d][%-4d][%04d][%04d]", 42, 42, 42, -42); }},
        {"[ab][  abc][abc  ]", [](StrCLASS& s) { return s.Format("[%.2s][%5s][%-5s]", "abcdef", "abc", StrCLASS("abc")); }},
        {"x=Y 100% (null)", [](StrCLASS& s) { return s.Format("x=%c %d%% %s", 'Y', 100, StrCLASS()); }},
        {"12/16/94", [](StrCLASS& s) { return s.Format("%lu/%lu/%s", ULONG{12}, ULONG{16}, "94"); }},
        {"007", [](StrCLASS& s) { return s.Format("%.3d", 7); }},
        {"a-b-2", [](StrCLASS& s) { return s.Format("%s-%s-%d", StrNullCLASS("a"), StrNullCLASS("b"), LLONG{2}); }},
        // Missing or mismatched arguments read as 0 or the empty text.
        {"0 [] 0", [](StrCLASS& s) { return s.Format("%d [%s] %x", "text", 5); }},
        {"y", [](StrCLASS& s) { return s.Format("%y"); }},
        {"", [](StrCLASS& s) { return s.Format(""); }},
    };
    for (const auto& c : cases) {
        StrCLASS str;
        EXPECT_TRUE(c.format(str)) << c.expected;
        EXPECT_EQ(Text(str), c.expected);
    }
}

TEST(StrFormat, NullPatternLeavesTheTextAndOutputIsBounded)
{
    StrCLASS str("keep");
    EXPECT_FALSE(str.Format(nullptr, 1));
    EXPECT_EQ(Text(str), "keep");

    const std::string strLong(2000, 'a');
    // Output stops at 1023 characters and the call still returns TRUE, so success does not mean
    // the text is complete. A huge field width meets the same limit.
    EXPECT_TRUE(str.Format("%s%s", strLong.c_str(), "tail"));
    EXPECT_EQ(str.GetLength(), 1023u);
    EXPECT_TRUE(str.Format("%5000d", 1));
    EXPECT_EQ(str.GetLength(), 1023u);
}

}  // namespace
