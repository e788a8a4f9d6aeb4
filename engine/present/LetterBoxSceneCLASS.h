#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"

class MediaCLASS;

// The tool in hand as the letterbox sees it; the numbers are the tool
// types of the inventory tools.
enum class LBoxToolType : ULONG {
    None = 0,
    Binoculars = 1,
    Camera = 2,
    Flashlight = 3,
    NightVision = 4,
    Other = 5,
};

// What the letterbox asks of the live scene (the current view, the play
// assets, the interface items, the tool in hand, the game's timers) when
// it chooses between direct and letterbox mode and runs its transitions,
// and the preferences it follows.
// Installed on the graphics' letterbox by the application; borrowed, main
// thread only.
class LetterBoxSceneCLASS {
public:
    virtual ~LetterBoxSceneCLASS() = default;
    // The current view: TRUE when there is one with game data.
    virtual Boolean HasCurrView() = 0;
    virtual ULONG   GetCurrViewId() = 0;
    virtual Boolean IsCurrViewSuspended() = 0;
    virtual void    SuspendCurrView() = 0;
    // The current view's movie media; null when it has none.
    virtual MediaCLASS* GetCurrViewMovie() = 0;
    // TRUE when a live play asset shows this media.
    virtual Boolean IsPlayAssetMedia(MediaCLASS* pMedia) = 0;
    // TRUE when a held play asset, or an unshown movie play asset other than
    // the current one, stands in front of the view.
    virtual Boolean IsPlayAssetInFront(MediaCLASS* pmdCurr) = 0;
    virtual Boolean IsPlayAssetPlaying() = 0;
    // The idle step of play-asset media without a picture, and the step of
    // every visible, unsuspended play asset.
    virtual void  IdlePlayAssets() = 0;
    virtual void  StepPlayAssets() = 0;
    virtual ULONG CountInterfaceItems() = 0;
    // TRUE when no interface item is live and the only live layout is the
    // title screen's, whose items never cover the movie.
    virtual Boolean      IsOnlyTitleLayout() = 0;
    virtual LBoxToolType GetToolInHand() = 0;
    // The shown evidence icons of kit state 1.
    virtual ULONG   CountKitEvidenceIcons() = 0;
    virtual Boolean IsHoldSet() = 0;
    virtual void    ShowInventoryItems(Boolean bShow) = 0;
    virtual void    PauseGameTimers(Boolean bPause) = 0;
    // The Transitions and Live Environments preferences.
    virtual Boolean AreTransitionsOn() = 0;
    virtual Boolean AreLiveEnvironmentsOn() = 0;
};

// A view as the letterbox shows it: its movie with the asset's flags, its
// transition and where its movie starts. Borrowed for one ShowView call.
class LetterBoxViewCLASS {
public:
    virtual ~LetterBoxViewCLASS() = default;
    virtual void    SetShown(Boolean bShown) = 0;
    virtual Boolean HasGameView() = 0;
    virtual ULONG   GetObjectId() = 0;
    // The view movie's asset and media; null or FALSE when missing.
    virtual Boolean     HasAsset() = 0;
    virtual MediaCLASS* GetMedia() = 0;
    // 0 movie, 1 still, 2 sprite, 3 text, 4 none.
    virtual ULONG   GetMediaKind() = 0;
    virtual Boolean IsStill() = 0;
    virtual Boolean IsLooping() = 0;
    virtual Boolean HasControllerFlag() = 0;
    // The asset's first run-time value: 1 shows the view without a transition.
    virtual ULONG GetFirstRunValue() = 0;
    // 0 none, 1 and 2 pans, 3 forward motion, 4 as 3.
    virtual ULONG         GetTransitionKind() = 0;
    virtual RectCLASS     GetFocusRect() = 0;
    virtual PointCLASS    GetFocusPoint() = 0;
    virtual Boolean       HasStartTime() = 0;
    virtual MilliSecCLASS GetStartTime() = 0;
    // Applies the asset's loop flag and selection to the movie again.
    virtual void RestoreSelection() {}
};
