// The play assets' links to the running application.
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/media/QtHotCLASS.h"

namespace {

// Asks the application afresh at each call; neutral answers without one.
class AppLinksCLASS final : public PlayAssetLinksCLASS {
public:
    EngineControllerCLASS* GetController() override
    {
        SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
        if (pApp == nullptr || pApp->EngineController() == nullptr)
            return nullptr;
        return pApp->EngineController()->GetController();
    }
    EngineGraphicsCLASS* GetGraphics() override
    {
        SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
        return pApp != nullptr ? dynamic_cast<EngineGraphicsCLASS*>(pApp->EngineGraphics()) : nullptr;
    }
    EnginePrefCLASS* GetPrefs() override
    {
        SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
        return pApp != nullptr ? pApp->GamePref() : nullptr;
    }
    void QueueMessages(std::unique_ptr<OwningMessageListCLASS> pMessages) override
    {
        if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
            pApp->QueueTimerRecord(EngineTimerRecordCLASS(std::move(pMessages), nullptr));
    }
    void QueuePlayAssetDone(EngineElementCLASS* pPlayAsset) override
    {
        if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
            pApp->QueuePlayAssetDone(pPlayAsset);
    }
    void DropHotSpotEvents(MediaCLASS* pMedia) override
    {
        if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
            pApp->CancelHotSpotRequests(dynamic_cast<const QtHotCLASS*>(pMedia));
    }
    void EndHeadCredit(MessageListCLASS& list) override
    {
        SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
        auto*             pCredits =
            pApp != nullptr ? dynamic_cast<TimedTextControllerCLASS*>(pApp->HeadCreditsController()) : nullptr;
        if (pCredits != nullptr)
            pCredits->EndCurrentText(&list);
    }
    Boolean    IsRestoring() override { return EngineKernelHostCLASS::Get().IsRestoring(); }
    PointCLASS GetViewOrigin() override { return EngineKernelHostCLASS::Get().GetViewOrigin(); }
    PointCLASS GetCursorPosInView() override { return EngineKernelHostCLASS::Get().GetCursorPosInView(); }
    Boolean    GetSoundListener(SoundListenerCLASS& listener) override
    {
        EngineControllerCLASS* pController = GetController();
        EngineElementCLASS*    pViewPoint = pController != nullptr ? pController->GetFirstOfKind(Kind_ViewPoint) : nullptr;
        EngineElementCLASS*    pView = pController != nullptr ? pController->GetFirstOfKind(Kind_View) : nullptr;
        auto*                  pGameViewPoint = pViewPoint != nullptr ? dynamic_cast<SLViewPointCLASS*>(pViewPoint->GetGameData()) : nullptr;
        if (pGameViewPoint == nullptr || pView == nullptr)
            return FALSE;
        listener.bHasPosition = TRUE;
        listener.ptPosition = pGameViewPoint->GetFloorPlanPos();
        for (LONG lDirection = 1; lDirection <= 3; ++lDirection) {
            tPersistentRef<SLViewPointCLASS> neighbour(qfFindNeighbourViewPoint(pView, lDirection));
            if (neighbour.m_pObject == nullptr)
                continue;
            listener.abHasNeighbour[size_t(lDirection)] = TRUE;
            listener.aptNeighbour[size_t(lDirection)] = neighbour->GetFloorPlanPos();
        }
        return TRUE;
    }
    // The view states of the views are not kept yet.
    CHAR    GetViewState() override { return 0; }
    void    SetViewState(CHAR /*chState*/) override {}
    Boolean IsViewAreaFree() override { return qfIsViewAreaFree(GetController()); }
};

}  // namespace

PlayAssetLinksCLASS& qfAppPlayAssetLinks()
{
    static AppLinksCLASS s_app;
    return s_app;
}
