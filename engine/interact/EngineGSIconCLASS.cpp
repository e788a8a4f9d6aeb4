/*
 * Runs the hint system behind a single icon. SetList and SetGlow write the context's shared
 * HintState, Update makes the icon or changes its grey to match, and a click either performs the
 * next true hint or moves to the glow view. Because the state is kept apart from the icon, the
 * static calls also work while no icon is live, and a later Draw applies the kept glow view.
 * IsHintAvailable is the one test behind the greying, the effect filter and the answer given to
 * the preferences.
 */
#include "engine/interact/EngineGSIconCLASS.h"

#include <optional>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The asset operation that plays a list once.
constexpr ULONG ulPLAY_ONCE = 1;

using HintState = EngineInteractionStateCLASS::HintState;

// The context's hint state; null without the interaction's state.
HintState* State(const EngineContextCLASS& context)
{
    EngineInteractionStateCLASS* pState = context.Interaction();
    return pState != nullptr ? &pState->hint : nullptr;
}

EngineGSIconCLASS* LiveIcon(const EngineContextCLASS& context)
{
    EngineControllerCLASS* pController = context.Controller();
    return pController != nullptr ? dynamic_cast<EngineGSIconCLASS*>(pController->GetFirstOfKind(Kind_GSIcon))
                                  : nullptr;
}

ULONG ActionCount(const HintState& state)
{
    SLActionListCLASS* pList = state.actions.m_pObject;
    if (pList == nullptr)
        return 0;
    // A negative count becomes 0, since the cast would otherwise turn it into a huge unsigned
    // number and the loops over the list would run far past its end.
    const LONG lCount = pList->GetStashList().GetPartRef().getListCount();
    return lCount > 0 ? static_cast<ULONG>(lCount) : 0;
}

// The hint list's action at the position, with a reference; null when it
// names none.
tPersistentRef<SLActionCLASS> ActionAt(const HintState& state, ULONG ulIndex)
{
    SLActionListCLASS* pList = state.actions.m_pObject;
    if (pList == nullptr)
        return tPersistentRef<SLActionCLASS>();
    // The position is not checked here; callers keep it below ActionCount.
    const QuorID id = pList->GetStashList().GetPartRef().getIDAt(static_cast<LONG>(ulIndex));
    return tPersistentRef<SLActionCLASS>(FindSLObject<SLActionCLASS>(kSLActionClass, id));
}

Boolean IsTrue(const HintState& state, const SLActionCLASS& action)
{
    // The condition is judged against the held trigger, which is null when SetList found none for
    // its id.
    return action.EvaluateCondition(state.trigger.m_pObject);
}

// A hint that plays a picture (a movie or a still) once needs the dialog
// box out of the way.
Boolean ShowsPicture(EngineKernelHostCLASS& host, const SLActionCLASS& action)
{
    if (action.GetActionType() != SLActionCLASS::ActionType_Asset || action.GetAssetOperation() != ulPLAY_ONCE)
        return FALSE;
    tPersistentRef<SLAssetRefListCLASS> refs(action.GetAssetList().GetAssetRefList(nullptr));
    if (refs.m_pObject == nullptr)
        return FALSE;
    // The first enabled asset alone decides: with a sound first and a movie second the answer is
    // FALSE.
    tPersistentRef<SLAssetRefCLASS> ref(host.FirstEnabledAssetRef(*refs.m_pObject));
    if (ref.m_pObject == nullptr)
        return FALSE;
    const ULONG ulType = AssetFormatCLASS::GetAssetType(ref->GetAssetFormat());
    return ulType == AssetFormatCLASS::AType_Video || ulType == AssetFormatCLASS::AType_Still;
}

Boolean IsGleamsenseOn(const EngineContextCLASS& context)
{
    EnginePrefCLASS* pPref = context.Preferences();
    return pPref != nullptr && pPref->GetGleamsense();
}

Boolean IsDimmed(EngineElementCLASS& icon)
{
    ImageLayerCLASS* pLayer = icon.GetEffectLayer();
    MediaCLASS*      pImage = icon.GetEffectImage();
    // An effect of whatever sort on the image counts as dimmed, not just the grey. The layer must
    // hold the image before it is asked for the effect.
    return pLayer != nullptr && pImage != nullptr && pLayer->Contains(pImage) && pLayer->GetFx(pImage) != nullptr;
}

}  // namespace

