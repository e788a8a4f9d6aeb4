#pragma once

#include <list>
#include <memory>

#include "engine/app/MediaHandleCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

// One loaded movie kept by the media cache, keyed by its file.
struct MediaCacheEntry {
    FileSpecCLASS               m_fsFile;
    std::unique_ptr<MediaCLASS> m_pMedia;           // null entries are skipped
    ULONG                       m_ulTimeScale = 0;  // the scale it was loaded with
    ULONG                       m_ulUseCount = 0;   // handles holding a use of it
};

// Loaded movies shared by file between the asset references that play
// them, so that a movie played again is not opened and preloaded twice.
// Entries stay in the order they were added; the cache owns them and their
// movies. Each user holds a handle with one use of its entry, given back
// when the handle goes; every handle must go before the cache, which
// asserts at its end that no use is left. One instance, owned by the
// asset-reference code; main thread only.
class MediaCacheCLASS : public RootCLASS {
public:
    MediaCacheCLASS() = default;
    MediaCacheCLASS(const MediaCacheCLASS&) = delete;
    MediaCacheCLASS& operator=(const MediaCacheCLASS&) = delete;

    Boolean Test() override;
    virtual ~MediaCacheCLASS();

    // A use of the file's movie, and its time scale; an empty handle (the
    // scale untouched) when the file is not cached.
    [[nodiscard]] MediaHandleCLASS Lookup(const FileSpecCLASS& fsFile, ULONG& ulTimeScale);
    // Adds a movie, which the cache owns from here, and answers its first
    // use.
    [[nodiscard]] MediaHandleCLASS Add(const FileSpecCLASS& fsFile, std::unique_ptr<MediaCLASS> pMedia,
                                       ULONG ulTimeScale);
    Boolean                        Contains(const FileSpecCLASS& fsFile) const;
    // Stops, unloads and removes every movie no one uses; the others keep
    // their order.
    void Purge();

    ULONG                             GetCount() const { return static_cast<ULONG>(m_lsEntries.size()); }
    const std::list<MediaCacheEntry>& Entries() const { return m_lsEntries; }

private:
    friend class MediaHandleCLASS;

    MediaCacheEntry* m_Find(const FileSpecCLASS& fsFile);
    // One use of the entry less: its handle lets go.
    void m_GiveBack(MediaCacheEntry& entry);

    std::list<MediaCacheEntry> m_lsEntries;
};
