#include "engine/app/EngineMainWindowCLASS.h"

#include "engine/app/EngineWinCreationCLASS.h"
#include "engine/app/EngineWinRegistrationCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DcCLASS.h"

namespace {

SLEngineAppCLASS* App()
{
    return SLEngineAppCLASS::GetEngineApp();
}

}  // namespace

LRESULT EngineMainWindowCLASS::OnKeyDown(HWND, UINT uVirtKey, Boolean bDown, INT, UINT)
{
    if (bDown && App() != nullptr)
        App()->HandleKey(uVirtKey, 0);
    return 0;
}

LRESULT EngineMainWindowCLASS::OnSysKey(HWND, UINT uVirtKey, Boolean bDown, INT, UINT)
{
    if (bDown && App() != nullptr)
        App()->HandleSystemKey(uVirtKey);
    return 0;
}

LRESULT EngineMainWindowCLASS::OnChar(HWND, CHAR ch, INT)
{
    if (App() != nullptr)
        App()->HandleKey(0, static_cast<BYTE>(ch));
    return 0;
}

LRESULT EngineMainWindowCLASS::OnImeChar(HWND, UINT uChar, INT)
{
    if (App() != nullptr)
        App()->HandleKey(0, uChar);
    return 0;
}

LRESULT EngineMainWindowCLASS::OnMouseMove(HWND, INT x, INT y, UINT)
{
    const PointCLASS ptCurrent(x, y);
    if (ptCurrent == m_ptLastMouse || App() == nullptr)
        return 0;
    if (m_bLeftButtonDown)
        App()->PostMouseDrag(m_ptLastMouse, ptCurrent);
    else
        App()->PostMouseMove(m_ptLastMouse, ptCurrent);
    m_ptLastMouse = ptCurrent;
    return 0;
}

LRESULT EngineMainWindowCLASS::OnLButtonDown(HWND, Boolean, INT x, INT y, UINT)
{
    m_bLeftButtonDown = TRUE;
    if (App() != nullptr)
        App()->PostLButtonDown(PointCLASS(x, y));
    return 0;
}

LRESULT EngineMainWindowCLASS::OnLButtonUp(HWND, INT x, INT y, UINT)
{
    m_bLeftButtonDown = FALSE;
    if (App() != nullptr)
        App()->PostLButtonUp(PointCLASS(x, y));
    return 0;
}

LRESULT EngineMainWindowCLASS::OnRButtonDown(HWND, Boolean, INT x, INT y, UINT)
{
    if (App() != nullptr)
        App()->PostRButtonDown(PointCLASS(x, y));
    return 0;
}

LRESULT EngineMainWindowCLASS::OnPaint(HWND)
{
    // The paint is begun and ended in any case, so that the window is valid again.
    PaintDcCLASS dc(*this);
    if (App() != nullptr && App()->EngineGraphics() != nullptr)
        App()->EngineGraphics()->Paint(dc, dc.GetPaintRect());
    return 0;
}

Boolean EngineMainWindowCLASS::OnQueryEndSession(HWND)
{
    return TRUE;
}

void EngineMainWindowCLASS::GetRegistration(const StrCLASS& scName, WinRegistrationCLASS& reg)
{
    reg = EngineWinRegistrationCLASS(scName);
}

void EngineMainWindowCLASS::GetCreation(WinCreationCLASS& creation)
{
    creation = EngineWinCreationCLASS();
}

Boolean EngineMainWindowCLASS::Test()
{
    EngineMainWindowCLASS window;
    SL_ASSERT(!window.IsLeftButtonDown());
    SL_ASSERT(!window.IsCreated());
    return TRUE;
}
