/*
 * Gives the script functions one common signature, so that they can all be called through a single
 * type of function pointer with an action and a message list. A handler lists the kinds of its
 * script arguments, in script order, as template arguments of qfRunUdf and names the body to run.
 * The body receives those arguments first, then the engine context where it asks for one, the
 * message list and the action. The handlers decide nothing and keep no state, so a change to a
 * body's leading parameters has to be repeated in the list here.
 */
#include "engine/functions/ScriptFunctionHandlers.h"

#include "engine/functions/AssetFunctions.h"
#include "engine/functions/DeviceFunctions.h"
#include "engine/functions/EmptyFunctions.h"
#include "engine/functions/EngineScriptBodiesCLASS.h"
#include "engine/functions/IconFunctions.h"
#include "engine/functions/InventoryFunctions.h"
#include "engine/functions/GameFlowFunctions.h"
#include "engine/functions/PresentationFunctions.h"
#include "engine/screens/LayoutFunctions.h"
#include "engine/functions/PreferenceFunctions.h"
#include "engine/functions/ShootoutFunctions.h"
#include "engine/functions/TerminalFunctions.h"
#include "engine/functions/UdfArgs.h"
#include "engine/functions/ViewFunctions.h"

namespace udf {

void AddIFLExcept(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &AddIFLExceptImpl);
}

// Has the same argument list as AddrSelected but another body, so the two are not interchangeable
// for a script.
void AddrSelPDA(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &AddrSelPDAImpl);
}

void AddrSelected(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &AddrSelectedImpl);
}

void AlienBlast(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // AlienBlastImpl ignores the number, yet the kind must stay listed because the body still has
    // a ULONG as its first parameter.
    qfRunUdf<UdfNumber>(pAction, pList, &AlienBlastImpl);
}

void AudioInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Without script arguments the kind list is left out, and the body gets just the context, the
    // message list and the action.
    qfRunUdf(pAction, pList, &AudioInitImpl);
}

void BibleFlip(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // A UdfNumber reaches the body as a ULONG by value, so the body can use the direction but
    // cannot answer through it.
    qfRunUdf<UdfNumber>(pAction, pList, &BibleFlipImpl);
}

void BibleInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &BibleInitImpl);
}

void BrAttack(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The three arguments are of one kind, so the compiler cannot notice two of them being
    // swapped; only the order in the script ties them to the body's parameters.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &BrAttackImpl);
}

void BrGoonShoots(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // An Inout kind gives the body a reference, as UdfInoutLong does for PhoneSendImpl. The first
    // two arguments can therefore carry an answer back, and the plain number cannot.
    qfRunUdf<UdfInoutBool, UdfInoutLong, UdfNumber>(pAction, pList, &BrGoonShootsImpl);
}

void BrIsHarrShot1(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &BrIsHarrShot1Impl);
}

void BreakPoint(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &BreakPointImpl);
}

void BrinGoonShot1(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &BrinGoonShot1Impl);
}

void CharTeleport(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The kinds go by position: the two events must stay ahead of the four numbers, as in the
    // script call.
    qfRunUdf<UdfEvent, UdfEvent, UdfNumber, UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &CharTeleportImpl);
}

void ClearGSList(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &ClearGSListImpl);
}

void ClearIFLExcept(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &ClearIFLExceptImpl);
}

void ClearLBoxTint(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &ClearLBoxTintImpl);
}

void CreateAddrList(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // UdfChar hands over one character by value, the kind PrefDefaults uses for its preset letter.
    qfRunUdf<UdfChar>(pAction, pList, &CreateAddrListImpl);
}

void DeselectInv(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &DeselectInvImpl);
}

void DispEvIcons(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &DispEvIconsImpl);
}

void DisplayAddrs(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfChar>(pAction, pList, &DisplayAddrsImpl);
}

void DisplayDBox(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &DisplayDBoxImpl);
}

