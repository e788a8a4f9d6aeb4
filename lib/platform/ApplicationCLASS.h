/*
 * Declares the start information and the application object that consumes it, together with free
 * functions that reach the current application without needing its full interface. A derived class
 * overrides InitInstance, Run, Idle or ExitInstance; Startup and Terminate are not virtual and
 * frame them. Startup comes first, since InitInstance needs the module title it finds, and
 * Terminate must follow to end the timer period. Device objects are members and live exactly as
 * long as the application.
 */
#pragma once

#include "lib/containers/tAutoPtr.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/KeyboardCLASS.h"
#include "lib/platform/MachineCLASS.h"
#include "lib/platform/MemoryStatusCLASS.h"
#include "lib/platform/MouseCLASS.h"
#include "lib/platform/PreferenceCLASS.h"
#include "lib/platform/WinDefs.h"
#include "lib/platform/WindowCLASS.h"

// How the program was started, as the program entry fills it in.
class StartInfoCLASS {
public:
    // Must not be 0, or Startup answers FALSE.
    HINSTANCE    m_hInstance = 0;
    HINSTANCE    m_hPrevInstance = 0;
    // Also becomes the application's document when it is not empty.
    StrNullCLASS m_scCommandLine;
    INT          m_nCmdShow = 1;
};

// The one application object: how the program was started, the input
// devices, the main window (owned) and the message loop with its idle step.
// It registers itself as the application the core classes ask while it
// lives; the one constructed last is the application. Main thread only.
class ApplicationCLASS : public RootCLASS, public AppLinkCLASS {
public:
    ApplicationCLASS();
    explicit ApplicationCLASS(const StrCLASS& scAppName);
    // Copying is barred because the list of live applications and the global pointers hold this
    // object's address.
    ApplicationCLASS(const ApplicationCLASS&) = delete;
    ApplicationCLASS& operator=(const ApplicationCLASS&) = delete;

    Boolean Test() override;
    ~ApplicationCLASS() override;
    virtual Boolean InitInstance();
    virtual INT     Run();
    // Run calls this each time it finds the queue empty, with no pause between calls. Messages
    // wait while it runs, so an override should do a short step and return.
    virtual void    Idle();
    virtual void    ExitInstance();

    // Null before the first application is constructed and after the last one is destroyed.
    static ApplicationCLASS* GetAppPtr();
    // Stays 0 until Startup has read the start information.
    static HINSTANCE         GetInstance();

    // TRUE when the application may go on to InitInstance.
    Boolean Startup(const StartInfoCLASS& info);
    void    Terminate();

    StrCLASS           GetAppName() const { return m_scAppName; }
    StrCLASS           GetModuleTitle() const { return m_scModuleTitle; }
    FileSpecCLASS      GetModuleFileSpec() const { return m_fsModule; }
    StrCLASS           GetCommandLine() const { return m_scCommandLine; }
    INT                GetCmdShow() const { return m_nCmdShow; }
    MilliSecCLASS      GetStartTime() const { return m_msStartTime; }
    StrCLASS           GetSaveGameExtension() const { return m_scSaveGameExtension; }
    void               SetSaveGameExtension(const StrCLASS& scExtension) { m_scSaveGameExtension = scExtension; }
    StrCLASS           GetDocument() const { return m_scDocument; }
    // A later Startup with a non-empty command line replaces what is set here.
    void               SetDocument(const StrCLASS& scDocument) { m_scDocument = scDocument; }
    // These device getters hand out references to the application's own members, which must not be
    // kept beyond its life; the name and path getters above return objects by value.
    MachineCLASS&      Machine() { return m_Machine; }
    MemoryStatusCLASS& Memory() { return m_Memory; }
    PreferenceCLASS&   Preferences() { return m_Preferences; }
    MouseCLASS&        Mouse() { return m_Mouse; }
    KeyboardCLASS&     Keyboard() { return m_Keyboard; }
    CursorCLASS&       Cursor() { return m_Cursor; }
    // Null until InitInstance. After Terminate it still answers the window object, although the
    // window itself is destroyed.
    WindowCLASS*       MainWindowPtr() const { return m_apMainWindow.GetPtr(); }

    static HICON LoadIcon(USHORT usResourceId);
    static HICON LoadIcon(const StrCLASS& scName);
    static HICON LoadStdIcon(INT iKind);  // 0..4; null for any other kind
    void         SetCursor(USHORT usResourceId);
    static void  PostQuit(INT iExitCode);
    void         RegisterSaveGameExtension();

    // What the core classes ask of the application.
    const CHAR* GetAppNameText() const override;
    HandleValue GetInstanceHandle() const override { return GetInstance(); }
    HandleValue GetMainWindowHandle() const override { return WindowCLASS::GetHWND(MainWindowPtr()); }
    // The time at which Startup accepted the start information, not the time of construction.
    ULONG       GetStartTimeMs() const override { return m_msStartTime.Get(); }

protected:
    // Called by the constructor, before the object joins the list of live applications.
    void    m_ResetGlobals();
    Boolean m_ReadStartInfo(const StartInfoCLASS& info);
    void    m_GetModuleNames();

    HINSTANCE             m_hPrevInstance = 0;
    INT                   m_nCmdShow = 1;
    StrNullCLASS          m_scAppName;
    // File name of the executable; stays empty when the executable's path can't be read or is too
    // long.
    StrNullCLASS          m_scModuleTitle;
    FileSpecCLASS         m_fsModule;
    StrNullCLASS          m_scCommandLine;
    MilliSecCLASS         m_msStartTime;
    MachineCLASS          m_Machine;
    MemoryStatusCLASS     m_Memory;
    MouseCLASS            m_Mouse;
    KeyboardCLASS         m_Keyboard;
    CursorCLASS           m_Cursor;
    PreferenceCLASS       m_Preferences;
    // While this is empty, RegisterSaveGameExtension does nothing.
    StrCLASS              m_scSaveGameExtension;
    StrCLASS              m_scDocument;
    // Filled by InitInstance and emptied explicitly at the start of the destructor, ahead of every
    // other member.
    tAutoPtr<WindowCLASS> m_apMainWindow;
};

HINSTANCE qfAppInstance();
StrCLASS  qfAppName();
StrCLASS  qfAppModuleTitle();
StrCLASS  qfAppModulePath();
StrCLASS  qfAppCommandLine();
INT       qfAppCmdShow();
HICON     qfAppLoadIcon(USHORT usResourceId);
HICON     qfAppLoadIcon(const StrCLASS& scName);
HICON     qfAppLoadStdIcon(INT iKind);
void      qfAppSetCursor(CursorCLASS& cursor);
