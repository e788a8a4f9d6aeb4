/*
 * Copies the presentation into the saved game's state and puts it back when that game starts.
 * SavePresentation reads the hint, the head credits and the open dialog box from the context and
 * the tint from its graphics. RestorePresentation goes the other way, setting some parts at once
 * and queueing new elements in the start list. The two must agree on the tint's byte positions and
 * on the values for nothing saved: 0 for the conversation owner, ulNO_POSITION for the credits.
 * Without a context only the tools' bytes are carried.
 */
#include "engine/interact/EnginePresentationStateCLASS.h"

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The record's bytes after the tools' three: the tint flag and colour.
constexpr ULONG ulTINT_FLAG = 3;
constexpr ULONG ulTINT_RED = 4;
constexpr ULONG ulTINT_GREEN = 5;
constexpr ULONG ulTINT_BLUE = 6;

// Stands for no saved head-credits position; 0 is a real position and is restored as one.
constexpr ULONG ulNO_POSITION = 0xFFFFFFFFu;

TimedTextSourceCLASS* HeadCredits(const EngineContextCLASS& context)
{
    SLEngineAppCLASS* pApp = context.App();
    return pApp != nullptr ? pApp->HeadCreditsController() : nullptr;
}

// The evidence icons of the saved game: those outside the kit, shown when
// they were (which sets the display flag), then those in the kit, hidden.
void RestoreEvidence(EngineContextCLASS& context, SLGameStateCLASS& state, MessageListCLASS& start)
{
    // Cleared first because the loop below can only set the flag: with no record whose byLive is 1
    // it must end FALSE, whatever it was before.
    EngineEvidenceIconCLASS::SetDisplayed(context, FALSE);
    // Makes one icon and queues it. Null when the current game data has no icon of that id; the id
    // is then passed over and the remaining ones are still made. The kit state is 0 outside the
    // kit and 1 inside it.
    auto make = [&context, &start](LONG lId, LONG lKitState) -> EngineElementCLASS* {
        tPersistentRef<SLIconCLASS> icon(
            FindSLObject<SLIconCLASS>(kSLEvidenceIconClass, static_cast<QuorID>(lId), SLGameDataCLASS::GetCurrent()));
        if (icon.m_pObject == nullptr)
            return nullptr;
        auto* pIcon = new EngineEvidenceIconCLASS(context, icon.m_pObject, lKitState);
        start.PostObjectMessage(pIcon);
        return pIcon;
    };
    tLinkedList<IconStateRecord> shown;
    state.GetEvidence(shown);
    for (auto pos = shown.GetFirstPos(); pos != shown.NullPos(); pos = shown.GetNextPos(pos)) {
        const IconStateRecord& record = shown.GetAtPos(pos);
        EngineElementCLASS*    pIcon = make(record.lIconId, 0);
        // An icon whose byLive is not 1 is still made and queued, but gets no type 11 message and
        // leaves the display flag alone. The icon's own message is already in the list ahead of
        // its type 11.
        if (pIcon != nullptr && record.byLive == 1) {
            start.PostType11Message(1, pIcon);
            EngineEvidenceIconCLASS::SetDisplayed(context, TRUE);
        }
    }
    tLinkedList<LONG> kit;
    state.GetEvidenceKit(kit);
    // Kit icons get no type 11 message and do not touch the flag, so a save with icons in the kit
    // alone leaves it FALSE.
    for (auto pos = kit.GetFirstPos(); pos != kit.NullPos(); pos = kit.GetNextPos(pos))
        (void)make(kit.GetAtPos(pos), 1);
}

// The dialog box of the saved owner, when it still has its conversations.
void RestoreConversation(EngineContextCLASS& context, QuorID idCharView, MessageListCLASS& start)
{
    // 0 is what SavePresentation writes when no dialog box was shown.
    if (idCharView == 0)
        return;
    tPersistentRef<SLCharViewCLASS> charView(
        FindSLObject<SLCharViewCLASS>(kSLCharViewClass, idCharView, SLGameDataCLASS::GetCurrent()));
    if (charView.m_pObject == nullptr)
        return;
    tPersistentRef<SLConversationListCLASS> conversations(charView->GetConversationList());
    if (conversations.m_pObject != nullptr)
        start.PostObjectMessage(
            new EngineConvListCLASS(context, conversations.m_pObject, charView->GetHotSpotStash().GetRect()));
}

}  // namespace

EngineGraphicsCLASS* EnginePresentationStateCLASS::m_Graphics() const
{
    return m_pContext != nullptr ? m_pContext->Graphics() : nullptr;
}

void EnginePresentationStateCLASS::ClearLetterBoxTint()
{
    if (EngineGraphicsCLASS* pGraphics = m_Graphics())
        pGraphics->ClearLetterBoxTint();
}