void DisplayInBox(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The tUdfVariableRef kinds go together with the bodies named qfUdf, here and in the handlers
    // below; the Impl bodies take the plain kinds.
    qfRunUdf<tUdfVariableRef<UdfForm::InoutLong>>(pAction, pList, &qfUdfDisplayInBox);
}

void DoActionList(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber, UdfNumber>(pAction, pList, &DoActionListImpl);
}

void DoActionListID(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Differs from DoActionList in its kinds: these are long references, where DoActionList passes
    // plain numbers by value.
    qfRunUdf<UdfInoutLong, UdfInoutLong>(pAction, pList, &DoActionListIDImpl);
}

void DoBrinShootout(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &DoBrinShootoutImpl);
}

void DrawGunVelk(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfInoutBool, UdfInoutChar>(pAction, pList, &DrawGunVelkImpl);
}

void EmailDelete(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The long is passed as a variable reference, as in DisplayInBox, and not as the UdfInoutLong
    // that Impl bodies such as PhoneSendImpl take.
    qfRunUdf<tUdfVariableRef<UdfForm::InoutLong>>(pAction, pList, &qfUdfEmailDelete);
}

void EmailFlushMess(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &EmailFlushMessImpl);
}

void EmailInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfChar>(pAction, pList, &EmailInitImpl);
}

void EmailSend(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &EmailSendImpl);
}

void EnableAllNotes(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &EnableAllNotesImpl);
}

void EnableKitIcon(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &EnableKitIconImpl);
}

void EnablePDANote(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &EnablePDANoteImpl);
}

void EndGame(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The kind must be an Inout one, because EndGameImpl sets the value to 0 before it asks
    // whether to try again.
    qfRunUdf<UdfInoutBool>(pAction, pList, &EndGameImpl);
}

void EvKitIconClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &EvKitIconClickImpl);
}

void FadeBack(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Runs qfUdfFadeBack on a variable reference. FadeBackImpl takes a plain LONG and would not
    // fit this kind.
    qfRunUdf<tUdfVariableRef<UdfForm::InLong>>(pAction, pList, &qfUdfFadeBack);
}

void FadeToBlack(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The body uses the event only to look up a value in the calling action's arguments, so an
    // action without arguments makes the call do nothing.
    qfRunUdf<UdfEvent>(pAction, pList, &FadeToBlackImpl);
}

void FixJumpCut(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Both arguments use the InLong form, the same as the single one of FadeBack.
    qfRunUdf<tUdfVariableRef<UdfForm::InLong>, tUdfVariableRef<UdfForm::InLong>>(pAction, pList, &qfUdfFixJumpCut);
}

void ForwardObject(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfChar>(pAction, pList, &ForwardObjectImpl);
}

void GetCurrEmail(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Plain kinds and variable references may be mixed in one list. The number comes first here,
    // as it does in InitEmailRead.
    qfRunUdf<UdfNumber, tUdfVariableRef<UdfForm::InoutLong>>(pAction, pList, &qfUdfGetCurrEmail);
}

void GetPlayFBIShot(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // GetPlayFBIShot, GetPlayHollis and GetPlayQuartz have the same single truth value and differ
    // only in the body. It is an in-out argument, so the body can answer through it.
    qfRunUdf<UdfInoutBool>(pAction, pList, &GetPlayFBIShotImpl);
}

void GetPlayHollis(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfInoutBool>(pAction, pList, &GetPlayHollisImpl);
}

void GetPlayQuartz(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfInoutBool>(pAction, pList, &GetPlayQuartzImpl);
}

void HarrowSleeps(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &HarrowSleepsImpl);
}

void INGClear(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &INGClearImpl);
}

void INGDestroy(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &INGDestroyImpl);
}

void INGDisplayDrey(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &INGDisplayDreyImpl);
}

void INGInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &INGInitImpl);
}

void INGKeyPressed(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // UdfEvent arrives as a const SLEventKindCLASS reference, as in PhoneKeyPressImpl, so the body
    // can read the event but not change it.
    qfRunUdf<UdfEvent>(pAction, pList, &INGKeyPressedImpl);
}

