#pragma once

#include <list>
#include <memory>

#include "lib/core/RootCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

// One loaded movie kept by the media cache, keyed by its file.
struct MediaCacheEntry {
    FileSpecCLASS               m_fsFile;
    std::unique_ptr<MediaCLASS> m_pMedia;           // null entries are skipped
    ULONG                       m_ulTimeScale = 0;  // the scale it was loaded with
    ULONG                       m_ulUseCount = 1;   // asset references using it
};

// Loaded movies shared by file between the asset references that play
// them, so that a movie played again is not opened and preloaded twice.
// Entries stay in the order they were added; the cache owns them and their
// movies. One instance, owned by the asset-reference code; main thread only.
class MediaCacheCLASS : public RootCLASS {
public:
    MediaCacheCLASS() = default;
    MediaCacheCLASS(const MediaCacheCLASS&) = delete;
    MediaCacheCLASS& operator=(const MediaCacheCLASS&) = delete;

    Boolean Test() override;
    virtual ~MediaCacheCLASS();

    // The movie of the file with one more user, and its time scale; null
    // (the scale untouched) when the file is not cached.
    MediaCLASS* Lookup(const FileSpecCLASS& fsFile, ULONG& ulTimeScale);
    // Adds a movie used once; the cache owns it from here.
    void    Add(const FileSpecCLASS& fsFile, std::unique_ptr<MediaCLASS> pMedia, ULONG ulTimeScale);
    Boolean Contains(const FileSpecCLASS& fsFile) const;
    // One user less; FALSE when the file is not cached or has no user.
    Boolean Release(const FileSpecCLASS& fsFile);
    // Stops, unloads and removes every movie no one uses; the others keep
    // their order.
    void Purge();

    ULONG                             GetCount() const { return static_cast<ULONG>(m_lsEntries.size()); }
    const std::list<MediaCacheEntry>& Entries() const { return m_lsEntries; }

private:
    MediaCacheEntry* m_Find(const FileSpecCLASS& fsFile);

    std::list<MediaCacheEntry> m_lsEntries;
};
