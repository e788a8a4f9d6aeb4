// The outlines of hot spots in the rectangle-tracker layer.

#include "engine/present/EngineGraphicsCLASS.h"

// Shows, moves and hides outlines in one layer, which ShowRectTracker switches on and off. While
// it is off, a request to show an outline deletes it instead.
void EngineGraphicsCLASS::ShowOutline(MediaCLASS* pOutline, Boolean bShow, const PointCLASS& pt)
{
    if (pOutline == nullptr)
        return;
    if (bShow && m_bShowRectTracker) {
        // An outline already held is only moved, so it is not inserted twice.
        if (m_imlyrRectTracker.Contains(pOutline))
            (void)m_imlyrRectTracker.SetPos(pOutline, pt);
        else
            m_imlyrRectTracker.Insert(pOutline, pt);
        return;
    }
    if (m_imlyrRectTracker.Contains(pOutline))
        (void)m_imlyrRectTracker.Delete(pOutline);
}

void EngineGraphicsCLASS::ShowRectTracker()
{
    m_bShowRectTracker = !m_bShowRectTracker;
    if (m_bShowRectTracker)
        m_InsertLayer(&m_imlyrRectTracker, ulRECT_TRACKER_Z, "m_dsrfMain.InsertLayer(&m_imlyrRectTracker,ulRECT_TRACKER_Z)");
    else
        m_DeleteLayer(&m_imlyrRectTracker, "m_dsrfMain.DeleteLayer(&m_imlyrRectTracker)");
}
