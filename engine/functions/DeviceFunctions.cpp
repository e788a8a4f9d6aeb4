#include "engine/functions/DeviceFunctions.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineInterimContext.h"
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
    if (cFont == 'H') {
        if (fnt.Load(FontCLASS::Font_Helvetica, ulSize, TRUE, FALSE, 0))
            return TRUE;
        AssertFailed("fntText.Load(FontCLASS::Font_Helvetica,dwFontSize)", __FILE__, __LINE__);
        return FALSE;
    }
    if (fnt.Load(FontCLASS::Font_Courier, ulSize, FALSE, FALSE, 0))
        return TRUE;
    AssertFailed("fntText.Load(FontCLASS::Font_Courier,dwFontSize)", __FILE__, __LINE__);
    return FALSE;
}

ULONG LetterAlignment(CHAR cAlignment)
{
    switch (cAlignment) {
    case 'c': return 0;
    case 'r': return 2;
    default: return 1;
    }
}

}  // namespace

void SetIItemTextImpl(ULONG ulItem, ULONG ulAsset, CHAR cColour, CHAR cFont, ULONG ulSize, CHAR cShadow,
                      CHAR cAlignment, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    FontCLASS fnt;
    if (!LetterFont(cFont, ulSize, fnt))
        return;
    EngineIFaceGeneral::TextOptions options;
    options.ulShadow = cShadow == 'y' ? 1 : 0;
    options.ulAlignment = LetterAlignment(cAlignment);
    EngineIFaceGeneral::SetItemTextById(EngineInterimContext(), ulItem, ulAsset, list, LetterColour(cColour), fnt, options);
}

void ScrollTextInitImpl(ULONG ulItem, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    FontCLASS fnt;
    if (!LetterFont('c', ulSCROLL_FONT_HEIGHT, fnt))
        return;
    EngineIFaceGeneral::InitScrollText(EngineInterimContext(), ulItem, 0, list, RgbColorCLASS(RgbColorCLASS::Rgb_Black), fnt);
}

void ScrollTextListImpl(ULONG ulItem, ULONG ulAsset, CHAR cColour, CHAR cFont, ULONG ulSize, MessageListCLASS& list,
                        SLActionCLASS& /*action*/)
{
    FontCLASS fnt;
    if (!LetterFont(cFont, ulSize, fnt))
        return;
    EngineIFaceGeneral::InitScrollText(EngineInterimContext(), ulItem, ulAsset, list, LetterColour(cColour), fnt);
}

void SetIItemFocusImpl(ULONG ulItem, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::SetFocusItem(EngineInterimContext(), ulItem);
}

void RelocateIFacIDImpl(ULONG ulLeft, ULONG ulTop, ULONG ulRight, ULONG ulBottom, ULONG ulItem,
                        MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::RelocateInterface(EngineInterimContext(), ulItem, RectCLASS(LONG(ulLeft), LONG(ulTop), LONG(ulRight), LONG(ulBottom)));
}

void RelocateIFaceImpl(ULONG ulLeft, ULONG ulTop, ULONG ulRight, ULONG ulBottom, const SLEventKindCLASS& event,
                       MessageListCLASS& /*list*/, SLActionCLASS& action)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    const QuorID idItem = pTrigger->GetEventParams().Get(event);
    EngineIFaceGeneral::RelocateInterface(EngineInterimContext(), idItem, RectCLASS(LONG(ulLeft), LONG(ulTop), LONG(ulRight), LONG(ulBottom)));
}

void IsIItemHeldImpl(ULONG ulItem, Boolean& bHeld, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS*    pController = context.Controller();
    EngineElementCLASS*       pPressed = pController != nullptr ? pController->GetPressed() : nullptr;
    EngineInterfaceItemCLASS* pItem = EngineIFaceGeneral::FindItem(pController, ulItem);
    bHeld = pPressed != nullptr && pPressed == pItem ? TRUE : FALSE;
}

void PageTurnSoundImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::RunActionList(EngineInterimContext(), idPAGE_TURN_TRIGGER, idPAGE_TURN_LIST, list);
}

void SetIFLAsViewImpl(ULONG ulLayout, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    // From the layout shown last towards the first.
    EngineControllerCLASS::ElementList& layouts = pController->GetList(Kind_IFaceLayout);
    for (SeqPos pos = layouts.GetLastPos(); pos != layouts.NullPos(); pos = layouts.GetPrevPos(pos)) {
        auto* pLayout = dynamic_cast<EngineIFaceLayoutCLASS*>(layouts.GetAtPos(pos));
        if (pLayout == nullptr || pLayout->GetGameData() == nullptr)
            return;
        if (pLayout->GetID() == ulLayout) {
            pLayout->ShowAsView(1, list);
            return;
        }
    }
}

