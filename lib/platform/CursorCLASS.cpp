#include "lib/platform/CursorCLASS.h"

#include <algorithm>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

host::Windowing& Wm()
{
    return host::GetWindowing();
}

// The class-wide shown flag: TRUE at program start.
Boolean g_bShown = TRUE;

HCURSOR LoadStd(CursorStdCLASS eiStdCursor)
{
    static constexpr UINT kIds[] = {host::IDC_ARROW, host::IDC_CROSS, host::IDC_IBEAM, host::IDC_WAIT,
                                    host::IDC_APPSTARTING};
    if (static_cast<ULONG>(eiStdCursor) > Cursor_AppStart)
        return 0;
    return Wm().LoadCursor(0, kIds[eiStdCursor]);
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
        if (m_hCursor != 0)
            m_SetCurr();
    }
    return *this;
}

Boolean CursorCLASS::Load(const StrCLASS& scName)
{
    m_hCursor = Wm().LoadCursor(qfAppInstance(), scName.IsNull() ? "" : static_cast<const CHAR*>(scName));
    return m_hCursor != 0;
}

Boolean CursorCLASS::Load(USHORT usResourceId)
{
    m_hCursor = qfAppInstance() == 0 ? 0 : Wm().LoadCursor(qfAppInstance(), usResourceId);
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
    if (!LoadSet(scCursorName))
        AssertFailed("LoadSet(scCursorName)", __FILE__, __LINE__);
}

void CursorCLASS::SetById(USHORT ulResourceID)
{
    if (!LoadSet(ulResourceID))
        AssertFailed("LoadSet(ulResourceID)", __FILE__, __LINE__);
}

void CursorCLASS::SetStandard(CursorStdCLASS eiStdCursor)
{
    if (!LoadSetStandard(eiStdCursor))
        AssertFailed("LoadSetStandard(eiStdCursor)", __FILE__, __LINE__);
}

Boolean CursorCLASS::m_SetCurr()
{
    if (m_hCursor == 0)
        return FALSE;
    Wm().SetCursor(m_hCursor);
    return TRUE;
}

void CursorCLASS::SetCurr()
{
    if (!m_SetCurr())
        AssertFailed("m_SetCurr()", __FILE__, __LINE__);
}

CursorCLASS CursorCLASS::GetCurr()
{
    return CursorCLASS(Wm().GetCursor(), FALSE);
}

PointCLASS CursorCLASS::GetPosScreen()
{
    host::POINT p;
    if (!Wm().GetCursorPos(p)) {
        AssertFailed("::GetCursorPos(&pt)", __FILE__, __LINE__);
        return PointCLASS();
    }
    return PointCLASS(p.x, p.y);
}

PointCLASS CursorCLASS::GetPos()
{
    PointCLASS pt = GetPosScreen();
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    if (pApp != nullptr && pApp->MainWindowPtr() != nullptr)
        pApp->MainWindowPtr()->ScreenToClient(pt);
    return pt;
}

void CursorCLASS::SetPosScreen(const PointCLASS& pt)
{
    Wm().SetCursorPos(pt.X(), pt.Y());
}

void CursorCLASS::SetPos(const PointCLASS& pt)
{
    PointCLASS screen = pt;
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    if (pApp != nullptr && pApp->MainWindowPtr() != nullptr)
        pApp->MainWindowPtr()->ClientToScreen(screen);
    SetPosScreen(screen);
}

void CursorCLASS::Clip(const RectCLASS& rc)
{
    host::RECT r{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()};
    Wm().ClipCursor(&r);
}

void CursorCLASS::ClipToWindow(const WindowCLASS& window)
{
    Clip(window.GetRect());
}

void CursorCLASS::ReleaseClip()
{
    Wm().ClipCursor(nullptr);
}

Boolean CursorCLASS::GetClip(RectCLASS& rc)
{
    host::RECT r;
    const bool bOk = Wm().GetClipCursor(r);
    rc = RectCLASS(r.left, r.top, r.right, r.bottom);
    return bOk;
}

Boolean CursorCLASS::Show(Boolean bShow)
{
    if (bShow == g_bShown)
        return g_bShown;
    do {
        g_bShown = Wm().ShowCursor(bShow) >= 0;
    } while (g_bShown != bShow);
    return g_bShown;
}

Boolean CursorCLASS::IncrementShow()
{
    g_bShown = Wm().ShowCursor(TRUE) >= 0;
    return g_bShown;
}

Boolean CursorCLASS::DecrementShow()
{
    g_bShown = Wm().ShowCursor(FALSE) >= 0;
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
    if (pAndMask == nullptr || pXorMask == nullptr)
        return;
    const LONG lSide = Wm().GetSystemMetrics(host::SM_CXCURSOR);
    m_ptHotSpot = PointCLASS(std::clamp(ptHotSpot.X(), 0, lSide), std::clamp(ptHotSpot.Y(), 0, lSide));
    m_hCreatedCursor =
        Wm().CreateCursor(qfAppInstance(), m_ptHotSpot.X(), m_ptHotSpot.Y(), lSide, lSide, pAndMask, pXorMask);
    m_hCursor = m_hCreatedCursor;
}

CreatedCursorCLASS::~CreatedCursorCLASS()
{
    if (m_hCreatedCursor != 0) {
        if (Wm().GetCursor() == m_hCreatedCursor)
            LoadSetStandard(Cursor_Arrow);
        if (!Wm().DestroyCursor(m_hCreatedCursor))
            AssertFailed("::DestroyCursor(m_hCreatedCursor)", __FILE__, __LINE__);
    }
    m_hCursor = 0;
}

Boolean CreatedCursorCLASS::Test()
{
    BYTE masks[32 * 4] = {};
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
    if (ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr())
        pApp->Cursor().SetStandard(Cursor_Wait);
    else
        CursorCLASS().SetStandard(Cursor_Wait);
    if (m_pWindow != nullptr)
        m_pWindow->SetCapture();
}

WaitCursorCLASS::~WaitCursorCLASS()
{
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
    SL_ASSERT(CursorCLASS::GetCurr() == before || !before.IsLoaded());
    return TRUE;
}
