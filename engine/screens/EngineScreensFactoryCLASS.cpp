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
    Boolean bMaskOnly = FALSE;
    Boolean bLetterO = FALSE;
    LONG    lBaseLevel = 0;
    EngineSelFlashlightInvCLASS::GetProps(bMaskOnly, bLetterO, lBaseLevel);
    record[0] = bMaskOnly ? 1 : 0;
    record[1] = bLetterO ? 1 : 0;
    record[2] = static_cast<BYTE>(lBaseLevel);
}

void EngineScreensFactoryCLASS::State::RestoreToolBytes(const SLGameStateCLASS::DisplayState& record)
{
    EngineSelFlashlightInvCLASS::StoreProps(record[0] != 0 ? TRUE : FALSE, record[1] != 0 ? TRUE : FALSE,
                                            static_cast<LONG>(record[2]));
}
