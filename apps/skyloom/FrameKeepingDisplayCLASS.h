#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "host/Windowing.h"

// A display that shows everything through another one and, when asked for
// a window's frame, takes it from the pixels the window was last presented
// from (the drawing stand-in's), so that the program can write it out;
// nothing is copied while presenting. Owns the inner display; main thread
// only.
class FrameKeepingDisplayCLASS final : public host::Display {
public:
    explicit FrameKeepingDisplayCLASS(std::unique_ptr<host::Display> pInner) : m_pInner(std::move(pInner)) {}

    bool           HasScreen() const override { return m_pInner->HasScreen(); }
    void           GetScreenSize(int& width, int& height) override { m_pInner->GetScreenSize(width, height); }
    void           ModeChanged(int width, int height) override { m_pInner->ModeChanged(width, height); }
    void           CreateNative(host::HWND hwnd, const host::NativeWindowState& state) override { m_pInner->CreateNative(hwnd, state); }
    void           UpdateNative(host::HWND hwnd, const host::NativeWindowState& state) override { m_pInner->UpdateNative(hwnd, state); }
    void           DestroyNative(host::HWND hwnd) override;
    void           RaiseNative(host::HWND hwnd) override { m_pInner->RaiseNative(hwnd); }
    void           FlashNative(host::HWND hwnd) override { m_pInner->FlashNative(hwnd); }
    void           Pump(host::Windowing& windowing) override { m_pInner->Pump(windowing); }
    void           WaitForEvent(std::uint32_t maxMs) override { m_pInner->WaitForEvent(maxMs); }
    void           SetCursorShape(host::HCURSOR handle, const host::CursorShape* shape) override { m_pInner->SetCursorShape(handle, shape); }
    void           ForgetCursor(host::HCURSOR handle) override { m_pInner->ForgetCursor(handle); }
    void           ShowCursor(bool shown) override { m_pInner->ShowCursor(shown); }
    void           WarpCursor(host::HWND hwnd, int x, int y) override { m_pInner->WarpCursor(hwnd, x, y); }
    void           SetCapture(bool captured) override { m_pInner->SetCapture(captured); }
    void           ClipCursor(host::HWND hwnd, const host::RECT* rect) override { m_pInner->ClipCursor(hwnd, rect); }
    void           Present(host::HWND hwnd, const host::Frame& frame) override;
    void           PresentChanges(host::HWND hwnd, const host::FrameSource& source, const std::vector<host::RECT>& changed) override;
    void           SetFullScreen(host::HWND hwnd, bool fullScreen) override { m_pInner->SetFullScreen(hwnd, fullScreen); }
    std::uintptr_t NativeHandle(host::HWND hwnd) const override { return m_pInner->NativeHandle(hwnd); }

    // The window's last frame; else the last frame of any window; null
    // before the first. Valid until the next call.
    const host::Frame* LastFrame(host::HWND hwnd);

private:
    std::unique_ptr<host::Display>    m_pInner;
    std::map<host::HWND, host::Frame> m_frames;  // whole frames presented as such
    std::set<host::HWND>              m_presented;
    host::HWND                        m_lastWindow = 0;
    host::Frame                       m_taken;  // the frame last taken
};
