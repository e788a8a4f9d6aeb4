#pragma once

#include <list>
#include <memory>

#include "lib/core/RootCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

// One opened picture-flic file kept by the picture-flic cache.
struct PicFlicCacheEntry {
    FileSpecCLASS                     m_fsFile;
    std::unique_ptr<PicFlicFileCLASS> m_pPicFlicFile;  // may be null
};

// Opened picture-flic files shared by path between the sprite animations
// that read them. Entries stay until the cache is emptied (a game reset) or
// destroyed. One instance, owned by the asset-reference code; main thread
// only.
class PicFlicCacheCLASS : public RootCLASS {
public:
    PicFlicCacheCLASS() = default;
    PicFlicCacheCLASS(const PicFlicCacheCLASS&) = delete;
    PicFlicCacheCLASS& operator=(const PicFlicCacheCLASS&) = delete;

    Boolean Test() override;
    virtual ~PicFlicCacheCLASS() = default;

    // The file's cached picture-flic file; null when it is not cached.
    PicFlicFileCLASS* Lookup(const FileSpecCLASS& fsFile);
    // The cache owns the file from here; answers it.
    PicFlicFileCLASS* Add(const FileSpecCLASS& fsFile, std::unique_ptr<PicFlicFileCLASS> pFile);
    // Deletes every entry with its file.
    void  Clear() { m_lsEntries.clear(); }
    ULONG GetCount() const { return static_cast<ULONG>(m_lsEntries.size()); }

private:
    std::list<PicFlicCacheEntry> m_lsEntries;
};
