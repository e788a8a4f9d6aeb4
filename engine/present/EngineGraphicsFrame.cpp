// The drawing passes of the engine graphics: the per-frame step of the
// shown elements, the main surface rendered into the window, and the
// window's own paint.
#include <vector>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineVideoText.h"
#include "engine/present/FramePassCount.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// DoFrame raises this before it steps or draws anything, so a pass counts even when there is no
// window or loaded surface. Code elsewhere reads it through qfFramePassCount.
std::uint64_t s_ullFramePasses = 0;

}  // namespace

std::uint64_t qfFramePassCount()
{
    return s_ullFramePasses;
}

void EngineGraphicsCLASS::m_StepKind(LONG lKind)
{
    EngineControllerCLASS* pController = m_Context.Controller();
    if (pController == nullptr)
        return;
    // A step may add or remove elements: walk a copy, and step only those
    // still live.
    std::vector<EngineElementCLASS*>    elements;
    EngineControllerCLASS::ElementList& list = pController->GetList(lKind);
    for (list.GoFirst(); list.HaveCurr(); list.GoNext())
        elements.push_back(list.GetCurr());
    // Of the views, only the first in the list is stepped. The size test keeps begin() + 1 valid
    // when the list is empty.
    if (lKind == Kind_View && elements.size() > 1)
        elements.erase(elements.begin() + 1, elements.end());
    for (EngineElementCLASS* pElement : elements) {
        // Contains has to come first: an earlier Update in this walk may have removed the element,
        // and the pointer must not be followed until the controller confirms that it still holds
        // it.
        if (pController->Contains(pElement) && pElement->IsShown() && !pElement->IsSuspended())
            pElement->Update();
    }
}

void EngineGraphicsCLASS::StepVideoText()
{
    EngineVideoText::Step(m_Context);
}

void EngineGraphicsCLASS::DoFrame()
{
    ++s_ullFramePasses;
    // Every kind is stepped before the surface is rendered below, so the picture drawn in this
    // pass already shows the new state of the elements.
    for (LONG lKind : {Kind_InterfaceItem, Kind_View, Kind_PlayAsset, Kind_ClippedSprite, Kind_ActionIcon,
                       Kind_EmotionIcon})
        m_StepKind(lKind);
    if (m_pwndMain != nullptr && m_dsrfMain.IsLoaded()) {
        RectCLASS rcDest(rcSCREEN);
        rcDest.Offset(m_ViewOrigin());
        (void)m_dsrfMain.RenderAndDraw(*m_pwndMain, rcSCREEN, rcDest, TRUE);
    }
    m_Context.KernelHost().TaskPlayingMovies(TRUE);
    // ShowCursor hides the system cursor when a picture takes over and does not show it again
    // itself. This line does so, once the cursor layer is empty.
    if (m_imlyrCursor.GetCount() == 0 && !CursorCLASS::IsShown())
        (void)CursorCLASS::Show(TRUE);
}

LLONG EngineGraphicsCLASS::MsUntilNextFrame()
{
    // A playing movie needs its frames drawn and its end noticed on time;
    // one display refresh at 60 Hz is fine enough for either.
    constexpr LLONG      llREFRESH_MS = 16;
    LetterBoxSceneCLASS& scene = m_pLetterBox->Scene();
    MediaCLASS*          pViewMovie = scene.GetCurrViewMovie();
    const Boolean        bViewPlaying = pViewMovie != nullptr && !scene.IsCurrViewSuspended() && pViewMovie->IsPlaying();
    // The condition groups as (view playing or play asset playing), then picks 16 or -1. The -1
    // means that no movie asks for a timed frame.
    return bViewPlaying || scene.IsPlayAssetPlaying() ? llREFRESH_MS : -1;
}

void EngineGraphicsCLASS::Paint(DcCLASS& dc, const RectCLASS& rcUpdate)
{
    if (!m_dsrfMain.IsLoaded())
        return;
    m_dsrfMain.Invalidate();
    if (!m_dsrfMain.Render())
        return;
    BitSurfaceCLASS  bsrfWindow(dc.GetHDC(), FALSE, FALSE);
    const PointCLASS ptOrigin = m_ViewOrigin();
    RectCLASS        rcSource(rcUpdate);
    // The update rectangle is in window coordinates and the surface has its own, so the origin is
    // subtracted for the source. With the origin at (100, 50), an update of (90, 40, 300, 200)
    // gives the source (-10, -10, 200, 150), and a screen starting at (0, 0) cuts that to (0, 0,
    // 200, 150).
    rcSource.Offset(PointCLASS(-ptOrigin.X(), -ptOrigin.Y()));
    (void)rcSource.Intersect(rcSCREEN);
    RectCLASS rcScreenInWindow(rcSCREEN);
    rcScreenInWindow.Offset(ptOrigin);
    // The destination is cut by the same screen, moved into the window, so both rectangles lose
    // the same margins and keep equal size. In the example above it becomes (100, 50, 300, 200).
    RectCLASS rcDest(rcUpdate);
    (void)rcDest.Intersect(rcScreenInWindow);
    if (!rcSource.IsEmpty())
        (void)m_dsrfMain.Draw(bsrfWindow, rcSource, rcDest, ClipCLASS());
}

void EngineGraphicsCLASS::m_PutScreen()
{
    if (m_pwndMain == nullptr || !m_dsrfMain.IsLoaded())
        return;
    m_dsrfMain.Invalidate();
    m_PutRect(rcSCREEN);
}

void EngineGraphicsCLASS::RedrawArea(const RectCLASS& rc, const RectCLASS& rcWindow, Boolean bValidate)
{
    if (m_pwndMain == nullptr || !m_dsrfMain.IsLoaded() || rc.IsEmpty())
        return;
    RectCLASS rcDest(rcWindow);
    // Callers pass rcWindow without the view origin, which is added here. Adding it beforehand
    // would shift the area twice.
    rcDest.Offset(m_ViewOrigin());
    (void)m_dsrfMain.RenderAndDraw(*m_pwndMain, rc, rcDest, bValidate);
}