void INGSearch(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<tUdfVariableRef<UdfForm::InoutChar>, tUdfVariableRef<UdfForm::InoutChar>>(pAction, pList, &qfUdfINGSearch);
}

void InitAddrList(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &InitAddrListImpl);
}

void InitBrShootout(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // UdfVariable passes a pointer to the script variable itself and not its value. The pointer
    // may be null for the bodies that test for it, such as PDAEscapeImpl.
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &InitBrShootoutImpl);
}

void InitEmailRead(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber, tUdfVariableRef<UdfForm::InoutLong>>(pAction, pList, &qfUdfInitEmailRead);
}

void IsIItemHeld(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The number can only go in, while the truth value is an in-out argument that can carry the
    // answer.
    qfRunUdf<UdfNumber, UdfInoutBool>(pAction, pList, &IsIItemHeldImpl);
}

void IsoChamberStat(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The first three are the inputs and the other eight the outputs, all as ULONG references. The
    // body takes no engine context, unlike JournalFlipImpl, so qfRunUdf has to accept both shapes
    // of body.
    qfRunUdf<UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool, UdfInoutBool>(pAction, pList, &IsoChamberStatImpl);
}

void JournalDestroy(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &JournalDestroyImpl);
}

void JournalFlip(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The direction goes in by value. The two truth values are references, first the one for the
    // beginning and then the one for the end of the journal.
    qfRunUdf<UdfNumber, UdfInoutBool, UdfInoutBool>(pAction, pList, &JournalFlipImpl);
}

void JournalInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The body only tests this value against 0, but takes it as a reference, which is why the kind
    // is an Inout one.
    qfRunUdf<UdfInoutBool>(pAction, pList, &JournalInitImpl);
}

void LoginClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &LoginClickImpl);
}

void LoginInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfChar>(pAction, pList, &LoginInitImpl);
}

void LoginKeyPress(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // A number precedes the event here and in SaveKeyPress, whereas INGKeyPressed, MSKeyPressed,
    // PhoneKeyPress and SBaseKeyPress take the event alone.
    qfRunUdf<UdfNumber, UdfEvent>(pAction, pList, &LoginKeyPressImpl);
}

void MSKeyPressed(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfEvent>(pAction, pList, &MSKeyPressedImpl);
}

void MainScroll(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &MainScrollImpl);
}

void MarkEmailRead(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &MarkEmailReadImpl);
}

void MediaDestroy(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &MediaDestroyImpl);
}

void MediaInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &MediaInitImpl);
}

void MediaSearch(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &MediaSearchImpl);
}

void NoteFlipDay(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &NoteFlipDayImpl);
}

void NotePadInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &NotePadInitImpl);
}

void NukeAllIcons(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &NukeAllIconsImpl);
}

void OnBinocClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &OnBinocClickImpl);
}

void OnCameraClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &OnCameraClickImpl);
}

void OnFLightClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &OnFLightClickImpl);
}

void OnGunClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &OnGunClickImpl);
}

void OnIntInvClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &OnIntInvClickImpl);
}

void OnInvClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &OnInvClickImpl);
}

void OnNVisionClick(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &OnNVisionClickImpl);
}

void PDAEscape(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // A null variable is handled by the body and selects the same action list as a value other
    // than 1.
    qfRunUdf<UdfVariable>(pAction, pList, &PDAEscapeImpl);
}

void PDAFlipAddr(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The number is passed by value, as in BibleFlip and NoteFlipDay.
    qfRunUdf<UdfNumber>(pAction, pList, &PDAFlipAddrImpl);
}

void PDAInitAddr(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PDAInitAddrImpl);
}

void PageTurnSound(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PageTurnSoundImpl);
}

void PhoneButton(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The digit is a character by value, the phone number a text reference that the phone screen
    // can change, and the item a number that the body turns into an id.
    qfRunUdf<UdfInChar, UdfInoutText, UdfNumber>(pAction, pList, &PhoneButtonImpl);
}