EngineElementCLASS* EngineGleamsenseIconsCLASS::CreateGleamsenseIcon()
{
    const HintState* pState = State(m_Context);
    // The icon goes back to the caller and is not posted here, unlike the one Update makes.
    return new EngineGSIconCLASS(m_Context, pState != nullptr ? pState->icon.m_pObject : nullptr);
}

Boolean EngineGleamsenseIconsCLASS::HasDimmedItems()
{
    return m_Context.Graphics() != nullptr;
}

Boolean EngineGleamsenseIconsCLASS::IsDimmedItem(EngineElementCLASS& icon)
{
    return IsDimmed(icon);
}

Boolean EngineGleamsenseIconsCLASS::IsGleamsenseAvailable()
{
    return EngineGSIconCLASS::IsHintAvailable(m_Context);
}

void EngineGSIconCLASS::RegIcon(EngineContextCLASS& context, QuorID idIcon)
{
    // An icon that is already live keeps the data it was made with; the registered one is used
    // when the next icon is made.
    if (HintState* pState = State(context))
        pState->icon = tPersistentRef<SLIconCLASS>(FindSLObject<SLIconCLASS>(kSLEvidenceIconClass, idIcon));
}

void EngineGSIconCLASS::SetList(EngineContextCLASS& context, QuorID idTrigger, QuorID idActionList,
                                MessageListCLASS& list)
{
    HintState* pState = State(context);
    if (pState == nullptr)
        return;
    HintState& state = *pState;
    // The list id alone decides, so a trigger id passed along with list id 0 is ignored.
    if (idActionList == 0) {
        state.trigger = tPersistentRef<SLTriggerCLASS>();
        state.actions = tPersistentRef<SLActionListCLASS>();
        state.cursor.reset();
        Update(context, list);
        return;
    }
    state.trigger = tPersistentRef<SLTriggerCLASS>(FindSLObject<SLTriggerCLASS>(kSLTriggerClass, idTrigger));
    state.actions = tPersistentRef<SLActionListCLASS>(FindSLObject<SLActionListCLASS>(kSLActionListClass, idActionList));
    if (state.actions.m_pObject == nullptr) {
        state.cursor.reset();
        return;
    }
    // Setting a list starts again at its first hint, even when the same list was already held.
    state.cursor = 0;
    Update(context, list);
}

void EngineGSIconCLASS::SetGlow(EngineContextCLASS& context, LONG lValue, MessageListCLASS& /*list*/)
{
    HintState* pState = State(context);
    if (lValue < 0 || pState == nullptr)
        return;
    EngineGSIconCLASS* pIcon = LiveIcon(context);
    if (lValue == 0) {
        if (pIcon != nullptr)
            pIcon->Glow(FALSE);
        pState->lGlowView = 0;
        pState->bForcedGlow = FALSE;
        return;
    }
    if (pIcon != nullptr)
        pIcon->Glow(TRUE);
    // A value of 1 forces the glow with view 0, meaning nowhere to go, while 57 forces it and
    // keeps view 57. The state is stored even when no icon is live to show it.
    pState->lGlowView = lValue >= 2 ? lValue : 0;
    pState->bForcedGlow = TRUE;
}

void EngineGSIconCLASS::Update(EngineContextCLASS& context, MessageListCLASS& list)
{
    // With the preference off, an icon that is already live keeps its present look.
    if (!IsGleamsenseOn(context))
        return;
    EngineGSIconCLASS* pIcon = LiveIcon(context);
    if (pIcon == nullptr) {
        const HintState* pState = State(context);
        pIcon = new EngineGSIconCLASS(context, pState != nullptr ? pState->icon.m_pObject : nullptr);
        list.PostObjectMessage(pIcon);
    }
    // An icon without a layer is left alone, and its grey is settled by a later call.
    if (pIcon->GetLayer() == nullptr)
        return;
    // SetDimmed is called on a change alone, so repeated updates do not ask for the same effect
    // again.
    const Boolean bBlended = pIcon->m_IsBlended();
    if (IsHintAvailable(context)) {
        if (bBlended)
            pIcon->SetDimmed(FALSE, rgbINTERFACE_GREY, list);
    } else if (!bBlended) {
        pIcon->SetDimmed(TRUE, rgbINTERFACE_GREY, list);
    }
}

