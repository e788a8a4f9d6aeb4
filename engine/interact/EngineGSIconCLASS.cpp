#include "engine/interact/EngineGSIconCLASS.h"

#include <optional>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/present/EngineInterimContext.h"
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

// The hint state. The cursor is a position in the held list; it is dropped
// whenever the list is, so it never refers to a list let go.
struct HintState {
    tPersistentRef<SLIconCLASS>       icon;
    tPersistentRef<SLTriggerCLASS>    trigger;
    tPersistentRef<SLActionListCLASS> actions;
    std::optional<ULONG>              cursor;
    LONG                              lGlowView = 0;
    Boolean                           bForcedGlow = FALSE;
};

HintState& State()
{
    static HintState s_state;
    return s_state;
}

EngineControllerCLASS* Controller() { return EngineKernelHostCLASS::Get().GetEngineController(); }

EngineGSIconCLASS* LiveIcon()
{
    EngineControllerCLASS* pController = Controller();
    return pController != nullptr ? dynamic_cast<EngineGSIconCLASS*>(pController->GetFirstOfKind(Kind_GSIcon))
                                  : nullptr;
}

ULONG ActionCount()
{
    SLActionListCLASS* pList = State().actions.m_pObject;
    if (pList == nullptr)
        return 0;
    const LONG lCount = pList->GetStashList().GetPartRef().getListCount();
    return lCount > 0 ? static_cast<ULONG>(lCount) : 0;
}

// The hint list's action at the position, with a reference; null when it
// names none.
tPersistentRef<SLActionCLASS> ActionAt(ULONG ulIndex)
{
    SLActionListCLASS* pList = State().actions.m_pObject;
    if (pList == nullptr)
        return tPersistentRef<SLActionCLASS>();
    const QuorID id = pList->GetStashList().GetPartRef().getIDAt(static_cast<LONG>(ulIndex));
    return tPersistentRef<SLActionCLASS>(FindSLObject<SLActionCLASS>(kSLActionClass, id));
}

Boolean IsTrue(const SLActionCLASS& action)
{
    return action.EvaluateCondition(State().trigger.m_pObject);
}

// A hint that plays a picture (a movie or a still) once needs the dialog
// box out of the way.
Boolean ShowsPicture(const SLActionCLASS& action)
{
    if (action.GetActionType() != SLActionCLASS::ActionType_Asset || action.GetAssetOperation() != ulPLAY_ONCE)
        return FALSE;
    tPersistentRef<SLAssetRefListCLASS> refs(action.GetAssetList().GetAssetRefList(nullptr));
    if (refs.m_pObject == nullptr)
        return FALSE;
    tPersistentRef<SLAssetRefCLASS> ref(EngineKernelHostCLASS::Get().FirstEnabledAssetRef(*refs.m_pObject));
    if (ref.m_pObject == nullptr)
        return FALSE;
    const ULONG ulType = AssetFormatCLASS::GetAssetType(ref->GetAssetFormat());
    return ulType == AssetFormatCLASS::AType_Video || ulType == AssetFormatCLASS::AType_Still;
}

EnginePrefCLASS*& PrefsOverride()
{
    static EnginePrefCLASS* s_pPrefs = nullptr;
    return s_pPrefs;
}

Boolean IsGleamsenseOn()
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    EnginePrefCLASS*  pPref = PrefsOverride() != nullptr ? PrefsOverride() : pApp != nullptr ? pApp->GamePref()
                                                                                             : nullptr;
    return pPref != nullptr && pPref->GetGleamsense();
}

// The preferences' view of the hint icon.
class GleamsenseIcons final : public GleamsenseIconsCLASS {
public:
    EngineElementCLASS* CreateGleamsenseIcon() override
    {
        return new EngineGSIconCLASS(EngineInterimContext(), State().icon.m_pObject);
    }
    Boolean HasDimmedItems() override { return EngineIconCLASS::GetGraphics() != nullptr; }
    Boolean IsDimmedItem(EngineElementCLASS& icon) override
    {
        ImageLayerCLASS* pLayer = icon.GetEffectLayer();
        MediaCLASS*      pImage = icon.GetEffectImage();
        return pLayer != nullptr && pImage != nullptr && pLayer->Contains(pImage) && pLayer->GetFx(pImage) != nullptr;
    }
    Boolean IsGleamsenseAvailable() override { return EngineGSIconCLASS::IsHintAvailable(); }
};

}  // namespace

void EngineGSIconCLASS::RegIcon(QuorID idIcon)
{
    State().icon = tPersistentRef<SLIconCLASS>(FindSLObject<SLIconCLASS>(kSLEvidenceIconClass, idIcon));
}

