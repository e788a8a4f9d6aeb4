/*
 * Runs a table of launch cases, asking a fresh launcher for the same target twice in each, and
 * checks both answers, what the recording desktop received and the exact text on standard error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/skyloom/SkyloomProgram.h"
#include "host/movie/Movie.h"
#include "host/movie/UrlPolicy.h"

// A title's URL action reaches the desktop from a window, whether or not
// movies may be streamed from addresses; a headless run tells each refusal once.
namespace {

TEST(RunLauncher, OpensOnlyWhatTheRunAllowsAndTellsEachRefusalOnce)
{
    struct Case {
        bool        headless;
        bool        streaming;
        std::string target;
        std::string refusal;  // empty: opened
    };
    const Case cases[] = {
        {true, false, "https://example.org/a", "a headless run opens nothing"},
        {true, true, "https://example.org/a", "a headless run opens nothing"},
        {true, true, "/home/player/notes.txt", "a headless run opens nothing"},
        {false, false, "https://example.org/a", ""},
        {false, false, "HTTP://example.org/b", ""},
        {false, true, "HTTP://example.org/b", ""},
        {false, false, "/home/player/notes.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.headless ? "headless " : "window ") + (c.streaming ? "on " : "off ") + c.target);
        host::movie::UrlPolicy policy;
        policy.SetStreamingEnabled(c.streaming);
        host::SetMovieUrlPolicy(&policy);
        auto  desktop = std::make_unique<host::RecordingLauncher>();
        // Taken before the move empties the unique_ptr; the recorded launches are read through it
        // after both calls.
        auto* pDesktop = desktop.get();
        auto  launcher = qfMakeRunLauncher(c.headless, std::move(desktop));

        testing::internal::CaptureStderr();
        const bool        first = launcher->Launch(c.target);
        const bool        second = launcher->Launch(c.target);
        const std::string told = testing::internal::GetCapturedStderr();
        // The policy is a local of this loop turn, so the global pointer to it is cleared before
        // it goes out of scope.
        host::SetMovieUrlPolicy(nullptr);

        const bool opened = c.refusal.empty();
        EXPECT_EQ(first, opened);
        EXPECT_EQ(second, opened);
        // Only refusals are told once: an allowed target must reach the desktop on both calls.
        EXPECT_EQ(pDesktop->launched.size(), opened ? 2u : 0u);
        // The whole capture is compared, so a second refusal line, or any output when the target
        // opens, fails the case.
        EXPECT_EQ(told, opened ? std::string() : "skyloom: not opening '" + c.target + "': " + c.refusal + "\n");
    }
}

}  // namespace