void PhoneClear(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The phone number goes by reference here too, since the phone keeps its digits in the
    // script's variable and not in this layer.
    qfRunUdf<UdfInoutText>(pAction, pList, &PhoneClearImpl);
}

void PhoneDestroy(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PhoneDestroyImpl);
}

void PhoneFlipName(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The direction stands before the text, the reverse of PhoneButton, where the text is followed
    // by the item number.
    qfRunUdf<UdfNumber, UdfInoutText>(pAction, pList, &PhoneFlipNameImpl);
}

void PhoneInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfInoutText>(pAction, pList, &PhoneInitImpl);
}

void PhoneKeyPress(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The calling action matters for this body: it is passed on to the phone screen together with
    // the event.
    qfRunUdf<UdfEvent>(pAction, pList, &PhoneKeyPressImpl);
}

void PhoneMenuInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfInoutText>(pAction, pList, &PhoneMenuInitImpl);
}

void PhoneSend(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The trigger comes before the action list. Both are LONG references, so exchanging them would
    // compile and go unnoticed.
    qfRunUdf<UdfInoutText, UdfInoutLong, UdfInoutLong>(pAction, pList, &PhoneSendImpl);
}

void PhotoClose(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PhotoCloseImpl);
}

void PhotoDelete(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PhotoDeleteImpl);
}

void PhotoDownload(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PhotoDownloadImpl);
}

void PhotoEnlarge(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // PhotoEnlarge and PhotoScroll take a number, while the other photo functions work without
    // script arguments.
    qfRunUdf<UdfNumber>(pAction, pList, &PhotoEnlargeImpl);
}

void PhotoForward(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PhotoForwardImpl);
}

void PhotoInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PhotoInitImpl);
}

void PhotoScroll(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &PhotoScrollImpl);
}

void PlayAssetAt(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Three numbers of one kind, told apart by their order alone.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &PlayAssetAtImpl);
}

void Pref3DSound(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The form of a toggle: the variable is the only argument, because the new state follows from
    // the stored preference. With a null variable the preference is still flipped.
    qfRunUdf<UdfVariable>(pAction, pList, &Pref3DSoundImpl);
}

void PrefActionDiff(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The list looks like that of a toggle, but the body steps through letters. What kind of
    // preference a function changes is settled in its body and cannot be seen here.
    qfRunUdf<UdfVariable>(pAction, pList, &PrefActionDiffImpl);
}

void PrefAutoDepth(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefAutoDepthImpl);
}

void PrefAutoRes(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Steps through three letters: a stored 'N' is the last of them, so the next call leads back
    // to 'A'.
    qfRunUdf<UdfVariable>(pAction, pList, &PrefAutoResImpl);
}

void PrefAutoRewind(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The preference changed here also decides whether EndGameImpl may offer a new try before it
    // quits.
    qfRunUdf<UdfVariable>(pAction, pList, &PrefAutoRewindImpl);
}

void PrefClosedCap(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefClosedCapImpl);
}

void PrefDefaults(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Letters other than 'P' and 'Q' are ignored by the body, without even a beep.
    qfRunUdf<UdfChar>(pAction, pList, &PrefDefaultsImpl);
}

void PrefDialogVol(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The volume functions take the variable first and the request second. The request goes
    // unchanged to the setter for that volume.
    qfRunUdf<UdfVariable, UdfNumber>(pAction, pList, &PrefDialogVolImpl);
}

void PrefEffectVol(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfNumber>(pAction, pList, &PrefEffectVolImpl);
}

void PrefFlashBeam(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefFlashBeamImpl);
}

void PrefFlashBrght(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefFlashBrghtImpl);
}

void PrefGleamsense(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // This option's variable is also attached by itself during registration, besides being written
    // after each toggle.
    qfRunUdf<UdfVariable>(pAction, pList, &PrefGleamsenseImpl);
}

