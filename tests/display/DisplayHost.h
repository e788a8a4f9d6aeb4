#pragma once

#include <memory>
#include <vector>

#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/support/TestSupport.h"

namespace displaytest {

// A fresh drawing stand-in and display, nothing remembered of the screen,
// and a machine of the platform family given (2: the family that has the
// display interface). Answers the machine.
inline host::FixedMachine& UseFreshDisplay(std::uint32_t platformId = 2)
{
    host::raster::ResetGdi();
    host::raster::ResetDisplayDevice();
    ScreenCLASS::ForgetBpp();
    auto                machine = std::make_unique<host::FixedMachine>();
    host::FixedMachine& fixed = *machine;
    fixed.version.platformId = platformId;
    host::InstallMachine(std::move(machine));
    return fixed;
}

// The host a display test runs on: a headless window manager, a fresh
// drawing stand-in and display (640 x 480 at 32 bits current), a machine
// of the platform family that has the display interface, and the
// application with its main window.
class DisplayHost {
public:
    explicit DisplayHost(std::uint32_t platformId = 2)
    {
        m_machine = &UseFreshDisplay(platformId);
        StartInfoCLASS info;
        info.m_hInstance = 1;
        m_ok = app.Startup(info) && app.InitInstance();
    }
    ~DisplayHost()
    {
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
    }
    DisplayHost(const DisplayHost&) = delete;
    DisplayHost& operator=(const DisplayHost&) = delete;

    bool                         Ok() const { return m_ok; }
    host::FixedMachine&          Machine() { return *m_machine; }
    host::raster::DisplayDevice& Display() { return host::raster::GetDisplayDevice(); }
    void                         Offer(std::vector<host::raster::DisplayMode> modes) { Display().SetModes(std::move(modes)); }
    // The frame shown last (in any window, or in the one named), after a
    // turn of the message loop showed what was drawn; null before the first.
    const host::Frame* LastFrame()
    {
        auto* display = TurnedDisplay();
        return display ? display->LastFrame() : nullptr;
    }
    const host::Frame* LastFrame(host::HWND hwnd)
    {
        auto* display = TurnedDisplay();
        return display ? display->LastFrame(hwnd) : nullptr;
    }
    // The window shown over the whole screen; 0 when none.
    host::HWND FullScreenWindow()
    {
        auto* display = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
        return display ? display->FullScreenWindow() : 0;
    }

    testsupport::ScopedHost scoped;
    ApplicationCLASS        app{"Skyloom"};

private:
    static host::HeadlessDisplay* TurnedDisplay()
    {
        host::MSG msg;
        (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
        return dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
    }

    host::FixedMachine* m_machine = nullptr;
    bool                m_ok = false;
};

}  // namespace displaytest
