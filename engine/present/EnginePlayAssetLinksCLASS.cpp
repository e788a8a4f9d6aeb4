// The play assets' links to the engine context.
#include "engine/present/EnginePlayAssetLinksCLASS.h"

#include "engine/app/EngineViewPointCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/media/QtHotCLASS.h"

// The live elements, the graphics and the preferences are the running
// application's: without one (a test's context) the answers are neutral.
EngineControllerCLASS* EnginePlayAssetLinksCLASS::GetController()
{
    return m_Context.App() != nullptr ? m_Context.Controller() : nullptr;
}

EngineGraphicsCLASS* EnginePlayAssetLinksCLASS::GetGraphics()
{
    return m_Context.App() != nullptr ? m_Context.Graphics() : nullptr;
}

EnginePrefCLASS* EnginePlayAssetLinksCLASS::GetPrefs()
{
    return m_Context.App() != nullptr ? m_Context.Preferences() : nullptr;
}

void EnginePlayAssetLinksCLASS::QueueMessages(std::unique_ptr<OwningMessageListCLASS> pMessages)
{
    // Ownership of the list moves into the timer record only when an application exists. Without
    // one, the parameter frees the list on return and its messages are dropped.
    if (SLEngineAppCLASS* pApp = m_Context.App())
        pApp->QueueTimerRecord(EngineTimerRecordCLASS(std::move(pMessages), nullptr));
}

void EnginePlayAssetLinksCLASS::QueuePlayAssetDone(EngineElementCLASS* pPlayAsset)
{
    if (SLEngineAppCLASS* pApp = m_Context.App())
        pApp->QueuePlayAssetDone(pPlayAsset);
}

void EnginePlayAssetLinksCLASS::DropHotSpotEvents(MediaCLASS* pMedia)
{
    // The cast gives null for media that is not a QtHotCLASS, and the cancel call is still made
    // with that null.
    if (SLEngineAppCLASS* pApp = m_Context.App())
        pApp->CancelHotSpotRequests(dynamic_cast<const QtHotCLASS*>(pMedia));
}

void EnginePlayAssetLinksCLASS::EndHeadCredit(MessageListCLASS& list)
{
    SLEngineAppCLASS* pApp = m_Context.App();
    // The credits controller is reached through a base pointer, so the cast also filters: without
    // an application, or with a controller of another type, no text is ended.
    auto*             pCredits = pApp != nullptr ? dynamic_cast<TimedTextControllerCLASS*>(pApp->HeadCreditsController()) : nullptr;
    if (pCredits != nullptr)
        pCredits->EndCurrentText(&list);
}

Boolean EnginePlayAssetLinksCLASS::IsRestoring()
{
    // This and the two position queries below go to the kernel host without asking for an
    // application, so a test's context must provide a host that answers.
    return m_Context.KernelHost().IsRestoring();
}

PointCLASS EnginePlayAssetLinksCLASS::GetViewOrigin()
{
    return m_Context.KernelHost().GetViewOrigin();
}

PointCLASS EnginePlayAssetLinksCLASS::GetCursorPosInView()
{
    return m_Context.KernelHost().GetCursorPosInView();
}

Boolean EnginePlayAssetLinksCLASS::GetSoundListener(SoundListenerCLASS& listener)
{
    EngineControllerCLASS* pController = GetController();
    EngineElementCLASS*    pViewPoint = pController != nullptr ? pController->GetFirstOfKind(Kind_ViewPoint) : nullptr;
    EngineElementCLASS*    pView = pController != nullptr ? pController->GetFirstOfKind(Kind_View) : nullptr;
    auto*                  pGameViewPoint = pViewPoint != nullptr ? dynamic_cast<SLViewPointCLASS*>(pViewPoint->GetGameData()) : nullptr;
    // Both checks come before the first write, so a FALSE return leaves the caller's listener
    // untouched.
    if (pGameViewPoint == nullptr || pView == nullptr)
        return FALSE;
    listener.bHasPosition = TRUE;
    listener.ptPosition = pGameViewPoint->GetFloorPlanPos();
    // The direction doubles as the array index, so entry 0 is not written here. A direction
    // without a neighbour keeps whatever the caller had in its entry; a reused listener would
    // carry old neighbours over, so pass a fresh one.
    for (LONG lDirection = 1; lDirection <= 3; ++lDirection) {
        tPersistentRef<SLViewPointCLASS> neighbour(qfFindNeighbourViewPoint(m_Context.KernelHost(), pView, lDirection));
        if (neighbour.m_pObject == nullptr)
            continue;
        listener.abHasNeighbour[size_t(lDirection)] = TRUE;
        listener.aptNeighbour[size_t(lDirection)] = neighbour->GetFloorPlanPos();
    }
    return TRUE;
}

Boolean EnginePlayAssetLinksCLASS::IsViewAreaFree()
{
    // The controller is null without an application and is handed on as it is, so the answer in
    // that case is the function's own.
    return qfIsViewAreaFree(GetController());
}
