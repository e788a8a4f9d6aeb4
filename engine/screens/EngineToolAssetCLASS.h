#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class BitImageCLASS;
class EngineAssetRefCLASS;
class EngineContextCLASS;
class MessageListCLASS;
class MediaCLASS;

// One asset a tool holds while it is started: the engine asset reference
// of a registered asset id, counted while held. Owned by its tool; main
// thread only.
class EngineToolAssetCLASS {
public:
    EngineToolAssetCLASS() = default;
    EngineToolAssetCLASS(const EngineToolAssetCLASS&) = delete;
    EngineToolAssetCLASS& operator=(const EngineToolAssetCLASS&) = delete;
    // Lets go of a reference still held.
    ~EngineToolAssetCLASS();

    // Finds or makes, and starts, the engine asset reference of the asset
    // id, then holds it in place of the one held; nothing is held for an id
    // that names no asset (0: never registered).
    void Take(EngineContextCLASS& context, QuorID idAsset, MessageListCLASS& list);
    // Posts the held reference's removal and stop and lets go of it.
    void Drop(MessageListCLASS& list);

    // The held reference; null when none. Borrowed.
    EngineAssetRefCLASS* Get() const { return m_pRef; }
    // The media of the held reference; null when none is loaded.
    MediaCLASS* GetMedia() const;
    // The held still image (media kind 1); null otherwise.
    BitImageCLASS* GetStill() const;

private:
    void m_Release();

    EngineAssetRefCLASS* m_pRef = nullptr;  // counted
};
