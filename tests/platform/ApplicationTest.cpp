#include <gtest/gtest.h>

#include "host/Host.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/MainWinCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// Counts idle steps and what was dispatched before each.
class CountingApp final : public ApplicationCLASS {
public:
    CountingApp() : ApplicationCLASS(StrCLASS("Skyloom")) {}
    void Idle() override
    {
        ++m_idles;
        m_queuedAtIdle.push_back(host::GetWindowing().QueuedCount());
        if (m_idles >= m_quitAfter)
            PostQuit(m_quitCode);
    }
    int              m_idles = 0;
    int              m_quitAfter = 1;
    int              m_quitCode = 7;
    std::vector<std::size_t> m_queuedAtIdle;
};

StartInfoCLASS Info(const char* cmd)
{
    StartInfoCLASS info;
    info.m_hInstance = 1;
    info.m_scCommandLine = StrNullCLASS(cmd);
    return info;
}

TEST(Application, PostedQuitCodeEndsRunWithoutDispatch)
{
    testsupport::ScopedHost host;
    CountingApp app;
    ApplicationCLASS::PostQuit(3);
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.m_idles, 0);
}

TEST(Application, IdleRunsOnlyWhenTheQueueIsEmpty)
{
    testsupport::ScopedHost host;
    CountingApp app;
    ASSERT_TRUE(app.Startup(Info("")));
    ASSERT_TRUE(app.InitInstance());
    host::Windowing& wm = host::GetWindowing();
    for (int i = 0; i < 3; ++i)
        wm.PostMessage(app.MainWindowPtr()->GetHWND(), host::WM_USER + 1, 0, 0);
    EXPECT_EQ(app.Run(), 7);
    ASSERT_EQ(app.m_queuedAtIdle.size(), 1u);
    EXPECT_EQ(app.m_queuedAtIdle[0], 0u);
    app.Terminate();
}

TEST(Application, ClosingTheMainWindowEndsRunWithZero)
{
    testsupport::ScopedHost host;
    CountingApp app;
    app.m_quitAfter = 1000;
    ASSERT_TRUE(app.Startup(Info("")));
    ASSERT_TRUE(app.InitInstance());
    const HWND hwnd = app.MainWindowPtr()->GetHWND();
    EXPECT_TRUE(host::GetWindowing().IsWindowVisible(hwnd));
    host::GetWindowing().InputClose(hwnd);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(app.MainWindowPtr()->IsCreated());
    EXPECT_FALSE(host::GetWindowing().IsWindow(hwnd));
    app.Terminate();
}

TEST(Application, StartupWithoutInstanceStoresOnlyTheRecord)
{
    testsupport::ScopedHost host;
    CountingApp app;
    StartInfoCLASS info = Info("save.gam");
    info.m_hInstance = 0;
    info.m_nCmdShow = 5;
    EXPECT_FALSE(app.Startup(info));
    EXPECT_EQ(app.GetCmdShow(), 5);
    EXPECT_TRUE(app.GetDocument().IsEmpty());
    EXPECT_EQ(app.GetCommandLine(), StrCLASS("save.gam"));
    app.ExitInstance();
    app.Terminate();
}

TEST(Application, CommandLineAndFirstDroppedFileBecomeTheDocument)
{
    testsupport::ScopedHost host;
    CountingApp app;
    ASSERT_TRUE(app.Startup(Info("\"C:\\Saves\\one.gam\"")));
    EXPECT_EQ(app.GetDocument(), StrCLASS("\"C:\\Saves\\one.gam\""));
    ASSERT_TRUE(app.InitInstance());
    const HWND hwnd = app.MainWindowPtr()->GetHWND();
    app.MainWindowPtr()->AcceptDroppedFiles(TRUE);
    host::GetWindowing().InputDropFiles(hwnd, {"/tmp/a.gam", "/tmp/b.gam", "/tmp/c.gam"});
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.GetDocument(), StrCLASS("/tmp/a.gam"));
    app.Terminate();
}

TEST(Application, LastConstructedIsTheApplicationAndLinksToCore)
{
    testsupport::ScopedHost host;
    CountingApp first;
    CountingApp second;
    EXPECT_EQ(ApplicationCLASS::GetAppPtr(), &second);
    EXPECT_EQ(AppLinkCLASS::Get(), &second);
    EXPECT_STREQ(AppLinkCLASS::Get()->GetAppNameText(), "Skyloom");
}

}  // namespace
