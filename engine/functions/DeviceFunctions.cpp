/*
 * Carries script calls over to the e-mail, PDA, notepad and interface item code. Most bodies hand
 * their arguments straight on with the context, adding the message list where the callee takes
 * one, and keep no state of their own. The exceptions decode letters into a font, colour and
 * alignment, read an item id from the action's trigger, compare the pressed element with an item,
 * or search the controller's layouts. Where a needed font, trigger or controller is missing, the
 * body returns without doing anything further.
 */
#include "engine/functions/DeviceFunctions.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/screens/EngineIFaceEmail.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineIFaceNotepad.h"
#include "engine/screens/EngineIFacePDA.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/RectCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

namespace {

// The page-turn sound's trigger and action list.
constexpr QuorID idPAGE_TURN_TRIGGER = 92463;
constexpr QuorID idPAGE_TURN_LIST = 92468;
// The scroll text's default font height.
constexpr ULONG ulSCROLL_FONT_HEIGHT = 12;

// The colour of a letter: 'b' black, 'w' white, 'n' the interface colour,
// any other black.
RgbColorCLASS LetterColour(CHAR cColour)
{
    // Case counts: 'W' and 'N' fall to the default and give black. 'b' has no case of its own and
    // gets black the same way.
    switch (cColour) {
    case 'w': return RgbColorCLASS(RgbColorCLASS::Rgb_White);
    case 'n': return RgbColorCLASS(46, 107, 140);
    default: return RgbColorCLASS(RgbColorCLASS::Rgb_Black);
    }
}

// The font of a letter at the size: 'H' bold Helvetica, any other Courier.
// FALSE when it cannot be loaded.
Boolean LetterFont(CHAR cFont, ULONG ulSize, FontCLASS& fnt)
{
    // Only the capital 'H' selects Helvetica; 'h' gives Courier. The bold flag is TRUE here and
    // FALSE for Courier, so the letter sets the weight as well as the face.
    if (cFont == 'H') {
        if (fnt.Load(FontCLASS::Font_Helvetica, ulSize, TRUE, FALSE, 0))
            return TRUE;
        // The failure is reported here, where the font is known; the FALSE that follows makes the
        // caller return before it uses the unloaded font.
        AssertFailed("fntText.Load(FontCLASS::Font_Helvetica,dwFontSize)", __FILE__, __LINE__);
        return FALSE;
    }
    if (fnt.Load(FontCLASS::Font_Courier, ulSize, FALSE, FALSE, 0))
        return TRUE;
    AssertFailed("fntText.Load(FontCLASS::Font_Courier,dwFontSize)", __FILE__, __LINE__);
    return FALSE;
}

// Maps the alignment letter to the number TextOptions takes: 'c' gives 0, 'r' gives 2 and any
// other letter, capitals included, gives 1.
ULONG LetterAlignment(CHAR cAlignment)
{
    switch (cAlignment) {
    case 'c': return 0;
    case 'r': return 2;
    default: return 1;
    }
}

}  // namespace

// Builds the whole look of the item's text from single letters. For example 'n', 'H', 14, 'y', 'c'
// gives the interface colour, bold Helvetica at 14, shadow 1 and alignment 0.
void SetIItemTextImpl(ULONG ulItem, ULONG ulAsset, CHAR cColour, CHAR cFont, ULONG ulSize, CHAR cShadow,
                      CHAR cAlignment, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    FontCLASS fnt;
    // The font is loaded before anything else, so when it fails the item's text is left as it was.
    if (!LetterFont(cFont, ulSize, fnt))
        return;
    EngineIFaceGeneral::TextOptions options;
    // Only a small 'y' turns the shadow on; every other letter, 'Y' included, gives 0.
    options.ulShadow = cShadow == 'y' ? 1 : 0;
    options.ulAlignment = LetterAlignment(cAlignment);
    EngineIFaceGeneral::SetItemTextById(context, ulItem, ulAsset, list, LetterColour(cColour), fnt, options);
}

// Prepares the scroll text with asset id 0 and a fixed look, black Courier at 12;
// ScrollTextListImpl makes the same call with the asset and look the script chooses.
void ScrollTextInitImpl(ULONG ulItem, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    FontCLASS fnt;
    // 'c' is no special letter here: LetterFont gives Courier for whatever is not 'H'.
    if (!LetterFont('c', ulSCROLL_FONT_HEIGHT, fnt))
        return;
    EngineIFaceGeneral::InitScrollText(context, ulItem, 0, list, RgbColorCLASS(RgbColorCLASS::Rgb_Black), fnt);
}

