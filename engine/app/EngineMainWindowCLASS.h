#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/platform/MainWinCLASS.h"

class EngineContextCLASS;
class SLEngineAppCLASS;

// The engine's one window, a borderless pop-up over the screen. Its mouse
// and key handlers only queue input through the engine application of its
// context (points in client coordinates; the application makes them
// relative to the game view); Alt keys go to the application's system-key
// commands. Owned by the application's main-window holder; main thread
// only.
class EngineMainWindowCLASS : public MainWinCLASS {
public:
    // The context is borrowed and outlives the window.
    explicit EngineMainWindowCLASS(EngineContextCLASS& context) : m_context(context) {}
    Boolean Test() override;
    ~EngineMainWindowCLASS() override = default;

    LRESULT OnKeyDown(HWND hwnd, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT uFlags) override;
    LRESULT OnSysKey(HWND hwnd, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT uFlags) override;
    LRESULT OnChar(HWND hwnd, CHAR ch, INT iRepeat) override;
    LRESULT OnImeChar(HWND hwnd, UINT uChar, INT iRepeat) override;
    LRESULT OnMouseMove(HWND hwnd, INT x, INT y, UINT uKeys) override;
    LRESULT OnLButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys) override;
    LRESULT OnLButtonUp(HWND hwnd, INT x, INT y, UINT uKeys) override;
    LRESULT OnRButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys) override;
    // Lets the engine graphics copy the part of the game picture that needs
    // painting into the window.
    LRESULT OnPaint(HWND hwnd) override;
    Boolean OnQueryEndSession(HWND hwnd) override;
    void    GetRegistration(const StrCLASS& scName, WinRegistrationCLASS& reg) override;
    void    GetCreation(WinCreationCLASS& creation) override;

    Boolean IsLeftButtonDown() const { return m_bLeftButtonDown; }

private:
    // The application of the context; null without one.
    SLEngineAppCLASS* m_App() const;

    EngineContextCLASS& m_context;
    Boolean             m_bLeftButtonDown = FALSE;  // from a left press until the next release
    PointCLASS          m_ptLastMouse;              // the last mouse point seen, from (0, 0)
};
