#include "engine/screens/EngineScreensFactoryCLASS.h"

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/screens/EngineIFaceBible.h"
#include "engine/screens/EngineIFaceJournal.h"
#include "engine/screens/EngineIFacePhone.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineScreenServicesCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> EngineScreensFactoryCLASS::MakeServices()
{
    EngineInterfaceInvCLASS::InstallPanelLinks(TRUE);
    return std::make_unique<EngineScreenServicesCLASS>(&EngineInterfaceItemCLASS::GetMaker(), GetLayoutMaker());
}

void EngineScreensFactoryCLASS::ReleaseStatics()
{
    EngineInteractionFactoryCLASS::ReleaseStatics();
    EngineIFacePhone::Release();
    EngineIFaceBible::Release();
    EngineIFaceJournal::Release();
    EngineSelInvCLASS::ReleaseStatics();
    EngineInterfaceInvCLASS::InstallPanelLinks(FALSE);
}
