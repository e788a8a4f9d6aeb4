/*
 * Starts a title: chooses between the saved place and the title's own start place, creates the
 * elements for it through the game links, and queues them for the controller. Activate runs the
 * base activation, then BuildStartState, which collects the place and, through RestoreState, the
 * preferences, inventory and icons in one separate list handed over with a disc swap request.
 * Last, Activate stores the game variable for the selected inventory item in the context's states,
 * where the static selection functions find it without needing the title object.
 */
#include "engine/app/EngineTitleCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineGameLinksCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The game variable that holds the selected inventory item, for as long as
// the context lives or until it is let go of.
struct SelectionState {
    tPersistentRef<SLVariableCLASS> variable;  // counted
};

// Get makes the state when the context has none yet, so callers that only want to look use Find
// instead.
tPersistentRef<SLVariableCLASS>& SelectionVariable(const EngineContextCLASS& context)
{
    return context.States().Get<SelectionState>().variable;
}

}  // namespace

EngineTitleCLASS::EngineTitleCLASS(EngineContextCLASS& context, SLTitleCLASS* pTitle, EngineGameStateCLASS& gameState,
                                   EngineGameLinksCLASS* pLinks, SLGameDataCLASS* pGameData)
    : EngineObjectCLASS(context), m_gameState(gameState), m_pLinks(pLinks), m_pGameData(pGameData)
{
    SetData(pTitle, pTitle != nullptr ? pTitle->GetTriggerListDbId() : 0);
}

void EngineTitleCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    BuildStartState(list);
    const auto*                     pTitle = dynamic_cast<const SLTitleCLASS*>(GetGameData());
    tPersistentRef<SLVariableCLASS> variable;
    // A title that names no such variable leaves the reference null, which lets go of a variable
    // held from before.
    if (pTitle != nullptr && pTitle->GetCurrInventoryDbId() != 0)
        variable = tPersistentRef<SLVariableCLASS>(
            FindSLObject<SLVariableCLASS>(kSLVariableClass, pTitle->GetCurrInventoryDbId(), m_pGameData));
    SetSelectionVariable(Context(), variable.m_pObject);
}

void EngineTitleCLASS::BuildStartState(MessageListCLASS& list)
{
    const auto* pTitle = dynamic_cast<const SLTitleCLASS*>(GetGameData());
    if (pTitle == nullptr)
        return;
    // Without links from the owner the neutral ones stand in, so the calls below need no null
    // checks.
    EngineGameLinksCLASS& links = m_pLinks != nullptr ? *m_pLinks : m_NeutralLinks;
    QuorID                ids[4] = {pTitle->GetStartNodeDbId(), pTitle->GetStartLocationDbId(), pTitle->GetStartViewPointDbId(),
                                    pTitle->GetStartViewDbId()};
    SLGameStateCLASS*     pState = m_gameState.GetState();
    Boolean               bRestoring = FALSE;
    // The saved place counts only when all four ids are set. If one is 0, the title's whole start
    // place is used, never a mix of the two.
    if (pState != nullptr && pState->GetNodeDbId() != 0 && pState->GetLocationDbId() != 0 &&
        pState->GetViewPointDbId() != 0 && pState->GetViewDbId() != 0) {
        ids[0] = pState->GetNodeDbId();
        ids[1] = pState->GetLocationDbId();
        ids[2] = pState->GetViewPointDbId();
        ids[3] = pState->GetViewDbId();
        list.PostType21Message(1);
        bRestoring = TRUE;
    }

    // One index picks the class, the id and the element kind (Kind_Node + i), so this order must
    // match the ids above and the consecutive kinds from Kind_Node on.
    static constexpr LONG aClasses[4] = {kSLNodeClass, kSLLocationClass, kSLViewPointClass, kSLViewClass};
    MessageListCLASS      start;
    qfPostPlaceOrDrop(start, Context(), [&] {
        for (int i = 0; i < 4; ++i) {
            tPersistentRef<CQuorPersist> object(SLGameDataCLASS::FindObject(aClasses[i], ids[i], m_pGameData));
            // An object that is not found, or is of another class, is left out; the remaining
            // parts of the place are still created.
            if (object.m_pObject == nullptr || object->getClassID() != aClasses[i])
                continue;
            // A saved view movie goes on from where it was saved; otherwise
            // the movie starts from its own beginning.
            const Boolean bMovieTime = bRestoring && i == 3 && pState->GetViewMovie().lAssetRefId != 0;
            const ULONG   ulMovieMs = bMovieTime ? pState->GetViewMovie().ulPositionMs
                                                 : EngineActionServicesCLASS::ulNO_START_TIME;
            if (EngineElementCLASS* pElement = links.CreatePlaceObject(Kind_Node + i, *object.m_pObject, ulMovieMs))
                start.PostObjectMessage(pElement);
        }
        EngineControllerCLASS* pController = Context().Controller();
        // The hint icon is hidden through the caller's list, not through the start list that goes
        // with the disc swap.
        if (EngineElementCLASS* pHint = pController != nullptr ? pController->GetFirstOfKind(Kind_GSIcon) : nullptr)
            list.PostType11Message(0, pHint);
        // Called after the loop, so its messages stand behind those of the place in the start
        // list.
        RestoreState(start, bRestoring);
    });
    // The disc comes from the state whenever there is one, even if the place came from the title;
    // without a state it is 0.
    MessageListCLASS::PostSwapDisc(Context(), pState != nullptr ? pState->GetDisc() : 0, 0, start, 0, 0, 0, 0);
}

