// The Enable action: the run-time record changes, then the live engine
// objects are made to agree with it.

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/persist/tDbListIterator.h"

namespace {

// Show and hide words of a type-11 message.
constexpr ULONG ulSHOW = 1;
constexpr ULONG ulHIDE = 0;

// The first element of the owner's list whose id is the id, with one
// reference; null when none.
template <class T, class List>
T* FindInList(List* pList, QuorID id)
{
    // A null list answers null, so callers can pass the pointer of an empty reference, or of a
    // failed cast, without testing it first.
    if (pList == nullptr)
        return nullptr;
    tDbListIterator<T> it(&pList->GetStashList());
    // The iterator hands out each item with a reference of its own. An item that does not match
    // gives it back before the next step; the match keeps it, and the caller takes it over, here
    // by wrapping the result in a tPersistentRef.
    for (T* pItem = it.First(); pItem != nullptr; pItem = it.Next()) {
        if (pItem->getID() == id)
            return pItem;
        pItem->release();
    }
    return nullptr;
}

// The game-data view of the current engine view (the first of kind 4); null
// when there is none.
SLViewCLASS* CurrentView(EngineControllerCLASS& controller, EngineElementCLASS** ppEngineView = nullptr)
{
    // The engine view is written out before its game data is looked at, so ppEngineView can
    // receive an element even when the function answers null because that element wraps no
    // SLViewCLASS.
    EngineElementCLASS* pEngineView = controller.GetFirstOfKind(Kind_View);
    if (ppEngineView != nullptr)
        *ppEngineView = pEngineView;
    return pEngineView != nullptr ? dynamic_cast<SLViewCLASS*>(pEngineView->GetGameData()) : nullptr;
}

// Posts the new element's activation; nothing for null.
void PostNew(EngineElementCLASS* pElement, MessageListCLASS& list)
{
    if (pElement != nullptr)
        list.PostObjectMessage(pElement);
}

// The icon of the class and id with one reference, or null (reported when
// the id names nothing).
SLIconCLASS* FindIcon(LONG lClassID, QuorID id)
{
    return qfFindWorldObject<SLIconCLASS>(lClassID, id, nullptr, "enable record target id");
}

// Hides (when shown) and releases the first element of the kind that wraps
// the icon.
void RemoveIcon(EngineControllerCLASS& controller, LONG lClassID, LONG lKind, QuorID id, MessageListCLASS& list)
{
    // The reference FindIcon returns is owned here and let go on each way out.
    tPersistentRef<SLIconCLASS> icon(FindIcon(lClassID, id));
    if (icon.m_pObject == nullptr)
        return;
    EngineControllerCLASS::ElementList& elements = controller.GetList(lKind);
    for (ULONG i = 0; i < elements.GetCount(); ++i) {
        EngineElementCLASS* pElement = elements.GetAt(i);
        if (pElement->GetID() == icon->getID()) {
            // The hide goes into the list ahead of the release, so the element is still there when
            // its hide is handled. An element that is not shown gets the release alone.
            if (pElement->IsShown())
                list.PostType11Message(ulHIDE, pElement);
            list.PostType1Message(pElement);
            // Only the first match is removed; RemoveEngineObjects, in contrast, goes on through
            // the whole list.
            return;
        }
    }
}

// Restarts the current view when the enabled asset reference changes the
// movie it plays.
void RestartViewForAssetRef(const EngineContextCLASS& context, EngineActionServicesCLASS& services,
                            EngineControllerCLASS& controller, QuorID id, Boolean bEnable, MessageListCLASS& list)
{
    EngineElementCLASS* pEngineView = nullptr;
    SLViewCLASS*        pView = CurrentView(controller, &pEngineView);
    // Without a current view no movie is playing that the reference could change.
    if (pView == nullptr)
        return;
    tPersistentRef<SLAssetRefListCLASS> refs(pView->GetAssetRefList());
    if (refs.m_pObject == nullptr)
        return;
    VarEnAssocCLASS* pState = services.GetEnableState();
    // Whether the target comes before any enabled reference (it is then
    // the view's movie), and whether it is in the list at all.
    Boolean                          bFirst = FALSE;
    Boolean                          bListed = FALSE;
    // Set once an enabled reference has been passed on the way to the target. For a list A, B, C
    // with target B: if A is disabled it stays FALSE and B becomes first; if A is enabled it turns
    // TRUE and B is not first.
    Boolean                          bEnabledBefore = FALSE;
    tDbListIterator<SLAssetRefCLASS> it(&refs->GetStashList());
    for (SLAssetRefCLASS* pRef = it.First(); pRef != nullptr; pRef = it.Next()) {
        // Takes over the iterator's reference for this round, so both the break and the normal end
        // of the round release it.
        tPersistentRef<SLAssetRefCLASS> ref(pRef);
        if (pRef->getID() == id) {
            bListed = TRUE;
            // The target's own state is not asked for: m_DoEnable has already written the new
            // flag, and only the references before it decide whether it comes first.
            bFirst = !bEnabledBefore;
            break;
        }
        // Without an enable state every reference counts as enabled, so only the head of the list
        // can then be first.
        if (pState == nullptr || pState->IsEnabled(VarEnAssocCLASS::Index_AssetRef, pRef->getID()))
            bEnabledBefore = TRUE;
    }
    // A target outside the list does not concern this view, and with a view start or Set View
    // action already waiting the current view is left as it is.
    if (!bListed || EngineActionCLASS::IsViewChangeQueued(context, list))
        return;
    if (bEnable) {
        // An enabled reference further up the list keeps its place as the movie, so enabling a
        // later one changes nothing on screen.
        if (!bFirst)
            return;
        // Asked once and kept, so that the hide before and the show after are posted as a pair or
        // not at all.
        const Boolean bStill = services.IsStillPictureShown();
        if (!bStill)
            list.PostType11Message(ulHIDE, pEngineView);
        // Both branches post type 13 before type 12; keep that order when changing either one.
        list.PostType13Message(pEngineView);
        list.PostType12Message(pEngineView);
        if (!bStill)
            list.PostType11Message(ulSHOW, pEngineView);
    } else {
        list.PostType13Message(pEngineView);
        list.PostType12Message(pEngineView);
    }
}

}  // namespace