void PrefHighVideo(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefHighVideoImpl);
}

void PrefInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Loads the beep that the functions changing a preference play.
    qfRunUdf(pAction, pList, &PrefInitImpl);
}

void PrefInventory(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The inventory option has two letters, so each call swaps them, and its variable receives a
    // character.
    qfRunUdf<UdfVariable>(pAction, pList, &PrefInventoryImpl);
}

void PrefLiveEnviro(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefLiveEnviroImpl);
}

void PrefMusicVol(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfNumber>(pAction, pList, &PrefMusicVolImpl);
}

void PrefRollover(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefRolloverImpl);
}

void PrefSaveOnExit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // A letter option with the same three values as PrefAutoRes, not a toggle.
    qfRunUdf<UdfVariable>(pAction, pList, &PrefSaveOnExitImpl);
}

void PrefSkipIntro(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefSkipIntroImpl);
}

void PrefSkipVideo(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Changes the option for skipping clips, which is separate from the one PrefSkipIntro changes.
    qfRunUdf<UdfVariable>(pAction, pList, &PrefSkipVideoImpl);
}

void PrefSmoothText(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefSmoothTextImpl);
}

void PrefSubliminal(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefSubliminalImpl);
}

void PrefTransition(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefTransitionImpl);
}

void PrefTranslucnt(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PrefTranslucntImpl);
}

void PrefVolume(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Same form as the dialog, effect and music volumes, but for the game volume option.
    qfRunUdf<UdfVariable, UdfNumber>(pAction, pList, &PrefVolumeImpl);
}

void PreloadCursors(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // All the numbers are of one kind, so the place in the call is the only thing that tells the
    // body which is which.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &PreloadCursorsImpl);
}

void PreloadEmIcon(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &PreloadEmIconImpl);
}

void PrepBombTime(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber, UdfNumber>(pAction, pList, &PrepBombTimeImpl);
}

void PswdConnect(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // PswdConnect and PwbkOK receive the script variable itself, whereas PswdInit and PwbkInit
    // take no arguments.
    qfRunUdf<UdfVariable>(pAction, pList, &PswdConnectImpl);
}

void PswdInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PswdInitImpl);
}

void PwbkInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &PwbkInitImpl);
}

void PwbkOK(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &PwbkOKImpl);
}

void RandGen(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The in-out long stands first, where the body can leave a result, and the plain number
    // follows as input.
    qfRunUdf<UdfInoutLong, UdfNumber>(pAction, pList, &RandGenImpl);
}

void RandGenRange(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Extends the list of RandGen by a second number at the end; the in-out long keeps its place
    // in front.
    qfRunUdf<UdfInoutLong, UdfNumber, UdfNumber>(pAction, pList, &RandGenRangeImpl);
}

void RefNVisionAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &RefNVisionAssImpl);
}

void RegBinocAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &RegBinocAssImpl);
}

void RegCameraAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The functions registering assets differ in how many numbers they take, so each list has to
    // match its own body.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &RegCameraAssImpl);
}

void RegCurrInvVar(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Registration functions such as this one pass pointers to variables, which lets the body
    // reach the variable and not just its present value.
    qfRunUdf<UdfVariable, UdfVariable>(pAction, pList, &RegCurrInvVarImpl);
}

void RegCurrNode(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &RegCurrNodeImpl);
}

void RegDayNight(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &RegDayNightImpl);
}

void RegDlgAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The list is the same as that of RegSysBoxAss. Only the body named here keeps the two
    // registrations apart.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &RegDlgAssImpl);
}

void RegDreyEmail(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable>(pAction, pList, &RegDreyEmailImpl);
}

void RegFLightAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &RegFLightAssImpl);
}

void RegGSIcon(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &RegGSIconImpl);
}

void RegGunAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &RegGunAssImpl);
}

void RegLink2Vars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable>(pAction, pList, &RegLink2VarsImpl);
}

void RegLink3Vars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable>(pAction, pList, &RegLink3VarsImpl);
}

