#pragma once

#include "lib/platform/WinRegistrationCLASS.h"

// The registration of a program's main window: the default registration with
// the program's icon, cursor and menu names, falling back to the system's
// application icon and arrow cursor. A plain value; main thread only.
class MainWinRegistrationCLASS : public WinRegistrationCLASS {
public:
    explicit MainWinRegistrationCLASS(const StrCLASS& scName);
    Boolean Test() override;
    ~MainWinRegistrationCLASS() override;
};