Boolean qfIsResponseParent(EngineActionServicesCLASS& services, EngineControllerCLASS& controller,
                           const EngineElementCLASS* pElement)
{
    // This test is more than a shortcut: GetResponseParent answers null for a response without a
    // parent, and a null element would compare equal to that.
    if (pElement == nullptr)
        return FALSE;
    EngineControllerCLASS::ElementList& responses = controller.GetList(Kind_Response);
    for (ULONG i = 0; i < responses.GetCount(); ++i)
        if (services.GetResponseParent(*responses.GetAt(i)) == pElement)
            return TRUE;
    return FALSE;
}

Boolean EngineActionCLASS::IsViewChangeQueued(const EngineContextCLASS& context, MessageListCLASS& list)
{
    // Only a waiting activation whose target still lives counts.
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        // The messages are only looked at and stay in the list in their order.
        const MessageCLASS*       pMessage = list.PeekAt(i);
        const EngineElementCLASS* pTarget = pMessage->GetLiveTarget(context);
        // GetLiveTarget gives null for a target that is no longer live in the context, so this
        // test has to come before the target is used below.
        if (pMessage->GetType() != MsgType_Activate || pMessage->IsDiscarded() || pTarget == nullptr)
            continue;
        if (pTarget->GetKind() == Kind_View)
            return TRUE;
        // The null test on the action is needed because an engine action can be live without
        // holding one, for example after SetAction(null).
        const auto* pAction = dynamic_cast<const EngineActionCLASS*>(pTarget);
        if (pAction != nullptr && pAction->GetAction() != nullptr &&
            pAction->GetAction()->GetActionType() == SLActionCLASS::ActionType_SetView)
            return TRUE;
    }
    return FALSE;
}

void EngineActionCLASS::RemoveEngineObjects(EngineControllerCLASS& controller, LONG lKind, QuorID id,
                                            MessageListCLASS& list)
{
    EngineControllerCLASS::ElementList& elements = controller.GetList(lKind);
    // The loop does not stop at a match, so if two live elements wrap the same id both are
    // removed. It only posts messages and takes nothing out of the list itself.
    for (ULONG i = 0; i < elements.GetCount(); ++i) {
        EngineElementCLASS* pElement = elements.GetAt(i);
        // The id is compared first, so the walk over the live responses is made only for elements
        // that match.
        if (pElement->GetID() != id || qfIsResponseParent(m_Services(), controller, pElement))
            continue;
        if (pElement->IsShown())
            list.PostType11Message(ulHIDE, pElement);
        list.PostType1Message(pElement);
    }
}

