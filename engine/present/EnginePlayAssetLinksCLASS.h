#pragma once

#include "engine/present/PlayAssetLinksCLASS.h"

class EngineContextCLASS;

// The play assets' links over an engine context: the live elements, the
// graphics and the preferences of the context while it has the running
// application (neutral answers without one), the kernel host's answers,
// and the application's queues and head credits. Asks afresh at each call;
// the context keeps one over itself (see EnginePlayAssetCLASS::LinksOf),
// and outlives it. Main thread only.
class EnginePlayAssetLinksCLASS final : public PlayAssetLinksCLASS {
public:
    explicit EnginePlayAssetLinksCLASS(EngineContextCLASS& context) : m_Context(context) {}

    EngineControllerCLASS* GetController() override;
    EngineGraphicsCLASS*   GetGraphics() override;
    EnginePrefCLASS*       GetPrefs() override;
    void                   QueueMessages(std::unique_ptr<OwningMessageListCLASS> pMessages) override;
    void                   QueuePlayAssetDone(EngineElementCLASS* pPlayAsset) override;
    void                   DropHotSpotEvents(MediaCLASS* pMedia) override;
    void                   EndHeadCredit(MessageListCLASS& list) override;
    Boolean                IsRestoring() override;
    PointCLASS             GetViewOrigin() override;
    PointCLASS             GetCursorPosInView() override;
    Boolean                GetSoundListener(SoundListenerCLASS& listener) override;
    // The view states of the views are not kept yet.
    CHAR    GetViewState() override { return 0; }
    void    SetViewState(CHAR /*chState*/) override {}
    Boolean IsViewAreaFree() override;

private:
    EngineContextCLASS& m_Context;  // borrowed
};
