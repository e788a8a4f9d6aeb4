// The layers of the engine graphics on the main draw surface, each at its
// z order while it holds something.
#include <initializer_list>

#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/core/AssertFailed.h"

// Puts layers on the main draw surface and takes them off again. SyncLayer keeps the rule that a
// layer is inserted only while it has content, so it has to run again after a change that fills or
// empties a layer. The two helpers Check the surface's answer, which is why the other methods ask
// IsLayerInserted before they call them.
void EngineGraphicsCLASS::m_InsertLayer(LayerCLASS* pLayer, ULONG ulZ, const CHAR* pszWhat)
{
    Check(m_dsrfMain.InsertLayer(pLayer, ZOrderCLASS(ulZ)) != FALSE, pszWhat);
}

void EngineGraphicsCLASS::m_DeleteLayer(LayerCLASS* pLayer, const CHAR* pszWhat)
{
    Check(m_dsrfMain.DeleteLayer(pLayer) != FALSE, pszWhat);
}

void EngineGraphicsCLASS::InsertLayers()
{
    // The tracker and the letterbox below are inserted even while empty; the tracker depends on
    // its switch instead of its count.
    if (m_bShowRectTracker && !m_dsrfMain.IsLayerInserted(&m_imlyrRectTracker))
        m_InsertLayer(&m_imlyrRectTracker, ulRECT_TRACKER_Z, "m_dsrfMain.InsertLayer(&m_imlyrRectTracker,ulRECT_TRACKER_Z)");
    if (!m_dsrfMain.IsLayerInserted(&m_pLetterBox->Layer()))
        m_InsertLayer(&m_pLetterBox->Layer(), ulVIEW_Z, "m_dsrfMain.InsertLayer(&m_imlyrLetterBox,ulVIEW_Z)");
    SyncLayer(&m_PlayAssets.Layer(), ulPLAYASSET_Z);
    SyncLayer(&m_imlyrIdeaIcons, ulIDEAICONS_Z);
    SyncLayer(&m_imlyrActionIcons, ulACTIONICONS_Z);
    SyncLayer(&m_imlyrInventory, ulINVENTORY_Z);
    SyncLayer(&m_imlyrEmotionIcons, ulEMOTIONICONS_Z);
    SyncLayer(&m_imlyrEvidenceIcons, ulEVIDENCEICONS_Z);
    // This z order is a variable. SyncLayer does not move a layer that is already inserted, so a
    // new value counts only at the next insertion.
    SyncLayer(&m_imlyrToolView, m_ulToolViewZ);
    SyncLayer(&m_imlyrGSIcons, ulGSICONS_Z);
    SyncLayer(&m_imlyrInterface, ulINTERFACE_Z);
    SyncLayer(&m_imlyrTimedText, ulTIMEDTEXT_Z);
    SyncLayer(&m_imlyrDialogBox, ulDIALOGBOX_Z);
    SyncLayer(&m_imlyrCaption, ulCAPTION_Z);
}

void EngineGraphicsCLASS::RemoveLayers()
{
    // Only the layers leave the surface; their contents stay, so InsertLayers can put them back.
    for (LayerCLASS* pLayer : std::initializer_list<LayerCLASS*>{
             &m_imlyrRectTracker, &m_pLetterBox->Layer(), &m_PlayAssets.Layer(), &m_imlyrIdeaIcons, &m_imlyrActionIcons,
             &m_imlyrInventory, &m_imlyrEmotionIcons, &m_imlyrEvidenceIcons, &m_imlyrToolView, &m_imlyrGSIcons,
             &m_imlyrInterface, &m_imlyrTimedText, &m_imlyrDialogBox, &m_imlyrCaption}) {
        if (m_dsrfMain.IsLayerInserted(pLayer))
            (void)m_dsrfMain.DeleteLayer(pLayer);
    }
}

void EngineGraphicsCLASS::SyncLayer(LayerCLASS* pLayer, ULONG ulZ)
{
    if (pLayer == nullptr)
        return;
    const Boolean bInserted = m_dsrfMain.IsLayerInserted(pLayer);
    if (pLayer->GetCount() != 0 && !bInserted)
        m_InsertLayer(pLayer, ulZ, "m_dsrfMain.InsertLayer(pLayer,ulZ)");
    else if (pLayer->GetCount() == 0 && bInserted)
        m_DeleteLayer(pLayer, "m_dsrfMain.DeleteLayer(pLayer)");
}
