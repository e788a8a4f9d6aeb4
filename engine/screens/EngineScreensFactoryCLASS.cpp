#include "engine/screens/EngineScreensFactoryCLASS.h"

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/screens/EngineIFacePhotoView.h"
#include "engine/screens/EngineScreenServicesCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> EngineScreensFactoryCLASS::MakeServices(EngineContextCLASS& context)
{
    return std::make_unique<EngineScreenServicesCLASS>(context, &EngineInterfaceItemCLASS::GetMaker(),
                                                       GetLayoutMaker());
}

void EngineScreensFactoryCLASS::PhotoStore::StorePhotos()
{
    EngineIFacePhotoView::StorePhotos();
}

void EngineScreensFactoryCLASS::State::SaveToolBytes(SLGameStateCLASS::DisplayState& record)
{
    // Without a context the flashlight has its properties at start.
    const EngineContextCLASS*                pContext = UsedContext();
    const EngineSelFlashlightInvCLASS::Props props =
        pContext != nullptr ? EngineSelFlashlightInvCLASS::GetProps(*pContext) : EngineSelFlashlightInvCLASS::Props();
    record[0] = props.bMaskOnly ? 1 : 0;
    record[1] = props.bLetterO ? 1 : 0;
    record[2] = static_cast<BYTE>(props.lBaseLevel);
}

void EngineScreensFactoryCLASS::State::RestoreToolBytes(const SLGameStateCLASS::DisplayState& record)
{
    const EngineContextCLASS* pContext = UsedContext();
    if (pContext == nullptr)
        return;
    EngineSelFlashlightInvCLASS::StoreProps(*pContext, record[0] != 0 ? TRUE : FALSE, record[1] != 0 ? TRUE : FALSE,
                                            static_cast<LONG>(record[2]));
}
