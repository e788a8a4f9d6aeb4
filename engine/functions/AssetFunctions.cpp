#include "engine/functions/AssetFunctions.h"

#include "engine/app/EngineModules.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/functions/GameMessageBox.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/present/EngineKeyNavigationCLASS.h"
#include "engine/screens/EngineToolSupport.h"

// The bodies left empty drive modules that are not built yet: the cursors,
// the inventory tools, the disc swap and the video text.

void RegDlgAssImpl(ULONG ulTalkTab, ULONG ulHistoryTab, ULONG ulPairFirst, ULONG ulPairSecond, ULONG ulUpper,
                   ULONG ulLower, ULONG ulHistoryPatch, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineConvListCLASS::SetDialogAssetIds(
        context,
        {ulTalkTab, ulHistoryTab, ulPairFirst, ulPairSecond, ulUpper, ulLower, ulHistoryPatch});
    // A graphic that cannot be read is bad title data, not a fault of the
    // program: the player is told which file, and play goes on without it.
    StrCLASS scError;
    if (!EngineConvListCLASS::LoadDialogGraphics(context, scError))
        (void)GameMessageBox(context, scError, 0, &list);
}

void RegGSIconImpl(ULONG ulIconId, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineGSIconCLASS::RegIcon(context, ulIconId);
}

void RegNavBeepAssImpl(ULONG ulAsset, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    RegisterNavBeep(context, ulAsset, list);
}

void RegSysBoxAssImpl(ULONG ulBox, ULONG ulKind1, ULONG ulKind0, ULONG ulKind2, ULONG ulKind3, ULONG ulKind4,
                      ULONG ulSeventh, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    SystemBoxCLASS::RegisterAssets(context, ulBox, ulKind1, ulKind0, ulKind2, ulKind3, ulKind4, ulSeventh);
}

void TextOnImpl(LONG lOn, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineToolSupport::SwitchTimedTexts(context, lOn != 0 ? TRUE : FALSE);
}
