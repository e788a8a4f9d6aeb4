#include "lib/core/AssertFailed.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/SysTickCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"

void DrawSurfaceCLASS::ShowFrameRate(Boolean bShow)
{
    if (!bShow) {
        m_ulLastFrameTick = 0;
        return;
    }
    // Every sample starts as the switch-on time, so the shown rate starts
    // near 0 and reaches the true rate after a full set of passes.
    m_ulLastFrameTick = SysTickCLASS::GetMilliSecNow().Get();
    m_arrRenderTime.DeleteAll();
    for (ULONG i = 0; i < kulFrameSamples; ++i)
        m_arrRenderTime.InsertLast(m_ulLastFrameTick);
}

void DrawSurfaceCLASS::m_DrawFrameRate(const MilliSecCLASS& msNow)
{
    const ULONG ulRenderTime = msNow.Get() - m_ulLastFrameTick;
    m_ulLastFrameTick = msNow.Get();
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
    m_scFrameRate = StrCLASS(dRate, 1);
}
