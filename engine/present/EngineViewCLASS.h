#pragma once

#include <memory>

#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/kernel/EngineViewPictureCLASS.h"
#include "engine/present/LetterBoxSceneCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tPersistentRef.h"

class EngineAssetRefCLASS;
struct PlayAssetRecord;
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
    // The element that plays the movie, which is told when the view lets
    // it go; null when it is no element.
    virtual EngineElementCLASS* GetElement() { return nullptr; }
    // The object id of the game-data asset reference; 0 without one.
    virtual QuorID GetAssetId() { return 0; }
    // Puts the asset's loop and selection back on the movie.
    virtual void RestoreSelection() {}
};

// The conversation box (the conversation list, kind 7) as a resuming view
// sees it. Installed by the module that builds the box; borrowed, main
// thread only.
class ViewConversationBoxCLASS {
public:
    virtual ~ViewConversationBoxCLASS() = default;
    // TRUE when the box has nothing left to say: its talk tab was current
    // when it was last hidden, none of its conversations is still open and
    // its character offers no further conversation.
    virtual Boolean IsSpent(EngineElementCLASS& convList) = 0;
    virtual void    Close(EngineElementCLASS& convList, MessageListCLASS& list) = 0;
};

// The live form of a game-data view (kind 4): the place the player looks
// at. Activated, it brings the view's enabled character views, navigation
// links and explorables to life; started, it plays the first enabled asset
// of its asset list as the view movie and shows it in the letterbox, with
// its transition the first time it is drawn. Two story variables shared by
// all views live here too. Owned by the controller; main thread only.
class EngineViewCLASS final : public EngineObjectCLASS, public LetterBoxViewCLASS, public EngineViewPictureCLASS {
public:
    static constexpr ULONG ulNO_START_TIME = 0xFFFFFFFF;

