/*
 * Loads mouse cursors through the host's windowing layer, makes them current and offers class-wide
 * position, confinement and visibility calls. A load only stores a handle in the object; the
 * LoadSet functions go on to m_SetCurr, which passes that handle to the host. The void setters run
 * the same path but give the result to Check instead of the caller. One shown flag serves the
 * whole program and follows the sign of the host's display count. CreatedCursorCLASS destroys the
 * cursor it made, while WaitCursorCLASS remembers the current cursor when built and puts it back
 * when destroyed.
 */
#include "lib/platform/CursorCLASS.h"

#include <algorithm>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// The class-wide shown flag: TRUE at program start.
Boolean g_bShown = TRUE;

HCURSOR LoadStd(CursorStdCLASS eiStdCursor)
{
    // Indexed by the enum value, so the order must stay that of CursorStdCLASS.
    static constexpr UINT kIds[] = {host::IDC_ARROW, host::IDC_CROSS, host::IDC_IBEAM, host::IDC_WAIT,
                                    host::IDC_APPSTARTING};
    // Keeps the index inside kIds: 4 is the last value accepted, and 5 gives handle 0.
    if (static_cast<ULONG>(eiStdCursor) > Cursor_AppStart)
        return 0;
    return host::GetWindowing().LoadCursor(0, kIds[eiStdCursor]);
}

}  // namespace

CursorCLASS::CursorCLASS(const StrCLASS& scName)
{
    Load(scName);
}

CursorCLASS::CursorCLASS(USHORT usResourceId)
{
    Load(usResourceId);
}

CursorCLASS::CursorCLASS(CursorStdCLASS eiStdCursor)
{
    LoadStandard(eiStdCursor);
}

CursorCLASS& CursorCLASS::operator=(const CursorCLASS& other)
{
    if (this != &other) {
        m_bIsColor = other.m_bIsColor;
        m_hCursor = other.m_hCursor;
        // Assigning an empty cursor changes only this object; the cursor on the screen stays as it
        // was.
        if (m_hCursor != 0)
            m_SetCurr();
    }
    return *this;
}

Boolean CursorCLASS::Load(const StrCLASS& scName)
{
    // A null name is looked up as an empty string. A failed load replaces the former handle with
    // 0, and the colour flag is not touched.
    m_hCursor =
        host::GetWindowing().LoadCursor(qfAppInstance(), scName.IsNull() ? "" : static_cast<const CHAR*>(scName));
    return m_hCursor != 0;
}

Boolean CursorCLASS::Load(USHORT usResourceId)
{
    // With instance 0 the host would look among the standard cursors, as LoadStd does on purpose,
    // so an id without an application instance counts as not found.
    m_hCursor = qfAppInstance() == 0 ? 0 : host::GetWindowing().LoadCursor(qfAppInstance(), usResourceId);
    return m_hCursor != 0;
}

Boolean CursorCLASS::Load(HCURSOR hCursor, Boolean bIsColor)
{
    m_hCursor = hCursor;
    m_bIsColor = bIsColor;
    return m_hCursor != 0;
}

Boolean CursorCLASS::LoadStandard(CursorStdCLASS eiStdCursor)
{
    m_hCursor = LoadStd(eiStdCursor);
    return m_hCursor != 0;
}

Boolean CursorCLASS::LoadSet(const StrCLASS& scName)
{
    // When the load fails, m_SetCurr is skipped: the screen keeps its cursor although this object
    // now holds none.
    return Load(scName) && m_SetCurr();
}

Boolean CursorCLASS::LoadSet(USHORT usResourceId)
{
    return Load(usResourceId) && m_SetCurr();
}

Boolean CursorCLASS::LoadSet(HCURSOR hCursor, Boolean bIsColor)
{
    return Load(hCursor, bIsColor) && m_SetCurr();
}

Boolean CursorCLASS::LoadSetStandard(CursorStdCLASS eiStdCursor)
{
    return LoadStandard(eiStdCursor) && m_SetCurr();
}

void CursorCLASS::SetByName(const StrCLASS& scCursorName)
{
    Check(LoadSet(scCursorName), "LoadSet(scCursorName)");
}

void CursorCLASS::SetById(USHORT ulResourceID)
{
    Check(LoadSet(ulResourceID), "LoadSet(ulResourceID)");
}