Boolean EngineGSIconCLASS::IsHintAvailable(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    if (pState == nullptr)
        return FALSE;
    // A forced glow counts as a hint even with an empty list, which keeps Update from greying the
    // glowing icon.
    if (pState->bForcedGlow)
        return TRUE;
    const ULONG ulCount = ActionCount(*pState);
    // The search covers the whole list whatever the cursor says, as RunNextHint wraps round and
    // can reach each entry.
    for (ULONG i = 0; i < ulCount; ++i) {
        tPersistentRef<SLActionCLASS> action = ActionAt(*pState, i);
        if (action.m_pObject != nullptr && IsTrue(*pState, *action.m_pObject))
            return TRUE;
    }
    return FALSE;
}

void EngineGSIconCLASS::RunNextHint(EngineContextCLASS& context, MessageListCLASS& list)
{
    HintState* pState = State(context);
    if (pState == nullptr)
        return;
    HintState&  state = *pState;
    const ULONG ulCount = ActionCount(state);
    if (!state.cursor || ulCount == 0)
        return;
    // A cursor beyond the end of the list falls back to the first hint.
    ULONG ulIndex = *state.cursor < ulCount ? *state.cursor : 0;
    // One round at most: with four hints and the cursor at 2, the order is 2, 3, 0, 1. If no hint
    // is true, the cursor ends where it began.
    for (ULONG ulVisited = 0; ulVisited < ulCount; ++ulVisited) {
        tPersistentRef<SLActionCLASS> action = ActionAt(state, ulIndex);
        ulIndex = (ulIndex + 1) % ulCount;
        // The cursor moves on before the hint is tested, so skipped and performed hints are both
        // passed. With three hints, position 2 leads to (2 + 1) % 3 = 0.
        state.cursor = ulIndex;
        if (action.m_pObject == nullptr || !IsTrue(state, *action.m_pObject))
            continue;
        if (ShowsPicture(context.KernelHost(), *action.m_pObject))
            CloseDialogBox(context, list);
        if (EngineElementCLASS* pAction =
                context.KernelHost().CreateEngineAction(action.m_pObject, state.trigger.m_pObject))
            list.PostObjectMessage(pAction);
        // Statements do not end the run. Take a true statement, a false hint and a true movie with
        // the cursor at 0: the statement is posted, the false hint skipped, the movie posted, and
        // the cursor is back at 0.
        if (action->GetActionType() != SLActionCLASS::ActionType_Statement)
            return;
    }
}

void EngineGSIconCLASS::GoToGlowView(EngineContextCLASS& context, MessageListCLASS& list)
{
    const LONG lView = GetGlowView(context);
    if (lView == 0)
        return;
    SLGameDataCLASS*            pgd = SLGameDataCLASS::GetCurrent();
    tPersistentRef<SLViewCLASS> view(FindSLObject<SLViewCLASS>(kSLViewClass, static_cast<QuorID>(lView)));
    if (view.m_pObject == nullptr || pgd == nullptr)
        return;
    // Climbs from the view through its owners to the node. Where a link is missing, that level and
    // those above it stay null and go into the action as id 0.
    tPersistentRef<SLViewPointCLASS> viewPoint(pgd->FindOwner(view.m_pObject));
    tPersistentRef<SLLocationCLASS>  location(viewPoint.m_pObject != nullptr ? pgd->FindOwner(viewPoint.m_pObject)
                                                                             : nullptr);
    tPersistentRef<SLNodeCLASS>      node(location.m_pObject != nullptr ? pgd->FindOwner(location.m_pObject) : nullptr);
    // The move is made as a temporary Set View action and takes the same route as a hint, but with
    // no trigger.
    tPersistentRef<SLActionCLASS>    action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return;
    action->SetActionType(SLActionCLASS::ActionType_SetView);
    action->SetViewId(view->getID());
    action->SetViewPointId(viewPoint.m_pObject != nullptr ? viewPoint->getID() : 0);
    action->SetLocationId(location.m_pObject != nullptr ? location->getID() : 0);
    action->SetNodeId(node.m_pObject != nullptr ? node->getID() : 0);
    if (EngineElementCLASS* pAction = context.KernelHost().CreateEngineAction(action.m_pObject, nullptr))
        list.PostObjectMessage(pAction);
}

void EngineGSIconCLASS::Reset(EngineContextCLASS& context, MessageListCLASS& list)
{
    SetList(context, 0, 0, list);
    SetGlow(context, 0, list);
}

SLTriggerCLASS* EngineGSIconCLASS::GetTrigger(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    return pState != nullptr ? pState->trigger.m_pObject : nullptr;
}