void RegMarlowNode2(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // A long list of one kind: the position alone ties a variable to its use in the body. A
    // variable added or removed in the middle shifts the ones after it, so the script call, this
    // list and the body must change together.
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegMarlowNode2Impl);
}

void RegMarlowNode3(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The list is shorter than that of RegMarlowNode2, so it cannot be copied from there
    // unchanged.
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegMarlowNode3Impl);
}

void RegMarlowNode6(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegMarlowNode6Impl);
}

void RegNavBeepAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &RegNavBeepAssImpl);
}

void RegNode2Vars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The RegNode functions take differing numbers of variables, and each list follows its own
    // body.
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegNode2VarsImpl);
}

void RegNode3Vars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegNode3VarsImpl);
}

void RegNode4Vars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable>(pAction, pList, &RegNode4VarsImpl);
}

void RegNode5Vars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegNode5VarsImpl);
}

void RegNode6Vars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable, UdfVariable>(pAction, pList, &RegNode6VarsImpl);
}

void RegPreferences(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The count must equal ulPREFERENCE_ARGS, and the order must be that of kARG_OPTIONS: the
    // first variable is bound to 3D sound, the second to Gleamsense and the last to the live
    // environments.
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegPreferencesImpl);
}

void RegSysBoxAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &RegSysBoxAssImpl);
}

void RegUberVars(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // As in the other registrations of variables, the order of the pointers carries the meaning.
    qfRunUdf<UdfVariable, UdfVariable, UdfVariable>(pAction, pList, &RegUberVarsImpl);
}

void RegViewSpecial(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &RegViewSpecialImpl);
}

void RegViewState(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &RegViewStateImpl);
}

void RegXCursorAss(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &RegXCursorAssImpl);
}

void RelocateIFacID(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Five plain numbers. RelocateIFace has the same first four but an event in fifth place.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &RelocateIFacIDImpl);
}

void RelocateIFace(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The event in the last place is passed as a const reference, where RelocateIFacID has one
    // more number.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfEvent>(pAction, pList, &RelocateIFaceImpl);
}

void ReturnFromHelp(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &ReturnFromHelpImpl);
}

void ReturnMainMenu(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The body releases the preference beep before it asks about the return to the main menu.
    qfRunUdf(pAction, pList, &ReturnMainMenuImpl);
}

void RollHdCredits(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &RollHdCreditsImpl);
}

void RollOnEvKit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber, UdfNumber>(pAction, pList, &RollOnEvKitImpl);
}

void SBaseInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SBaseInitImpl);
}

void SBaseKeyPress(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Takes the event alone, the same form as PhoneKeyPress.
    qfRunUdf<UdfEvent>(pAction, pList, &SBaseKeyPressImpl);
}

void SaveGameState(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SaveGameStateImpl);
}

void SaveKeyPress(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The number comes first and the event second, the same order as in LoginKeyPress.
    qfRunUdf<UdfNumber, UdfEvent>(pAction, pList, &SaveKeyPressImpl);
}

void SaveLoadComit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &SaveLoadComitImpl);
}

void SaveLoadInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SaveLoadInitImpl);
}

void SaveSlotSelect(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &SaveSlotSelectImpl);
}

void ScrollAddrs(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The character precedes the number; CreateAddrList and DisplayAddrs take the character alone.
    qfRunUdf<UdfChar, UdfNumber>(pAction, pList, &ScrollAddrsImpl);
}

void ScrollHeaders(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &ScrollHeadersImpl);
}

void ScrollTextInit(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &ScrollTextInitImpl);
}

void ScrollTextKill(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &ScrollTextKillImpl);
}

void ScrollTextList(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The two characters sit between the numbers, so the list cannot be regrouped by kind without
    // breaking the match with the script call.
    qfRunUdf<UdfNumber, UdfNumber, UdfChar, UdfChar, UdfNumber>(pAction, pList, &ScrollTextListImpl);
}

