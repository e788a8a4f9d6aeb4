#pragma once

#include "engine/app/EngineModules.h"

class EngineContextCLASS;
class EngineGraphicsCLASS;

// The presentation's side of the system keys over the engine graphics: the
// frame-rate and rectangle-tracker switches, the quit's last screen, the
// pause text, and the live media and layout that follow the preferences.
// The presentation factory makes it; the application owns it while its
// modules live. The context and the graphics are borrowed and outlive it.
// Main thread only.
class EngineSystemKeysCLASS final : public SystemKeysCLASS {
public:
    EngineSystemKeysCLASS(EngineContextCLASS& context, EngineGraphicsCLASS& graphics)
        : m_context(context), m_graphics(graphics)
    {
    }

    // 'F' the frame rate and 'H' the rectangle tracker on or off; the quit
    // key (0x58) clears the letterbox and puts the whole screen into the
    // window once more, with movies drawn into the letterbox.
    void HandleSystemKey(UINT uVirtKey) override;
    void ShowPauseText(Boolean bShow) override;
    void ApplyGameVolume() override;
    void ApplyClosedCaptioning(Boolean bOn) override;
    void SetTextTrackQuality(Boolean bHigh) override;
    void RefreshInventory(MessageListCLASS& list) override;
    LONG GetSubliminalVariable(ULONG ulIndex) override;

private:
    EngineContextCLASS&  m_context;
    EngineGraphicsCLASS& m_graphics;
};
