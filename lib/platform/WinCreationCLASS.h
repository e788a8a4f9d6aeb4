/*
 * Carries the arguments of one window creation from whoever fills them in to WindowCLASS::Create,
 * which reads them through the getters. WindowCLASS::GetCreation can set one to the defaults, and
 * WindowCLASS::m_GetCreationInfo can fill one from a live window, which is how a window gets
 * copied. Nothing is created by the setters themselves.
 */
#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/WinDefs.h"

class WindowCLASS;

// The arguments of creating a window. A plain value; the parent is borrowed
// and the creation data is only handed on. Main thread only.
class WinCreationCLASS : public RootCLASS {
public:
    WinCreationCLASS();
    WinCreationCLASS(const WinCreationCLASS& other) = default;
    WinCreationCLASS& operator=(const WinCreationCLASS& other);

    Boolean Test() override;
    virtual ~WinCreationCLASS();

    Boolean operator==(const WinCreationCLASS& other) const;
    Boolean operator!=(const WinCreationCLASS& other) const { return !(*this == other); }

    StrCLASS     GetTitle() const { return m_scTitle; }
    DWORD        GetStyle() const { return m_dwStyle; }
    DWORD        GetExStyle() const { return m_dwExStyle; }
    RectCLASS    GetRect() const { return m_rcRect; }
    WindowCLASS* GetParent() const { return m_pParent; }
    HMENU        GetMenu() const { return m_hMenu; }
    void*        GetCreationData() const { return m_pCreationData; }

    void SetTitle(const StrCLASS& scTitle) { m_scTitle = scTitle; }
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void SetExStyle(DWORD dwExStyle) { m_dwExStyle = dwExStyle; }
    void SetRect(const RectCLASS& rc) { m_rcRect = rc; }
    void SetParent(WindowCLASS* pParent) { m_pParent = pParent; }
    void SetMenu(HMENU hMenu) { m_hMenu = hMenu; }
    void SetCreationData(void* pData) { m_pCreationData = pData; }

private:
    StrCLASS     m_scTitle;
    DWORD        m_dwStyle = 0;
    DWORD        m_dwExStyle = 0;
    RectCLASS    m_rcRect{0, 0, 480, 360};
    // Null asks for a window without a parent: WindowCLASS::Create turns it into the handle 0.
    WindowCLASS* m_pParent = nullptr;
    HMENU        m_hMenu = 0;
    // Create gives this pointer to CreateWindowEx as it is, so what it points at must live at
    // least through that call.
    void*        m_pCreationData = nullptr;
};