void EngineActionCLASS::m_DoEnable(MessageListCLASS& list)
{
    // An action must be held here, since the pointer is dereferenced without a test.
    SLActionCLASS&                 action = *GetAction();
    const Boolean                  bEnable = action.GetEnableFlag();
    // The stored record only tells which class and id is meant. The new flag comes from the
    // action, and the change goes to the run-time record in the enable state, not to this stored
    // object.
    tPersistentRef<SLEnabledCLASS> stored(
        qfFindWorldObject<SLEnabledCLASS>(kSLEnabledClass, action.GetEnableRecord(), nullptr, "Enable action record id"));
    VarEnAssocCLASS* pState = m_Services().GetEnableState();
    if (stored.m_pObject == nullptr || pState == nullptr)
        return;
    const LONG         lClassID = stored->GetTargetClassId();
    const QuorID       id = stored->GetTargetDbId();
    EnableRecordCLASS* pRecord = pState->LookupByClass(lClassID, id);
    // A record that already has the flag ends the work here. Two Enable actions in a row that turn
    // on the same navigation therefore create one engine object, not two.
    if (pRecord == nullptr || pRecord->IsEnabled() == bEnable)
        return;
    // The record changes before the live objects do, so code reached from m_EnableObjects that
    // asks the enable state sees the new flag. Without a controller the record change still
    // stands.
    pRecord->SetEnabled(bEnable);
    if (EngineControllerCLASS* pController = m_Host().GetEngineController())
        m_EnableObjects(*pController, lClassID, id, bEnable, list);
}

