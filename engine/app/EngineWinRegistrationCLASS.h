#pragma once

#include "lib/platform/MainWinRegistrationCLASS.h"

// The class registration of the engine's main window: no class cursor (the
// engine shows its own), double clicks, its own device context and the
// window-frame background. A plain value; main thread only.
class EngineWinRegistrationCLASS : public MainWinRegistrationCLASS {
public:
    static constexpr UINT   uSTYLE = 0x2028;  // byte-aligned window, own DC, double clicks
    static constexpr HBRUSH hBACKGROUND = 7;  // the window-frame system colour, plus one

    explicit EngineWinRegistrationCLASS(const StrCLASS& scName);
    Boolean Test() override;
    ~EngineWinRegistrationCLASS() override = default;
};
