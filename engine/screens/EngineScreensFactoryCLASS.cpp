#include "engine/screens/EngineScreensFactoryCLASS.h"

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/SegmentBar.h"
#include "engine/screens/EngineScreenServicesCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> EngineScreensFactoryCLASS::MakeServices()
{
    return std::make_unique<EngineScreenServicesCLASS>(&EngineInterfaceItemCLASS::GetMaker(), GetLayoutMaker());
}

void EngineScreensFactoryCLASS::ReleaseStatics()
{
    EngineInteractionFactoryCLASS::ReleaseStatics();
    EngineIFaceING::ReleaseStatics();
    EngineIFaceMedia::ReleaseStatics();
    EngineIFacePassword::ReleaseStatics();
    SegmentBar::ReleaseStatics();
}
