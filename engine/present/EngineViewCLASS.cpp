/*
 * Brings a game-data view to life by answering the kernel's messages, mostly with further messages
 * posted to the list it is given. Activate posts the elements placed in the view and the view's
 * own first draw, Start wraps the asset reference that plays its movie, and Draw hands the view to
 * the letterbox, which can read the movie back through the view's getters. Stop and Deactivate
 * take these down again. The conversation box and the two story variables belong to no single
 * view: they sit in a state kept by the context and are reached through the static functions.
 */
#include "engine/present/EngineViewCLASS.h"

#include <utility>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/persist/tDbListIterator.h"

namespace {

// Show and hide words of a type-11 message, and the draw message's type.
constexpr ULONG ulSHOW = 1;
// Also the type asked about in Update and Suspend: while draws of views are blocked, the view
// movie is neither stepped nor resumed.
constexpr ULONG ulDRAW_TYPE = 11;

// What the views of a context share, kept by the context for the run: the
// conversation box a resuming view asks and the registered story
// variables (one reference each).
struct ViewsShared {
    ViewConversationBoxCLASS*       pBox = nullptr;  // borrowed; null: none
    tPersistentRef<SLVariableCLASS> viewState;
    tPersistentRef<SLVariableCLASS> viewSpecial;
};

// The context is const but the state it returns is not, which lets the static setters work with a
// const context.
ViewsShared& SharedOf(const EngineContextCLASS& context)
{
    return context.States().Get<ViewsShared>();
}

// One of the shared story variables.
using SharedVariable = tPersistentRef<SLVariableCLASS> ViewsShared::*;

// Holds the variable (counted; null lets go of the one held).
void Hold(const EngineContextCLASS& context, SharedVariable held, SLVariableCLASS* pVariable)
{
    // Adding the reference before the assignment keeps the object alive when the variable already
    // held is registered again.
    if (pVariable != nullptr)
        pVariable->addRef();
    SharedOf(context).*held = pVariable;
}

// The member pointer picks which of the two variables is meant, so one function serves both. The
// pointer returned is borrowed: no reference is added for the caller, and registering another
// variable may end its life.
SLVariableCLASS* HeldVariable(const EngineContextCLASS& context, SharedVariable held)
{
    return (SharedOf(context).*held).m_pObject;
}

// Stores the character value in the variable held; nothing while none is.
void SetHeldChar(const EngineContextCLASS& context, SharedVariable held, CHAR chValue)
{
    if (SLVariableCLASS* pVariable = HeldVariable(context, held))
        pVariable->SetChar(chValue, SLGameDataCLASS::GetCurrent());
}

// The view movie played by an engine asset reference, one reference of
// which it holds.
class AssetRefViewMovieCLASS final : public ViewMovieCLASS {
public:
    // The reference taken here and given back in the destructor keeps the element alive as long as
    // the view movie. A copy would give back a reference it never took, hence the deleted copy
    // operations.
    explicit AssetRefViewMovieCLASS(EngineAssetRefCLASS& aref) : m_aref(aref) { m_aref.AddRef(); }
    ~AssetRefViewMovieCLASS() override { m_aref.Release(); }
    AssetRefViewMovieCLASS(const AssetRefViewMovieCLASS&) = delete;
    AssetRefViewMovieCLASS& operator=(const AssetRefViewMovieCLASS&) = delete;