void EngineGSIconCLASS::SetList(QuorID idTrigger, QuorID idActionList, MessageListCLASS& list)
{
    HintState& state = State();
    if (idActionList == 0) {
        state.trigger = tPersistentRef<SLTriggerCLASS>();
        state.actions = tPersistentRef<SLActionListCLASS>();
        state.cursor.reset();
        Update(list);
        return;
    }
    state.trigger = tPersistentRef<SLTriggerCLASS>(FindSLObject<SLTriggerCLASS>(kSLTriggerClass, idTrigger));
    state.actions = tPersistentRef<SLActionListCLASS>(FindSLObject<SLActionListCLASS>(kSLActionListClass, idActionList));
    if (state.actions.m_pObject == nullptr) {
        state.cursor.reset();
        return;
    }
    state.cursor = 0;
    Update(list);
}

void EngineGSIconCLASS::SetGlow(LONG lValue, MessageListCLASS& /*list*/)
{
    if (lValue < 0)
        return;
    HintState&         state = State();
    EngineGSIconCLASS* pIcon = LiveIcon();
    if (lValue == 0) {
        if (pIcon != nullptr)
            pIcon->Glow(FALSE);
        state.lGlowView = 0;
        state.bForcedGlow = FALSE;
        return;
    }
    if (pIcon != nullptr)
        pIcon->Glow(TRUE);
    state.lGlowView = lValue >= 2 ? lValue : 0;
    state.bForcedGlow = TRUE;
}

void EngineGSIconCLASS::Update(MessageListCLASS& list)
{
    if (!IsGleamsenseOn())
        return;
    EngineGSIconCLASS* pIcon = LiveIcon();
    if (pIcon == nullptr) {
        pIcon = new EngineGSIconCLASS(EngineInterimContext(), State().icon.m_pObject);
        list.PostObjectMessage(pIcon);
    }
    if (pIcon->GetLayer() == nullptr)
        return;
    const Boolean bBlended = pIcon->m_IsBlended();
    if (IsHintAvailable()) {
        if (bBlended)
            pIcon->SetDimmed(FALSE, rgbINTERFACE_GREY, list);
    } else if (!bBlended) {
        pIcon->SetDimmed(TRUE, rgbINTERFACE_GREY, list);
    }
}

Boolean EngineGSIconCLASS::IsHintAvailable()
{
    if (State().bForcedGlow)
        return TRUE;
    const ULONG ulCount = ActionCount();
    for (ULONG i = 0; i < ulCount; ++i) {
        tPersistentRef<SLActionCLASS> action = ActionAt(i);
        if (action.m_pObject != nullptr && IsTrue(*action.m_pObject))
            return TRUE;
    }
    return FALSE;
}

void EngineGSIconCLASS::RunNextHint(MessageListCLASS& list)
{
    HintState&  state = State();
    const ULONG ulCount = ActionCount();
    if (!state.cursor || ulCount == 0)
        return;
    ULONG ulIndex = *state.cursor < ulCount ? *state.cursor : 0;
    for (ULONG ulVisited = 0; ulVisited < ulCount; ++ulVisited) {
        tPersistentRef<SLActionCLASS> action = ActionAt(ulIndex);
        ulIndex = (ulIndex + 1) % ulCount;
        state.cursor = ulIndex;
        if (action.m_pObject == nullptr || !IsTrue(*action.m_pObject))
            continue;
        if (ShowsPicture(*action.m_pObject))
            CloseDialogBox(list);
        if (EngineElementCLASS* pAction =
                EngineKernelHostCLASS::Get().CreateEngineAction(action.m_pObject, state.trigger.m_pObject))
            list.PostObjectMessage(pAction);
        if (action->GetActionType() != SLActionCLASS::ActionType_Statement)
            return;
    }
}

