// Performing a game-data action, and the game timers that Timer actions
// start and stop.

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"

#include <cctype>
#include <memory>
#include <string_view>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EnginePlaceChange.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataReport.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/platform/ShellDocCLASS.h"
#include "lib/platform/TimerCLASS.h"

namespace {

// Asset operations.
enum : ULONG { AssetOp_Preload = 0,
               AssetOp_PlayOnce = 1,
               AssetOp_PlayLoop = 2,
               AssetOp_Stop = 3,
               AssetOp_Unload = 4 };
// Whether the block is cut short: some bytes, but fewer than the type's
// fields need. Such a block is reported and the action is not performed.
Boolean IsBlockDamaged(const SLActionCLASS& action)
{
    // An empty block counts as undamaged, and so does one longer than needed. If the type,
    // condition and arguments need 20 bytes, then 12 bytes are reported, while 0, 20 and 24 pass.
    const ULONG ulSize = action.GetBlobSize();
    if (ulSize == 0)
        return FALSE;
    const ULONG ulNeeded = SLActionCLASS::GetParamSize(action.GetActionType(), action.HasCondition(), action.GetArgCount());
    if (ulSize >= ulNeeded)
        return FALSE;
    qfReportBadGameData("action parameter block size", LLONG(ulSize), "is shorter than the fields of its type");
    return TRUE;
}

// Whether the address is an http or https one.
Boolean IsWebAddress(std::string_view url)
{
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// A game timer: its expiry goes to the mailbox of the application of the
// context the timer was started in. The context outlives the action
// services, which own their timers.
class GameTimerCLASS final : public TimerCLASS {
public:
    GameTimerCLASS(EngineContextCLASS& context, const MilliSecCLASS& msDuration, Boolean bPeriodic)
        : TimerCLASS(msDuration, bPeriodic), m_Context(context)
    {
    }
    // Performs no action itself: it only queues the timer's number with the application. Without
    // an application the expiry is dropped.
    void OnTimer(DWORD dwTimerId) override
    {
        if (SLEngineAppCLASS* pApp = m_Context.App())
            pApp->QueueActionTimer(LONG(dwTimerId));
    }

private:
    // Held by reference, so the context must outlive the timer.
    EngineContextCLASS& m_Context;
};

}  // namespace

EngineActionCLASS::EngineActionCLASS(EngineContextCLASS& context, SLActionCLASS* pAction, SLTriggerCLASS* pTrigger)
    : EngineObjectCLASS(context)
{
    m_Wrap(pAction, pTrigger);
}

EngineKernelHostCLASS& EngineActionCLASS::m_Host() const
{
    return Context().KernelHost();
}

EngineActionServicesCLASS& EngineActionCLASS::m_Services() const
{
    return Context().ActionServices();
}

SLEngineAppCLASS* EngineActionCLASS::m_App() const
{
    return Context().App();
}

// Binds the element to its action and trigger. Each reference takes over a count, so addRef comes
// before each is built; without it the release at the end would drop a count that belongs to
// someone else.
void EngineActionCLASS::m_Wrap(SLActionCLASS* pAction, SLTriggerCLASS* pTrigger)
{
    // The base wraps the action: the element's class id and object id, the
    // parameters of its messages and what a save finds queued are the
    // action's.
    SetData(pAction, 0);
    if (pAction != nullptr)
        pAction->addRef();
    m_refAction = tPersistentRef<SLActionCLASS>(pAction);
    if (pTrigger != nullptr)
        pTrigger->addRef();
    m_refTrigger = tPersistentRef<SLTriggerCLASS>(pTrigger);
    // Done last, when m_refTrigger already holds the trigger the action is given as its arguments.
    if (pAction != nullptr)
        pAction->SetArguments(pTrigger);
}

EngineActionCLASS::~EngineActionCLASS()
{
    // The arguments are cleared only while they are still this element's trigger. Another element
    // sharing the action may have put its own there, and that one must stay. The members are
    // released after this body, so the trigger is still held during the comparison.
    if (SLActionCLASS* pAction = m_refAction.m_pObject; pAction != nullptr && pAction->GetArguments() == GetTrigger())
        pAction->SetArguments(nullptr);
}

void EngineActionCLASS::SetAction(SLActionCLASS* pAction)
{
    // The old action lets go of this element's trigger before it is replaced, under the same
    // condition as in the destructor. The new action isn't given the trigger here; PerformAction
    // does that each time before it evaluates the condition.
    if (SLActionCLASS* pOld = m_refAction.m_pObject; pOld != nullptr && pOld->GetArguments() == GetTrigger())
        pOld->SetArguments(nullptr);
    // Counted before the old reference is released, so that setting the action already held
    // doesn't destroy it.
    if (pAction != nullptr)
        pAction->addRef();
    m_refAction = tPersistentRef<SLActionCLASS>(pAction);
    SetData(pAction, 0);
}

void EngineActionCLASS::SetupTimer(ULONG ulTimerId, ULONG ulOperation, const MilliSecCLASS& msDuration,
                                   Boolean bPeriodic)
{
    // The local reference owns the count from Create, and SetAction adds the element's own, so the
    // action lives on when the local goes. If none can be created, the element keeps the action it
    // had.
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return;
    action->SetActionType(SLActionCLASS::ActionType_Timer);
    action->SetTimerDuration(msDuration);
    action->SetTimerNumber(ulTimerId);
    action->SetTimerOperation(ulOperation);
    action->SetTimerPeriodic(bPeriodic);
    SetAction(action.m_pObject);
}

void EngineActionCLASS::SetupEnable(VarEnAssocCLASS& state, LONG lClassID, QuorID idObject, Boolean bEnable)
{
    // The object is looked up by class and id, but the action stores the id of the enable record
    // that belongs to it. An object without a record leaves the element's action as it was, which
    // is null in a new element.
    const EnableRecordCLASS* pRecord = state.LookupByClass(lClassID, idObject);
    if (pRecord == nullptr)
        return;
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return;
    action->SetActionType(SLActionCLASS::ActionType_Enable);
    action->SetEnableRecord(pRecord->GetEnabledID());
    action->SetEnableFlag(bEnable ? 1 : 0);
    SetAction(action.m_pObject);
}

void EngineActionCLASS::SetupInterface(QuorID idLayout, ULONG ulOperation)
{
    // As in SetupTimer, a failed creation leaves the element's action unchanged; qfPostInterface
    // relies on this to recognise the failure.
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return;
    action->SetActionType(SLActionCLASS::ActionType_Interface);
    action->SetInterfaceLayout(idLayout);
    action->SetInterfaceOperation(ulOperation);
    SetAction(action.m_pObject);
}

namespace {

// The element belongs to the unique pointer until it is posted. When the setup made no action, it
// is deleted on return and nothing enters the list.
void qfPostInterface(std::unique_ptr<EngineActionCLASS> pAction, QuorID idLayout, ULONG ulOperation,
                     MessageListCLASS& list)
{
    pAction->SetupInterface(idLayout, ulOperation);
    if (pAction->GetAction() != nullptr)
        list.PostObjectMessage(pAction.release());
}

}  // namespace

void EngineActionCLASS::PostInterface(EngineContextCLASS& context, QuorID idLayout, ULONG ulOperation,
                                      MessageListCLASS& list)
{
    qfPostInterface(std::make_unique<EngineActionCLASS>(context), idLayout, ulOperation, list);
}

void EngineActionCLASS::PerformAction(MessageType0CLASS& msg, MessageListCLASS& list)
{
    SLActionCLASS* pAction = GetAction();
    // An element without an action posts nothing, not even its type 1 message; Test checks this.
    if (pAction == nullptr)
        return;
    // The action may stand in another running list too: its trigger is
    // this element's while it is evaluated and performed.
    pAction->SetArguments(GetTrigger());
    // When the condition fails, the base class's Activate is skipped and so is the action, but the
    // type 1 message is still posted for this element.
    if (!pAction->EvaluateCondition(GetTrigger())) {
        list.PostType1Message(this);
        return;
    }
    EngineObjectCLASS::Activate(msg, list);
    // A damaged block skips only the work of the action. The element has been activated by then
    // and still gets its type 1 message at the end.
    if (!IsBlockDamaged(*pAction)) {
        EngineActionServicesCLASS& services = m_Services();
        // Work that leads to further elements or messages gets the list, so that it can post them;
        // statements, timers and addresses are dealt with on the spot.
        switch (pAction->GetActionType()) {
        case SLActionCLASS::ActionType_Statement:
            pAction->ExecuteStatement(GetTrigger());
            break;
        case SLActionCLASS::ActionType_Asset:
        case SLActionCLASS::ActionType_3DSound:
            m_DoAsset(list);
            break;
        case SLActionCLASS::ActionType_Timer:
            m_DoTimer();
            break;
        case SLActionCLASS::ActionType_Enable:
            m_DoEnable(list);
            break;
        case SLActionCLASS::ActionType_SetView:
            m_DoSetView(list);
            break;
        case SLActionCLASS::ActionType_Function:
            services.ExecuteUdf(Context(), *pAction, list);
            break;
        case SLActionCLASS::ActionType_URL:
            m_DoURL();
            break;
        case SLActionCLASS::ActionType_Interface:
            m_DoInterface(list);
            break;
        case SLActionCLASS::ActionType_NewGame:
            services.NewGame(list);
            break;
        case SLActionCLASS::ActionType_LoadGameDialog:
            services.LoadGameDialog(list);
            break;
        case SLActionCLASS::ActionType_SaveGameDialog:
            services.SaveGameDialog(list);
            break;
        case SLActionCLASS::ActionType_QuitGame:
            services.QuitGame(list);
            break;
        default:  // the inventory selections and unknown types do nothing
            break;
        }
    }
    // Posted after whatever the action itself has posted to the list.
    list.PostType1Message(this);
}

// Plays at most one asset of the action's list but stops all of them. The operations Preload and
// Unload match neither branch and do nothing here.
void EngineActionCLASS::m_DoAsset(MessageListCLASS& list)
{
    SLActionCLASS&                      action = *GetAction();
    tPersistentRef<SLAssetRefListCLASS> refs(action.GetAssetList().GetAssetRefList(nullptr));
    EngineControllerCLASS*              pController = m_Host().GetEngineController();
    if (refs.m_pObject == nullptr || pController == nullptr)
        return;
    EngineActionServicesCLASS& services = m_Services();
    const ULONG                ulOperation = action.GetAssetOperation();
    if (ulOperation == AssetOp_PlayOnce || ulOperation == AssetOp_PlayLoop) {
        VarEnAssocCLASS*                pState = services.GetEnableState();
        // The enable state kept by the services chooses the asset when there is one, else the
        // kernel host does. Either way it is the first enabled reference, so a list whose first
        // entry is disabled plays a later one.
        tPersistentRef<SLAssetRefCLASS> ref(pState != nullptr ? pState->FirstEnabledAssetRef(refs.m_pObject)
                                                              : m_Host().FirstEnabledAssetRef(*refs.m_pObject));
        // An asset that already has a play element isn't started a second time.
        if (ref.m_pObject == nullptr || pController->FindPlayAsset(ref->getID()) != nullptr)
            return;
        // Only a 3D sound action passes its position on; for a plain asset the creation gets null.
        const Boolean    b3D = action.GetActionType() == SLActionCLASS::ActionType_3DSound;
        const PointCLASS ptSound = action.Get3DSoundPosition();
        if (EngineElementCLASS* pPlay =
                services.CreatePlayAsset(*ref.m_pObject, ulOperation == AssetOp_PlayLoop, b3D ? &ptSound : nullptr))
            list.PostObjectMessage(pPlay);
    } else if (ulOperation == AssetOp_Stop) {
        tDbListIterator<SLAssetRefCLASS> it(&refs->GetStashList());
        for (SLAssetRefCLASS* pRef = it.First(); pRef != nullptr; pRef = it.Next()) {
            // Takes over the count of the object the iterator handed out, so each reference is
            // released at the end of its round.
            tPersistentRef<SLAssetRefCLASS> ref(pRef);
            // The play element is looked for first, and the asset reference element is stopped
            // only when there is none. A reference with neither is passed over.
            if (EngineElementCLASS* pPlay = pController->FindPlayAsset(pRef->getID()))
                services.StopPlayAsset(*pPlay);
            else if (EngineElementCLASS* pAssetRef = pController->FindAssetRef(pRef->getID()))
                services.StopAssetRef(*pAssetRef);
        }
    }
}

// Moves the game to the place the action names. The four ids are looked up first and held counted
// until the end, and any of them may come out null; qfChangePlace gets them as they are.
void EngineActionCLASS::m_DoSetView(MessageListCLASS& list)
{
    SLActionCLASS&                   action = *GetAction();
    tPersistentRef<SLNodeCLASS>      node(qfFindWorldObject<SLNodeCLASS>(kSLNodeClass, action.GetNodeId(), nullptr, "Set View node id"));
    tPersistentRef<SLLocationCLASS>  location(qfFindWorldObject<SLLocationCLASS>(kSLLocationClass, action.GetLocationId(),
                                                                                nullptr, "Set View location id"));
    tPersistentRef<SLViewPointCLASS> viewPoint(qfFindWorldObject<SLViewPointCLASS>(
        kSLViewPointClass, action.GetViewPointId(), nullptr, "Set View view point id"));
    tPersistentRef<SLViewCLASS>      view(qfFindWorldObject<SLViewCLASS>(kSLViewClass, action.GetViewId(), nullptr, "Set View view id"));
    EngineControllerCLASS*           pController = m_Host().GetEngineController();
    if (pController == nullptr)
        return;

    // Queued view starts are cancelled: the new place chooses its view. A
    // new view whose start is cancelled so is released.
    list.DiscardWhere(Context(), [](const MessageCLASS& msg, const EngineElementCLASS& target) {
        // Both conditions must hold: messages of other types to a view stay queued, and so do
        // starts of elements that aren't views.
        const ULONG ulType = msg.GetType();
        return (ulType == MsgType_Activate || ulType == MsgType_Start) && target.GetKind() == Kind_View;
    });
    (void)qfChangePlace(
        Context(), *pController, node.m_pObject, location.m_pObject, viewPoint.m_pObject, view.m_pObject,
        [&]() -> EngineElementCLASS* {
            // Passed as a function, so the view element is created only if the place change calls
            // for it. Without a view object the answer is null.
            return view.m_pObject != nullptr ? m_Services().CreateView(*view.m_pObject, EngineActionServicesCLASS::ulNO_START_TIME) : nullptr;
        },
        list);
    // Posted after the messages of the place change, and whatever its result was, since that
    // answer is dropped.
    list.PostType17Message(1, m_Host().GetCursorPosInView(), nullptr);
}

void EngineActionCLASS::m_DoURL()
{
    // The pointer below is taken from this string, so the string has to live until the end of the
    // method.
    const StrNullCLASS scURL = GetAction()->GetURLText();
    const CHAR*        pszURL = scURL;
    // Only web addresses are opened, by the desktop's own program.
    if (pszURL == nullptr || !IsWebAddress(pszURL)) {
        // The report carries only the length of the address, 0 for a missing one, and not its
        // text. An address such as "file:" or a plain path ends here and is never launched.
        qfReportBadGameData("URL action address length", LLONG(pszURL != nullptr ? std::string_view(pszURL).size() : 0),
                            "is not an http or https address");
        return;
    }
    (void)ShellDocCLASS(pszURL).Launch();
}

// Shows or removes an interface layout. The controller's list tells whether the layout is on show,
// which makes repeated requests harmless: displaying a shown layout or unshowing an absent one
// changes nothing.
void EngineActionCLASS::m_DoInterface(MessageListCLASS& list)
{
    tPersistentRef<SLIFaceLayoutCLASS> layout(GetAction()->GetInterfaceLayout(nullptr));
    EngineControllerCLASS*             pController = m_Host().GetEngineController();
    if (layout.m_pObject == nullptr || pController == nullptr)
        return;
    EngineControllerCLASS::ElementList& layouts = pController->GetList(Kind_IFaceLayout);
    EngineElementCLASS*                 pShown = nullptr;
    // The test of pShown ends the search at the first match, so pShown is that element, or null
    // when the layout isn't in the list.
    for (ULONG i = 0; i < layouts.GetCount() && pShown == nullptr; ++i) {
        EngineElementCLASS* pElement = layouts.GetAt(i);
        // The game data is tested before the id is compared, so elements without data can't match.
        if (pElement->GetGameData() != nullptr && pElement->GetID() == layout->getID())
            pShown = pElement;
    }
    EngineActionServicesCLASS& services = m_Services();
    switch (GetAction()->GetInterfaceOperation()) {
    case InterfaceOp_Display:
        if (pShown == nullptr) {
            if (EngineElementCLASS* pLayout = services.CreateIFaceLayout(*layout.m_pObject))
                list.PostObjectMessage(pLayout);
        }
        break;
    case InterfaceOp_Unshow:
        if (pShown != nullptr) {
            // The layout is removed through a message to its element, not deleted here, while the
            // redraw is asked for at once.
            list.PostType1Message(pShown);
            services.RedrawMainSurface();
        }
        break;
    default:
        break;
    }
}

// Starts or stops the game timer with the action's number, keeping the timers in the services'
// list, where they outlive this element.
void EngineActionCLASS::m_DoTimer()
{
    const SLActionCLASS& action = *GetAction();
    const DWORD          dwId = action.GetTimerNumber();
    GameTimerListCLASS&  timers = m_Services().GameTimers();
    // A timer with the same number is removed first whatever the operation, so starting timer 4
    // again replaces the running one and its time begins anew. The loop ends right after the
    // deletion, so the index isn't used on the changed list.
    for (ULONG i = 0; i < timers.GetCount(); ++i) {
        if (timers.GetAt(i)->GetUserData() == dwId) {
            timers.DeleteTimerAt(i);
            break;
        }
    }
    if (action.GetTimerOperation() == TimerOp_Stop) {
        // A stopped timer's expiry still waiting in the mailbox goes too.
        if (SLEngineAppCLASS* pApp = m_App())
            pApp->RemoveFiredTimer(LONG(dwId));
        return;
    }
    // An operation that is neither start nor stop ends here, with the old timer already removed.
    if (action.GetTimerOperation() != TimerOp_Start)
        return;
    auto pNew = std::make_unique<GameTimerCLASS>(Context(), action.GetTimerDuration(),
                                                 action.IsTimerPeriodic());
    // Set before the timer is started and handed over: this number is what the search above
    // compares when a later action stops or replaces the timer.
    pNew->SetUserData(dwId);
    // The list takes ownership, so pNew is empty from here on.
    timers.Start(std::move(pNew));
}

Boolean EngineActionCLASS::Test()
{
    // Built without an action, so PerformAction must return before it touches the services or the
    // list.
    EngineActionCLASS empty(Context());
    MessageListCLASS  list;
    MessageType0CLASS msg(&empty);
    empty.PerformAction(msg, list);
    const Boolean bOk = empty.GetKind() == Kind_Action && list.IsEmpty() && empty.GetAction() == nullptr;
    if (!bOk)
        AssertFailed("EngineActionCLASS without an action posts nothing", __FILE__, __LINE__);
    return bOk;
}