    Boolean     HasAsset() override { return m_aref.GetAsset() != nullptr; }
    MediaCLASS* GetMedia() override { return m_aref.GetMedia(); }
    ULONG       GetMediaKind() override { return m_aref.GetMediaType(); }
    // Playback option 3 marks a still and option 1, below, a loop. An element without an asset
    // answers FALSE to both.
    Boolean     IsStill() override
    {
        const SLAssetRefCLASS* pAsset = m_aref.GetAsset();
        return pAsset != nullptr && pAsset->GetPlaybackOption3() != 0;
    }
    Boolean IsLooping() override
    {
        const SLAssetRefCLASS* pAsset = m_aref.GetAsset();
        return pAsset != nullptr && pAsset->GetPlaybackOption1() != 0;
    }
    // There is no movie controller here.
    Boolean HasControllerFlag() override { return FALSE; }
    ULONG   GetFirstRunValue() override
    {
        const SLAssetRefCLASS* pAsset = m_aref.GetAsset();
        return pAsset != nullptr ? pAsset->GetRuntimeValue1() : 0;
    }
    void                Update() override { m_aref.Update(); }
    EngineElementCLASS* GetElement() override { return &m_aref; }
    QuorID              GetAssetId() override
    {
        const SLAssetRefCLASS* pAsset = m_aref.GetAsset();
        return pAsset != nullptr ? pAsset->getID() : 0;
    }
    void RestoreSelection() override { m_aref.RestoreSelection(); }

private:
    EngineAssetRefCLASS& m_aref;
};

// Posts the object message of every enabled member of the list that the
// maker makes an element for.
template <class T, class List, class Maker>
void PostEnabled(EngineKernelHostCLASS& host, List* pList, LONG lClassID, MessageListCLASS& list, Maker make)
{
    // A null list is allowed and posts nothing, so callers can pass on whatever the view returned.
    if (pList == nullptr)
        return;
    tDbListIterator<T> it(&pList->GetStashList());
    for (T* pItem = it.First(); pItem != nullptr; pItem = it.Next()) {
        // The holder lets go of its reference at the end of each pass, also when a disabled member
        // cuts the pass short.
        tPersistentRef<T> item(pItem);
        // Asked before the maker runs, so no element is created for a disabled member.
        if (!host.IsEnabledByClass(lClassID, pItem->getID()))
            continue;
        // The maker may return null, and the member is then passed over.
        if (EngineElementCLASS* pElement = make(*pItem))
            list.PostObjectMessage(pElement);
    }
}

}  // namespace

EngineViewCLASS::EngineViewCLASS(EngineContextCLASS& context, CQuorPersist* pView, ULONG ulTransition,
                                 const RectCLASS& rcFocus, const PointCLASS& ptFocus)
    : EngineObjectCLASS(context),
      m_ulTransition(ulTransition), m_rcFocus(rcFocus), m_ptFocus(ptFocus)
{
    // The view fires the triggers of its own trigger list.
    const auto* pData = dynamic_cast<const SLViewCLASS*>(pView);
    // Trigger list id 0 stands for data that is null or no SLViewCLASS.
    SetData(pView, pData != nullptr ? pData->GetTriggerListDbId() : 0);
}

// Only a view that was dimmed has an effect to take off. The body runs before the members are
// destroyed, so the effect still exists while the layer is told to drop it.
EngineViewCLASS::~EngineViewCLASS()
{
    // The letterbox outlives the view: it must not keep the view's effect.
    if (m_pfxDim == nullptr)
        return;
    if (EngineGraphicsCLASS* pGraphics = m_Graphics())
        (void)pGraphics->LetterBox().Layer().AddFx(&pGraphics->LetterBox().GetBitImageVP(), nullptr);
}

// Gives the view no transition and an empty focus. A start time of 0 counts as a real one, so
// HasStartTime is TRUE for it; only ulNO_START_TIME leaves the view without one.
EngineViewCLASS* EngineViewCLASS::Make(EngineContextCLASS& context, CQuorPersist& view, ULONG ulStartMs)
{
    if (dynamic_cast<SLViewCLASS*>(&view) == nullptr)
        return nullptr;
    auto* pView = new EngineViewCLASS(context, &view, 0, RectCLASS(), PointCLASS(0, 0));
    pView->SetStartTime(MilliSecCLASS(ulStartMs));
    return pView;
}

Boolean EngineViewCLASS::GetMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record)
{
    auto*       pView = dynamic_cast<EngineViewCLASS*>(&view);
    MediaCLASS* pMedia = pView != nullptr ? pView->GetMedia() : nullptr;
    // Passing this check also proves that m_pViewMovie is set, since GetMedia returns null without
    // it; the id below relies on that.
    if (pMedia == nullptr)
        return FALSE;
    // The start time is only the fallback. A view started at 5000 whose movie now stands at 7200
    // records 7200, while media without a time record 5000.
    ULONG ulMs = pView->HasStartTime() ? pView->GetStartTime().Get() : 0;
    if (pMedia->SupportsTime())
        ulMs = pMedia->GetTime().GetMilliSeconds().Get();
    record.lAssetRefId = static_cast<LONG>(pView->m_pViewMovie->GetAssetId());
    record.ulPositionMs = ulMs;
    record.byFlag = pView->IsLooping() ? 1 : 0;
    return TRUE;
}

