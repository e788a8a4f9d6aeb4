/*
 * Turns mouse events over a character into reactions. Activation takes the reaction clips and
 * posts the element that plays the opening clip. Click and rollover then go through the same
 * order: triggers first, next the inventory actions of the tool in hand, then a reaction clip, and
 * for a click at last the conversation list. Idea icons take a separate path through the
 * character's idea maps to a conversation that starts directly. The cursor update makes a similar
 * choice without acting on it. Results leave as posted messages or as calls to the controller and
 * action services.
 */
#include "engine/interact/EngineCharViewCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/NavCursorTable.h"
#include "engine/interact/EngineCharViewClipCLASS.h"
#include "engine/interact/EngineCharViewSupport.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineDraggableCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"

using namespace charview;

namespace {

// The conversation history of the running game, with a reference for the
// caller; null without a game state or history.
SLConversationHistoryCLASS* History()
{
    // The wrapper gives the game state back on return; the history stays valid for the caller
    // through its own reference.
    tPersistentRef<SLGameStateCLASS> state(
        dynamic_cast<SLGameStateCLASS*>(SLObjectLoaderCLASS(kSLGameStateClass).GetObject()));
    return state.m_pObject != nullptr ? state->GetConversationHistory() : nullptr;
}

}  // namespace

// A null character view is accepted: the trigger list id is then 0 and no outline rectangle is
// set.
EngineCharViewCLASS::EngineCharViewCLASS(EngineContextCLASS& context, SLCharViewCLASS* pCharView, ULONG ulViewWord)
    : EngineOutlinedObjectCLASS(context), m_ulViewWord(ulViewWord)
{
    SetData(pCharView, pCharView != nullptr ? pCharView->GetTriggerListDbId() : 0);
    // Standard colour 4.
    SetOutlineColor(RgbColorCLASS(255, 255, 0));
    if (pCharView != nullptr)
        SetOutline(pCharView->GetHotSpotStash().GetRect());
}

SLCharViewCLASS* EngineCharViewCLASS::GetCharView() const
{
    return dynamic_cast<SLCharViewCLASS*>(GetGameData());
}

SLAssetRefCLASS* EngineCharViewCLASS::GetClip(ULONG ulIndex) const
{
    return ulIndex < ulCLIP_COUNT ? m_arrClips[ulIndex].m_pObject : nullptr;
}

// Without a view the receiver only remembers the flag, which lets HasClips run the rule without
// storing clips.
void EngineCharViewCLASS::ClipSlotsCLASS::SetHasStockReplies(Boolean bHas)
{
    m_bHas = bHas;
    if (m_pView != nullptr)
        m_pView->m_bClips = bHas;
}

void EngineCharViewCLASS::ClipSlotsCLASS::SetReplySlot(ULONG ulSlot, SLAssetRefCLASS* pAssetRef)
{
    if (m_pView == nullptr || ulSlot >= ulCLIP_COUNT)
        return;
    // The slot takes over one reference, so it is added here. Adding it before the assignment also
    // keeps the clip alive if the slot already held that same object. A null simply empties the
    // slot.
    if (pAssetRef != nullptr)
        pAssetRef->addRef();
    m_pView->m_arrClips[ulSlot] = pAssetRef;
}

void EngineCharViewCLASS::LoadClips(const SLCharViewCLASS* pCharView)
{
    ClipSlotsCLASS slots(this);
    qfSetupStockReplies(slots, pCharView, KernelEnableState(Context().KernelHost()));
}

Boolean EngineCharViewCLASS::HasClips(const SLCharViewCLASS* pCharView) const
{
    // For its own character view the answer stays FALSE until LoadClips has run. Another character
    // view is tested afresh against the current enable states, and this object's clips remain
    // unchanged.
    if (pCharView != nullptr && pCharView == GetCharView())
        return m_bClips;
    ClipSlotsCLASS flagOnly(nullptr);
    qfSetupStockReplies(flagOnly, pCharView, KernelEnableState(Context().KernelHost()));
    return flagOnly.HasReplies();
}

