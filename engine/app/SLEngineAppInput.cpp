// The input path of the engine application: the main window's mouse and
// keys queued for the kernel, the arrow keys' navigation, and the mouse
// position in the game area.
#include "engine/app/SLEngineAppCLASS.h"
#include "host/Host.h"
#include "lib/platform/CursorCLASS.h"

void SLEngineAppCLASS::m_QueueInput(const EngineInputCLASS& input)
{
    if (m_pEngineController != nullptr)
        m_pEngineController->QueueInput(input);
}

void SLEngineAppCLASS::m_PostMouse(ULONG ulType, const PointCLASS& ptPrevious, const PointCLASS& ptCurrent)
{
    EngineInputCLASS input;
    input.m_ulType = ulType;
    input.m_ptPoint = ptCurrent;
    input.m_ptPrevious = ptPrevious;
    m_QueueInput(input);
}

void SLEngineAppCLASS::PostLButtonDown(const PointCLASS& pt)
{
    m_PostMouse(2, pt, pt);
}

void SLEngineAppCLASS::PostRButtonDown(const PointCLASS& pt)
{
    m_PostMouse(3, pt, pt);
}

void SLEngineAppCLASS::PostLButtonUp(const PointCLASS& pt)
{
    m_PostMouse(4, pt, pt);
}

void SLEngineAppCLASS::PostMouseMove(const PointCLASS& ptPrevious, const PointCLASS& ptCurrent)
{
    m_PostMouse(5, ptPrevious, ptCurrent);
}

void SLEngineAppCLASS::PostMouseDrag(const PointCLASS& ptPrevious, const PointCLASS& ptCurrent)
{
    m_PostMouse(9, ptPrevious, ptCurrent);
}

void SLEngineAppCLASS::HandleKey(UINT uVirtKey, UINT uChar)
{
    if (m_pEngineController == nullptr)
        return;
    // While paused a key only resumes; its character, if any, comes next.
    if (m_pEngineController->IsPaused()) {
        m_pEngineController->Resume();
        return;
    }
    EngineInputCLASS input;
    input.m_ulType = 6;
    if (uVirtKey == 0) {
        input.m_uChar = uChar;
        m_QueueInput(input);
        return;
    }
    switch (uVirtKey) {
    case host::VK_LEFT:
    case host::VK_RIGHT:
    case host::VK_UP:
    case host::VK_DOWN: {
        static constexpr ULONG kDirections[] = {0, 2, 1, 3};  // left, up, right, down
        if (m_Hooks.pKeyNavigation != nullptr)
            m_Hooks.pKeyNavigation->NavigateByKey(kDirections[uVirtKey - host::VK_LEFT]);
        return;
    }
    default:
        break;
    }
    // Keys that also arrive as characters, and the shift keys, give nothing.
    const bool bIgnored = uVirtKey == 8 || uVirtKey == 9 || uVirtKey == 13 || uVirtKey == 16 || uVirtKey == 20 ||
                          uVirtKey == 27 || uVirtKey == 32 || (uVirtKey >= '0' && uVirtKey <= '9') ||
                          (uVirtKey >= 'A' && uVirtKey <= 'Z') || (uVirtKey >= 96 && uVirtKey <= 105) ||
                          uVirtKey == 109 || uVirtKey >= 128;
    if (bIgnored)
        return;
    input.m_uVirtKey = uVirtKey;
    m_QueueInput(input);
}

PointCLASS GetCursorPosInView(const SLEngineAppCLASS* pApp)
{
    PointCLASS pt = CursorCLASS::GetPos();
    if (pApp != nullptr)
        pt = PointCLASS(pt.X() - pApp->GetViewOriginX(), pt.Y() - pApp->GetViewOriginY());
    return pt;
}