void CursorCLASS::SetStandard(CursorStdCLASS eiStdCursor)
{
    Check(LoadSetStandard(eiStdCursor), "LoadSetStandard(eiStdCursor)");
}

Boolean CursorCLASS::m_SetCurr()
{
    if (m_hCursor == 0)
        return FALSE;
    host::GetWindowing().SetCursor(m_hCursor);
    return TRUE;
}

void CursorCLASS::SetCurr()
{
    Check(m_SetCurr(), "m_SetCurr()");
}

CursorCLASS CursorCLASS::GetCurr()
{
    // The host reports only a handle, so the colour flag is simply FALSE. Comparisons still work
    // because they look at the handle alone.
    return CursorCLASS(host::GetWindowing().GetCursor(), FALSE);
}

PointCLASS CursorCLASS::GetPosScreen()
{
    host::POINT p;
    const bool  bOk = host::GetWindowing().GetCursorPos(p);
    Check(bOk, "::GetCursorPos(&pt)");
    return bOk ? PointCLASS(p.x, p.y) : PointCLASS();
}

PointCLASS CursorCLASS::GetPos()
{
    PointCLASS        pt = GetPosScreen();
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    // Once the main window is gone (closed by the window manager while a
    // picture still follows the mouse) the position stays on the screen.
    const WindowCLASS* pWindow = pApp != nullptr ? pApp->MainWindowPtr() : nullptr;
    if (pWindow != nullptr && pWindow->GetHWND() != 0 && host::GetWindowing().IsWindow(pWindow->GetHWND()))
        pWindow->ScreenToClient(pt);
    return pt;
}

void CursorCLASS::SetPosScreen(const PointCLASS& pt)
{
    host::GetWindowing().SetCursorPos(pt.X(), pt.Y());
}

void CursorCLASS::SetPos(const PointCLASS& pt)
{
    // Works on a copy, as the conversion changes the point in place. Without an application or
    // main window the coordinates are taken as screen coordinates.
    PointCLASS        screen = pt;
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    if (pApp != nullptr && pApp->MainWindowPtr() != nullptr)
        pApp->MainWindowPtr()->ClientToScreen(screen);
    SetPosScreen(screen);
}

void CursorCLASS::Clip(const RectCLASS& rc)
{
    host::RECT r{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()};
    host::GetWindowing().ClipCursor(&r);
}

void CursorCLASS::ClipToWindow(const WindowCLASS& window)
{
    Clip(window.GetRect());
}

void CursorCLASS::ReleaseClip()
{
    // A null rectangle lifts the confinement, so the mouse can reach the whole screen again.
    host::GetWindowing().ClipCursor(nullptr);
}

Boolean CursorCLASS::GetClip(RectCLASS& rc)
{
    host::RECT r;
    const bool bOk = host::GetWindowing().GetClipCursor(r);
    // Written whether or not the query succeeded, so look at the result before using rc.
    rc = RectCLASS(r.left, r.top, r.right, r.bottom);
    return bOk;
}

Boolean CursorCLASS::Show(Boolean bShow)
{
    // Leaving early keeps repeated calls with the same value from moving the host's count further
    // and further from zero.
    if (bShow == g_bShown)
        return g_bShown;
    // The host moves its count by one per call and shows the cursor while it is at least 0, so one
    // call may not be enough. From -3, Show(TRUE) passes -2 and -1 and stops at 0; from 2,
    // Show(FALSE) passes 1 and 0 and stops at -1.
    do {
        g_bShown = host::GetWindowing().ShowCursor(bShow) >= 0;
    } while (g_bShown != bShow);
    return g_bShown;
}

Boolean CursorCLASS::IncrementShow()
{
    // A single step, which may leave the cursor hidden: from -2 the count becomes -1 and the
    // result is FALSE.
    g_bShown = host::GetWindowing().ShowCursor(TRUE) >= 0;
    return g_bShown;
}

Boolean CursorCLASS::DecrementShow()
{
    g_bShown = host::GetWindowing().ShowCursor(FALSE) >= 0;
    // TRUE means hidden, the opposite sense to IncrementShow. From 1 the count drops to 0, the
    // cursor still shows and the result is FALSE.
    return !g_bShown;
}

Boolean CursorCLASS::IsShown()
{
    return g_bShown;
}

