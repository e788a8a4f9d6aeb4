#include "lib/core/AssertFailed.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/SysTickCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"

namespace {

// The tick stored while the overlay is on; 0 would mean off, so a clock
// that reads 0 (at start or after wrapping) is taken as 1.
ULONG qfOnTick(const MilliSecCLASS& msNow)
{
    return msNow.Get() == 0 ? 1 : msNow.Get();
}

}  // namespace

void DrawSurfaceCLASS::ShowFrameRate(Boolean bShow)
{
    if (!bShow) {
        // The next pass paints over the text.
        m_ulLastFrameTick = 0;
        Invalidate(m_timFrameRate.GetRect());
        return;
    }
    // Every sample starts as the switch-on time, so the shown rate starts
    // near 0 and reaches the true rate after a full set of passes.
    m_ulLastFrameTick = qfOnTick(SysTickCLASS::GetMilliSecNow());
    m_arrRenderTime.DeleteAll();
    for (ULONG i = 0; i < kulFrameSamples; ++i)
        m_arrRenderTime.InsertLast(m_ulLastFrameTick);
    m_timFrameRate.SetTextColor(RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    m_timFrameRate.SetBkMode(TextImageCLASS::BkMode_Opaque);
}

void DrawSurfaceCLASS::m_DrawFrameRate(const MilliSecCLASS& msNow)
{
    const ULONG ulRenderTime = msNow.Get() - m_ulLastFrameTick;
    m_ulLastFrameTick = qfOnTick(msNow);
    Check(m_arrRenderTime.DeleteFirst(), "m_arrRenderTime.DeleteFirst()");
    Check(m_arrRenderTime.InsertLast(ulRenderTime), "m_arrRenderTime.InsertLast(ulRenderTime)");
    ULONG ulSum = 0;
    for (ULONG i = 0; i < m_arrRenderTime.GetCount(); ++i)
        ulSum += m_arrRenderTime.PeekAt(i);
    const ULONG  ulCount = m_arrRenderTime.GetCount();
    const DOUBLE dAverage = ulCount ? static_cast<DOUBLE>(ulSum) / ulCount : 0.0;
    DOUBLE       dRate = dAverage > 0.0 ? 1000.0 / dAverage : 0.0;
    if (dRate < 0.1)
        dRate = 0.0;
    // Laid out at full width each time: SetText would keep the previous
    // text's width and cut a longer rate short.
    m_timFrameRate.Load(StrCLASS(dRate, 1), m_timFrameRate.GetFont());
    const RectCLASS rcText = m_timFrameRate.GetRect();
    m_timFrameRate.Draw(m_Target(), rcText, rcText, ClipCLASS());
    m_clipDraw.Add(rcText);
}
