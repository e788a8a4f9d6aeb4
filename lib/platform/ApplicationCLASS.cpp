/*
 * Carries the program from its start information through window creation and the message loop to
 * shutdown. Startup stores the start information and finds the module's names, InitInstance builds
 * the main window with them, Run pumps messages until a quit message arrives, and Terminate undoes
 * the timer period and the window. The current application and the instance handle are file-wide,
 * so the static getters and the free qfApp functions at the end work without an object at hand.
 * Saved-game registration uses the module path, so it belongs after Startup.
 */
#include "lib/platform/ApplicationCLASS.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/SysTickCLASS.h"
#include "lib/platform/MainWinCLASS.h"
#include "lib/platform/TimerCLASS.h"

namespace {

ApplicationCLASS* g_pApp = nullptr;
HINSTANCE         g_hInstance = 0;

// The application objects alive, oldest first. The newest is the one the
// core classes ask; when it goes, the one before it takes its place.
std::vector<ApplicationCLASS*>& LiveApps()
{
    // Built on first use, inside the first application's constructor. It is therefore complete
    // before that constructor ends and outlives even an application object with static storage.
    static std::vector<ApplicationCLASS*> apps;
    return apps;
}

constexpr ULONG kMaxPath = 260;  // the platform's path buffer, terminator included

}  // namespace

ApplicationCLASS::ApplicationCLASS() : ApplicationCLASS(StrCLASS(""))
{
}

// The preferences take the parameter, not m_scAppName, which is still empty while the members are
// being initialised.
ApplicationCLASS::ApplicationCLASS(const StrCLASS& scAppName) : m_Preferences(scAppName, StrCLASS(""))
{
    m_ResetGlobals();
    m_scAppName = scAppName;
    LiveApps().push_back(this);
    AppLinkCLASS::Register(this);
}

ApplicationCLASS::~ApplicationCLASS()
{
    // The window goes first, while this object is still registered and its other members still
    // exist, so code run by the window's teardown can reach the application.
    m_apMainWindow.Delete();
    auto& apps = LiveApps();
    // Applications may go in any order. With A, B and C alive, destroying B leaves C as the newest
    // and both links below untouched; destroying C instead hands both to B. When the last one
    // goes, pNewest is null and the links are cleared.
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
    ApplicationCLASS* pNewest = apps.empty() ? nullptr : apps.back();
    if (AppLinkCLASS::Get() == this)
        AppLinkCLASS::Register(pNewest);
    if (g_pApp == this)
        g_pApp = pNewest;
}

void ApplicationCLASS::m_ResetGlobals()
{
    g_pApp = this;
    // The instance handle is shared by all application objects, so constructing one clears it
    // until m_ReadStartInfo sets it again.
    g_hInstance = 0;
    m_hPrevInstance = 0;
    m_nCmdShow = 1;
}

ApplicationCLASS* ApplicationCLASS::GetAppPtr()
{
    return g_pApp;
}

HINSTANCE ApplicationCLASS::GetInstance()
{
    return g_hInstance;
}

const CHAR* ApplicationCLASS::GetAppNameText() const
{
    return static_cast<const CHAR*>(m_scAppName);
}

Boolean ApplicationCLASS::Startup(const StartInfoCLASS& info)
{
    // Begun before the start information is checked, so a Startup that answers FALSE also needs
    // Terminate to end the period.
    TimerCLASS::BeginPeriod(TimerCLASS::GetStartupPeriod());
    if (!m_ReadStartInfo(info))
        return FALSE;
    m_Preferences.SetCompanyName("Quillfeather Studios");
    return TRUE;
}