void EngineActionCLASS::m_EnableObjects(EngineControllerCLASS& controller, LONG lClassID, QuorID id, Boolean bEnable,
                                        MessageListCLASS& list)
{
    EngineActionServicesCLASS& services = m_Services();
    SLActionCLASS&             action = *GetAction();
    // For character views, navigations and explorables, disabling works on the live elements by
    // id, while enabling creates an element only if the current view lists the object. If it does
    // not, only the record has changed.
    switch (lClassID) {
    case kSLCharViewClass:
        if (!bEnable) {
            RemoveEngineObjects(controller, Kind_CharView, id, list);
        } else if (SLViewCLASS* pView = CurrentView(controller)) {
            tPersistentRef<SLCharViewListCLASS> charViews(pView->GetCharViewList());
            tPersistentRef<SLCharViewCLASS>     charView(FindInList<SLCharViewCLASS>(charViews.m_pObject, id));
            // FALSE: this character view is not marked as the one the player arrives from.
            if (charView.m_pObject != nullptr)
                PostNew(services.CreateCharView(*charView.m_pObject, FALSE), list);
        }
        break;
    case kSLNavClass:
        if (!bEnable) {
            RemoveEngineObjects(controller, Kind_Nav, id, list);
        } else if (SLViewCLASS* pView = CurrentView(controller)) {
            tPersistentRef<SLNav_ListCLASS> navs(pView->GetNavList());
            tPersistentRef<SLNavCLASS>      nav(FindInList<SLNavCLASS>(navs.m_pObject, id));
            if (nav.m_pObject != nullptr)
                PostNew(services.CreateNav(*nav.m_pObject), list);
        }
        break;
    case kSLExplorableClass:
        if (!bEnable) {
            RemoveEngineObjects(controller, Kind_Explorable, id, list);
        } else if (SLViewCLASS* pView = CurrentView(controller)) {
            tPersistentRef<SLExplorableListCLASS> explorables(pView->GetExplorableList());
            tPersistentRef<SLExplorableCLASS>     explorable(FindInList<SLExplorableCLASS>(explorables.m_pObject, id));
            if (explorable.m_pObject != nullptr)
                PostNew(services.CreateExplorable(*explorable.m_pObject), list);
        }
        break;
    case kSLConversationClass:
        if (!bEnable) {
            // A conversation whose response is still live is passed over by RemoveEngineObjects
            // and stays.
            RemoveEngineObjects(controller, Kind_Conversation, id, list);
        } else if (EngineElementCLASS* pDialog = controller.GetFirstOfKind(Kind_ConvList)) {
            // The list comes from the open dialog's game data, not from the view. If the cast
            // fails, FindInList gets null and nothing is made.
            auto*                               pConvList = dynamic_cast<SLConversationListCLASS*>(pDialog->GetGameData());
            tPersistentRef<SLConversationCLASS> conversation(FindInList<SLConversationCLASS>(pConvList, id));
            if (conversation.m_pObject == nullptr)
                break;
            if (EngineElementCLASS* pNew = services.CreateConversation(*conversation.m_pObject)) {
                list.PostObjectMessage(pNew);
                // The show follows the activation in the list and is posted only while the dialog
                // is shown, so a hidden dialog does not get a single visible entry.
                if (pDialog->IsShown())
                    list.PostType11Message(ulSHOW, pNew);
            }
        }
        break;
    case kSLAssetRefClass:
        // An asset reference has no engine element handled here; its effect is on the movie of the
        // current view.
        RestartViewForAssetRef(Context(), m_Services(), controller, id, bEnable, list);
        break;
    case kSLActionIconClass:
        if (!bEnable) {
            RemoveIcon(controller, lClassID, Kind_ActionIcon, id, list);
        } else {
            tPersistentRef<SLIconCLASS> icon(FindIcon(lClassID, id));
            if (icon.m_pObject != nullptr)
                PostNew(services.CreateActionIcon(*icon.m_pObject), list);
        }
        break;
    case kSLEmotionIconClass:
        if (!bEnable) {
            RemoveIcon(controller, lClassID, Kind_EmotionIcon, id, list);
        } else {
            EngineControllerCLASS::ElementList& icons = controller.GetList(Kind_EmotionIcon);
            for (ULONG i = 0; i < icons.GetCount(); ++i) {
                EngineElementCLASS* pIcon = icons.GetAt(i);
                // A live but hidden icon of this id is shown again and the function ends, so no
                // second one is created for it.
                if (pIcon->GetID() == id && !pIcon->IsShown()) {
                    list.PostType11Message(ulSHOW, pIcon);
                    return;
                }
            }
            tPersistentRef<SLIconCLASS> icon(FindIcon(lClassID, id));
            if (icon.m_pObject == nullptr)
                break;
            if (EngineElementCLASS* pNew = services.CreateEmotionIcon(*icon.m_pObject)) {
                // Activation first, then show; unlike a conversation, the new icon is shown
                // without a further condition.
                list.PostObjectMessage(pNew);
                list.PostType11Message(ulSHOW, pNew);
            }
        }
        break;
    // The braces limit the scope of icon, because C++ does not allow a jump to a later case label
    // past its initialization.
    case kSLEvidenceIconClass: {
        tPersistentRef<SLIconCLASS> icon(FindIcon(lClassID, id));
        if (icon.m_pObject == nullptr)
            break;
        if (bEnable)
            PostNew(services.CreateEvidenceIcon(*icon.m_pObject), list);
        else
            services.RemoveEvidenceIcon(*icon.m_pObject, list);
        break;
    }
    case kSLIdeaIconClass:
        if (bEnable) {
            // The service creates and posts the icon itself, so nothing is passed to PostNew here.
            // It gets the id unchecked, whereas the removal first looks the icon up.
            services.CreateIdeaIcon(action, id, list);
        } else {
            tPersistentRef<SLIconCLASS> icon(FindIcon(lClassID, id));
            if (icon.m_pObject != nullptr)
                services.RemoveIdeaIcon(*icon.m_pObject, list);
        }
        break;
    case kSLInventoryClass: {
        tPersistentRef<SLIconCLASS> item(FindIcon(lClassID, id));
        if (item.m_pObject == nullptr)
            break;
        if (!bEnable) {
            services.RemoveInventory(*item.m_pObject, list);
            break;
        }
        EngineElementCLASS* pNew = services.CreateInterfaceInv(*item.m_pObject);
        if (pNew == nullptr)
            break;
        // AddNewInventory activates and shows the item, so no PostNew is needed. The panel
        // argument is null when no inventory panel is live, which an override has to accept.
        services.AddNewInventory(*pNew, controller.GetFirstOfKind(Kind_InventoryPanel), list);
        // pNew is used again after AddNewInventory, so that call must leave the element alive.
        if (m_Host().GetInventoryPref() == 'V')
            pNew->SetDimmed(TRUE, rgbINTERFACE_GREY, list);
        break;
    }
    case kSLInterfaceItemClass:
        if (bEnable) {
            services.CreateInterfaceItem(action, id, list);
            break;
        }
        {
            EngineControllerCLASS::ElementList& items = controller.GetList(Kind_InterfaceItem);
            for (ULONG i = 0; i < items.GetCount(); ++i) {
                EngineElementCLASS* pItem = items.GetAt(i);
                if (pItem->GetGameData() == nullptr)
                    return;
                if (pItem->GetID() != id)
                    continue;
                Boolean                             bRemoved = FALSE;
                EngineControllerCLASS::ElementList& layouts = controller.GetList(Kind_IFaceLayout);
                // Every layout is visited even after a success, because the same item id can stand
                // in more than one of them.
                for (ULONG j = 0; j < layouts.GetCount(); ++j) {
                    EngineElementCLASS* pLayout = layouts.GetAt(j);
                    auto*               pStored = dynamic_cast<SLIFaceLayoutCLASS*>(pLayout->GetGameData());
                    // The stored layout is asked first, so RemoveLayoutItem is called only for
                    // layouts whose game data has the id.
                    if (pStored != nullptr && pStored->HasInterfaceItem(id) && services.RemoveLayoutItem(*pLayout, *pItem))
                        bRemoved = TRUE;
                }
                // The item is released only if at least one layout gave it up, and once even if
                // several did. If none did, it stays live.
                if (bRemoved)
                    list.PostType1Message(pItem);
                return;
            }
        }
        break;
    default:  // places and other classes: the record change is all
        break;
    }
}