void SelectInv(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &SelectInvImpl);
}

void SendEmail(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &SendEmailImpl);
}

void SetFLightProps(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // One number followed by two characters, in the order of the script call.
    qfRunUdf<UdfNumber, UdfChar, UdfChar>(pAction, pList, &SetFLightPropsImpl);
}

void SetGSGlow(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &SetGSGlowImpl);
}

void SetGSList(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber, UdfNumber>(pAction, pList, &SetGSListImpl);
}

void SetIFLAsView(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &SetIFLAsViewImpl);
}

void SetIItemFocus(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &SetIItemFocusImpl);
}

void SetIItemText(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Numbers and characters alternate in groups here, and each kind must stay at its position.
    qfRunUdf<UdfNumber, UdfNumber, UdfChar, UdfChar, UdfNumber, UdfChar, UdfChar>(pAction, pList, &SetIItemTextImpl);
}

void SetIsLink2Done(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The functions that mark a link or node as done take no arguments: which one is meant follows
    // from the body alone, so each needs a handler of its own.
    qfRunUdf(pAction, pList, &SetIsLink2DoneImpl);
}

void SetIsLink3Done(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SetIsLink3DoneImpl);
}

void SetIsNode2Done(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SetIsNode2DoneImpl);
}

void SetIsNode3Done(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SetIsNode3DoneImpl);
}

void SetIsNode4Done(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SetIsNode4DoneImpl);
}

void SetIsNode5Done(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SetIsNode5DoneImpl);
}

void SetIsNode6Done(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &SetIsNode6DoneImpl);
}

void SetLBoxTint(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Red, green and blue in this order. The body narrows each to a byte, so useful values lie
    // between 0 and 255.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &SetLBoxTintImpl);
}

void SetLanguage(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The text is a variable reference of the InoutText form, unlike the UdfInoutText that the
    // phone functions use with their Impl bodies.
    qfRunUdf<UdfNumber, tUdfVariableRef<UdfForm::InoutText>>(pAction, pList, &qfUdfSetLanguage);
}

void SetMarlowVar(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfVariable>(pAction, pList, &SetMarlowVarImpl);
}

void SetStartView(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Four numbers of one kind, so a swapped pair would not be noticed when compiling.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber>(pAction, pList, &SetStartViewImpl);
}

void StartVideoText(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The last reference has the InLong form and the two before it the InoutLong form, so they are
    // not interchangeable.
    qfRunUdf<UdfNumber, tUdfVariableRef<UdfForm::InoutLong>, tUdfVariableRef<UdfForm::InoutLong>, tUdfVariableRef<UdfForm::InLong>>(pAction, pList, &qfUdfStartVideoText);
}

void StopAllTimers(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf(pAction, pList, &StopAllTimersImpl);
}

void StopEnvSounds(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // No arguments are needed, since the body finds the sounds itself in the controller's list of
    // play assets.
    qfRunUdf(pAction, pList, &StopEnvSoundsImpl);
}

void StopPlayAssets(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // UdfInLong passes a signed LONG by value, which is what StopPlayAssetsImpl expects, in
    // contrast to the variable reference that FadeBack hands over.
    qfRunUdf<UdfInLong>(pAction, pList, &StopPlayAssetsImpl);
}

void SuicideNote(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfEvent>(pAction, pList, &SuicideNoteImpl);
}

void SwapDisc(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // The in-out long comes last here, after four plain numbers, while RandGen has it first; there
    // is no common place for such an argument.
    qfRunUdf<UdfNumber, UdfNumber, UdfNumber, UdfNumber, UdfInoutLong>(pAction, pList, &SwapDiscImpl);
}

void TakePhoto(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<UdfNumber>(pAction, pList, &TakePhotoImpl);
}

void TextOn(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    // Uses the plain UdfInLong kind, as StopPlayAssets does, because the body is an Impl one.
    qfRunUdf<UdfInLong>(pAction, pList, &TextOnImpl);
}

}  // namespace udf