Boolean ApplicationCLASS::m_ReadStartInfo(const StartInfoCLASS& info)
{
    g_hInstance = info.m_hInstance;
    m_hPrevInstance = info.m_hPrevInstance;
    m_scCommandLine = info.m_scCommandLine;
    m_nCmdShow = info.m_nCmdShow;
    // A zero instance handle refuses the start. The fields above are stored by then, but the
    // module names and the start time are not.
    if (g_hInstance == 0)
        return FALSE;
    // The whole command line is taken as the document, unparsed. An empty one keeps a document set
    // earlier through SetDocument.
    if (!m_scCommandLine.IsEmpty())
        m_scDocument = m_scCommandLine;
    m_GetModuleNames();
    m_msStartTime = SysTickCLASS::GetMilliSec();
    return TRUE;
}

void ApplicationCLASS::m_GetModuleNames()
{
    std::error_code             ec;
    // On Linux this link leads to the running executable. When it can't be read, the module path
    // and title keep their former values.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return;
    // The module is named on a virtual drive when it lies on one.
    std::string modulePath;
    if (!host::GetDrives().ToDrivePath(path, modulePath))
        modulePath = path.string();
    // The longest path accepted has 259 characters, as the limit counts the terminator. A longer
    // one leaves the title unset too.
    if (modulePath.size() >= kMaxPath)
        return;
    m_fsModule = StrCLASS(modulePath.c_str());
    // Taken from the host path, extension included: /opt/play/game.exe gives game.exe.
    // InitInstance registers the window under this title.
    const std::string title = path.filename().string();
    if (!title.empty())
        m_scModuleTitle = StrCLASS(title.c_str());
}

Boolean ApplicationCLASS::InitInstance()
{
    // The window is owned from here on, so after a failed Register or Create the object stays in
    // m_apMainWindow until the destructor deletes it.
    m_apMainWindow.Reset(new MainWinCLASS(), FALSE);
    WindowCLASS* pWindow = m_apMainWindow.GetPtr();
    if (pWindow == nullptr)
        return FALSE;
    if (!pWindow->Register(m_scModuleTitle))
        return FALSE;
    if (!pWindow->Create())
        return FALSE;
    pWindow->Show(host::SW_SHOWNORMAL);
    return TRUE;
}

INT ApplicationCLASS::Run()
{
    host::Windowing& wm = host::GetWindowing();
    for (;;) {
        host::MSG msg;
        // GetMessage waits when the queue is empty, so it is called only after a peek that leaves
        // the message in place. That keeps the empty-queue branch free for Idle.
        if (wm.PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE)) {
            const int got = wm.GetMessage(msg, 0, 0, 0);
            // Zero means the quit message; its wParam carries the code given to PostQuit. A
            // negative result is an error: nothing is dispatched and the loop goes on.
            if (got == 0)
                return static_cast<INT>(static_cast<std::intptr_t>(msg.wParam));
            if (got > 0) {
                wm.TranslateMessage(msg);
                wm.DispatchMessage(msg);
            }
        } else {
            Idle();
        }
    }
}

void ApplicationCLASS::Idle()
{
}

void ApplicationCLASS::ExitInstance()
{
}

void ApplicationCLASS::Terminate()
{
    // Pairs with the BeginPeriod in Startup and must use the same period.
    TimerCLASS::EndPeriod(TimerCLASS::GetStartupPeriod());
    WindowCLASS* pWindow = m_apMainWindow.GetPtr();
    // The window may be gone already, for instance closed by the user. Only the window itself is
    // destroyed here; its object lives until the destructor.
    if (pWindow != nullptr && pWindow->IsCreated())
        pWindow->Destroy();
}

HICON ApplicationCLASS::LoadIcon(USHORT usResourceId)
{
    return host::GetWindowing().LoadIcon(GetInstance(), usResourceId);
}

HICON ApplicationCLASS::LoadIcon(const StrCLASS& scName)
{
    return host::GetWindowing().LoadIcon(GetInstance(), scName.IsNull() ? "" : static_cast<const CHAR*>(scName));
}