SLActionListCLASS* EngineGSIconCLASS::GetActionList(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    return pState != nullptr ? pState->actions.m_pObject : nullptr;
}

QuorID EngineGSIconCLASS::GetRegisteredIconId(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    return pState != nullptr && pState->icon.m_pObject != nullptr ? pState->icon->getID() : 0;
}

QuorID EngineGSIconCLASS::GetTriggerId(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    return pState != nullptr && pState->trigger.m_pObject != nullptr ? pState->trigger->getID() : 0;
}

QuorID EngineGSIconCLASS::GetActionListId(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    return pState != nullptr && pState->actions.m_pObject != nullptr ? pState->actions->getID() : 0;
}

LONG EngineGSIconCLASS::GetGlowView(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    return pState != nullptr ? pState->lGlowView : 0;
}

void EngineGSIconCLASS::RestoreGlowView(EngineContextCLASS& context, LONG lView)
{
    HintState* pState = State(context);
    if (pState == nullptr)
        return;
    // The forced flag is not set here. When the icon is next shown, Draw passes a view of 2 or
    // more to SetGlow, which sets it.
    pState->lGlowView = lView;
    EngineGSIconCLASS* pIcon = LiveIcon(context);
    if (pIcon != nullptr && lView > 0)
        pIcon->Glow(TRUE);
}

void EngineGSIconCLASS::RefreshGlow(EngineContextCLASS& context, Boolean bFlag)
{
    EngineGSIconCLASS* pIcon = LiveIcon(context);
    const HintState*   pState = State(context);
    if (pIcon == nullptr)
        return;
    // Only the icon's look changes; the stored glow stays, so a later call with FALSE can light it
    // again.
    if (bFlag)
        pIcon->Glow(FALSE);
    else if (pState != nullptr && pState->bForcedGlow)
        pIcon->Glow(TRUE);
}

LONG EngineGSIconCLASS::GetCursorPosition(EngineContextCLASS& context)
{
    const HintState* pState = State(context);
    // The -1 keeps "no cursor" apart from position 0, the first hint.
    return pState != nullptr && pState->cursor ? static_cast<LONG>(*pState->cursor) : -1;
}

void EngineGSIconCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Activate(msg, list);
    // The icon asks for its own showing, and the Draw that follows brings back the glow of a
    // stored view.
    list.PostType11Message(1, this);
}

void EngineGSIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::OnClick(msg, list);
    // The icon's present glow picks the branch, and GoToGlowView then does nothing if the stored
    // view is 0.
    if (IsGlowing())
        GoToGlowView(Context(), list);
    else
        RunNextHint(Context(), list);
}

void EngineGSIconCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    // During a drag neither the roll triggers nor the label react.
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    FireRollTriggers(msg, list);
    ShowRolloverText(msg.IsInto() != FALSE ? TRUE : FALSE);
}

void EngineGSIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Draw(msg, list);
    if (msg.GetWord() != 0)
        SetGlow(Context(), GetGlowView(Context()), list);
}

void EngineGSIconCLASS::ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list)
{
    // Just the removal is filtered, so that an icon greyed for want of a hint stays grey; other
    // effects pass to the base class.
    if (msg.GetWord() == MessageType22CLASS::Effect_Remove && !IsHintAvailable(Context()))
        return;
    EngineIconCLASS::ApplyEffect(msg, list);
}

void EngineGSIconCLASS::OnPlayAssetDone(MessageType23CLASS& msg, MessageListCLASS& list)
{
    const HintState* pState = State(Context());
    // A forced glow makes a hint available by definition, so there would be nothing to grey.
    if (msg.GetWord1() != 0 || (pState != nullptr && pState->bForcedGlow))
        return;
    // This path can grey the icon but does not take the grey off: when a hint is true, Update is
    // not called.
    if (!IsHintAvailable(Context()))
        Update(Context(), list);
}

FontCLASS& EngineGSIconCLASS::GetFont(FontCLASS& fnt)
{
    return LoadedFont(fnt, ulGSICON_FONT_SIZE, "fntGSIcon.Load(FontCLASS::Font_Helvetica,ulGSICON_FONT_SIZE)");
}

void EngineGSIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.IconRows().ShowGSIcon(this, bShow);
}

Boolean EngineGSIconCLASS::m_IsBlended()
{
    return IsDimmed(*this);
}
