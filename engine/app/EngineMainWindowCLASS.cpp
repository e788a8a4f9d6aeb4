/*
 * Translates window messages into calls on the context's application; without one, input is
 * dropped and the handlers still answer 0. The press and release handlers keep the left-button
 * flag, which OnMouseMove reads to choose between a drag and a plain move. OnMouseMove also keeps
 * the last point, so that each posted movement carries its start and its end.
 */
#include "engine/app/EngineMainWindowCLASS.h"

#include "engine/app/EngineWinCreationCLASS.h"
#include "engine/app/EngineWinRegistrationCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DcCLASS.h"

SLEngineAppCLASS* EngineMainWindowCLASS::m_App() const
{
    return m_context.App();
}

LRESULT EngineMainWindowCLASS::OnKeyDown(HWND, UINT uVirtKey, Boolean bDown, INT, UINT)
{
    // Releases are ignored. The virtual key goes in the first argument with character 0; OnChar
    // and OnImeChar pass the reverse.
    if (bDown && m_App() != nullptr)
        m_App()->HandleKey(uVirtKey, 0);
    return 0;
}

LRESULT EngineMainWindowCLASS::OnSysKey(HWND, UINT uVirtKey, Boolean bDown, INT, UINT)
{
    if (bDown && m_App() != nullptr)
        m_App()->HandleSystemKey(uVirtKey);
    return 0;
}

LRESULT EngineMainWindowCLASS::OnChar(HWND, CHAR ch, INT)
{
    if (m_App() != nullptr)
        m_App()->HandleKey(0, static_cast<BYTE>(ch));
    // The cast to BYTE stops sign extension where CHAR is signed: 0xE9 arrives as 233, not as
    // 0xFFFFFFE9.
    return 0;
}

LRESULT EngineMainWindowCLASS::OnImeChar(HWND, UINT uChar, INT)
{
    if (m_App() != nullptr)
        m_App()->HandleKey(0, uChar);
    return 0;
}

LRESULT EngineMainWindowCLASS::OnMouseMove(HWND, INT x, INT y, UINT)
{
    const PointCLASS ptCurrent(x, y);
    // Windows can send a mouse move although the pointer has not moved; such repeats post nothing.
    if (ptCurrent == m_ptLastMouse || m_App() == nullptr)
        return 0;
    if (m_bLeftButtonDown)
        m_App()->PostMouseDrag(m_ptLastMouse, ptCurrent);
    else
        m_App()->PostMouseMove(m_ptLastMouse, ptCurrent);
    // Stored only after posting, because the old value is the start point: after (10, 10), a move
    // to (12, 15) posts that pair, and the next one starts at (12, 15).
    m_ptLastMouse = ptCurrent;
    return 0;
}

LRESULT EngineMainWindowCLASS::OnLButtonDown(HWND, Boolean, INT x, INT y, UINT)
{
    // Set before the application is looked up, so the flag follows the button even when there is
    // none.
    m_bLeftButtonDown = TRUE;
    if (m_App() != nullptr)
        m_App()->PostLButtonDown(PointCLASS(x, y));
    return 0;
}

LRESULT EngineMainWindowCLASS::OnLButtonUp(HWND, INT x, INT y, UINT)
{
    m_bLeftButtonDown = FALSE;
    if (m_App() != nullptr)
        m_App()->PostLButtonUp(PointCLASS(x, y));
    return 0;
}

LRESULT EngineMainWindowCLASS::OnRButtonDown(HWND, Boolean, INT x, INT y, UINT)
{
    if (m_App() != nullptr)
        m_App()->PostRButtonDown(PointCLASS(x, y));
    return 0;
}

LRESULT EngineMainWindowCLASS::OnPaint(HWND)
{
    // The paint is begun and ended in any case, so that the window is valid again.
    PaintDcCLASS dc(*this);
    if (m_App() != nullptr && m_App()->EngineGraphics() != nullptr)
        m_App()->EngineGraphics()->Paint(dc, dc.GetPaintRect());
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
    EngineMainWindowCLASS window(m_context);
    SL_ASSERT(!window.IsLeftButtonDown());
    SL_ASSERT(!window.IsCreated());
    return TRUE;
}