HICON ApplicationCLASS::LoadStdIcon(INT iKind)
{
    static constexpr UINT kIcons[] = {host::IDI_APPLICATION, host::IDI_ASTERISK, host::IDI_EXCLAMATION,
                                      host::IDI_HAND, host::IDI_QUESTION};
    // The range check guards the table index: 0 is the application icon, 4 the question icon, and
    // 5 answers 0. Instance 0 below asks for the system's icons, not the program's.
    if (iKind < 0 || iKind > 4)
        return 0;
    return host::GetWindowing().LoadIcon(0, kIcons[iKind]);
}

void ApplicationCLASS::SetCursor(USHORT usResourceId)
{
    m_Cursor.LoadSet(usResourceId);
}

void ApplicationCLASS::PostQuit(INT iExitCode)
{
    host::GetWindowing().PostQuitMessage(iExitCode);
}

namespace {

// Creates a key of the saved-game registration with its default value, or
// leaves an existing key as it is.
void RegisterKey(const std::string& key, const std::string& value)
{
    host::Registry& registry = host::GetRegistry();
    if (registry.KeyExists(host::Hive::ClassesRoot, key))
        return;
    if (!registry.CreateKey(host::Hive::ClassesRoot, key)) {
        AssertFailed("::RegCreateKeyEx(HKEY_CLASSES_ROOT,...)", __FILE__, __LINE__);
        return;
    }
    // String data in the registry counts its terminator, so "abc" is stored as 4 characters.
    host::RegValue data{host::kRegString, value + '\0'};
    if (!registry.SetValue(host::Hive::ClassesRoot, key, "", data))
        AssertFailed("::RegSetValueEx(hKey,NULL,0,REG_SZ,...)", __FILE__, __LINE__);
}

}  // namespace

void ApplicationCLASS::RegisterSaveGameExtension()
{
    if (m_scSaveGameExtension.IsEmpty())
        return;
    // The application name links the two keys. With the name Foo and the extension .sav, .sav gets
    // the value Foo, and Foo\shell\open\command gets the command line, in which the shell replaces
    // %1 with the document's path.
    const std::string appName = static_cast<const CHAR*>(m_scAppName);
    RegisterKey(static_cast<const CHAR*>(m_scSaveGameExtension), appName);
    // Both the program's path and the document are quoted, so that a path
    // with blanks names the right program.
    const StrCLASS scModule = m_fsModule.GetFullPath();
    std::string    command = "\"";
    command.append(scModule.IsNull() ? "" : static_cast<const CHAR*>(scModule));
    command.append("\" \"%1\"");
    RegisterKey(appName + "\\shell\\open\\command", command);
}

Boolean ApplicationCLASS::Test()
{
    SL_ASSERT(LoadStdIcon(5) == 0);
    SL_ASSERT(LoadStdIcon(0) != 0);
    return TRUE;
}

HINSTANCE qfAppInstance()
{
    return ApplicationCLASS::GetInstance();
}

StrCLASS qfAppName()
{
    // Like its neighbours below, this answers an empty string when no application is alive, so
    // callers need no check of their own.
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    return pApp ? pApp->GetAppName() : StrCLASS("");
}

StrCLASS qfAppModuleTitle()
{
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    return pApp ? pApp->GetModuleTitle() : StrCLASS("");
}

StrCLASS qfAppModulePath()
{
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    return pApp ? pApp->GetModuleFileSpec().GetFullPath() : StrCLASS("");
}

StrCLASS qfAppCommandLine()
{
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    return pApp ? pApp->GetCommandLine() : StrCLASS("");
}

INT qfAppCmdShow()
{
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    // Without an application this gives the same 1 that m_ResetGlobals starts with.
    return pApp ? pApp->GetCmdShow() : 1;
}

HICON qfAppLoadIcon(USHORT usResourceId)
{
    return ApplicationCLASS::LoadIcon(usResourceId);
}

HICON qfAppLoadIcon(const StrCLASS& scName)
{
    return ApplicationCLASS::LoadIcon(scName);
}

HICON qfAppLoadStdIcon(INT iKind)
{
    return ApplicationCLASS::LoadStdIcon(iKind);
}

void qfAppSetCursor(CursorCLASS& cursor)
{
    cursor.m_SetCurr();
}
