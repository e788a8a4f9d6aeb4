#include "engine/screens/EngineScreensFactoryCLASS.h"

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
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
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"

namespace {

// The e-mail screen's send adds the replies a search terminal's forwarded
// result gets to the pending mail.
void InstallTerminalReplies()
{
    auto pending = [](std::vector<QuorID> (*pfnReplies)(const std::vector<ULONG>&)) {
        return [pfnReplies](const std::vector<ULONG>& contacts, MessageListCLASS& /*list*/) {
            SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
            if (pApp == nullptr)
                return;
            for (const QuorID idReply : pfnReplies(contacts)) {
                tPersistentRef<SLAssetRefCLASS> reply(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idReply));
                if (reply.m_pObject != nullptr)
                    (void)pApp->EngineGameState().AddPendingEmail(reply.m_pObject);
            }
        };
    };
    EngineIFaceEmail::SetReplyBuilder('I', pending(&EngineIFaceING::GetReplies));
    EngineIFaceEmail::SetReplyBuilder('M', pending(&EngineIFaceMedia::GetReplies));
}

}  // namespace

std::unique_ptr<EngineActionServicesCLASS> EngineScreensFactoryCLASS::MakeServices(EngineContextCLASS& context)
{
    EngineInterfaceInvCLASS::InstallPanelLinks(TRUE);
    EngineGraphicsCLASS::SetInventoryShowAll([](Boolean bShow) { EngineInterfaceInvCLASS::ShowAll(bShow, nullptr); });
    InstallTerminalReplies();
    return std::make_unique<EngineScreenServicesCLASS>(context, &EngineInterfaceItemCLASS::GetMaker(),
                                                       GetLayoutMaker());
}

void EngineScreensFactoryCLASS::ReleaseStatics()
{
    EngineInteractionFactoryCLASS::ReleaseStatics();
    EngineIFacePhone::Release();
    EngineIFaceBible::Release();
    EngineIFaceJournal::Release();
    EngineSelInvCLASS::ReleaseStatics();
    EngineInterfaceInvCLASS::InstallPanelLinks(FALSE);
    EngineGraphicsCLASS::SetInventoryShowAll(nullptr);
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