Boolean EngineCharViewCLASS::HasEnabledConversation(const EngineContextCLASS& context, const SLCharViewCLASS* pCharView)
{
    return qfHasEnabledConversation(pCharView, KernelEnableState(context.KernelHost()));
}

Boolean EngineCharViewCLASS::HasIdeaMap(const SLCharViewCLASS* pCharView, QuorID idIdeaIcon)
{
    Boolean bFound = FALSE;
    WalkIdeaMaps(pCharView, [&](SLIdeaMapCLASS& map) {
        // Overwritten for each map visited, so the result is right only because returning TRUE
        // ends the walk at the first match.
        bFound = idIdeaIcon == 0 || map.GetIdeaIconDbId() == idIdeaIcon;
        return bFound;
    });
    return bFound;
}

SLConversationCLASS* EngineCharViewCLASS::FindIdeaConversation(const SLCharViewCLASS*    pCharView,
                                                               const EngineElementCLASS& ideaIcon)
{
    // The kind is checked as well as the data, since an element of another kind must not match
    // merely through its id.
    if (ideaIcon.GetKind() != Kind_IdeaIcon || ideaIcon.GetGameData() == nullptr)
        return nullptr;
    const QuorID         idIcon = ideaIcon.GetID();
    SLConversationCLASS* pFound = nullptr;
    WalkIdeaMaps(pCharView, [&](SLIdeaMapCLASS& map) {
        if (map.GetIdeaIconDbId() != idIcon)
            return FALSE;
        // The walk has to stop here: a second match would overwrite the pointer and lose the
        // reference it carries.
        pFound = map.GetConversation();
        return TRUE;
    });
    return pFound;
}

Boolean EngineCharViewCLASS::m_CanTalk(const SLCharViewCLASS* pCharView) const
{
    // The id 0 accepts any idea map, so a character whose conversations are all disabled can still
    // be talked to if it has one.
    return HasEnabledConversation(Context(), pCharView) || HasIdeaMap(pCharView, 0);
}

EngineElementCLASS* EngineCharViewCLASS::FindOfConversationList(const EngineContextCLASS& context,
                                                                const EngineElementCLASS& object)
{
    EngineControllerCLASS* pController = context.Controller();
    return pController != nullptr ? pController->FindCharViewOfConvList(object) : nullptr;
}

Boolean EngineCharViewCLASS::GetHotRect(RectCLASS& rc) const
{
    SLCharViewCLASS* pCharView = GetCharView();
    if (pCharView == nullptr)
        return FALSE;
    rc = pCharView->GetHotSpotStash().GetRect();
    return TRUE;
}

void EngineCharViewCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineOutlinedObjectCLASS::Activate(msg, list);
    SLCharViewCLASS* pCharView = GetCharView();
    // The flag stays FALSE when the rule finds no replies, so such a character is examined again
    // at its next activation, while loaded clips are kept.
    if (!m_bClips)
        LoadClips(pCharView);
    if (!Context().KernelHost().IsRestoring())
        list.PostObjectMessage(new EngineCharViewClipCLASS(Context(), pCharView, m_ulViewWord != 0 ? TRUE : FALSE));
}

void EngineCharViewCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineOutlinedObjectCLASS::Deactivate(msg, list);
    // The test covers any open dialog box, without comparing its list with this character's.
    if (DialogBox(Context()) != nullptr)
        Context().ActionServices().CloseConversationList(list);
}

void EngineCharViewCLASS::OnResponseDone(MessageType14CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::OnResponseDone(msg, list);
    if (EngineElementCLASS* pDialog = DialogBox(Context()))
        list.PostType11Message(1, pDialog);
}

void EngineCharViewCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::OnClick(msg, list);
    SLCharViewCLASS* pCharView = GetCharView();
    const LONG       lMode = EngineSelInvCLASS::GetCurrentToolMode(Context());
    // Inventory actions for this character take precedence: the click ends here, with neither a
    // clip nor a conversation.
    if (lMode != EngineSelInvCLASS::Mode_None &&
        HasInventoryActions(Context().KernelHost(), pCharView, GetTriggerListDbId(pCharView), SLEventKindCLASS::Event_MouseClick))
        return;
    const Boolean bGun = lMode == EngineSelInvCLASS::Mode_Gun ? TRUE : FALSE;
    // The gun uses slot 7 and an item slot 4. An empty slot, another tool or a character without
    // clips falls through to the conversation, so with an item in hand and slot 4 empty the click
    // opens the list.
    if (m_bClips && (bGun || lMode == EngineSelInvCLASS::Mode_Item)) {
        if (SLAssetRefCLASS* pClip = GetClip(bGun ? ulCLIP_GUN_SHOT : ulCLIP_ITEM)) {
            // The shot is heard before the character answers it.
            if (EngineSelInvCLASS* pTool = bGun ? EngineSelInvCLASS::GetCurrentTool(Context()) : nullptr)
                pTool->PlayShot(FALSE);
            list.PostObjectMessage(new EnginePlayAssetCLASS(Context(), nullptr, pClip, FALSE, TRUE, nullptr));
            return;
        }
    }
    if (m_CanTalk(pCharView))
        Context().ActionServices().OpenConversationList(*this, list);
}

void EngineCharViewCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    // While something is dragged the base handler is skipped, so no roll triggers fire, whatever
    // kind of element is held.
    if (EngineElementCLASS* pDrag = FirstOfKind(Context(), Kind_Drag)) {
        EngineElementCLASS* pHeld = qfDraggedElement(pDrag);
        if (pHeld != nullptr && pHeld->GetKind() == Kind_IdeaIcon) {
            // Only the null test matters here, but the lookup hands over a reference, and the
            // wrapper releases it.
            tPersistentRef<SLConversationCLASS> conversation(FindIdeaConversation(GetCharView(), *pHeld));
            if (conversation.m_pObject != nullptr)
                qfGlow(pHeld, msg.IsInto());
        }
        return;
    }
    EngineObjectCLASS::OnRollover(msg, list);
    // Leaving the character fires its triggers above and does nothing more; the reactions below
    // belong to entering.
    if (!msg.IsInto())
        return;
    SLCharViewCLASS* pCharView = GetCharView();
    const LONG       lMode = EngineSelInvCLASS::GetCurrentToolMode(Context());
    if (lMode != EngineSelInvCLASS::Mode_None &&
        HasInventoryActions(Context().KernelHost(), pCharView, GetTriggerListDbId(pCharView), SLEventKindCLASS::Event_RollInto))
        return;
    if (!m_bClips || lMode != EngineSelInvCLASS::Mode_Gun)
        return;
    // The character reacts to the gun pointed at it.
    if (SLAssetRefCLASS* pClip = GetClip(ulCLIP_GUN_POINTED))
        list.PostObjectMessage(new EnginePlayAssetCLASS(Context(), this, pClip, FALSE, TRUE, nullptr));
}

void EngineCharViewCLASS::OnDrop(DropMessageCLASS& msg, MessageListCLASS& list)
{
    // Only the drop triggers: the icon hears of its drop from DropIdeaIcon.
    SLEventParamsCLASS params;
    FireTriggers(list, msg.GetEventParams(params), SLEventKindCLASS::Event_Drop);
    EngineElementCLASS* pDropped = msg.GetDropped();
    // Runs after the triggers have fired; other kinds of dropped element get nothing beyond them.
    if (pDropped != nullptr && pDropped->GetKind() == Kind_IdeaIcon)
        DropIdeaIcon(*pDropped, list);
}

Boolean EngineCharViewCLASS::HasIdeaConversation(EngineElementCLASS& ideaIcon)
{
    if (ideaIcon.GetKind() != Kind_IdeaIcon || ideaIcon.GetGameData() == nullptr)
        return FALSE;
    // Matches the map's icon id alone and fetches no conversation, so there is no reference to
    // release.
    return HasIdeaMap(GetCharView(), ideaIcon.GetID());
}