void EngineTitleCLASS::RestoreState(MessageListCLASS& start, Boolean bRestoring)
{
    EngineGameLinksCLASS& links = m_pLinks != nullptr ? *m_pLinks : m_NeutralLinks;
    SLGameStateCLASS*     pState = m_gameState.GetState();
    links.ApplyPreferences(start);
    if (bRestoring && pState != nullptr) {
        tPersistentRef<CQuorPersist> layout(
            SLGameDataCLASS::FindObject(kSLIFaceLayoutClass, pState->GetIFaceLayoutDbId(), m_pGameData));
        if (layout.m_pObject != nullptr) {
            if (EngineElementCLASS* pLayout = links.CreateGameObjectElement(Kind_IFaceLayout, *layout.m_pObject))
                start.PostObjectMessage(pLayout);
        }
        tLinkedList<PlayAssetRecord> assets;
        pState->GetPlayAssets(assets);
        for (auto pos = assets.GetFirstPos(); pos != assets.NullPos(); pos = assets.GetNextPos(pos)) {
            const PlayAssetRecord&          record = assets.GetAtPos(pos);
            tPersistentRef<SLAssetRefCLASS> ref(
                FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, static_cast<QuorID>(record.lAssetRefId), m_pGameData));
            // A record whose asset reference is no longer in the game data is skipped, and the
            // others are still restored.
            if (ref.m_pObject == nullptr)
                continue;
            if (EngineElementCLASS* pAsset = links.CreatePlayAsset(*ref.m_pObject, record))
                start.PostObjectMessage(pAsset);
        }
        tLinkedList<TimerRecord> timers;
        pState->GetTimers(timers);
        for (auto pos = timers.GetFirstPos(); pos != timers.NullPos(); pos = timers.GetNextPos(pos)) {
            if (EngineElementCLASS* pAction = links.CreateTimerAction(timers.GetAtPos(pos)))
                start.PostObjectMessage(pAction);
        }
    }

    // Decides for the panel and the inventory items alike; any value other than 'V' leaves both
    // unshown.
    const Boolean          bShowInventory = links.GetInventoryPref() == 'V';
    EngineControllerCLASS* pController = Context().Controller();
    if (EngineElementCLASS* pPanel = pController != nullptr ? pController->GetFirstOfKind(Kind_InventoryPanel) : nullptr;
        pPanel != nullptr && bShowInventory)
        start.PostType11Message(1, pPanel);

    // Creates an element and posts it, then shows and dims it if asked. The show must follow the
    // post in the list. Dimming applies only to a shown element, so with the inventory hidden the
    // items are created but neither shown nor dimmed.
    auto queue = [&](LONG lKind, CQuorPersist& object, Boolean bShow, Boolean bDim) {
        EngineElementCLASS* pElement = links.CreateGameObjectElement(lKind, object);
        if (pElement == nullptr)
            return;
        start.PostObjectMessage(pElement);
        if (!bShow)
            return;
        start.PostType11Message(1, pElement);
        if (bDim)
            pElement->SetDimmed(TRUE, rgbINTERFACE_GREY, start);
    };
    // Every object of the class that the enable state does not hold as
    // disabled.
    auto queueEnabled = [&](LONG lClassID, LONG lKind, Boolean bShow, Boolean bDim) {
        SLObjectLoaderCLASS loader(lClassID, m_pGameData);
        for (CQuorPersist* pObject = loader.GetObject(); pObject != nullptr;) {
            // Holds the loader's object for one round, so it is released before the next one is
            // handled.
            tPersistentRef<CQuorPersist> object(pObject);
            if (!links.IsHeldDisabled(lClassID, object->getID()))
                queue(lKind, *object.m_pObject, bShow, bDim);
            // The loader is asked for an object only after Next has found one; null ends the loop.
            pObject = loader.Next() != nullptr ? loader.GetObject() : nullptr;
        }
    };
    // A restored game takes its items from the saved inventory list, without asking the enable
    // state. A new start takes every inventory object that is not held as disabled.
    if (bRestoring && pState != nullptr) {
        tLinkedList<LONG> inventory;
        pState->GetInventory(inventory);
        for (auto pos = inventory.GetFirstPos(); pos != inventory.NullPos(); pos = inventory.GetNextPos(pos)) {
            tPersistentRef<CQuorPersist> item(SLGameDataCLASS::FindObject(
                kSLInventoryClass, static_cast<QuorID>(inventory.GetAtPos(pos)), m_pGameData));
            if (item.m_pObject != nullptr)
                queue(Kind_InterfaceInv, *item.m_pObject, bShowInventory, TRUE);
        }
    } else {
        queueEnabled(kSLInventoryClass, Kind_InterfaceInv, bShowInventory, TRUE);
    }
    // Icons follow the enable state in both cases, and are shown undimmed whatever the inventory
    // preference says.
    queueEnabled(kSLEmotionIconClass, Kind_EmotionIcon, TRUE, FALSE);
    queueEnabled(kSLActionIconClass, Kind_ActionIcon, TRUE, FALSE);
    // Comes last, when the elements made above are already queued in the start list.
    if (bRestoring && pState != nullptr)
        links.RestorePresentation(*pState, start);
}

void EngineTitleCLASS::SetSelectionVariable(const EngineContextCLASS& context, SLVariableCLASS* pVariable)
{
    // Letting go of none makes no state.
    if (pVariable == nullptr && context.States().Find<SelectionState>() == nullptr)
        return;
    // The holder keeps this added reference as its own. It is taken before the assignment lets go
    // of the old variable, so setting the same variable again cannot drop its last reference.
    if (pVariable != nullptr)
        pVariable->addRef();
    SelectionVariable(context) = pVariable;
}

SLVariableCLASS* EngineTitleCLASS::GetSelectionVariable(const EngineContextCLASS& context)
{
    // Looks without creating a state. The pointer is borrowed: no reference is added for the
    // caller.
    const SelectionState* pState = context.States().Find<SelectionState>();
    return pState != nullptr ? pState->variable.m_pObject : nullptr;
}

void EngineTitleCLASS::SetSelectedItem(const EngineContextCLASS& context, QuorID idItem)
{
    // Without a held variable the selection is dropped silently.
    if (SLVariableCLASS* pVariable = GetSelectionVariable(context))
        pVariable->SetInventoryId(idItem, SLGameDataCLASS::GetCurrent());
}
