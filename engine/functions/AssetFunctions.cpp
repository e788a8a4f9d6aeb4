#include "engine/functions/AssetFunctions.h"

#include "engine/app/EngineModules.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/present/EngineKeyNavigationCLASS.h"

// The bodies left empty drive modules that are not built yet: the cursors,
// the inventory tools, the dialog tabs, the disc swap and the video text.

void PreloadCursorsImpl(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RefNVisionAssImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegBinocAssImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegCameraAssImpl(ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegDlgAssImpl(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegFLightAssImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegGSIconImpl(ULONG ulIconId, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineGSIconCLASS::RegIcon(ulIconId);
}

void RegGunAssImpl(ULONG, ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegNavBeepAssImpl(ULONG ulAsset, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    RegisterNavBeep(ulAsset, list);
}

void RegSysBoxAssImpl(ULONG ulBox, ULONG ulKind1, ULONG ulKind0, ULONG ulKind2, ULONG ulKind3, ULONG ulKind4,
                      ULONG ulSeventh, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    SystemBoxCLASS::RegisterAssets(ulBox, ulKind1, ulKind0, ulKind2, ulKind3, ulKind4, ulSeventh);
}

void RegUberVarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void StartVideoTextImpl(ULONG, LONG&, LONG&, LONG, MessageListCLASS&, SLActionCLASS&) {}

void SwapDiscImpl(ULONG, ULONG, ULONG, ULONG, LONG&, MessageListCLASS&, SLActionCLASS&) {}

void TextOnImpl(LONG lOn, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp == nullptr)
        return;
    for (TimedTextSourceCLASS* pSource : {pApp->HeadCreditsController(), pApp->SubliminalController()})
        if (pSource != nullptr && pSource->IsActive())
            pSource->SuspendTimers(lOn == 0);
}
