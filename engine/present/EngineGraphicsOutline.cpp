// The outlines of hot spots in the rectangle-tracker layer.

#include "engine/present/EngineGraphicsCLASS.h"

void EngineGraphicsCLASS::ShowOutline(MediaCLASS* pOutline, Boolean bShow, const PointCLASS& pt)
{
    if (pOutline == nullptr)
        return;
    if (bShow && m_bShowRectTracker) {
        if (m_imlyrRectTracker.Contains(pOutline))
            (void)m_imlyrRectTracker.SetPos(pOutline, pt);
        else
            m_imlyrRectTracker.Insert(pOutline, pt);
        return;
    }
    if (m_imlyrRectTracker.Contains(pOutline))
        (void)m_imlyrRectTracker.Delete(pOutline);
}
