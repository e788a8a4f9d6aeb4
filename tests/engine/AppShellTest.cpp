#include <gtest/gtest.h>

#include <memory>

#include "engine/app/SLEngineAppCLASS.h"
#include "host/Host.h"
#include "tests/engine/AppStandIns.h"
#include "tests/support/TestSupport.h"

namespace {

using apptest::Log;

// An engine application whose start-up and shutdown are counted.
class CountingApp final : public SLEngineAppCLASS {
public:
    CountingApp() : SLEngineAppCLASS(StrCLASS("Skyloom 4.0")) {}
    Boolean InitInstance() override
    {
        inits++;
        if (!initSucceeds || !SLEngineAppCLASS::InitInstance())
            return FALSE;
        // A file that cannot be read, met twice before the loop runs.
        for (int i = 0; i < stops; ++i)
            StopPlay(FileSpecCLASS("G:\\SL.hdb"));
        return TRUE;
    }
    void ExitInstance() override
    {
        exits++;
        SLEngineAppCLASS::ExitInstance();
    }

    bool initSucceeds = true;
    int  stops = 0;
    int  inits = 0;
    int  exits = 0;
};

StartInfoCLASS StartInfo()
{
    StartInfoCLASS info;
    info.m_hInstance = 1;
    return info;
}

TEST(EngineApp, ProgramEntryRunsExitAndTerminateOnceWhateverInitAnswers)
{
    struct Case {
        const char* name;
        bool        initSucceeds;
        int         stops;
        INT         quitCode;
        INT         exitCode;
    };
    // A failed start-up has said why and ends as a failure; a stop on a
    // file says so once and ends the run as a failure, whatever quit waited.
    const Case cases[] = {
        {"init fails", false, 0, 0, iEXIT_UNPLAYABLE},
        {"quit 5", true, 0, 5, 5},
        {"stop twice", true, 2, 5, iEXIT_UNPLAYABLE},
    };
    for (const Case& c : cases) {
        testsupport::ScopedHost host;
        Log                     log;
        CountingApp             app;
        app.SetMemberFactory(std::make_unique<apptest::StandInFactory>(app.Context().KernelHost(), log));
        app.initSucceeds = c.initSucceeds;
        app.stops = c.stops;
        host::GetWindowing().PostQuitMessage(c.quitCode);
        EXPECT_EQ(qfRunApplication(app, StartInfo()), c.exitCode) << c.name;
        std::size_t stopBoxes = 0;
        for (const host::MessageBoxRequest& box : host.Dialogs().Requests())
            stopBoxes += box.text.find("SL.hdb") != std::string::npos ? 1 : 0;
        EXPECT_EQ(stopBoxes, c.stops != 0 ? 1u : 0u) << c.name;
        EXPECT_EQ(app.inits, 1) << c.name;
        EXPECT_EQ(app.exits, 1) << c.name;
        // Terminate ended the timer period start-up began and destroyed the
        // window; a second one would have found no period to end.
        EXPECT_EQ(host::GetTimers().PeriodCount(), 0) << c.name;
        EXPECT_TRUE(host::GetWindowing().Windows().empty()) << c.name;
        // Exit released every module that was made.
        EXPECT_EQ(std::count(log.begin(), log.end(), "release controller"), c.initSucceeds ? 1 : 0) << c.name;
        EXPECT_EQ(app.EngineController(), nullptr) << c.name;
    }
}

TEST(EngineApp, AFailedModuleLeavesTheOthersForRelease)
{
    const char* releases[] = {"release controller", "release enable state", "release graphics",
                              "release game", "release preferences", "release game text",
                              "release error text", "release asset volume", "release head credits",
                              "release subliminal"};
    for (int failAt = 0; failAt < 10; ++failAt) {
        testsupport::ScopedHost host;
        Log                     log;
        SLEngineAppCLASS        app(StrCLASS("Skyloom 4.0"));
        app.SetMemberFactory(std::make_unique<apptest::StandInFactory>(app.Context().KernelHost(), log, failAt));
        EXPECT_FALSE(app.CreateMembers()) << failAt;
        EXPECT_TRUE(log.empty()) << failAt;
        app.ReleaseMembers();
        // Every module that was made is released, once, in member order.
        Log expected;
        // The factory makes the asset volume last; it is released before
        // the two controllers.
        const int factoryIndex[] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 8};
        for (int i = 0; i < 10; ++i) {
            if (factoryIndex[i] != failAt)
                expected.push_back(releases[i]);
        }
        EXPECT_EQ(log, expected) << failAt;
    }
}

TEST(EngineApp, IsTheApplicationAndTheDatabaseLayer)
{
    testsupport::ScopedHost host;
    SLEngineAppCLASS        app(StrCLASS("Skyloom 4.0"));
    EXPECT_EQ(SLEngineAppCLASS::GetEngineApp(), &app);
    EXPECT_EQ(QuorGetApp(), static_cast<QuorAppBaseCLASS*>(&app));
    EXPECT_EQ(app.getAppName(), "QuorApp");
    EXPECT_EQ(app.getFileKind(nullptr), 8u);
    EXPECT_EQ(app.GetSaveGameExtension(), StrCLASS(".sl"));
    EXPECT_EQ(app.GetAppName(), StrCLASS("Skyloom 4.0"));
}

// A headless run: the loop waits on the virtual clock for the next timer
// instead of stepping frames that have nothing to do.
TEST(EngineApp, RunWaitsForTheNextTimerInsteadOfSpinning)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    SLEngineAppCLASS&        app = fixture.app;
    static SLEngineAppCLASS* s_app = nullptr;
    s_app = &app;
    // A game timer fires after 5 s; its expiry quits with code 7.
    const std::uint32_t id = host::GetTimers().SetEvent(
        5000, 1, [](std::uint32_t, std::uintptr_t) { s_app->QueueActionTimer(42); }, 0, host::Timers::TIME_ONESHOT);
    ASSERT_NE(id, 0u);
    fixture.Messages().onProcess = [&fixture]() {
        if (!fixture.Messages().timerIds.empty())
            host::GetWindowing().PostQuitMessage(7);
    };
    const std::uint32_t start = host.Clock().MultimediaMs();
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(host.Clock().MultimediaMs() - start, 5000u);
    EXPECT_EQ(fixture.Messages().timerIds, std::vector<LONG>{42});
    // One pass before the wait, one with the expiry: no spinning.
    EXPECT_LE(fixture.Graphics().frames, 3);
}

// With a frame due every 40 ms the loop steps once per frame.
TEST(EngineApp, RunStepsOncePerDueFrame)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    fixture.Graphics().nextFrameMs = 40;
    fixture.Messages().onProcess = [&]() {
        if (host.Clock().MultimediaMs() >= 400)
            host::GetWindowing().PostQuitMessage(0);
    };
    host.Clock().SetMs(0);
    EXPECT_EQ(fixture.app.Run(), 0);
    EXPECT_EQ(host.Clock().MultimediaMs(), 400u);
    EXPECT_EQ(fixture.Graphics().frames, 10);
}

}  // namespace
