// The timed and subliminal texts of the engine graphics.
#include "engine/app/EnginePrefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineTextElementCLASS.h"
#include "host/Host.h"

namespace {

// Used when there are no preferences; ShowSubliminal halves it, so 10 gives a sleep of 5.
constexpr ULONG ulDEFAULT_SUBLIMINAL_TIME = 10;

}  // namespace

void EngineGraphicsCLASS::ShowTimedText(EngineTextElementCLASS* pText, Boolean bShow)
{
    if (pText == nullptr)
        return;
    // Any nonzero argument becomes TRUE first, so the comparison below does not take two different
    // true values for a change.
    bShow = bShow ? TRUE : FALSE;
    if (bShow == pText->IsShown())
        return;
    pText->SetShown(bShow);
    if (bShow) {
        SetLetterBoxMode(1);
        m_imlyrTimedText.Insert(&pText->GetTextImage(), pText->GetPosition());
    } else {
        (void)m_imlyrTimedText.Delete(&pText->GetTextImage());
    }
    SyncLayer(&m_imlyrTimedText, ulTIMEDTEXT_Z);
}

// Runs the whole flash in one call: draw with the text, sleep, draw again without it. The caller
// waits through the sleep, and a hide request returns at once.
void EngineGraphicsCLASS::ShowSubliminal(EngineTextElementCLASS* pText, Boolean bShow)
{
    if (pText == nullptr || !bShow || m_pLetterBox->GetMode() == 0 || m_pwndMain == nullptr || !m_dsrfMain.IsLoaded())
        return;
    ImageLayerCLASS imlyrSubliminal;
    imlyrSubliminal.Insert(&pText->GetTextImage(), pText->GetPosition());
    m_InsertLayer(&imlyrSubliminal, ulSUBLIMINAL_Z, "m_dsrfMain.InsertLayer(&imlyrSubliminal,ulSUBLIMINAL_Z)");
    const PointCLASS ptOrigin = m_ViewOrigin();
    RectCLASS        rcDest(rcSCREEN);
    rcDest.Offset(ptOrigin);
    m_dsrfMain.Invalidate();
    (void)m_dsrfMain.RenderAndDraw(*m_pwndMain, rcSCREEN, rcDest, TRUE);
    EnginePrefCLASS* pPref = m_Prefs();
    const ULONG      ulTime = pPref != nullptr ? pPref->GetSubliminalTime() : ulDEFAULT_SUBLIMINAL_TIME;
    host::GetClock().Sleep(ulTime >> 1);
    (void)imlyrSubliminal.Delete(&pText->GetTextImage());
    // The text has left the layer, so redrawing its rectangle alone wipes it from the window.
    const RectCLASS rcText = pText->GetElementRect();
    m_dsrfMain.Invalidate(rcText);
    RectCLASS rcTextDest(rcText);
    rcTextDest.Offset(ptOrigin);
    (void)m_dsrfMain.RenderAndDraw(*m_pwndMain, rcText, rcTextDest, TRUE);
    // The layer is a local object, so it must leave the surface before the function returns.
    m_DeleteLayer(&imlyrSubliminal, "m_dsrfMain.DeleteLayer(&imlyrSubliminal)");
}
