#pragma once

#include "lib/platform/WindowCLASS.h"

// The program's main window: registers and creates itself with the main-window
// defaults, ends the program when closed, turns the command ids 0x100 to
// 0x10D (0x101 excepted) into hooks and moves the cursor with the arrow keys.
// Owned by the application object. Main thread only.
class MainWinCLASS : public WindowCLASS {
public:
    MainWinCLASS();
    Boolean Test() override;
    ~MainWinCLASS() override;

    LRESULT ProcessMessage(WinMsgCLASS& msg) override;
    LRESULT OnActivate(HWND hwnd, UINT uState, HWND hwndOther, Boolean bMinimized) override;
    LRESULT OnClose(HWND hwnd) override;
    LRESULT OnCommand(HWND hwnd, UINT uId, HWND hwndControl, UINT uNotifyCode) override;
    LRESULT OnKeyDown(HWND hwnd, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT uFlags) override;
    LRESULT OnInitMenu(HWND hwnd, HMENU hMenu) override;
    LRESULT OnMenuSelect(HWND hwnd, HMENU hMenu, UINT uItem, HMENU hSubMenu, INT iFlags) override;
    LRESULT OnPaint(HWND hwnd) override;
    Boolean OnQueryEndSession(HWND hwnd) override;
    void    GetRegistration(const StrCLASS& scName, WinRegistrationCLASS& reg) override;
    void    GetCreation(WinCreationCLASS& creation) override;

    virtual void OnCommand10D() {}
    virtual void OnCommand100() {}
    virtual void OnCommand107() {}
    virtual void OnCommand102() {}
    virtual void OnCommand103() {}
    virtual void OnCommand104() {}
    virtual void OnCommand105() {}
    virtual void OnCommand106() {}
    virtual void OnCommand108() {}
    virtual void OnCommand109() {}
    virtual void OnCommand10A() {}
    virtual void OnCommand10B() {}
    virtual void OnCommand10C() {}
    virtual void MoveCursorByKey(UINT uVirtKey);

    LONG GetKeyStep() const { return m_lKeyStep; }

protected:
    LONG m_lKeyStep = 0;
};
