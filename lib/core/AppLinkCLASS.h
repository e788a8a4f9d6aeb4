#pragma once

#include "lib/core/Types.h"

// What the core classes need of the running application: its name, module
// instance, main window and start time. The application object registers
// itself here when it starts and unregisters when it ends; without one the
// name is empty, the handles are 0 and the start time is 0.
class AppLinkCLASS {
public:
    virtual ~AppLinkCLASS() = default;

    virtual const CHAR* GetAppNameText() const = 0;
    virtual HandleValue GetInstanceHandle() const = 0;
    virtual HandleValue GetMainWindowHandle() const = 0;  // 0 when there is no main window
    virtual ULONG       GetStartTimeMs() const = 0;       // the tick taken at start-up

    // The registered application, or null.
    static AppLinkCLASS* Get();
    static void          Register(AppLinkCLASS* pApp);
};
