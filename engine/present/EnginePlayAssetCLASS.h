#pragma once

#include <memory>

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/EngineScreenAreaCLASS.h"
#include "engine/kernel/tContextUse.h"
#include "engine/present/PlayAssetLinksCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/persist/tPersistentRef.h"

class EngineAssetRefCLASS;
class EngineControllerCLASS;
class EngineGraphicsCLASS;
class EnginePrefCLASS;
class TimerCLASS;

// The result of placing a 3D sound: the volume (0-100) and, when it is
// changed, the balance (-100 .. 100).
struct Sound3DCLASS {
    LONG    lVolume = 0;
    Boolean bBalance = FALSE;
    LONG    lBalance = 0;
};

// One game-data asset reference played once (kind 27): a clip in the
// letterbox, a picture or sound at a position, or a still for 3 seconds.
// It plays through an engine asset reference that it holds from its start
// to its stop, tells its owner (type 15) when it has ended and ends itself
// (type 1). While a movie clip in the letterbox is shown it holds the
// message blocks that make other clips and the views wait for their turn.
// Its creator owns it until its first activation registers it with the
// controller; the owner is borrowed and only told while live. Main thread
// only.
class EnginePlayAssetCLASS final : public EngineElementCLASS,
                                   public EngineScreenAreaCLASS,
                                   public EngineMediaPlayerCLASS {
public:
    // The kind that stands for no owner, and the position that asks to be
    // centred on the movie.
    static constexpr LONG   lNO_OWNER = 40;
    static const PointCLASS ptCENTRE_MARK;
    // A kept selection is shown for this long.
    static constexpr ULONG ulKEEP_SELECTION_MS = 3000;
    // The start and end that mean the asset's own.
    static constexpr ULONG ulNO_TIME = 0xFFFFFFFF;

    // Links that the context's play assets and graphics use in place of
    // the context's own (tests), until the token goes; null: none.
    [[nodiscard]] static tContextUse<PlayAssetLinksCLASS> InstallLinks(EngineContextCLASS&  context,
                                                                       PlayAssetLinksCLASS* pLinks);
    // The play assets' links of the context: those installed, else the
    // context's own over it.
    static PlayAssetLinksCLASS& LinksOf(const EngineContextCLASS& context);
    PlayAssetLinksCLASS&        Links() const { return LinksOf(Context()); }
    // A movie play asset starts: the head credit on screen goes.
    static void EndHeadCredit(EngineContextCLASS& context, MessageListCLASS& list)
    {
        LinksOf(context).EndHeadCredit(list);
    }

    EnginePlayAssetCLASS(EngineContextCLASS& context, EngineElementCLASS* pOwner, SLAssetRefCLASS* pAsset,
                         Boolean bLoop, Boolean bSkippable, const PointCLASS* pPosition);
    EnginePlayAssetCLASS(const EnginePlayAssetCLASS&) = delete;
    EnginePlayAssetCLASS& operator=(const EnginePlayAssetCLASS&) = delete;
    // Lets go of the engine asset reference and kills the still's timer.
    ~EnginePlayAssetCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_PlayAsset; }
    QuorID  GetAssetRefID() const override;
    // Steps the engine asset reference.
    void Update() override;
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // Ends the clip early when Skip Clips is on and it is skippable.
    void OnRightClick(RButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Type 15 for a play asset: its media has played to its end.
    void OnTick(MessageType15CLASS& msg, MessageListCLASS& list) override;
    void Suspend(MessageType16CLASS& msg, MessageListCLASS& list) override;
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // The hit test's rectangle: the movie's, the view area for a clip of
    // the view's inner size; FALSE without open media.
    Boolean     GetScreenRect(RectCLASS& rc) const override;
    MediaCLASS* GetPlayMedia() override;
    Boolean     IsStartPending() const override { return m_bStartPending; }
    void        StartPendingMedia() override;
    void        IdleMedia(Boolean bAll) override;

    EngineElementCLASS*  GetOwner() const { return m_pOwner; }
    SLAssetRefCLASS*     GetAsset() const { return m_asset.m_pObject; }
    EngineAssetRefCLASS* GetEngineAssetRef() const { return m_pAssetRef; }
    // The asset's format (AssetFormatCLASS codes).
    ULONG      GetAssetFormat() const { return m_ulFormat; }
    Boolean    IsMovieFormat() const;
    Boolean    IsKeepSelection() const;
    Boolean    IsLooping() const { return m_bLoop; }
    void       SetLoop(Boolean bLoop) { m_bLoop = bLoop; }
    Boolean    IsSkippable() const { return m_bSkippable; }
    Boolean    IsPositioned() const { return m_bPositioned; }
    PointCLASS GetPosition() const { return m_ptPosition; }
    Boolean    IsPlaying() const;
    Boolean    IsHeld() const { return m_bHeld; }
    Boolean    IsBlocking() const { return m_bBlocking; }
    Boolean    IsFinished() const { return m_bFinished; }
    void       SetStart(ULONG ulMs) { m_ulStart = ulMs; }
    void       SetEnd(ULONG ulMs) { m_ulEnd = ulMs; }
    ULONG      GetStart() const { return m_ulStart; }
    ULONG      GetEnd() const { return m_ulEnd; }
    Boolean    HasStartTime() const { return m_ulStart != ulNO_TIME; }
    Boolean    HasEnd() const { return m_ulEnd != ulNO_TIME; }
    // Ends a looping movie's play (FinishMovie of the reference).
    void FinishLoop(Boolean bQuiet);
    // Stops the media; with bRewind it goes to its end first. Unless the
    // asset keeps its selection the movie is made inactive.
    void StopMedia(Boolean bRewind);
    // The position and 3D placement of a positioned sound.
    void UpdateSound(Boolean bForce);
    void Place3DSound(MediaCLASS& media, Boolean bForce);
    // Sends a movie that filled the screen back into the letterbox.
    void RestoreFullView();
    // Raises or lifts the blocks that make other clips and the views wait.
    void SetBlocking(Boolean bBlock);

    // What the presentation sets while it shows the play asset.
    void    SetStartPending(Boolean bPending) { m_bStartPending = bPending; }
    void    SetPresenting(Boolean bPresenting) { m_bPresenting = bPresenting; }
    Boolean IsPresenting() const { return m_bPresenting; }
    // Gives the media the completion call-back that reports the end to the
    // next frame; FALSE without media.
    Boolean SetCompletionHook();
    // The destination view port is shown in the play-asset layer at the
    // point (positioned pictures that ask for it).
    void       SetImagePoint(const PointCLASS& pt);
    Boolean    ShowsImage() const { return m_bShowsImage; }
    PointCLASS GetImagePoint() const { return m_ptImage; }

    // The scene's helpers over the live play assets.
    //
    // The live play asset of the asset reference; null when none.
    static EnginePlayAssetCLASS* FindPlayAsset(EngineControllerCLASS& controller, QuorID idAssetRef);
    // TRUE when the first play asset waiting for its turn (not yet active,
    // or held) plays a movie.
    static Boolean IsMoviePlayAssetPending(EngineControllerCLASS& controller);
    // Posts the suspend (TRUE) or resume of the current view, the character
    // views, explorables, navigation links and moving hot spots.
    static void SuspendViewObjects(EngineControllerCLASS& controller, Boolean bSuspend, MessageListCLASS& list);
    // Replaces the live play asset of the old asset by one of the new asset
    // that goes on from the old movie's time; nothing when either is missing.
    static void SwapMovie(EngineControllerCLASS& controller, QuorID idOld, QuorID idNew, MessageListCLASS& list);
    // The volume and balance of a sound at ptSound for the listener; ptFacing
    // is the facing kept between calls. Volume only (no balance) for the
    // volume 10 or below. lPrefVolume scales the volume (100 keeps it).
    static Sound3DCLASS Compute3DSound(const SoundListenerCLASS& listener, const PointCLASS& ptSound,
                                       PointCLASS& ptFacing, LONG lPrefVolume);

private:
    class KeepTimerCLASS;

    // TRUE when the element is live in the controller and is the one that
    // was given (not another made later at its address).
    Boolean m_IsOwnerLive() const;
    void    m_PostDone(MessageListCLASS& list);
    void    m_ClearHotSpots(MessageListCLASS& list);
    // The keep-selection timer ran out: hide and end, on the next frame.
    void m_KeepSelectionEnded();

    LONG                            m_lOwnerKind = lNO_OWNER;
    EngineElementCLASS*             m_pOwner = nullptr;  // borrowed
    ULLONG                          m_ullOwnerSerial = 0;
    EngineAssetRefCLASS*            m_pAssetRef = nullptr;  // one reference held
    tPersistentRef<SLAssetRefCLASS> m_asset;
    ULONG                           m_ulFormat;
    Boolean                         m_bSkippable;
    Boolean                         m_bLoop;
    Boolean                         m_bBlocking = FALSE;
    Boolean                         m_bPositioned = FALSE;
    PointCLASS                      m_ptPosition;
    ULONG                           m_ulStart = ulNO_TIME;
    ULONG                           m_ulEnd = ulNO_TIME;
    Boolean                         m_bHeld = FALSE;
    Boolean                         m_bFinished = FALSE;
    Boolean                         m_bStartPending = FALSE;
    Boolean                         m_bStopped = FALSE;
    Boolean                         m_bPresenting = FALSE;
    Boolean                         m_bShowsImage = FALSE;
    PointCLASS                      m_ptImage;
    ULONG                           m_ulToken;  // names the play asset to its movie's call-back
    std::unique_ptr<KeepTimerCLASS> m_pKeepTimer;
};