void EngineGSIconCLASS::GoToGlowView(MessageListCLASS& list)
{
    const LONG lView = State().lGlowView;
    if (lView == 0)
        return;
    SLGameDataCLASS*            pgd = SLGameDataCLASS::GetCurrent();
    tPersistentRef<SLViewCLASS> view(FindSLObject<SLViewCLASS>(kSLViewClass, static_cast<QuorID>(lView)));
    if (view.m_pObject == nullptr || pgd == nullptr)
        return;
    tPersistentRef<SLViewPointCLASS> viewPoint(pgd->FindOwner(view.m_pObject));
    tPersistentRef<SLLocationCLASS>  location(viewPoint.m_pObject != nullptr ? pgd->FindOwner(viewPoint.m_pObject)
                                                                             : nullptr);
    tPersistentRef<SLNodeCLASS>      node(location.m_pObject != nullptr ? pgd->FindOwner(location.m_pObject) : nullptr);
    tPersistentRef<SLActionCLASS>    action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return;
    action->SetActionType(SLActionCLASS::ActionType_SetView);
    action->SetViewId(view->getID());
    action->SetViewPointId(viewPoint.m_pObject != nullptr ? viewPoint->getID() : 0);
    action->SetLocationId(location.m_pObject != nullptr ? location->getID() : 0);
    action->SetNodeId(node.m_pObject != nullptr ? node->getID() : 0);
    if (EngineElementCLASS* pAction = EngineKernelHostCLASS::Get().CreateEngineAction(action.m_pObject, nullptr))
        list.PostObjectMessage(pAction);
}

void EngineGSIconCLASS::Reset(MessageListCLASS& list)
{
    SetList(0, 0, list);
    SetGlow(0, list);
}

void EngineGSIconCLASS::ReleaseAll()
{
    State() = HintState();
}

SLTriggerCLASS* EngineGSIconCLASS::GetTrigger()
{
    return State().trigger.m_pObject;
}

SLActionListCLASS* EngineGSIconCLASS::GetActionList()
{
    return State().actions.m_pObject;
}

QuorID EngineGSIconCLASS::GetRegisteredIconId()
{
    return State().icon.m_pObject != nullptr ? State().icon->getID() : 0;
}

QuorID EngineGSIconCLASS::GetTriggerId()
{
    return State().trigger.m_pObject != nullptr ? State().trigger->getID() : 0;
}

QuorID EngineGSIconCLASS::GetActionListId()
{
    return State().actions.m_pObject != nullptr ? State().actions->getID() : 0;
}

LONG EngineGSIconCLASS::GetGlowView()
{
    return State().lGlowView;
}

void EngineGSIconCLASS::RestoreGlowView(LONG lView)
{
    State().lGlowView = lView;
    EngineGSIconCLASS* pIcon = LiveIcon();
    if (pIcon != nullptr && lView > 0)
        pIcon->Glow(TRUE);
}

void EngineGSIconCLASS::RefreshGlow(Boolean bFlag)
{
    EngineGSIconCLASS* pIcon = LiveIcon();
    if (pIcon == nullptr)
        return;
    if (bFlag)
        pIcon->Glow(FALSE);
    else if (State().bForcedGlow)
        pIcon->Glow(TRUE);
}

LONG EngineGSIconCLASS::GetCursorPosition()
{
    return State().cursor ? static_cast<LONG>(*State().cursor) : -1;
}

void EngineGSIconCLASS::SetPreferences(EnginePrefCLASS* pPrefs)
{
    PrefsOverride() = pPrefs;
}

GleamsenseIconsCLASS& EngineGSIconCLASS::GetGleamsenseIcons()
{
    static GleamsenseIcons s_icons;
    return s_icons;
}

void EngineGSIconCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Activate(msg, list);
    list.PostType11Message(1, this);
}

void EngineGSIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::OnClick(msg, list);
    if (IsGlowing())
        GoToGlowView(list);
    else
        RunNextHint(list);
}

void EngineGSIconCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Controller();
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    FireRollTriggers(msg, list);
    ShowRolloverText(msg.IsInto() != FALSE ? TRUE : FALSE);
}

void EngineGSIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Draw(msg, list);
    if (msg.GetWord() != 0)
        SetGlow(State().lGlowView, list);
}

void EngineGSIconCLASS::ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list)
{
    if (msg.GetWord() == MessageType22CLASS::Effect_Remove && !IsHintAvailable())
        return;
    EngineIconCLASS::ApplyEffect(msg, list);
}

void EngineGSIconCLASS::OnPlayAssetDone(MessageType23CLASS& msg, MessageListCLASS& list)
{
    if (msg.GetWord1() != 0 || State().bForcedGlow)
        return;
    if (!IsHintAvailable())
        Update(list);
}

FontCLASS& EngineGSIconCLASS::GetFont(FontCLASS& fnt)
{
    return LoadedFont(fnt, ulGSICON_FONT_SIZE, "fntGSIcon.Load(FontCLASS::Font_Helvetica,ulGSICON_FONT_SIZE)");
}

void EngineGSIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.ShowGSIcon(this, bShow);
}

Boolean EngineGSIconCLASS::m_IsBlended()
{
    return GleamsenseIcons().IsDimmedItem(*this);
}