std::unique_ptr<ViewMovieCLASS> EngineViewCLASS::MakeViewMovie(EngineAssetRefCLASS& aref)
{
    return std::make_unique<AssetRefViewMovieCLASS>(aref);
}

// Only the pointer is kept, so whoever installs a box must pass null here before destroying it.
void EngineViewCLASS::SetConversationBox(const EngineContextCLASS& context, ViewConversationBoxCLASS* pBox)
{
    SharedOf(context).pBox = pBox;
}

EngineGraphicsCLASS* EngineViewCLASS::m_Graphics() const
{
    return Context().Graphics();
}

void EngineViewCLASS::Update()
{
    if (m_pViewMovie != nullptr && !IsMessageTypeBlocked(ulDRAW_TYPE, Kind_View))
        m_pViewMovie->Update();
}

void EngineViewCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    auto* pView = dynamic_cast<SLViewCLASS*>(GetGameData());
    // Without proper view data nothing is posted, not even the view's own draw.
    if (pView == nullptr)
        return;
    EngineActionServicesCLASS& services = Context().ActionServices();
    // The character view with this id is created with TRUE as its second argument, all others with
    // FALSE.
    const ULONG                ulArrival = m_ulArrivalCharView;
    {
        // The inner blocks let go of each list as soon as its members are posted. Character views
        // are posted ahead of the view's show message, links and explorables after it.
        tPersistentRef<SLCharViewListCLASS> charViews(pView->GetCharViewList());
        PostEnabled<SLCharViewCLASS>(Context().KernelHost(), charViews.m_pObject, kSLCharViewClass, list, [&](SLCharViewCLASS& charView) {
            return services.CreateCharView(charView, charView.getID() == ulArrival ? TRUE : FALSE);
        });
    }
    list.PostType11Message(ulSHOW, this);
    {
        tPersistentRef<SLNav_ListCLASS> navs(pView->GetNavList());
        PostEnabled<SLNavCLASS>(Context().KernelHost(), navs.m_pObject, kSLNavClass, list,
                                [&](SLNavCLASS& nav) { return services.CreateNav(nav); });
    }
    tPersistentRef<SLExplorableListCLASS> explorables(pView->GetExplorableList());
    PostEnabled<SLExplorableCLASS>(Context().KernelHost(), explorables.m_pObject, kSLExplorableClass, list,
                                   [&](SLExplorableCLASS& explorable) { return services.CreateExplorable(explorable); });
}

void EngineViewCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Start(msg, list);
    auto*                               pView = dynamic_cast<SLViewCLASS*>(GetGameData());
    tPersistentRef<SLAssetRefListCLASS> assets(pView != nullptr ? pView->GetAssetRefList() : nullptr);
    // The flag asks for the letterbox as the movie's destination.
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(StartAssetRefList(Context(), assets.m_pObject, list, TRUE));
    // Replaces any earlier movie, also with null when no asset reference was started. The wrapper
    // takes its own reference to the element.
    m_pViewMovie = pRef != nullptr ? MakeViewMovie(*pRef) : nullptr;
}

void EngineViewCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/)
{
    // Leaving here keeps the draw flag as it is, so a transition that could not run while
    // suspended is still there for a later draw.
    if (IsSuspended())
        return;
    const Boolean bShow = msg.GetWord() != 0 ? TRUE : FALSE;
    // Positioned pictures follow the view they are placed in.
    if (bShow)
        ForEachLive<EnginePlayAssetCLASS>(Context(), Kind_PlayAsset, [](EnginePlayAssetCLASS& play) { play.UpdateSound(FALSE); });
    // The letterbox must be told before the flag is cleared, because GetTransitionKind answers 0
    // from then on. A hide clears the flag as well.
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    if (pGraphics != nullptr)
        pGraphics->LetterBox().ShowView(*this, bShow);
    // Only the view's first appearance uses its transition.
    m_bDrawFlag = FALSE;
}

