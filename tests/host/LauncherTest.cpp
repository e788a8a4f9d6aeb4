/*
 * Tests which targets may be handed to the desktop's opener and how the launchers answer.
 * CheckLaunchTarget takes a web address or a drive path, resolves the path through the mapped
 * drives and gives back the target to open. The recording launcher stands in for a real one, and
 * the last test runs the real one with no opener to be found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "host/Drives.h"
#include "host/Launcher.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(Launcher, OpensOnlyWebAddressesAndExistingNonExecutableDocuments)
{
    testsupport::TempDir dir;
    dir.Write("c/Docs/Help.html", "<html>");
    dir.Write("c/Docs/setup.EXE", "MZ");
    dir.Write("c/Docs/run.sh", "#!/bin/sh");
    // This file has no extension, so only its execute bit can get it refused.
    auto tool = dir.Write("c/Docs/tool", "x");
    ::chmod(tool.c_str(), 0755);
    host::Drives drives;
    drives.MapDrive('C', dir.Path() / "c");

    struct Case {
        const char* target;
        bool        allowed;
    };
    // Schemes and extensions match in either case, but a scheme without a host, or an address
    // holding a blank or line break, is refused.
    const Case cases[] = {
        {"http://example.org/a?b=c", true},
        {"HTTPS://example.org", true},
        {"https://", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"C:\\docs\\help.HTML", true},
        {"C:\\Docs\\setup.exe", false},
        {"C:\\Docs\\run.sh", false},
        {"C:\\Docs\\tool", false},
        {"C:\\Docs", false},
        {"C:\\Docs\\missing.txt", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::string target;
        EXPECT_EQ(host::CheckLaunchTarget(drives, c.target, target), c.allowed) << c.target;
    }
    std::string target;
    ASSERT_TRUE(host::CheckLaunchTarget(drives, "C:\\docs\\help.html", target));
    // The result carries the spelling found on disk, not the caller's lower case.
    EXPECT_EQ(target, (dir.Path() / "c/Docs/Help.html").string());
}

TEST(Launcher, RecordingLauncherRecordsAndAnswersAsTold)
{
    host::RecordingLauncher launcher;
    EXPECT_TRUE(launcher.Launch("https://example.org"));
    launcher.answer = false;
    EXPECT_FALSE(launcher.Launch("/x"));
    EXPECT_EQ(launcher.launched, (std::vector<std::string>{"https://example.org", "/x"}));
}

}  // namespace

namespace {

TEST(Launcher, XdgLauncherAnswersFalseWithoutTheOpener)
{
    const char*       old = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    ::setenv("PATH", "/nonexistent-skyloom-path", 1);
    host::XdgLauncher launcher;
    EXPECT_FALSE(launcher.Launch("https://example.org"));
    ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
