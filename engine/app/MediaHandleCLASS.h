#pragma once

#include <memory>

#include "lib/core/Types.h"

class MediaCLASS;
class MediaCacheCLASS;
struct MediaCacheEntry;

// Media held for one holder, either owned (deleted when the handle lets go
// of it) or as one use of a media cache's entry (given back to the cache
// when the handle lets go; the cache keeps the media). Move-only: a handle
// moved from is empty. A cache use must go before its cache, which checks
// at its end that no use is left. Main thread only.
class MediaHandleCLASS final {
public:
    MediaHandleCLASS() = default;
    // Owns the media (null: an empty handle).
    explicit MediaHandleCLASS(std::unique_ptr<MediaCLASS> pMedia);
    MediaHandleCLASS(MediaHandleCLASS&& other) noexcept;
    MediaHandleCLASS& operator=(MediaHandleCLASS&& other) noexcept;
    MediaHandleCLASS(const MediaHandleCLASS&) = delete;
    MediaHandleCLASS& operator=(const MediaHandleCLASS&) = delete;
    ~MediaHandleCLASS();

    // The media held, owned or the cache's; null when empty.
    MediaCLASS* Get() const { return m_pMedia; }
    // Whether the handle holds a use of a cache entry.
    Boolean IsCacheUse() const { return m_pEntry != nullptr; }
    // Deletes owned media or gives the cache use back; empty after.
    void Reset();
    // The owned media, the handle left empty; null for a cache use, which
    // the handle keeps.
    [[nodiscard]] std::unique_ptr<MediaCLASS> TakeOwned();

private:
    friend class MediaCacheCLASS;
    // A use of the entry, counted by the cache that makes it.
    MediaHandleCLASS(MediaCacheCLASS& cache, MediaCacheEntry& entry);

    std::unique_ptr<MediaCLASS> m_pOwned;
    MediaCLASS*                 m_pMedia = nullptr;  // the owned media or the entry's
    MediaCacheCLASS*            m_pCache = nullptr;  // with the entry, where the use goes back
    MediaCacheEntry*            m_pEntry = nullptr;  // the entry used, else null
};
