// The queries of the engine graphics about interface items and the scroll
// text.
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "lib/display/DlgTextListCLASS.h"

// Finds which text list id lies under a point, and which image layer holds a given picture or
// element. Scroll-text lists are asked from index 0 upwards and the first one that reports a hit
// decides the id; a miss gives 0. An element is mapped by its kind to a fixed layer, except an
// interface item, whose layer is searched for through its effect image.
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
    // The common interface layer is tried before the extra ones. A picture held by none of them
    // gives null, so the result has to be tested.
    if (m_imlyrInterface.Contains(pPicture))
        return &m_imlyrInterface;
    for (auto& [ulZ, pLayer] : m_lsInterfaceLayers) {
        if (pLayer->Contains(pPicture))
            return pLayer.get();
    }
    return nullptr;
}

ImageLayerCLASS* EngineGraphicsCLASS::GetObjectLayer(EngineElementCLASS& object)
{
    switch (object.GetKind()) {
    case Kind_View:
    case Kind_PlayAsset: return &m_pLetterBox->Layer();
    case Kind_InterfaceItem: {
        auto* pItem = dynamic_cast<EngineInterfaceItemCLASS*>(&object);
        return pItem != nullptr ? GetInterfaceItemLayer(pItem->GetEffectImage()) : nullptr;
    }
    case Kind_IdeaIcon: return &m_imlyrIdeaIcons;
    case Kind_ActionIcon: return &m_imlyrActionIcons;
    case Kind_EmotionIcon: return &m_imlyrEmotionIcons;
    case Kind_InterfaceInv: return &m_imlyrInventory;
    case Kind_EvidenceIcon: return &m_imlyrEvidenceIcons;
    case Kind_Cursor: return &m_imlyrCursor;
    case Kind_Photo: return &m_imlyrPhoto;
    case Kind_GSIcon: return &m_imlyrGSIcons;
    case Kind_TextElement:
    case Kind_CreditsText:
    case Kind_SubliminalText: return &m_imlyrTimedText;
    default: return nullptr;
    }
}
