#pragma once

#include "lib/platform/WinCreationCLASS.h"

// The creation parameters of a program's main window: an overlapped window of
// 480 by 360 pixels at (0, 0), titled with the application's name.
class MainWinCreationCLASS : public WinCreationCLASS {
public:
    MainWinCreationCLASS();
    Boolean Test() override;
    ~MainWinCreationCLASS() override;
};