// E-mail.

void EmailInitImpl(CHAR cMode, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::Init(EngineInterimContext(), cMode, list);
}

void EmailFlushMessImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::FlushPending(EngineInterimContext());
}

void EmailDeleteImpl(LONG& lEmail, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::Delete(EngineInterimContext(), QuorID(lEmail));
}

void InitEmailReadImpl(ULONG ulItem, LONG& lEmail, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ShowMessage(EngineInterimContext(), ulItem, QuorID(lEmail), list);
}

void ScrollHeadersImpl(ULONG ulDirection, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ScrollHeaders(EngineInterimContext(), ulDirection, list);
}

void DisplayInBoxImpl(LONG& lEmail, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ShowInbox(EngineInterimContext(), QuorID(lEmail), list);
}

void MarkEmailReadImpl(ULONG ulRow, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::MarkRowRead(EngineInterimContext(), ulRow);
}

void GetCurrEmailImpl(ULONG ulRow, LONG& lEmail, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    lEmail = LONG(EngineIFaceEmail::GetRowEmailId(ulRow));
}

void ScrollAddrsImpl(CHAR cGroup, ULONG ulDirection, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::ScrollAddresses(EngineInterimContext(), cGroup, ulDirection, list);
}

void DisplayAddrsImpl(CHAR cGroup, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::DisplayAddresses(EngineInterimContext(), cGroup, list);
}

void AddrSelectedImpl(ULONG ulRow, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::AddressSelected(EngineInterimContext(), ulRow, list);
}

void CreateAddrListImpl(CHAR cGroup, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::CreateAddressList(EngineInterimContext(), cGroup);
}

void AddrSelPDAImpl(ULONG ulContact, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::SelectAddress(EngineInterimContext(), ulContact, list);
}

void ForwardObjectImpl(CHAR cKind, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::SendAsset(EngineInterimContext(), cKind, list);
}

void EmailSendImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceEmail::SendToRecipients(EngineInterimContext(), list);
}

void SendEmailImpl(ULONG ulEmail, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    (void)EngineIFaceEmail::Send(EngineInterimContext(), ulEmail);
}

// PDA.

void PDAInitAddrImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::InitAddresses(EngineInterimContext(), list);
}

void PDAFlipAddrImpl(ULONG ulOperation, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::FlipAddress(EngineInterimContext(), ulOperation, list);
}

void RegCurrNodeImpl(SLVariableCLASS* pNode, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegCurrNode(pNode);
}

void RegNode2VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode2Vars(pA, pB, pC);
}

void RegNode3VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, SLVariableCLASS* pD,
                      MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode3Vars(pA, pB, pC, pD);
}

void RegNode4VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode4Vars(pA, pB);
}

void RegNode5VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode5Vars(pA, pB, pC);
}

void RegNode6VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegNode6Vars(pA, pB);
}

void RegLink2VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegLink2Vars(pA, pB);
}

void RegLink3VarsImpl(SLVariableCLASS* pA, SLVariableCLASS* pB, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::RegLink3Vars(pA, pB);
}

void SetIsNode2DoneImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode2Done();
}

void SetIsNode3DoneImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode3Done();
}

void SetIsNode4DoneImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode4Done();
}

void SetIsNode5DoneImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode5Done();
}

void SetIsNode6DoneImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetNode6Done();
}

void SetIsLink2DoneImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetLink2Done();
}

void SetIsLink3DoneImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePDA::SetLink3Done();
}

// Notepad.

void NotePadInitImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::Init(EngineInterimContext(), list);
}

void NoteFlipDayImpl(ULONG ulDirection, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::FlipDay(EngineInterimContext(), ulDirection);
}

void EnablePDANoteImpl(ULONG ulNote, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::EnableNote(EngineInterimContext(), ulNote);
}

void EnableAllNotesImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::EnableAllNotes(EngineInterimContext());
}

void RegDreyEmailImpl(SLVariableCLASS* pFirst, SLVariableCLASS* pSecond, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    EngineIFaceNotepad::RegisterContactVars(pFirst, pSecond);
}
