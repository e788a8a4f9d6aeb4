#include "engine/screens/EngineScreensFactoryCLASS.h"

#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineIFaceBible.h"
#include "engine/screens/EngineIFaceEmail.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceJournal.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFaceNotepad.h"
#include "engine/screens/EngineIFacePDA.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/EngineIFacePhone.h"
#include "engine/screens/EngineIFacePhotoView.h"
#include "engine/screens/EngineIFacePref.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineScreenServicesCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"
#include "engine/screens/SegmentBar.h"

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
    EngineIFaceING::ReleaseStatics();
    EngineIFaceMedia::ReleaseStatics();
    EngineIFacePassword::ReleaseStatics();
    SegmentBar::ReleaseStatics();
    EngineIFacePhotoView::Reset();
    EngineIFacePref::Release();
    EngineIFaceEmail::Release();
    EngineIFacePDA::Release();
    EngineIFaceNotepad::Release();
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
    (void)EngineSelFlashlightInvCLASS::SetProps(record[0] != 0 ? TRUE : FALSE, record[1] != 0 ? TRUE : FALSE,
                                                static_cast<LONG>(record[2]));
}
