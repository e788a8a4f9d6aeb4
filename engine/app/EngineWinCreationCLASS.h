#pragma once

#include "lib/platform/MainWinCreationCLASS.h"

// The creation parameters of the engine's main window: the main-window
// defaults as a borderless pop-up, hidden until start-up shows it.
class EngineWinCreationCLASS : public MainWinCreationCLASS {
public:
    static constexpr DWORD dwSTYLE = 0x80000000;  // a pop-up alone

    EngineWinCreationCLASS();
    Boolean Test() override;
    ~EngineWinCreationCLASS() override = default;
};
