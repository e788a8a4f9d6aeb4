#include "engine/functions/GameFlowFunctions.h"

#include <memory>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineChildWalk.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/TimerCLASS.h"

namespace {

// The length of the countdown whose movie "PrepBombTime" lines up.
constexpr ULONG ulBOMB_TIME_MS = 180000;

// The scroll operations of "MainScroll".
enum : ULONG { Scroll_LineBack = 0,
               Scroll_LineOn = 1,
               Scroll_PageBack = 2,
               Scroll_NextItem = 3 };

// Hides the element when it is on the screen, then ends it.
void HideAndEnd(EngineElementCLASS& element, MessageListCLASS& list)
{
    if (element.IsShown())
        list.PostType11Message(0, &element);
    list.PostType1Message(&element);
}

// Scrolls on until the line after the one at the list's top reaches the
// top; nothing when no line lies below the top or the list cannot scroll.
void ScrollToNextItem(DlgTextListCLASS& lines)
{
    const LONG lTop = lines.GetListRect().Top();
    ULONG      ulNext = 0;
    while (ulNext < lines.GetLineCount() && lines.GetLineRect(ulNext).Top() <= lTop)
        ++ulNext;
    if (ulNext >= lines.GetLineCount())
        return;
    // Each step moves the lines by a row or a gap; a step that moves
    // nothing means the end is reached.
    for (ULONG ulStep = 0; ulStep < lines.GetStepCount(); ++ulStep) {
        const LONG lBefore = lines.GetLineRect(ulNext).Top();
        if (lBefore <= lTop)
            return;
        lines.LineDown();
        if (lines.GetLineRect(ulNext).Top() == lBefore)
            return;
    }
}

// The first action timer of the id that is running; null when none is.
TimerCLASS* FindRunningTimer(EngineContextCLASS& context, ULONG ulTimerId)
{
    GameTimerListCLASS& timers = context.ActionServices().GameTimers();
    for (ULONG i = 0; i < timers.GetCount(); ++i) {
        TimerCLASS* pTimer = timers.GetAt(i);
        if (pTimer != nullptr && pTimer->GetUserData() == ulTimerId && pTimer->IsRunning())
            return pTimer;
    }
    return nullptr;
}

}  // namespace

void DoActionListImpl(ULONG ulTriggerId, ULONG ulActionListId, EngineContextCLASS& context, MessageListCLASS& list,
                      SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::RunActionList(context, ulTriggerId, ulActionListId, list);
}

void DoActionListIDImpl(LONG& lTriggerId, LONG& lActionListId, EngineContextCLASS& context, MessageListCLASS& list,
                        SLActionCLASS& /*action*/)
{
    EngineIFaceGeneral::RunActionList(context, static_cast<QuorID>(lTriggerId), static_cast<QuorID>(lActionListId), list);
}

void SetGSListImpl(ULONG ulTriggerId, ULONG ulActionListId, EngineContextCLASS& context, MessageListCLASS& list,
                   SLActionCLASS& /*action*/)
{
    EngineGSIconCLASS::SetList(context, ulTriggerId, ulActionListId, list);
}

void ClearGSListImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineGSIconCLASS::SetList(context, 0, 0, list);
}

SLTriggerCLASS* GetGSListTrigger(EngineContextCLASS& context)
{
    return EngineGSIconCLASS::GetTrigger(context);
}

SLActionListCLASS* GetGSListActions(EngineContextCLASS& context)
{
    return EngineGSIconCLASS::GetActionList(context);
}

void DisplayDBoxImpl(ULONG ulCharViewId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    if (ulCharViewId == 0) {
        EngineConvListCLASS::Close(context, list);
        return;
    }
    EngineElementCLASS* pCharView = nullptr;
    qfEach(pController->GetList(Kind_CharView), [&](EngineElementCLASS* pElement) {
        if (pElement->GetGameData() == nullptr || pElement->GetID() != ulCharViewId)
            return FALSE;
        pCharView = pElement;
        return TRUE;
    });
    if (pCharView != nullptr)
        (void)EngineCharViewCLASS::DisplayDialogBox(*pCharView, list);
}