// Takes colour, font and size letters as SetIItemTextImpl does, but has no shadow or alignment to
// pass on.
void ScrollTextListImpl(ULONG ulItem, ULONG ulAsset, CHAR cColour, CHAR cFont, ULONG ulSize,
                        EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    FontCLASS fnt;
    if (!LetterFont(cFont, ulSize, fnt))
        return;
    EngineIFaceGeneral::InitScrollText(context, ulItem, ulAsset, list, LetterColour(cColour), fnt);
}

void SetIItemFocusImpl(ULONG ulItem, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::SetFocusItem(context, ulItem);
}

// The script names the item directly, after the four edges. The edges arrive unsigned and are cast
// to LONG for the rectangle, which brings a negative edge back with its sign.
void RelocateIFacIDImpl(ULONG ulLeft, ULONG ulTop, ULONG ulRight, ULONG ulBottom, ULONG ulItem,
                        EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::RelocateInterface(context, ulItem, RectCLASS(LONG(ulLeft), LONG(ulTop), LONG(ulRight), LONG(ulBottom)));
}

// Does the work of RelocateIFacIDImpl for an item the script does not know by id: the id comes
// from the event that set off the action.
void RelocateIFaceImpl(ULONG ulLeft, ULONG ulTop, ULONG ulRight, ULONG ulBottom, const SLEventKindCLASS& event,
                       EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& action)
{
    // The action's arguments are the trigger that carries the event parameters. Without a trigger
    // there is no item to name, so nothing is moved.
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    // The event kind is the key that picks which of the trigger's parameters holds the item id.
    const QuorID idItem = pTrigger->GetEventParams().Get(event);
    EngineIFaceGeneral::RelocateInterface(context, idItem, RectCLASS(LONG(ulLeft), LONG(ulTop), LONG(ulRight), LONG(ulBottom)));
}

// Writes ulHeld on every path: 1 when the element being pressed is this very item, otherwise 0,
// also when there is no controller.
void IsIItemHeldImpl(ULONG ulItem, ULONG& ulHeld, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS*    pController = context.Controller();
    EngineElementCLASS*       pPressed = pController != nullptr ? pController->GetPressed() : nullptr;
    EngineInterfaceItemCLASS* pItem = EngineIFaceGeneral::FindItem(pController, ulItem);
    // The null test matters: with nothing pressed and no such item both pointers are null, and
    // comparing them alone would answer 1.
    ulHeld = pPressed != nullptr && pPressed == pItem ? 1 : 0;
}

// The sound is not played directly; the stored action list is run under its trigger, so what is
// heard depends on the title data.
void PageTurnSoundImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::RunActionList(context, idPAGE_TURN_TRIGGER, idPAGE_TURN_LIST, list);
}

// Finds the open layout with the given id and shows it as a view. Nothing happens when there is no
// controller or no layout matches.
void SetIFLAsViewImpl(ULONG ulLayout, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    // From the layout shown last towards the first.
    EngineControllerCLASS::ElementList& layouts = pController->GetList(Kind_IFaceLayout);
    // Going backwards means that if two layouts in the list share the id, the later one is taken.
    for (SeqPos pos = layouts.GetLastPos(); pos != layouts.NullPos(); pos = layouts.GetPrevPos(pos)) {
        auto* pLayout = dynamic_cast<EngineIFaceLayoutCLASS*>(layouts.GetAtPos(pos));
        // The list holds general elements, hence the cast. An entry that is no layout, or has no
        // game data, ends the whole search, so the entries before it are not looked at.
        if (pLayout == nullptr || pLayout->GetGameData() == nullptr)
            return;
        if (pLayout->GetID() == ulLayout) {
            // The return follows at once, so the walk never uses its position again after the
            // layout has been shown, even if the list changes meanwhile.
            pLayout->ShowAsView(1, list);
            return;
        }
    }
}

// E-mail.

void EmailInitImpl(CHAR cMode, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // The mode letter is passed on undecoded; EngineIFaceEmail gives it its meaning.
    EngineIFaceEmail::Init(context, cMode, list);
}

void EmailFlushMessImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::FlushPending(context);
}

// The id is read from the script's variable and converted to a temporary, so the variable still
// holds the old id after the deletion.
void EmailDeleteImpl(LONG& lEmail, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::Delete(context, QuorID(lEmail));
}

// Shows one message in the item. lEmail is only read, although it is a reference.
void InitEmailReadImpl(ULONG ulItem, LONG& lEmail, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ShowMessage(context, ulItem, QuorID(lEmail), list);
}

void ScrollHeadersImpl(ULONG ulDirection, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ScrollHeaders(context, ulDirection, list);
}

// The id says which e-mail the inbox is shown for; like the other e-mail bodies that take a LONG&,
// except GetCurrEmailImpl, it leaves the variable unchanged.
void DisplayInBoxImpl(LONG& lEmail, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ShowInbox(context, QuorID(lEmail), list);
}

