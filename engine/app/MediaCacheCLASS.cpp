#include "engine/app/MediaCacheCLASS.h"

#include "lib/core/AssertFailed.h"

MediaCacheCLASS::~MediaCacheCLASS()
{
    Purge();
    // Movies still in use at exit go with their entries.
    m_lsEntries.clear();
}

MediaCacheEntry* MediaCacheCLASS::m_Find(const FileSpecCLASS& fsFile)
{
    for (MediaCacheEntry& entry : m_lsEntries) {
        if (entry.m_fsFile == fsFile)
            return &entry;
    }
    return nullptr;
}

MediaCLASS* MediaCacheCLASS::Lookup(const FileSpecCLASS& fsFile, ULONG& ulTimeScale)
{
    MediaCacheEntry* pEntry = m_Find(fsFile);
    if (pEntry == nullptr)
        return nullptr;
    pEntry->m_ulUseCount++;
    ulTimeScale = pEntry->m_ulTimeScale;
    return pEntry->m_pMedia.get();
}

void MediaCacheCLASS::Add(const FileSpecCLASS& fsFile, std::unique_ptr<MediaCLASS> pMedia, ULONG ulTimeScale)
{
    MediaCacheEntry entry;
    entry.m_fsFile = fsFile;
    entry.m_pMedia = std::move(pMedia);
    entry.m_ulTimeScale = ulTimeScale;
    m_lsEntries.push_back(std::move(entry));
}

Boolean MediaCacheCLASS::Contains(const FileSpecCLASS& fsFile) const
{
    for (const MediaCacheEntry& entry : m_lsEntries) {
        if (entry.m_fsFile == fsFile)
            return TRUE;
    }
    return FALSE;
}

Boolean MediaCacheCLASS::Release(const FileSpecCLASS& fsFile)
{
    MediaCacheEntry* pEntry = m_Find(fsFile);
    if (pEntry == nullptr || pEntry->m_ulUseCount == 0)
        return FALSE;
    pEntry->m_ulUseCount--;
    return TRUE;
}

void MediaCacheCLASS::Purge()
{
    for (auto it = m_lsEntries.begin(); it != m_lsEntries.end();) {
        if (it->m_pMedia != nullptr && it->m_ulUseCount == 0) {
            it->m_pMedia->Stop();
            it->m_pMedia->Unload();
            it = m_lsEntries.erase(it);
        } else {
            ++it;
        }
    }
}

Boolean MediaCacheCLASS::Test()
{
    MediaCacheCLASS cache;
    ULONG           ulScale = 7;
    SL_ASSERT(cache.Lookup(FileSpecCLASS("C:\\none.mov"), ulScale) == nullptr);
    SL_ASSERT(ulScale == 7);
    cache.Add(FileSpecCLASS("C:\\a.mov"), nullptr, 600);
    SL_ASSERT(cache.Contains(FileSpecCLASS("C:\\a.mov")));
    SL_ASSERT(cache.Lookup(FileSpecCLASS("C:\\a.mov"), ulScale) == nullptr && ulScale == 600);
    SL_ASSERT(cache.Release(FileSpecCLASS("C:\\a.mov")));
    SL_ASSERT(cache.Release(FileSpecCLASS("C:\\a.mov")));
    SL_ASSERT(!cache.Release(FileSpecCLASS("C:\\a.mov")));
    // An entry without a movie is never purged.
    cache.Purge();
    SL_ASSERT(cache.GetCount() == 1);
    return TRUE;
}
