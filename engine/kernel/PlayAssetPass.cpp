/*
 * Starts waiting media and gives playing media their idle steps. Both passes walk a copy of the
 * controller's play-asset list and ask Contains first, so a player that left the live list during
 * the walk gets no step.
 */
#include "engine/kernel/PlayAssetPass.h"

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"

void qfStartPendingPlayAssets(EngineControllerCLASS& controller)
{
    // A start may post nothing but may stop others' media: walk a copy.
    EngineControllerCLASS::ElementList playAssets(controller.GetList(Kind_PlayAsset));
    Boolean                            bStarted = FALSE;
    qfEach(playAssets, [&](EngineElementCLASS* pElement) {
        auto* pPlayer = dynamic_cast<EngineMediaPlayerCLASS*>(pElement);
        if (pPlayer != nullptr && controller.Contains(pElement) && pPlayer->IsStartPending()) {
            pPlayer->StartPendingMedia();
            bStarted = TRUE;
        }
        return FALSE;
    });
    // Without a start the idle pass is left out; with one, TRUE includes the media that have a
    // picture.
    if (bStarted)
        qfTaskPlayingMovies(controller, TRUE);
}

void qfTaskPlayingMovies(EngineControllerCLASS& controller, Boolean bAll)
{
    EngineControllerCLASS::ElementList playAssets(controller.GetList(Kind_PlayAsset));
    qfEach(playAssets, [&](EngineElementCLASS* pElement) {
        auto* pPlayer = dynamic_cast<EngineMediaPlayerCLASS*>(pElement);
        if (pPlayer != nullptr && controller.Contains(pElement))
            pPlayer->IdleMedia(bAll);
        return FALSE;
    });
}
