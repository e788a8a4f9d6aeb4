// The inventory tools in hand: their pictures in the tool-view layer, and
// the letterbox blends of the binoculars and the night vision.
#include "engine/present/EngineGraphicsCLASS.h"

void EngineGraphicsCLASS::m_SyncToolView(ULONG ulZ)
{
    // A layer already on the surface stays at the z of the tool that put it
    // there; an empty one goes, and the next tool brings its own z.
    if (!m_dsrfMain.IsLayerInserted(&m_imlyrToolView) && m_imlyrToolView.GetCount() != 0)
        m_ulToolViewZ = ulZ;
    SyncLayer(&m_imlyrToolView, m_ulToolViewZ);
    if (m_imlyrToolView.GetCount() == 0)
        m_ulToolViewZ = ulTOOLVIEW_Z;
}

void EngineGraphicsCLASS::m_PutToolPicture(EngineToolViewCLASS& tool, Boolean bShow)
{
    tool.SetShown(bShow);
    if (bShow) {
        SetLetterBoxMode(1);
        tool.AddPicture(m_imlyrToolView);
    } else {
        tool.RemovePicture(m_imlyrToolView);
    }
}

void EngineGraphicsCLASS::ShowCameraView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr || (pTool->IsShown() != FALSE) == (bShow != FALSE))
        return;
    m_PutToolPicture(*pTool, bShow);
    m_SyncToolView(ulTOOLVIEW_Z);
}

void EngineGraphicsCLASS::ShowFlashlightView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr)
        return;
    m_PutToolPicture(*pTool, bShow);
    m_SyncToolView(ulTOOLVIEW_Z);
}

void EngineGraphicsCLASS::ShowBinocularsView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr)
        return;
    m_PutToolPicture(*pTool, bShow);
    m_pLetterBox->SetBlendState(bShow ? 2 : 0);
    const TransparencyCLASS* pBlend = bShow ? pTool->GetBlendTransparency() : nullptr;
    if (pBlend != nullptr && pBlend->GetKind() != 0)
        m_pLetterBox->SetBinocularsBlend(*pBlend);
    SetLetterBoxBlend(FALSE);
    m_SyncToolView(ulBINOCULARS_Z);
}

void EngineGraphicsCLASS::ShowNightVisionView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool == nullptr)
        return;
    m_PutToolPicture(*pTool, bShow);
    m_pLetterBox->SetBlendState(bShow ? 1 : 0);
    if (bShow)
        m_pLetterBox->LoadNightVisionBlend();
    // The standard interface items are blended with the letterbox.
    SetInterfaceItemsFx(bShow, m_pLetterBox->NightVisionFx());
    SetLetterBoxBlend(FALSE);
    m_SyncToolView(ulNIGHTVISION_Z);
}

void EngineGraphicsCLASS::ShowGunView(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool != nullptr)
        pTool->SetShown(bShow);
}

void EngineGraphicsCLASS::ShowRectIcon(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool != nullptr)
        pTool->SetShown(bShow);
}

void EngineGraphicsCLASS::ShowEvidenceKitIcon(EngineToolViewCLASS* pTool, Boolean bShow)
{
    if (pTool != nullptr)
        pTool->SetShown(bShow);
}
