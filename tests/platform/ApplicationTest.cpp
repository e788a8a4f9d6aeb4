/*
 * Drives the application object through startup, message loop and shutdown on a scripted host, and
 * checks quit codes, the document name, message box owners and registry entries. Most loop tests
 * use CountingApp, whose Idle posts a quit after a set number of calls, so Run comes to an end.
 * Input is queued on the host before Run is called, and Run then works through it. Tests that need
 * a window call Startup and then InitInstance before they ask for its handle.
 */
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
        // The queue length is taken before any quit is posted, so it shows what was still waiting
        // when Idle was called.
        m_queuedAtIdle.push_back(host::GetWindowing().QueuedCount());
        if (m_idles >= m_quitAfter)
            PostQuit(m_quitCode);
    }
    int                      m_idles = 0;
    // By default the first idle call ends the run with code 7, so a result of 7 means that Idle
    // ended it.
    int                      m_quitAfter = 1;
    int                      m_quitCode = 7;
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
    CountingApp             app;
    // The quit is posted before the loop starts. Run has to return its code, 3, without a single
    // idle call that would replace it with 7.
    ApplicationCLASS::PostQuit(3);
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.m_idles, 0);
}

TEST(Application, IdleRunsOnlyWhenTheQueueIsEmpty)
{
    testsupport::ScopedHost host;
    CountingApp             app;
    ASSERT_TRUE(app.Startup(Info("")));
    ASSERT_TRUE(app.InitInstance());
    host::Windowing& wm = host::GetWindowing();
    for (int i = 0; i < 3; ++i)
        wm.PostMessage(app.MainWindowPtr()->GetHWND(), host::WM_USER + 1, 0, 0);
    EXPECT_EQ(app.Run(), 7);
    // Three messages were waiting, yet there is one idle call and it saw an empty queue. Idling
    // between messages would have recorded a count above zero.
    ASSERT_EQ(app.m_queuedAtIdle.size(), 1u);
    EXPECT_EQ(app.m_queuedAtIdle[0], 0u);
    app.Terminate();
}

TEST(Application, ClosingTheMainWindowEndsRunWithZero)
{
    testsupport::ScopedHost host;
    CountingApp             app;
    // A high limit keeps Idle from ending the run first with code 7, so the 0 below has to come
    // from closing the window.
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
    CountingApp             app;
    StartInfoCLASS          info = Info("save.gam");
    // Without an instance handle Startup returns FALSE, but the show command and the command line
    // are still kept. The document stays empty although a file was named.
    info.m_hInstance = 0;
    info.m_nCmdShow = 5;
    EXPECT_FALSE(app.Startup(info));
    EXPECT_EQ(app.GetCmdShow(), 5);
    EXPECT_TRUE(app.GetDocument().IsEmpty());
    EXPECT_EQ(app.GetCommandLine(), StrCLASS("save.gam"));
    // Both shutdown calls are made after the failed Startup, with no window ever created.
    app.ExitInstance();
    app.Terminate();
}

TEST(Application, CommandLineAndFirstDroppedFileBecomeTheDocument)
{
    testsupport::ScopedHost host;
    CountingApp             app;
    ASSERT_TRUE(app.Startup(Info("\"C:\\Saves\\one.gam\"")));
    // The quotes of the command line remain part of the document name.
    EXPECT_EQ(app.GetDocument(), StrCLASS("\"C:\\Saves\\one.gam\""));
    ASSERT_TRUE(app.InitInstance());
    const HWND hwnd = app.MainWindowPtr()->GetHWND();
    app.MainWindowPtr()->AcceptDroppedFiles(TRUE);
    // The drop is queued ahead of the idle call that quits, so it is handled within this Run. Of
    // the three files the first replaces the document taken from the command line.
    host::GetWindowing().InputDropFiles(hwnd, {"/tmp/a.gam", "/tmp/b.gam", "/tmp/c.gam"});
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.GetDocument(), StrCLASS("/tmp/a.gam"));
    app.Terminate();
}

