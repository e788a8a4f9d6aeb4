// The photo viewer's enlarged photo and the system box over the game
// picture.
#include <utility>

#include "engine/app/SystemBoxCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/display/MediaCLASS.h"

// Lays an enlarged photo or the system box over the game by filling image layers and inserting
// them on the main surface. A call that asks for the state already recorded returns at once, so
// contents are added and removed once per change. The photo layer stays until its last photo is
// deleted, while the system box's two layers come and go together.
void EngineGraphicsCLASS::ShowPhoto(EnginePhotoViewCLASS* pPhoto, Boolean bShow)
{
    if (pPhoto == nullptr || (pPhoto->IsShown() != FALSE) == (bShow != FALSE))
        return;
    pPhoto->SetShown(bShow);
    if (bShow) {
        m_imlyrPhoto.Insert(pPhoto->GetPhotoImage(), pPhoto->GetPhotoPos());
        if (!m_dsrfMain.IsLayerInserted(&m_imlyrPhoto))
            m_InsertLayer(&m_imlyrPhoto, pPhoto->GetPhotoZ(), "m_dsrfMain.InsertLayer(&m_imlyrPhoto,zPhotos)");
    } else {
        (void)m_imlyrPhoto.Delete(pPhoto->GetPhotoImage());
        if (m_imlyrPhoto.GetCount() == 0 && m_dsrfMain.IsLayerInserted(&m_imlyrPhoto))
            m_DeleteLayer(&m_imlyrPhoto, "m_dsrfMain.DeleteLayer(&m_imlyrPhoto)");
    }
}

void EngineGraphicsCLASS::ShowSystemBox(SystemBoxCLASS* pBox, Boolean bShow)
{
    if (pBox == nullptr || (pBox->IsShown() != FALSE) == (bShow != FALSE))
        return;
    pBox->SetShown(bShow);
    if (bShow) {
        // A movie in direct mode draws into the window itself, outside the layers, so it is
        // brought back into the letterbox before the box goes up.
        SetLetterBoxMode(1);
        if (pBox->GetBox() != nullptr)
            m_imlyrSysBox.Insert(pBox->GetBox(), pBox->GetBoxPoint());
        const std::pair<MediaCLASS*, PointCLASS> buttons[] = {
            {pBox->GetButton1(), pBox->GetButton1Point()},
            {pBox->GetButton2(), pBox->GetButton2Point()},
            {pBox->GetButton3(), pBox->GetButton3Point()},
        };
        for (const auto& [pButton, pt] : buttons) {
            // A box may have fewer than three buttons; null ones are skipped.
            if (pButton != nullptr)
                m_imlyrSysButtons.Insert(pButton, pt);
        }
        if (!pBox->GetText().IsEmpty())
            m_imlyrSysButtons.Insert(&pBox->GetTextImage(), pBox->GetTextPoint());
        m_InsertLayer(&m_imlyrSysBox, ulSYSBOX_Z, "m_dsrfMain.InsertLayer(&m_imlyrSysBox,ulSYSBOX_Z)");
        m_InsertLayer(&m_imlyrSysButtons, ulSYSBUTTONS_Z, "m_dsrfMain.InsertLayer(&m_imlyrSysButtons,ulSYSBUTTONS_Z)");
    } else {
        // Both layers are emptied as well, so the next box does not show old buttons or text.
        m_imlyrSysBox.DeleteAll();
        m_imlyrSysButtons.DeleteAll();
        m_DeleteLayer(&m_imlyrSysBox, "m_dsrfMain.DeleteLayer(&m_imlyrSysBox)");
        m_DeleteLayer(&m_imlyrSysButtons, "m_dsrfMain.DeleteLayer(&m_imlyrSysButtons)");
    }
}
