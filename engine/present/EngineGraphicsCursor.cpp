// The engine cursors in the cursor layer, and the system cursor beside them.

#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"

void EngineGraphicsCLASS::ShowCursor(EngineCursorCLASS* pCursor, Boolean bShow)
{
    if (pCursor == nullptr)
        return;
    PlacedSpriteCLASS& sprite = pCursor->GetSprite();
    sprite.SetFlagWord(bShow);
    if (pCursor->HasPicture()) {
        if (bShow) {
            // The picture alone stands for the mouse.
            (void)CursorCLASS::Show(FALSE);
            m_imlyrCursor.DeleteAll();
            m_imlyrCursor.Insert(&sprite, PointCLASS(0, 0));
            return;
        }
        if (m_imlyrCursor.Contains(&sprite))
            (void)m_imlyrCursor.Delete(&sprite);
    } else if (bShow) {
        m_imlyrCursor.DeleteAll();
    }
    // The system cursor comes back with the next frame once the layer is
    // empty.
    CursorCLASS system(m_bGunsight ? m_crsrGunsight : m_crsrCrosshair);
    system.SetCurr();
}
