#pragma once

#include <array>
#include <memory>

#include "lib/core/PointCLASS.h"
#include "lib/core/RootCLASS.h"

class EngineControllerCLASS;
class EngineElementCLASS;
class EngineGraphicsCLASS;
class EnginePrefCLASS;
class MediaCLASS;
class MessageListCLASS;
class OwningMessageListCLASS;

// Where the listener of a 3D sound stands: the position of the player's
// view point and those of its neighbouring view points by direction (0-3),
// each only when it exists.
struct SoundListenerCLASS {
    Boolean                   bHasPosition = FALSE;
    PointCLASS                ptPosition;
    std::array<Boolean, 4>    abHasNeighbour{};
    std::array<PointCLASS, 4> aptNeighbour{};
};

// Whether the view area is free of interface items, so that a resumed view
// movie may play; the interface layouts answer it.
class ViewAreaQueryCLASS {
public:
    virtual ~ViewAreaQueryCLASS() = default;
    virtual Boolean IsViewAreaFree() = 0;
};

// What play assets need of the running engine: the live elements, the
// graphics, the preferences, the mailboxes of the next frame, the hot-spot
// requests, the head credits, the listener of 3D sounds and the view state.
// The engine's links (EnginePlayAssetLinksCLASS) ask the engine context
// afresh at each call and answer neutral values without an application;
// tests install their own. Borrowed, main thread only.
class PlayAssetLinksCLASS {
public:
    virtual ~PlayAssetLinksCLASS() = default;

    virtual EngineControllerCLASS* GetController() = 0;
    virtual EngineGraphicsCLASS*   GetGraphics() = 0;
    // Null: every preference reads as off, every volume as 100.
    virtual EnginePrefCLASS* GetPrefs() = 0;
    // Messages for the next frame, from a timer's call-back.
    virtual void QueueMessages(std::unique_ptr<OwningMessageListCLASS> pMessages) = 0;
    // A play asset's movie has played to its end (from the movie's call-back).
    virtual void QueuePlayAssetDone(EngineElementCLASS* pPlayAsset) = 0;
    // Drops the waiting hot-spot block events of the media; null drops all.
    virtual void DropHotSpotEvents(MediaCLASS* pMedia) = 0;
    // A movie play asset starts: the head credit on screen goes.
    virtual void       EndHeadCredit(MessageListCLASS& list) = 0;
    virtual Boolean    IsRestoring() = 0;
    virtual PointCLASS GetViewOrigin() = 0;
    virtual PointCLASS GetCursorPosInView() = 0;
    virtual Boolean    GetSoundListener(SoundListenerCLASS& listener) = 0;
    // The view state letter ('F' while a movie fills the screen); 0 none.
    virtual CHAR    GetViewState() = 0;
    virtual void    SetViewState(CHAR chState) = 0;
    virtual Boolean IsViewAreaFree() = 0;
};