void EngineViewCLASS::ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list)
{
    // The mode is changed before the base applies the effect. PlaysWindowMovie asks for mode 0, so
    // it answers FALSE as long as mode 1 stays set.
    if (EngineGraphicsCLASS* pGraphics = m_Graphics())
        pGraphics->SetLetterBoxMode(1);
    EngineObjectCLASS::ApplyEffect(msg, list);
}

ImageLayerCLASS* EngineViewCLASS::GetEffectLayer()
{
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    return pGraphics != nullptr ? pGraphics->GetObjectLayer(*this) : nullptr;
}

MediaCLASS* EngineViewCLASS::GetEffectImage()
{
    return EngineLetterBoxCLASS::LetterBoxOf(Context());
}

Boolean EngineViewCLASS::PlaysWindowMovie() const
{
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    MediaCLASS*          pMedia = m_pViewMovie != nullptr ? m_pViewMovie->GetMedia() : nullptr;
    // The movie must be of kind 0, the letterbox in mode 0, and its current media this view's own
    // and not another element's. The null checks come first because the later terms dereference
    // both pointers.
    return pGraphics != nullptr && pMedia != nullptr && m_pViewMovie->GetMediaKind() == 0 &&
           pGraphics->LetterBox().GetMode() == 0 && pMedia == pGraphics->LetterBox().GetCurrPlayAssetMedia();
}

void EngineViewCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Stop(msg, list);
    if (m_pViewMovie == nullptr)
        return;
    // The element is reached through the view movie, so its deactivate (type 1) and stop (type 13)
    // messages have to be posted before the reset below.
    if (EngineElementCLASS* pElement = m_pViewMovie->GetElement()) {
        list.PostType1Message(pElement);
        list.PostType13Message(pElement);
    }
    m_pViewMovie.reset();
}

void EngineViewCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Deactivate(msg, list);
    if (EngineControllerCLASS* pController = Context().Controller()) {
        // Goes by the controller's lists and not by the view's game data, so every live element of
        // these four kinds is released, whatever created it.
        for (LONG lKind : {Kind_Nav, Kind_CharView, Kind_Explorable, Kind_MovingHotSpot}) {
            EngineControllerCLASS::ElementList& elements = pController->GetList(lKind);
            for (ULONG i = 0; i < elements.GetCount(); ++i)
                list.PostType1Message(elements.GetAt(i));
        }
    }
    // Done even without a controller, so the picture goes in either case.
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    if (pGraphics != nullptr)
        pGraphics->LetterBox().ShowView(*this, FALSE);
}

void EngineViewCLASS::Suspend(MessageType16CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Suspend(msg, list);
    const Boolean          bSuspend = msg.GetWord() != 0 ? TRUE : FALSE;
    EngineControllerCLASS* pController = Context().Controller();
    // A view the controller does not hold leaves the movie alone but still goes on to the
    // conversation box.
    if (pController != nullptr && pController->Contains(this)) {
        // Resuming while draws are blocked ends here: the movie is not resumed and the
        // conversation box is not looked at. Pausing is never held back.
        if (!bSuspend && IsMessageTypeBlocked(ulDRAW_TYPE, Kind_View))
            return;
        m_SuspendMovie(bSuspend);
    }
    EngineElementCLASS* pConvList = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
    // Only a resume with a conversation list present goes further.
    if (bSuspend || pConvList == nullptr)
        return;
    ViewConversationBoxCLASS* pBox = SharedOf(Context()).pBox;
    // With no box installed the list cannot be judged spent, so it is merely shown again if it was
    // hidden.
    if (pBox != nullptr && pBox->IsSpent(*pConvList))
        pBox->Close(*pConvList, list);
    else if (!pConvList->IsShown())
        list.PostType11Message(ulSHOW, pConvList);
}

