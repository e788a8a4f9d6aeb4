/*
 * Holds what one window class is registered with, for a caller that fills it by constructor and
 * setters and then passes GetWNDCLASSPtr to the window manager. The plain values live in the
 * record alone, while the two names live in strings beside it that the record points into.
 * WindowCLASS also uses it the other way, to report how an existing class was registered.
 */
#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/platform/WinDefs.h"

// What registering a window class takes: the class record together with the
// menu and class names its two name pointers point at, so the record can be
// handed to the window manager directly. A plain value; main thread only.
class WinRegistrationCLASS : public RootCLASS {
public:
    WinRegistrationCLASS();
    explicit WinRegistrationCLASS(const StrCLASS& scName);  // the library's default registration
    // Written out because a member by member copy would leave the record pointing into the
    // source's strings.
    WinRegistrationCLASS(const WinRegistrationCLASS& other);
    WinRegistrationCLASS& operator=(const WinRegistrationCLASS& other);

    Boolean Test() override;
    virtual ~WinRegistrationCLASS();

    Boolean operator==(const WinRegistrationCLASS& other) const;
    Boolean operator!=(const WinRegistrationCLASS& other) const { return !(*this == other); }

    UINT      GetStyle() const { return m_wc.style; }
    WNDPROC   GetWindowProc() const { return m_wc.lpfnWndProc; }
    INT       GetExtraClassBytes() const { return m_wc.cbClsExtra; }
    INT       GetExtraWindowBytes() const { return m_wc.cbWndExtra; }
    HINSTANCE GetInstance() const { return m_wc.hInstance; }
    HICON     GetIcon() const { return m_wc.hIcon; }
    HCURSOR   GetCursor() const { return m_wc.hCursor; }
    HBRUSH    GetBackgroundBrush() const { return m_wc.hbrBackground; }
    StrCLASS  GetMenuName() const { return m_scMenuName; }
    StrCLASS  GetRegistrationName() const { return m_scRegistrationName; }

    void        SetStyle(UINT uStyle) { m_wc.style = uStyle; }
    void        SetWindowProc(WNDPROC fnProc) { m_wc.lpfnWndProc = fnProc; }
    void        SetExtraClassBytes(INT iBytes) { m_wc.cbClsExtra = iBytes; }
    void        SetExtraWindowBytes(INT iBytes) { m_wc.cbWndExtra = iBytes; }
    void        SetInstance(HINSTANCE hInstance) { m_wc.hInstance = hInstance; }
    void        SetIcon(HICON hIcon) { m_wc.hIcon = hIcon; }
    void        SetCursor(HCURSOR hCursor) { m_wc.hCursor = hCursor; }
    void        SetBackgroundBrush(HBRUSH hBrush) { m_wc.hbrBackground = hBrush; }
    // Both name setters go through m_PointNames, as a changed string may keep its characters
    // elsewhere.
    void        SetMenuName(const StrCLASS& scMenuName);
    const CHAR* SetRegistrationName(const StrCLASS& scName);

    // The record and its names stay with this object, so the caller must not keep the pointer
    // beyond the object's life.
    host::WindowClassRecord* GetWNDCLASSPtr() { return &m_wc; }

private:
    // Has to run after each change of either string.
    void m_PointNames();

    host::WindowClassRecord m_wc;
    StrCLASS                m_scMenuName;
    StrNullCLASS            m_scRegistrationName;
};
