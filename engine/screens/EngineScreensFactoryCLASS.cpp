#include "engine/screens/EngineScreensFactoryCLASS.h"

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/screens/EngineIFaceBible.h"
#include "engine/screens/EngineIFaceEmail.h"
#include "engine/screens/EngineIFaceJournal.h"
#include "engine/screens/EngineIFaceNotepad.h"
#include "engine/screens/EngineIFacePDA.h"
#include "engine/screens/EngineIFacePhone.h"
#include "engine/screens/EngineScreenServicesCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> EngineScreensFactoryCLASS::MakeServices()
{
    return std::make_unique<EngineScreenServicesCLASS>(&EngineInterfaceItemCLASS::GetMaker(), GetLayoutMaker());
}

void EngineScreensFactoryCLASS::ReleaseStatics()
{
    EngineInteractionFactoryCLASS::ReleaseStatics();
    EngineIFacePhone::Release();
    EngineIFaceBible::Release();
    EngineIFaceJournal::Release();
    EngineIFaceEmail::Release();
    EngineIFacePDA::Release();
    EngineIFaceNotepad::Release();
}