Boolean CursorCLASS::Test()
{
    CursorCLASS cross;
    SL_ASSERT(cross.LoadSetStandard(Cursor_Crosshair));
    SL_ASSERT(GetCurr() == cross);
    CursorCLASS none;
    SL_ASSERT(!none.LoadStandard(static_cast<CursorStdCLASS>(5)) && !none.IsLoaded());
    SL_ASSERT(CursorCLASS(cross.GetHandle(), TRUE) == CursorCLASS(cross.GetHandle(), FALSE));
    return TRUE;
}

// ---------------------------------------------------------------------------

CreatedCursorCLASS::CreatedCursorCLASS(const PointCLASS& ptHotSpot, const BYTE* pAndMask, const BYTE* pXorMask)
{
    // Both handles stay 0 here, so IsLoaded is FALSE and the destructor has nothing to destroy.
    if (pAndMask == nullptr || pXorMask == nullptr)
        return;
    // The cursor is a square of this side, and both masks must cover it: a side of 32 needs 32
    // rows of 4 bytes, 128 bytes each.
    const LONG lSide = host::GetWindowing().GetSystemMetrics(host::SM_CXCURSOR);
    // Both bounds are inclusive: with a side of 32, (-3, 40) becomes (0, 32).
    m_ptHotSpot = PointCLASS(std::clamp(ptHotSpot.X(), 0, lSide), std::clamp(ptHotSpot.Y(), 0, lSide));
    m_hCreatedCursor =
        host::GetWindowing().CreateCursor(qfAppInstance(), m_ptHotSpot.X(), m_ptHotSpot.Y(), lSide, lSide, pAndMask,
                                          pXorMask);
    // The inherited handle can be replaced or cleared by the base class functions;
    // m_hCreatedCursor keeps the one that must be destroyed.
    m_hCursor = m_hCreatedCursor;
}

CreatedCursorCLASS::~CreatedCursorCLASS()
{
    if (m_hCreatedCursor != 0) {
        // A cursor in use must not be destroyed, so the arrow takes its place first. That call
        // overwrites m_hCursor, which is why the test and the destruction use m_hCreatedCursor.
        if (host::GetWindowing().GetCursor() == m_hCreatedCursor)
            LoadSetStandard(Cursor_Arrow);
        Check(host::GetWindowing().DestroyCursor(m_hCreatedCursor), "::DestroyCursor(m_hCreatedCursor)");
    }
    m_hCursor = 0;
}

Boolean CreatedCursorCLASS::Test()
{
    BYTE               masks[32 * 4] = {};
    CreatedCursorCLASS cursor(PointCLASS(-3, 40), masks, masks);
    SL_ASSERT(cursor.IsLoaded());
    SL_ASSERT(cursor.GetHotSpot() == PointCLASS(0, 32));
    CreatedCursorCLASS none(PointCLASS(0, 0), nullptr, masks);
    SL_ASSERT(!none.IsLoaded());
    return TRUE;
}

// ---------------------------------------------------------------------------

WaitCursorCLASS::WaitCursorCLASS(WindowCLASS* pWindow) : m_pWindow(pWindow), m_crsrSaved(CursorCLASS::GetCurr())
{
    // The previous cursor is already saved by the initialiser list at this point. The
    // application's own cursor object is changed when there is one; otherwise a temporary will do,
    // since it does not own the handle.
    if (ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr())
        pApp->Cursor().SetStandard(Cursor_Wait);
    else
        CursorCLASS().SetStandard(Cursor_Wait);
    if (m_pWindow != nullptr)
        m_pWindow->SetCapture();
}

WaitCursorCLASS::~WaitCursorCLASS()
{
    // The assignment also makes the saved cursor current. Nested objects unwind properly: the
    // inner one saved the wait cursor and puts that back, and the outer one restores the original.
    if (ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr())
        pApp->Cursor() = m_crsrSaved;
    else
        m_crsrSaved.m_SetCurr();
    if (m_pWindow != nullptr)
        WindowCLASS::ReleaseCapture();
    m_crsrSaved.Clear();
}

Boolean WaitCursorCLASS::Test()
{
    const CursorCLASS before = CursorCLASS::GetCurr();
    {
        WaitCursorCLASS wait;
        SL_ASSERT(CursorCLASS::GetCurr() == CursorCLASS(Cursor_Wait));
    }
    // If no cursor was current before, the handle is 0 and nothing gets restored, so equality is
    // not demanded then.
    SL_ASSERT(CursorCLASS::GetCurr() == before || !before.IsLoaded());
    return TRUE;
}
