#include "engine/present/EnginePresentationServicesCLASS.h"

#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EngineNavCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "lib/display/MediaCLASS.h"

EngineElementCLASS* EnginePresentationServicesCLASS::CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop,
                                                                     const PointCLASS* pSoundPosition)
{
    return new EnginePlayAssetCLASS(nullptr, &ref, bLoop, TRUE, pSoundPosition);
}

void EnginePresentationServicesCLASS::StopPlayAsset(EngineElementCLASS& playAsset)
{
    auto* pPlay = dynamic_cast<EnginePlayAssetCLASS*>(&playAsset);
    if (pPlay == nullptr)
        return;
    pPlay->SetLoop(FALSE);
    pPlay->StopMedia(FALSE);
    EnginePlayAssetCLASS::Links().QueuePlayAssetDone(pPlay);
}

void EnginePresentationServicesCLASS::StopAssetRef(EngineElementCLASS& assetRef)
{
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(&assetRef);
    if (pRef == nullptr)
        return;
    if (MediaCLASS* pMedia = pRef->GetMedia())
        pMedia->Stop();
}

EngineElementCLASS* EnginePresentationServicesCLASS::CreateView(SLViewCLASS& view, ULONG ulStartMs)
{
    return EngineViewCLASS::Make(view, ulStartMs);
}

EngineElementCLASS* EnginePresentationServicesCLASS::CreateNav(SLNavCLASS& nav)
{
    return new EngineNavCLASS(&nav);
}

Boolean EnginePresentationServicesCLASS::GetViewMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record)
{
    return EngineViewCLASS::GetMovieRecord(view, record);
}

void EnginePresentationServicesCLASS::CreateInterfaceItem(SLActionCLASS& /*action*/, QuorID id,
                                                          MessageListCLASS& list)
{
    if (m_pItemMaker != nullptr)
        EnableInterfaceItem(id, list, *m_pItemMaker);
}

EngineElementCLASS* EnginePresentationServicesCLASS::CreateIFaceLayout(SLIFaceLayoutCLASS& layout)
{
    return m_pLayoutMaker != nullptr ? m_pLayoutMaker->MakeLayout(layout) : nullptr;
}

Boolean EnginePresentationServicesCLASS::RemoveLayoutItem(EngineElementCLASS& layout, EngineElementCLASS& item)
{
    return m_pLayoutMaker != nullptr ? m_pLayoutMaker->RemoveItem(layout, item) : FALSE;
}
