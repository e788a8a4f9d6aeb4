/*
 * Ends the game, fades and tints the letterbox and stops playing assets for the scripts. The
 * bodies reach the graphics, the controller and the application through the context and leave out
 * a step whose object is null. Stopping environment sounds only posts messages for later delivery,
 * while the fade to black holds the caller until its time is over. Ending the game can put a
 * question to the player, first in the game's own box and failing that in the host's.
 */
#include "engine/functions/PresentationFunctions.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/functions/GameMessageBox.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "host/Host.h"
#include "lib/display/MediaCLASS.h"

namespace {

// How long "FadeToBlack" holds the black picture.
constexpr std::uint32_t ulFADE_HOLD_MS = 2000;
// The quit request's value.
constexpr ULONG ulQUIT_VALUE = 1;

// The media a play asset plays; null when it has none.
MediaCLASS* PlayAssetMedia(const EngineElementCLASS* pElement)
{
    // A dynamic_cast of null gives null, so a missing element, an element of another type and an
    // asset without a reference all end in the same null result.
    const auto*                pPlayAsset = dynamic_cast<const EnginePlayAssetCLASS*>(pElement);
    const EngineAssetRefCLASS* pRef = pPlayAsset != nullptr ? pPlayAsset->GetEngineAssetRef() : nullptr;
    return pRef != nullptr ? pRef->GetMedia() : nullptr;
}

// Asks the text as a question in the game's own box, or, when that box has
// no pictures to show, in the host's question box; TRUE for Yes.
Boolean AskTryAgain(EngineContextCLASS& context, const StrCLASS& scText, MessageListCLASS& list)
{
    // The game's own box needs a host and a picture for its Yes button; an asset id of 0 means
    // there is none.
    if (SystemBoxCLASS::GetHost(context) == nullptr ||
        SystemBoxCLASS::GetButtonAssetId(context, SystemBoxCLASS::Button_Yes) == 0)
        return GameQuestionBox(context, scText, &list);
    // The question mark is added for this box only. GameQuestionBox gets the text as it is.
    SystemBoxCLASS box(context, scText + '?');
    const LONG     lAnswer = box.Run(SystemBoxCLASS::Button_Yes, SystemBoxCLASS::Button_No, SystemBoxCLASS::Button_None);
    // The box ended without a choice, which is not taken as No: the question is put again in the
    // other box.
    if (lAnswer == SystemBoxCLASS::Button_None)
        return GameQuestionBox(context, scText, &list);
    return lAnswer == SystemBoxCLASS::Button_Yes;
}

}  // namespace

void EndGameImpl(ULONG& ulValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
        pGraphics->ClearLetterBox();
    EngineControllerCLASS* pController = context.Controller();
    // The view is suspended before the player is asked, and nothing in this function resumes it on
    // either way out.
    if (EngineElementCLASS* pView = pController != nullptr ? pController->GetFirstOfKind(Kind_View) : nullptr)
        pView->SetSuspended(TRUE);
    const SLEngineAppCLASS* pApp = context.App();
    const EnginePrefCLASS*  pPrefs = context.Preferences();
    // A new try is offered only when the value, the application and the preferences all allow it;
    // otherwise the function goes straight to the quit request.
    if (ulValue != 0 && pApp != nullptr && pPrefs != nullptr && pPrefs->GetAutoRewind()) {
        // Cleared before the question, so the caller's value is 0 after a No as well as after a
        // Yes.
        ulValue = 0;
        const StrCLASS scText = qfLibraryText(pApp->GameErrorText(), ErrText_EndGameTryAgain);
        if (AskTryAgain(context, scText, list)) {
            context.ActionServices().NewGame(list);
            return;
        }
    }
    // Reached when no new try was offered or the answer was No; a Yes has already returned above.
    MessageListCLASS::PostQuit(ulQUIT_VALUE);
}

void FadeToBlackImpl(const SLEventKindCLASS& eventParam, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& action)
{
    SLTriggerCLASS* pTrigger = action.GetArguments();
    // Without arguments there is nothing to look the event's value up in, and the fade is left out
    // too.
    if (pTrigger == nullptr)
        return;
    EngineControllerCLASS* pController = context.Controller();
    EngineElementCLASS*    pPlayAsset =
        pController != nullptr ? pController->FindPlayAsset(eventParam.GetValue(pTrigger)) : nullptr;
    // Suspended before the fade begins, so the asset stands still through both the fade and the
    // hold.
    if (pPlayAsset != nullptr)
        pPlayAsset->SetSuspended(TRUE);
    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
        pGraphics->FadeLetterBox(RgbColorCLASS(RgbColorCLASS::Rgb_Black), TRUE);
    // No message is delivered during the hold, so the play asset is still
    // live afterwards.
    host::GetClock().Sleep(ulFADE_HOLD_MS);
    if (pPlayAsset != nullptr)
        pPlayAsset->SetSuspended(FALSE);
}

void FadeBackImpl(LONG lValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // Any non-zero value dims, so -1 has the same effect as 1.
    if (EngineControllerCLASS* pController = context.Controller())
        pController->DimAll(lValue != 0, list, TRUE);
}

void SetLBoxTintImpl(ULONG ulRed, ULONG ulGreen, ULONG ulBlue, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // Each component keeps only its low 8 bits: 255 stays 255, but 256 becomes 0 and 300 becomes
    // 44.
    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
        pGraphics->SetLetterBoxTint(
            RgbColorCLASS(static_cast<BYTE>(ulRed), static_cast<BYTE>(ulGreen), static_cast<BYTE>(ulBlue)));
}

void ClearLBoxTintImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
        pGraphics->ClearLetterBoxTint();
}

void StopEnvSoundsImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    // A copy: the walk must not see the list change under it.
    EngineControllerCLASS::ElementList playAssets(pController->GetList(Kind_PlayAsset));
    qfEach(playAssets, [&](EngineElementCLASS* pPlayAsset) {
        // Null for an asset without media, which is passed over.
        MediaCLASS* pMedia = PlayAssetMedia(pPlayAsset);
        // An empty rectangle marks media without a picture; clips that show one are left playing.
        if (pMedia != nullptr && pMedia->GetRect().IsEmpty())
            list.PostType1Message(pPlayAsset);
        // The answer is the same for each asset, so stopping one does not influence the walk over
        // the rest.
        return FALSE;
    });
}

void StopPlayAssetsImpl(LONG lValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineMovingHotSpotCLASS::StopPlayAssets(context, list, lValue);
}
