#pragma once

#include <memory>

#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/present/LetterBoxSceneCLASS.h"

class EngineGraphicsCLASS;

// The view movie as the view sees it: the engine asset reference that
// loads and plays it, with its asset's flags. Owned by the view.
class ViewMovieCLASS {
public:
    virtual ~ViewMovieCLASS() = default;
    virtual Boolean     HasAsset() = 0;
    virtual MediaCLASS* GetMedia() = 0;
    // 0 movie, 1 still, 2 sprite, 3 text, 4 none.
    virtual ULONG   GetMediaKind() = 0;
    virtual Boolean IsStill() = 0;
    virtual Boolean IsLooping() = 0;
    virtual Boolean HasControllerFlag() = 0;
    virtual ULONG   GetFirstRunValue() = 0;
    // The per-frame step of the reference.
    virtual void Update() = 0;
};

// The live form of a game-data view (kind 4): the place the player looks
// at. Holds the view movie while started and shows it in the letterbox,
// with its transition the first time it is drawn. Owned by the controller;
// main thread only.
class EngineViewCLASS final : public EngineObjectCLASS, public LetterBoxViewCLASS {
public:
    static constexpr ULONG ulNO_START_TIME = 0xFFFFFFFF;

    EngineViewCLASS(CQuorPersist* pView, ULONG ulTransition, const RectCLASS& rcFocus, const PointCLASS& ptFocus);
    ~EngineViewCLASS() override = default;

    LONG GetKind() const override { return Kind_View; }
    void Update() override;
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Shows (word 1) or hides the view; only the first show runs the
    // view's transition. Nothing while suspended.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    // The view movie; null while the view is not started.
    ViewMovieCLASS* GetAssetRef() { return m_pViewMovie.get(); }
    void            SetViewMovie(std::unique_ptr<ViewMovieCLASS> pMovie) { m_pViewMovie = std::move(pMovie); }
    void            SetFocusRect(const RectCLASS& rc) { m_rcFocus = rc; }
    void            SetFocusPoint(const PointCLASS& pt) { m_ptFocus = pt; }
    void            SetArrivalCharView(ULONG ulId) { m_ulArrivalCharView = ulId; }
    ULONG           GetArrivalCharView() const { return m_ulArrivalCharView; }
    void            SetStartTime(const MilliSecCLASS& ms) { m_msStart = ms; }
    void            ClearStartTime() { m_msStart = MilliSecCLASS(ulNO_START_TIME); }

    // LetterBoxViewCLASS
    void          SetShown(Boolean bShown) override { EngineElementCLASS::SetShown(bShown); }
    Boolean       HasGameView() override { return GetGameData() != nullptr; }
    ULONG         GetObjectId() override { return static_cast<ULONG>(GetID()); }
    Boolean       HasAsset() override { return m_pViewMovie != nullptr && m_pViewMovie->HasAsset(); }
    MediaCLASS*   GetMedia() override { return m_pViewMovie != nullptr ? m_pViewMovie->GetMedia() : nullptr; }
    ULONG         GetMediaKind() override { return m_pViewMovie != nullptr ? m_pViewMovie->GetMediaKind() : 4; }
    Boolean       IsStill() override { return m_pViewMovie != nullptr && m_pViewMovie->IsStill(); }
    Boolean       IsLooping() override { return m_pViewMovie != nullptr && m_pViewMovie->IsLooping(); }
    Boolean       HasControllerFlag() override { return m_pViewMovie != nullptr && m_pViewMovie->HasControllerFlag(); }
    ULONG         GetFirstRunValue() override { return m_pViewMovie != nullptr ? m_pViewMovie->GetFirstRunValue() : 0; }
    ULONG         GetTransitionKind() override { return m_ulTransition; }
    RectCLASS     GetFocusRect() override { return m_rcFocus; }
    PointCLASS    GetFocusPoint() override { return m_ptFocus; }
    Boolean       HasStartTime() override { return m_msStart.Get() != ulNO_START_TIME; }
    MilliSecCLASS GetStartTime() override { return m_msStart; }

    // The graphics views show themselves through when there is no engine
    // application (tests); null goes back to the application's.
    static void SetGraphicsForViews(EngineGraphicsCLASS* pGraphics);

private:
    static EngineGraphicsCLASS* m_Graphics();

    ULONG                           m_ulTransition;
    std::unique_ptr<ViewMovieCLASS> m_pViewMovie;
    RectCLASS                       m_rcFocus;
    PointCLASS                      m_ptFocus;
    ULONG                           m_ulArrivalCharView = 0;
    MilliSecCLASS                   m_msStart{ulNO_START_TIME};
};