void EngineCharViewCLASS::DropIdeaIcon(EngineElementCLASS& ideaIcon, MessageListCLASS& list)
{
    tPersistentRef<SLConversationCLASS> conversation(FindIdeaConversation(GetCharView(), ideaIcon));
    if (conversation.m_pObject == nullptr) {
        // An icon that is not draggable gets no notice of the refusal.
        if (auto* pDraggable = dynamic_cast<EngineDraggableCLASS*>(&ideaIcon))
            pDraggable->OnDragFinished(TRUE, list);
        return;
    }
    tPersistentRef<SLConversationHistoryCLASS> history(History());
    // The play is recorded before the conversation is created. A first play adds an entry with
    // count 1, and a later one that finds the entry calls AddPlay. Without a history the
    // conversation still starts.
    if (history.m_pObject != nullptr) {
        if (SLConvHistEntryCLASS* pEntry = history->FindEntry(conversation.m_pObject))
            pEntry->AddPlay();
        else if (SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent())
            (void)pgd->AddToHistory(SLConvHistEntryCLASS(conversation->getID(), 1), history.m_pObject);
    }
    if (EngineElementCLASS* pConversation =
            Context().ActionServices().CreateDirectConversation(*conversation.m_pObject))
        list.PostObjectMessage(pConversation);
}

void EngineCharViewCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    SLCharViewCLASS* pCharView = GetCharView();
    if (pCharView == nullptr)
        return;
    QuorID idCursor = 0;
    // NoAnswer leaves the cursor untouched, Chosen uses the id just filled in, and None goes on to
    // the dialog box, the teleport and the conversations, in that order.
    switch (ChooseToolCursor(*this, pCharView, idCursor)) {
    case ToolCursor::NoAnswer:
        return;
    case ToolCursor::Chosen:
        break;
    case ToolCursor::None: {
        // While this character's own list is open, neither the teleport nor the talk cursor is
        // offered. The test for a nonzero id keeps a character without a list from matching a box
        // whose id is 0.
        EngineElementCLASS* pDialog = DialogBox(Context());
        if (pDialog != nullptr && pDialog->GetID() == pCharView->GetConversationListDbId() &&
            pCharView->GetConversationListDbId() != 0)
            break;
        tPersistentRef<SLCharViewCLASS> target(GetTeleportTarget(msg.GetPoint()));
        if (target.m_pObject != nullptr) {
            // The target answers as the character would.
            const ToolCursor eTarget = ChooseToolCursor(*this, target.m_pObject, idCursor);
            if (eTarget == ToolCursor::NoAnswer)
                return;
            // The target's own cursor is used as it is; the default character cursor replaces a 0
            // only in the talk case below.
            if (eTarget == ToolCursor::None)
                idCursor = target->GetHotSpotStash().GetCursorDbId();
            break;
        }
        if (m_CanTalk(pCharView)) {
            idCursor = pCharView->GetHotSpotStash().GetCursorDbId();
            if (idCursor == 0)
                idCursor = GetCharacterCursorId();
        }
        break;
    }
    }
    // Also reached when nothing was chosen, so that an id of 0 can take away an earlier cursor.
    if (EngineControllerCLASS* pController = Context().Controller())
        pController->ShowCursorObject(msg.GetValue() != 0 ? TRUE : FALSE, idCursor, list);
}

EngineElementCLASS* EngineCharViewCLASS::DisplayDialogBox(EngineElementCLASS& charView, MessageListCLASS& list)
{
    auto*                  pCharView = dynamic_cast<SLCharViewCLASS*>(charView.GetGameData());
    EngineControllerCLASS* pController = charView.Context().Controller();
    // A box for the same list is reused and nothing is posted. A different one is closed before
    // the checks below, so the call can close a box and still answer null.
    if (EngineElementCLASS* pOpen = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr) {
        if (pCharView != nullptr && pOpen->GetID() == pCharView->GetConversationListDbId())
            return pOpen;
        EngineConvListCLASS::Close(charView.Context(), list);
    }
    if (pCharView == nullptr)
        return nullptr;
    tPersistentRef<SLConversationListCLASS> conversations(pCharView->GetConversationList());
    if (conversations.m_pObject == nullptr)
        return nullptr;
    auto* pConvList = new EngineConvListCLASS(charView.Context(), conversations.m_pObject, pCharView->GetHotSpotStash().GetRect());
    list.PostObjectMessage(pConvList);
    // This is the element already posted, so the caller must not post it again.
    return pConvList;
}
