/*
 * Builds the class registration of a main window by trying the program's own icon and cursor first
 * and the system's second, then setting the menu by name only.
 */
#include "lib/platform/MainWinRegistrationCLASS.h"

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"

MainWinRegistrationCLASS::MainWinRegistrationCLASS(const StrCLASS& scName) : WinRegistrationCLASS(scName)
{
    HICON hIcon = ApplicationCLASS::LoadIcon(StrCLASS("APPICON"));
    if (hIcon == 0)
        hIcon = ApplicationCLASS::LoadStdIcon(0);
    SetIcon(hIcon);
    host::Windowing& wm = host::GetWindowing();
    HCURSOR          hCursor = wm.LoadCursor(ApplicationCLASS::GetInstance(), "APPCURSOR");
    if (hCursor == 0)
        hCursor = wm.LoadCursor(0, host::IDC_ARROW);
    // Even the system arrow failing is only reported: construction goes on and the registration
    // then carries a null cursor.
    if (hCursor == 0)
        AssertFailed("::LoadCursor(NULL,IDC_ARROW)", __FILE__, __LINE__);
    SetCursor(hCursor);
    SetMenuName("APPMENU");
}

MainWinRegistrationCLASS::~MainWinRegistrationCLASS() = default;

Boolean MainWinRegistrationCLASS::Test()
{
    // The expected values are the system fallbacks, so these checks hold where neither APPICON nor
    // APPCURSOR loads.
    MainWinRegistrationCLASS reg("SelfTestMain");
    SL_ASSERT(reg.GetIcon() == ApplicationCLASS::LoadStdIcon(0));
    SL_ASSERT(reg.GetCursor() == host::GetWindowing().LoadCursor(0, host::IDC_ARROW));
    SL_ASSERT(reg.GetMenuName() == StrCLASS("APPMENU"));
    return TRUE;
}