    EngineViewCLASS(EngineContextCLASS& context, CQuorPersist* pView, ULONG ulTransition, const RectCLASS& rcFocus,
                    const PointCLASS& ptFocus);
    // Takes a dimming still on the letterbox off it.
    ~EngineViewCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_View; }
    // Steps the view movie, unless views may not be drawn now.
    void Update() override;
    // Posts the enabled character views (the arrival one marked), the
    // view's first draw, the enabled navigation links and explorables.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // Posts the release of the view's navigation links, character views,
    // explorables and moving hot spots, and takes the view off screen.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // Plays the first enabled asset of the view's asset list into the
    // letterbox and holds it as the view movie.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Tells the view movie it is done and lets it go.
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Pauses or resumes the view movie; a resuming view closes a spent
    // conversation box or shows it again.
    void Suspend(MessageType16CLASS& msg, MessageListCLASS& list) override;
    // Shows (word 1) or hides the view; only the first show runs the
    // view's transition. Nothing while suspended.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // A dimming needs the letterbox; the rest is the base's, with the
    // view's own dimming effect on the letterbox picture.
    void                           ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list) override;
    ImageLayerCLASS*               GetEffectLayer() override;
    MediaCLASS*                    GetEffectImage() override;
    std::unique_ptr<BlendFxCLASS>* GetEffectHolder() override { return &m_pfxDim; }
    // Not known to the view: 0, so a view never hides the hint icon.
    LONG GetPictureHeight() const override { return 0; }
    // TRUE when the view movie draws straight into the main window.
    Boolean PlaysWindowMovie() const override;

    // Switches the view movie to the asset with the id without a break: the
    // new movie starts where the old one is (a still starts as it is), by
    // posting the old asset's disable and the new one's enable. Nothing
    // when the old movie is missing or done, or the new asset is unknown.
    void SwapMovie(QuorID idAsset, MessageListCLASS& list);
    // The asset the last swap switched to; null before any.
    SLAssetRefCLASS* GetSwapAsset() const { return m_refSwapAsset.m_pObject; }

    // The view movie; null while the view is not started.
    ViewMovieCLASS* GetAssetRef() { return m_pViewMovie.get(); }
    void            SetViewMovie(std::unique_ptr<ViewMovieCLASS> pMovie) { m_pViewMovie = std::move(pMovie); }
    void            SetFocusRect(const RectCLASS& rc) { m_rcFocus = rc; }
    void            SetFocusPoint(const PointCLASS& pt) { m_ptFocus = pt; }
    void            SetArrivalCharView(ULONG ulId) { m_ulArrivalCharView = ulId; }
    ULONG           GetArrivalCharView() const { return m_ulArrivalCharView; }
    // Whether the next draw still brings the view on with its transition:
    // set at construction, cleared by the view's first draw and by a play
    // asset that comes on screen before it.
    void    SetDrawFlag(Boolean bTransition) { m_bDrawFlag = bTransition; }
    Boolean GetDrawFlag() const { return m_bDrawFlag; }
    void    SetStartTime(const MilliSecCLASS& ms) { m_msStart = ms; }
    void    ClearStartTime() { m_msStart = MilliSecCLASS(ulNO_START_TIME); }

    // LetterBoxViewCLASS
    void        SetShown(Boolean bShown) override { EngineElementCLASS::SetShown(bShown); }
    Boolean     HasGameView() override { return GetGameData() != nullptr; }
    ULONG       GetObjectId() override { return static_cast<ULONG>(GetID()); }
    Boolean     HasAsset() override { return m_pViewMovie != nullptr && m_pViewMovie->HasAsset(); }
    MediaCLASS* GetMedia() override { return m_pViewMovie != nullptr ? m_pViewMovie->GetMedia() : nullptr; }
    ULONG       GetMediaKind() override { return m_pViewMovie != nullptr ? m_pViewMovie->GetMediaKind() : 4; }
    Boolean     IsStill() override { return m_pViewMovie != nullptr && m_pViewMovie->IsStill(); }
    Boolean     IsLooping() override { return m_pViewMovie != nullptr && m_pViewMovie->IsLooping(); }
    Boolean     HasControllerFlag() override { return m_pViewMovie != nullptr && m_pViewMovie->HasControllerFlag(); }
    ULONG       GetFirstRunValue() override { return m_pViewMovie != nullptr ? m_pViewMovie->GetFirstRunValue() : 0; }
    // The transition of the next draw: none once the draw flag is cleared.
    ULONG         GetTransitionKind() override { return m_bDrawFlag ? m_ulTransition : 0; }
    RectCLASS     GetFocusRect() override { return m_rcFocus; }
    PointCLASS    GetFocusPoint() override { return m_ptFocus; }
    Boolean       HasStartTime() override { return m_msStart.Get() != ulNO_START_TIME; }
    MilliSecCLASS GetStartTime() override { return m_msStart; }
    void          RestoreSelection() override
    {
        if (m_pViewMovie != nullptr)
            m_pViewMovie->RestoreSelection();
    }

    // A view of the game-data view, starting its movie at the time in
    // milliseconds (ulNO_START_TIME: from the movie's own beginning);
    // null for an object that is no view.
    static EngineViewCLASS* Make(EngineContextCLASS& context, CQuorPersist& view, ULONG ulStartMs);
    // What a save keeps of the view's movie: its asset reference's id, its
    // time in milliseconds (the view's start time for media without a time
    // of their own) and the asset's loop flag; FALSE, the record untouched,
    // for an element that is no view or a view without movie media.
    static Boolean GetMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record);
    // The view movie of an engine asset reference, holding one reference
    // of it.
    static std::unique_ptr<ViewMovieCLASS> MakeViewMovie(EngineAssetRefCLASS& aref);

    // The conversation box the context's resuming views ask (borrowed;
    // null: none, the box is then never closed by a resume).
    static void SetConversationBox(const EngineContextCLASS& context, ViewConversationBoxCLASS* pBox);

    // The story variables shared by the views of a context, which keeps
    // them (one reference each) until its states are released.
    // The view state: registering one lets go of the one held (null
    // clears it); its character value reads 0 and setting it does nothing
    // while none is registered.
    static void             RegViewState(const EngineContextCLASS& context, SLVariableCLASS* pVariable);
    static SLVariableCLASS* GetViewStateVariable(const EngineContextCLASS& context);
    static CHAR             GetViewState(const EngineContextCLASS& context);
    static void             SetViewState(const EngineContextCLASS& context, CHAR chValue);
    // The special view: as above; its boolean value reads FALSE while
    // none is registered, and the setter stores a character value.
    static void             RegViewSpecial(const EngineContextCLASS& context, SLVariableCLASS* pVariable);
    static SLVariableCLASS* GetViewSpecialVariable(const EngineContextCLASS& context);
    static Boolean          IsViewSpecial(const EngineContextCLASS& context);
    static void             SetViewSpecial(const EngineContextCLASS& context, CHAR chValue);

private:
    // The context's graphics; null when there is none.
    EngineGraphicsCLASS* m_Graphics() const;
    // Pauses (TRUE) or resumes the view movie in the graphics.
    void m_SuspendMovie(Boolean bSuspend);

    ULONG                           m_ulTransition;
    Boolean                         m_bDrawFlag = TRUE;
    std::unique_ptr<BlendFxCLASS>   m_pfxDim;  // the pause's dimming, made on the first one
    tPersistentRef<SLAssetRefCLASS> m_refSwapAsset;
    std::unique_ptr<ViewMovieCLASS> m_pViewMovie;
    RectCLASS                       m_rcFocus;
    PointCLASS                      m_ptFocus;
    ULONG                           m_ulArrivalCharView = 0;
    MilliSecCLASS                   m_msStart{ulNO_START_TIME};
};
