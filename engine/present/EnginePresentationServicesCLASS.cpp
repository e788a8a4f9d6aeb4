/*
 * Carries out the engine actions' requests by making presentation elements over one borrowed
 * context, and by reading or stopping elements made earlier. Elements come in as the general
 * EngineElementCLASS, so the stops and the play asset record find the real type with dynamic_cast
 * and leave other elements alone. GetPlayAssetRecord and CreateSavedPlayAsset are two halves of
 * one round trip: the first writes the position and loop flag that the second starts from.
 */
#include "engine/present/EnginePresentationServicesCLASS.h"

#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EngineNavCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/display/MediaCLASS.h"

EngineElementCLASS* EnginePresentationServicesCLASS::CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop,
                                                                     const PointCLASS* pSoundPosition)
{
    return new EnginePlayAssetCLASS(Context(), nullptr, &ref, bLoop, TRUE, pSoundPosition);
}

EngineElementCLASS* EnginePresentationServicesCLASS::CreateSavedPlayAsset(SLAssetRefCLASS&       ref,
                                                                          const PlayAssetRecord& record)
{
    // The play asset the base makes through CreatePlayAsset, which is one
    // of this presentation's.
    auto* pPlay = static_cast<EnginePlayAssetCLASS*>(EngineActionServicesCLASS::CreateSavedPlayAsset(ref, record));
    // The cast above is unchecked and holds only while CreatePlayAsset yields an
    // EnginePlayAssetCLASS; an override in a derived class that returns another type would break
    // it.
    pPlay->SetStart(record.ulPositionMs);
    return pPlay;
}

Boolean EnginePresentationServicesCLASS::GetPlayAssetRecord(EngineElementCLASS& playAsset, PlayAssetRecord& record)
{
    auto*                pPlay = dynamic_cast<EnginePlayAssetCLASS*>(&playAsset);
    // Each step passes null on, so a foreign element, a play asset without a reference and a
    // reference without media all end in the one test below.
    EngineAssetRefCLASS* pRef = pPlay != nullptr ? pPlay->GetEngineAssetRef() : nullptr;
    MediaCLASS*          pMedia = pRef != nullptr ? pRef->GetMedia() : nullptr;
    // A media object implies a play asset, so pPlay may be used after the first half of the test.
    // On FALSE the record has not been touched.
    if (pMedia == nullptr || pPlay->GetAsset() == nullptr)
        return FALSE;
    // Without a media time the play asset's own start goes in, "none"
    // included, so that the play asset made from the record starts alike.
    ULONG ulMs = pPlay->GetStart();
    // A looping clip that stands 2.5 seconds in is recorded with ulPositionMs 2500 and byFlag 1;
    // made again from that record, it starts at 2500.
    if (pMedia->SupportsTime())
        ulMs = static_cast<ULONG>(pMedia->GetTime().GetMilliSeconds().Get());
    record.lAssetRefId = static_cast<LONG>(pPlay->GetAsset()->getID());
    record.ulPositionMs = ulMs;
    record.byFlag = pPlay->IsLooping() ? 1 : 0;
    return TRUE;
}

void EnginePresentationServicesCLASS::StopPlayAsset(EngineElementCLASS& playAsset)
{
    auto* pPlay = dynamic_cast<EnginePlayAssetCLASS*>(&playAsset);
    if (pPlay == nullptr)
        return;
    // The loop flag goes before the media stops, so that the play asset counts as finished and
    // does not start over.
    pPlay->SetLoop(FALSE);
    pPlay->StopMedia(FALSE);
    pPlay->Links().QueuePlayAssetDone(pPlay);
}

void EnginePresentationServicesCLASS::StopAssetRef(EngineElementCLASS& assetRef)
{
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(&assetRef);
    if (pRef == nullptr)
        return;
    // Unlike StopPlayAsset this queues no end: the reference element stays as it is and only its
    // media stops.
    if (MediaCLASS* pMedia = pRef->GetMedia())
        pMedia->Stop();
}

EngineElementCLASS* EnginePresentationServicesCLASS::CreateView(SLViewCLASS& view, ULONG ulStartMs)
{
    return EngineViewCLASS::Make(Context(), view, ulStartMs);
}

EngineElementCLASS* EnginePresentationServicesCLASS::CreateNav(SLNavCLASS& nav)
{
    return new EngineNavCLASS(Context(), &nav);
}

Boolean EnginePresentationServicesCLASS::GetViewMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record)
{
    return EngineViewCLASS::GetMovieRecord(view, record);
}

void EnginePresentationServicesCLASS::CreateInterfaceItem(SLActionCLASS& /*action*/, QuorID id,
                                                          MessageListCLASS& list)
{
    // Without an item maker the request is dropped and nothing is posted to the list.
    if (m_pItemMaker != nullptr)
        EnableInterfaceItem(Context(), id, list, *m_pItemMaker);
}

EngineElementCLASS* EnginePresentationServicesCLASS::CreateIFaceLayout(SLIFaceLayoutCLASS& layout)
{
    // A null answer can mean that there is no layout maker, so callers have to expect it.
    return m_pLayoutMaker != nullptr ? m_pLayoutMaker->MakeLayout(Context(), layout) : nullptr;
}

Boolean EnginePresentationServicesCLASS::RemoveLayoutItem(EngineElementCLASS& layout, EngineElementCLASS& item)
{
    return m_pLayoutMaker != nullptr ? m_pLayoutMaker->RemoveItem(layout, item) : FALSE;
}
