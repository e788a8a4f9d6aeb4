#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class MediaCLASS;

// An element that plays media through a game-data asset reference (the
// play asset, kind 27): the reference it plays, its media, and the start
// that waits for the end of the message pass. The play asset's class
// implements it beside the element root; callers ask for it with a
// dynamic_cast of the element. Main thread only.
class EngineMediaPlayerCLASS {
public:
    virtual ~EngineMediaPlayerCLASS() = default;
    // The object id of the game-data asset reference played.
    virtual QuorID GetAssetRefID() const = 0;
    // Null without an asset reference. Borrowed.
    virtual MediaCLASS* GetPlayMedia() = 0;
    // TRUE while a start waits for the end of the message pass.
    virtual Boolean IsStartPending() const = 0;
    virtual void    StartPendingMedia() = 0;
    // The idle step of the playing media; with bAll FALSE only of media
    // without a picture.
    virtual void IdleMedia(Boolean bAll) = 0;
};

// The object id of the game-data asset reference the element plays: a
// media player's reference, else the element's own id (an engine asset
// reference wraps its reference).
inline QuorID qfAssetRefID(const EngineElementCLASS& element)
{
    const auto* pPlayer = dynamic_cast<const EngineMediaPlayerCLASS*>(&element);
    return pPlayer != nullptr ? pPlayer->GetAssetRefID() : element.GetID();
}