// Works by row, not by e-mail id; the e-mail code finds which message the row shows.
void MarkEmailReadImpl(ULONG ulRow, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::MarkRowRead(context, ulRow);
}

// Turns a row into an e-mail id and is the one e-mail body here that writes its LONG&. The script
// can then hand the variable to InitEmailReadImpl or EmailDeleteImpl, which take the same kind of
// id.
void GetCurrEmailImpl(ULONG ulRow, LONG& lEmail, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    lEmail = LONG(EngineIFaceEmail::GetRowEmailId(context, ulRow));
}

// The group letter and the direction are both passed on as they come, with no range check here.
void ScrollAddrsImpl(CHAR cGroup, ULONG ulDirection, EngineContextCLASS& context, MessageListCLASS& list,
                     SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ScrollAddresses(context, cGroup, ulDirection, list);
}

void DisplayAddrsImpl(CHAR cGroup, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::DisplayAddresses(context, cGroup, list);
}

// Chooses by the row on the screen, while AddrSelPDAImpl chooses by contact; the two lead to
// different calls in the e-mail code.
void AddrSelectedImpl(ULONG ulRow, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::AddressSelected(context, ulRow, list);
}

void CreateAddrListImpl(CHAR cGroup, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::CreateAddressList(context, cGroup);
}

void AddrSelPDAImpl(ULONG ulContact, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::SelectAddress(context, ulContact, list);
}

// Goes through the general interface code rather than the e-mail code, with the kind letter passed
// on undecoded.
void ForwardObjectImpl(CHAR cKind, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::SendAsset(context, cKind, list);
}

// Takes no e-mail id: the recipients come from the e-mail screen's own state. SendEmailImpl
// instead sends one e-mail named by its id.
void EmailSendImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::SendToRecipients(context, list);
}

// The result of Send is dropped on purpose with the void cast, so the script learns nothing from
// this body about whether the e-mail went out.
void SendEmailImpl(ULONG ulEmail, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    (void)EngineIFaceEmail::Send(context, ulEmail);
}

// PDA.

void PDAInitAddrImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::InitAddresses(context, list);
}

// The operation number is handed on unchanged; the PDA code decides what it does.
void PDAFlipAddrImpl(ULONG ulOperation, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::FlipAddress(context, ulOperation, list);
}

// Registers the script variable itself, not its present value, so the pointer goes on as it is.
void RegCurrNodeImpl(SLVariableCLASS* pNode, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegCurrNode(context, pNode);
}

// The bodies that register node and link variables pass them by position. Since all have the same
// type, swapping two compiles but ties them to the wrong roles; keep the order the same in the
// script, here and in the PDA code.
void RegNode2VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode2Vars(context, pA, pB, pC);
}

// Node 3 is the one that takes four variables; the others take two or three.
void RegNode3VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, SLVariableCLASS* pD,
                      EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode3Vars(context, pA, pB, pC, pD);
}

void RegNode4VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode4Vars(context, pA, pB);
}

void RegNode5VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode5Vars(context, pA, pB, pC);
}

void RegNode6VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode6Vars(context, pA, pB);
}

void RegLink2VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegLink2Vars(context, pA, pB);
}

void RegLink3VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegLink3Vars(context, pA, pB);
}

// Each node and link from this group has its own body without script arguments, so the number is
// part of the function name and cannot be out of range.
void SetIsNode2DoneImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode2Done(context);
}

void SetIsNode3DoneImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode3Done(context);
}

void SetIsNode4DoneImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode4Done(context);
}

void SetIsNode5DoneImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode5Done(context);
}

void SetIsNode6DoneImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode6Done(context);
}

void SetIsLink2DoneImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetLink2Done(context);
}

void SetIsLink3DoneImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetLink3Done(context);
}

// Notepad.

void NotePadInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::Init(context, list);
}

// The direction is passed on as a plain number; the notepad code interprets it and deals with the
// first and last day.
void NoteFlipDayImpl(ULONG ulDirection, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                     SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::FlipDay(context, ulDirection);
}

// Enables the one note named, where EnableAllNotesImpl needs no id.
void EnablePDANoteImpl(ULONG ulNote, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::EnableNote(context, ulNote);
}

void EnableAllNotesImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::EnableAllNotes(context);
}

// The variables go to the notepad code, not to the e-mail code, and their order is kept.
void RegDreyEmailImpl(SLVariableCLASS* pFirst, SLVariableCLASS* pSecond, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::RegisterContactVars(context, pFirst, pSecond);
}
