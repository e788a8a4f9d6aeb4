// The queries of the engine graphics about interface items and the scroll
// text.
#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/display/DlgTextListCLASS.h"

DWORD EngineGraphicsCLASS::HitTestScrollText(const PointCLASS& pt)
{
    for (ULONG i = 0; i < m_imlyrScrollText.GetListCount(); ++i) {
        const DlgTextListCLASS* pList = m_imlyrScrollText.GetAt(i);
        DWORD                   dwId = 0;
        if (pList != nullptr && pList->GetID(pt, dwId))
            return dwId;
    }
    return 0;
}

ImageLayerCLASS* EngineGraphicsCLASS::GetInterfaceItemLayer(MediaCLASS* pPicture)
{
    if (pPicture == nullptr)
        return nullptr;
    if (m_imlyrInterface.Contains(pPicture))
        return &m_imlyrInterface;
    for (auto& [ulZ, pLayer] : m_lsInterfaceLayers) {
        if (pLayer->Contains(pPicture))
            return pLayer.get();
    }
    return nullptr;
}
