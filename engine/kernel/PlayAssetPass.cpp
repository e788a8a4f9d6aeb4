#include "engine/kernel/PlayAssetPass.h"

#include "engine/kernel/EngineControllerCLASS.h"

void qfStartPendingPlayAssets(EngineControllerCLASS& controller)
{
    // A start may post nothing but may stop others' media: walk a copy.
    EngineControllerCLASS::ElementList playAssets(controller.GetList(Kind_PlayAsset));
    Boolean                            bStarted = FALSE;
    qfEach(playAssets, [&](EngineElementCLASS* pElement) {
        if (controller.Contains(pElement) && pElement->IsStartPending()) {
            pElement->StartPendingMedia();
            bStarted = TRUE;
        }
        return FALSE;
    });
    if (bStarted)
        qfTaskPlayingMovies(controller, TRUE);
}

void qfTaskPlayingMovies(EngineControllerCLASS& controller, Boolean bAll)
{
    EngineControllerCLASS::ElementList playAssets(controller.GetList(Kind_PlayAsset));
    qfEach(playAssets, [&](EngineElementCLASS* pElement) {
        if (controller.Contains(pElement))
            pElement->IdleMedia(bAll);
        return FALSE;
    });
}