void EnginePresentationStateCLASS::ClearGleamsenseGlow()
{
    if (m_pContext == nullptr)
        return;
    // No caller hands in a list here, so the reset's messages are gathered in a local one and
    // appended to the application's controller together.
    MessageListCLASS list;
    EngineGSIconCLASS::Reset(*m_pContext, list);
    SLEngineAppCLASS*    pApp = m_pContext->App();
    EngineMessagesCLASS* pMessages = pApp != nullptr ? pApp->EngineController() : nullptr;
    if (pMessages != nullptr)
        pMessages->AppendMessages(list);
}

void EnginePresentationStateCLASS::SavePresentation(SLGameStateCLASS& state)
{
    // Zeroed at the start, so without a tint the flag byte stays 0 and a later restore clears the
    // tint.
    SLGameStateCLASS::DisplayState record{};
    SaveToolBytes(record);
    if (EngineGraphicsCLASS* pGraphics = m_Graphics();
        pGraphics != nullptr && pGraphics->HasLetterBoxTint()) {
        RgbColorCLASS rgb;
        pGraphics->GetLetterBoxTint(rgb);
        record[ulTINT_FLAG] = 1;
        record[ulTINT_RED] = rgb.GetRed();
        record[ulTINT_GREEN] = rgb.GetGreen();
        record[ulTINT_BLUE] = rgb.GetBlue();
    }
    state.SetDisplayState(record);
    // The rest lives in the context.
    if (m_pContext == nullptr)
        return;
    EngineContextCLASS& context = *m_pContext;
    state.SetHintActionListDbId(EngineGSIconCLASS::GetActionListId(context));
    state.SetHintTriggerDbId(EngineGSIconCLASS::GetTriggerId(context));
    state.SetHintGlow(EngineGSIconCLASS::GetGlowView(context));

    TimedTextSourceCLASS* pCredits = HeadCredits(context);
    // A missing credits source and a negative position both count as no position: -1 is saved as
    // ulNO_POSITION, while 0 is saved as 0.
    const LONG            lPosition = pCredits != nullptr ? pCredits->GetPosition() : -1;
    state.SetHeadCreditsPos(lPosition >= 0 ? static_cast<ULONG>(lPosition) : ulNO_POSITION);

    // Stays 0 unless a dialog box exists, is shown and has its character view found. It is written
    // below in each of these cases, so an older owner in the state does not survive the save.
    QuorID                 idOwner = 0;
    EngineControllerCLASS* pController = context.Controller();
    if (EngineElementCLASS* pConvList = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
        pConvList != nullptr && pConvList->IsShown()) {
        if (EngineElementCLASS* pOwner = pController->FindCharViewOfConvList(*pConvList))
            idOwner = pOwner->GetID();
    }
    state.SetConvCharViewDbId(idOwner);
}

void EnginePresentationStateCLASS::RestorePresentation(SLGameStateCLASS& state, MessageListCLASS& start)
{
    if (m_pContext != nullptr) {
        EngineContextCLASS& context = *m_pContext;
        RestoreEvidence(context, state, start);
        EngineGSIconCLASS::SetList(context, state.GetHintTriggerDbId(), state.GetHintActionListDbId(), start);
        EngineGSIconCLASS::RestoreGlowView(context, state.GetHintGlow());
        // The credits are moved directly, not through the start list; a saved ulNO_POSITION leaves
        // them where they are.
        if (TimedTextSourceCLASS* pCredits = HeadCredits(context);
            pCredits != nullptr && state.GetHeadCreditsPos() != ulNO_POSITION)
            pCredits->RestorePosition(static_cast<LONG>(state.GetHeadCreditsPos()));
    }

    const SLGameStateCLASS::DisplayState& record = state.GetDisplayState();
    // Kept outside the context test above: the tools' bytes are restored even before UseContext,
    // while the tint needs the graphics, which come from the context.
    RestoreToolBytes(record);
    if (EngineGraphicsCLASS* pGraphics = m_Graphics()) {
        // Any nonzero flag counts as a tint, and the colour bytes are read only then. With a 0
        // flag the present tint is cleared, so one set before the load does not remain.
        if (record[ulTINT_FLAG] != 0)
            pGraphics->SetLetterBoxTint(RgbColorCLASS(record[ulTINT_RED], record[ulTINT_GREEN], record[ulTINT_BLUE]));
        else
            pGraphics->ClearLetterBoxTint();
    }
    // Comes last so that the dialog box's message follows those of the evidence icons and the hint
    // in the start list.
    if (m_pContext != nullptr)
        RestoreConversation(*m_pContext, state.GetConvCharViewDbId(), start);
}