TEST(Application, LastConstructedIsTheApplicationAndLinksToCore)
{
    testsupport::ScopedHost host;
    auto                    first = std::make_unique<CountingApp>();
    {
        CountingApp second;
        EXPECT_EQ(ApplicationCLASS::GetAppPtr(), &second);
        EXPECT_EQ(AppLinkCLASS::Get(), &second);
        EXPECT_STREQ(AppLinkCLASS::Get()->GetAppNameText(), "Skyloom");
        // The older object goes while the newer one is registered, so its destructor must not
        // clear a link that is no longer its own.
        first.reset();  // the older one going changes nothing
        EXPECT_EQ(AppLinkCLASS::Get(), &second);
    }
    EXPECT_EQ(AppLinkCLASS::Get(), nullptr);
    EXPECT_EQ(ApplicationCLASS::GetAppPtr(), nullptr);
}

}  // namespace

namespace {

TEST(Application, MessageBoxesBelongToTheMainWindow)
{
    testsupport::ScopedHost host;
    ApplicationCLASS        app("Skyloom");
    StartInfoCLASS          info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    // No main window exists yet, so this box has owner 0 and is system modal.
    StrCLASS("before").MessageBox(0, 0);
    ASSERT_TRUE(app.InitInstance());
    // The answer is scripted ahead of the question, since AskQuestion returns only once the box is
    // answered. IDYES makes it return TRUE.
    host.Dialogs().ScriptAnswer(host::Box::IDYES);
    EXPECT_TRUE(StrCLASS("Quit").AskQuestion(0));
    const auto& requests = host.Dialogs().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].owner, 0u);
    EXPECT_EQ(requests[0].style & host::Box::SYSTEMMODAL, host::Box::SYSTEMMODAL);
    EXPECT_EQ(requests[1].owner, app.MainWindowPtr()->GetHWND());
    EXPECT_EQ(requests[1].caption, "Skyloom");
    // AskQuestion adds the question mark; the string itself is only "Quit".
    EXPECT_EQ(requests[1].text, "Quit?");
    app.Terminate();
}

TEST(Application, SavedGameTypeIsRegisteredOnceWithAQuotedCommand)
{
    testsupport::ScopedHost host;
    // A registry held in memory starts without keys, so the checks see just what this test writes.
    host::InstallRegistry(std::make_unique<host::MemoryRegistry>());
    ApplicationCLASS app("Skyloom");
    app.RegisterSaveGameExtension();  // no extension: nothing written
    EXPECT_FALSE(host::GetRegistry().KeyExists(host::Hive::ClassesRoot, "Skyloom"));
    StartInfoCLASS info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    app.SetSaveGameExtension(".sav");
    app.RegisterSaveGameExtension();
    host::RegValue value;
    ASSERT_TRUE(host::GetRegistry().QueryValue(host::Hive::ClassesRoot, ".sav", "", value));
    // Length 8 takes in the 7 letters and the terminating zero, which is stored as part of the
    // value.
    EXPECT_EQ(value.data, std::string("Skyloom", 8));
    ASSERT_TRUE(host::GetRegistry().QueryValue(host::Hive::ClassesRoot, "Skyloom\\shell\\open\\command", "", value));
    const std::string path = static_cast<const CHAR*>(app.GetModuleFileSpec().GetFullPath());
    // Program path and %1 are quoted separately, so a path with spaces stays one argument.
    EXPECT_EQ(value.data, "\"" + path + "\" \"%1\"" + std::string(1, '\0'));
    // Another program's claim on the extension is imitated here, and registering again must not
    // take it back.
    host::GetRegistry().SetValue(host::Hive::ClassesRoot, ".sav", "", host::RegValue{host::kRegString, "Other"});
    app.RegisterSaveGameExtension();
    host::GetRegistry().QueryValue(host::Hive::ClassesRoot, ".sav", "", value);
    EXPECT_EQ(value.data, "Other");  // an existing key is left alone
}

}  // namespace