void EngineViewCLASS::m_SuspendMovie(Boolean bSuspend)
{
    if (EngineGraphicsCLASS* pGraphics = m_Graphics())
        pGraphics->LetterBox().SuspendViewMovie(*this, bSuspend);
}

void EngineViewCLASS::SwapMovie(QuorID idAsset, MessageListCLASS& list)
{
    // A missing or finished movie has no position to carry over, so the swap is dropped before
    // anything changes.
    MediaCLASS* pOld = GetMedia();
    if (m_pViewMovie == nullptr || pOld == nullptr || pOld->IsDone())
        return;
    const MediaTimeCLASS mtNow = pOld->GetTime();
    MediaTimeCLASS       mtStart(pOld->GetTimeScale(), 0);
    MediaTimeCLASS       mtEnd(pOld->GetTimeScale(), 0);
    if (pOld->HasSelection()) {
        if (!pOld->GetSelection(mtStart, mtEnd))
            AssertFailed("pmdSwapOut->GetSelection(mtBogus,mtEnd)", __FILE__, __LINE__);
    } else {
        mtEnd = pOld->GetDuration();
    }
    // Looked up before any member is touched: an unknown id leaves the view as it was.
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset));
    if (asset.m_pObject == nullptr)
        return;
    m_refSwapAsset = asset;
    // Option 3 at zero means the new asset is no still, so it takes over the position: an old
    // movie at 3500 ms makes the new one start at 3500. For a still the start time is left alone.
    if (asset->GetPlaybackOption3() == 0)
        SetStartTime(mtNow.GetMilliSeconds());
    VarEnAssocCLASS* pState = Context().ActionServices().GetEnableState();
    if (pState == nullptr)
        return;
    // Their delivery stops the old movie and starts the new one through the
    // view's own start.
    const QuorID                     idOld = m_pViewMovie->GetAssetId();
    // The old asset is disabled first. Start plays the first enabled asset of the view's list, so
    // with both enabled at once the old one could be picked again.
    const std::pair<QuorID, Boolean> changes[] = {{idOld, FALSE}, {idAsset, TRUE}};
    for (const auto& [id, bEnable] : changes) {
        auto* pAction = new EngineActionCLASS(Context());
        pAction->SetupEnable(*pState, kSLAssetRefClass, id, bEnable);
        list.PostObjectMessage(pAction);
    }
}

void EngineViewCLASS::RegViewState(const EngineContextCLASS& context, SLVariableCLASS* pVariable)
{
    Hold(context, &ViewsShared::viewState, pVariable);
}

SLVariableCLASS* EngineViewCLASS::GetViewStateVariable(const EngineContextCLASS& context)
{
    return HeldVariable(context, &ViewsShared::viewState);
}

// A result of 0 may mean a stored 0 or no variable at all; GetViewStateVariable tells the two
// apart.
CHAR EngineViewCLASS::GetViewState(const EngineContextCLASS& context)
{
    const SLVariableCLASS* pVariable = GetViewStateVariable(context);
    return pVariable != nullptr ? pVariable->GetChar() : 0;
}

void EngineViewCLASS::SetViewState(const EngineContextCLASS& context, CHAR chValue)
{
    SetHeldChar(context, &ViewsShared::viewState, chValue);
}

void EngineViewCLASS::RegViewSpecial(const EngineContextCLASS& context, SLVariableCLASS* pVariable)
{
    Hold(context, &ViewsShared::viewSpecial, pVariable);
}

SLVariableCLASS* EngineViewCLASS::GetViewSpecialVariable(const EngineContextCLASS& context)
{
    return HeldVariable(context, &ViewsShared::viewSpecial);
}

// Reads the variable's boolean value, whereas SetViewSpecial writes its character value.
Boolean EngineViewCLASS::IsViewSpecial(const EngineContextCLASS& context)
{
    const SLVariableCLASS* pVariable = GetViewSpecialVariable(context);
    return pVariable != nullptr && pVariable->GetBool() != 0;
}

void EngineViewCLASS::SetViewSpecial(const EngineContextCLASS& context, CHAR chValue)
{
    SetHeldChar(context, &ViewsShared::viewSpecial, chValue);
}