void MainScrollImpl(ULONG ulOperation, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                    SLActionCLASS& /*action*/)
{
    DlgTextListCLASS* pLines = GetScrollTextList(context);
    if (pLines == nullptr)
        return;
    if (ulOperation == Scroll_NextItem) {
        ScrollToNextItem(*pLines);
        return;
    }
    if (pLines->GetLineCount() < 2)
        return;
    switch (ulOperation) {
    case Scroll_LineBack:
        pLines->LineUp();
        break;
    case Scroll_LineOn:
        pLines->LineDown();
        break;
    case Scroll_PageBack:
        pLines->PageUp();
        break;
    default:
        break;
    }
}

void ScrollTextKillImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineControllerCLASS* pController = context.Controller();
    EngineElementCLASS*    pScroll = pController != nullptr ? pController->GetFirstOfKind(Kind_ScrollText) : nullptr;
    if (pScroll == nullptr)
        return;
    // Deactivation, then removal.
    HideAndEnd(*pScroll, list);
    list.PostType1Message(pScroll);
}

void RollHdCreditsImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    const SLEngineAppCLASS* pApp = context.App();
    auto*                   pCredits =
        pApp != nullptr ? dynamic_cast<TimedTextControllerCLASS*>(pApp->HeadCreditsController()) : nullptr;
    if (pCredits != nullptr && pCredits->IsWanted() != 0 && !pCredits->IsActive())
        pCredits->SetActive(TRUE);
}

void SaveGameStateImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (EngineGameStateCLASS* pGameState = context.GameState())
        (void)pGameState->SaveState(list);
}

void RandGenImpl(LONG& lValue, ULONG ulN, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    lValue = qfEngineRandom(0, static_cast<LONG>(ulN));
}

void RandGenRangeImpl(LONG& lValue, ULONG ulLow, ULONG ulHigh, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    lValue = qfEngineRandom(static_cast<LONG>(ulLow), static_cast<LONG>(ulHigh));
}

void StopAllTimersImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    GameTimerListCLASS& timers = context.ActionServices().GameTimers();
    for (ULONG i = 0; i < timers.GetCount(); ++i) {
        auto pStop = std::make_unique<EngineActionCLASS>(context);
        pStop->SetupTimer(static_cast<ULONG>(timers.GetAt(i)->GetUserData()), EngineActionCLASS::TimerOp_Stop,
                          MilliSecCLASS(0), FALSE);
        // An engine action without an action would never release itself.
        if (pStop->GetAction() != nullptr)
            list.PostObjectMessage(pStop.release());
    }
}

void PrepBombTimeImpl(ULONG ulTimerId, ULONG ulAssetId, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    const TimerCLASS* pTimer = FindRunningTimer(context, ulTimerId);
    if (pTimer == nullptr)
        return;
    const ULONG                     ulRemaining = pTimer->GetTimeRemaining().Get();
    const ULONG                     ulElapsed = ulRemaining < ulBOMB_TIME_MS ? ulBOMB_TIME_MS - ulRemaining : 0;
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, ulAssetId));
    if (asset.m_pObject == nullptr)
        return;
    StrCLASS scFile;
    asset->GetFileName(scFile);
    asset->SetFileStartEnd(scFile, MilliSecCLASS(ulElapsed), MilliSecCLASS(ulBOMB_TIME_MS));
}

void SetMarlowVarImpl(SLVariableCLASS* /*pVariable*/, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // The variable already holds its value, and no rule relates it to the
    // registered ones, so there is nothing to update.
}

void BreakPointImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // A debugger stops here through a breakpoint on this function; the
    // program never raises a trap of its own, which would end it when no
    // debugger is attached.
}
