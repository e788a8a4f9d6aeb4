/*
 * Shares loaded movies through a list of counted entries. Add makes an entry with one use, Lookup
 * adds a use, and a handle that lets go comes back through m_GiveBack, which lowers the count but
 * deletes nothing; unused movies stay ready until Purge. Handles point straight at their entries,
 * which works because a std::list never moves an element when others are added or erased.
 */
#include "engine/app/MediaCacheCLASS.h"

#include "lib/core/AssertFailed.h"

MediaCacheCLASS::~MediaCacheCLASS()
{
    // A use still held would give back into a cache that is gone, and its
    // holder would keep a movie deleted here.
    Boolean bUsed = FALSE;
    for (const MediaCacheEntry& entry : m_lsEntries) {
        if (entry.m_ulUseCount != 0)
            bUsed = TRUE;
    }
    SL_ASSERT(!bUsed);
    // Purge stops and unloads the unused movies first; clearing the list alone would only destroy
    // them. The clear then drops what Purge skips, such as entries without a movie.
    Purge();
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

MediaHandleCLASS MediaCacheCLASS::Lookup(const FileSpecCLASS& fsFile, ULONG& ulTimeScale)
{
    MediaCacheEntry* pEntry = m_Find(fsFile);
    if (pEntry == nullptr)
        return MediaHandleCLASS();
    // Counted here because the handle's constructor does not count; its Reset takes exactly this
    // one use back.
    pEntry->m_ulUseCount++;
    ulTimeScale = pEntry->m_ulTimeScale;
    return MediaHandleCLASS(*this, *pEntry);
}

MediaHandleCLASS MediaCacheCLASS::Add(const FileSpecCLASS& fsFile, std::unique_ptr<MediaCLASS> pMedia,
                                      ULONG ulTimeScale)
{
    MediaCacheEntry entry;
    entry.m_fsFile = fsFile;
    entry.m_pMedia = std::move(pMedia);
    entry.m_ulTimeScale = ulTimeScale;
    // The use of the handle returned below.
    entry.m_ulUseCount = 1;
    // A file already present is not looked for, and m_Find would keep answering the earlier entry,
    // so Lookup should come first.
    m_lsEntries.push_back(std::move(entry));
    return MediaHandleCLASS(*this, m_lsEntries.back());
}

Boolean MediaCacheCLASS::Contains(const FileSpecCLASS& fsFile) const
{
    for (const MediaCacheEntry& entry : m_lsEntries) {
        if (entry.m_fsFile == fsFile)
            return TRUE;
    }
    return FALSE;
}

void MediaCacheCLASS::m_GiveBack(MediaCacheEntry& entry)
{
    SL_ASSERT(entry.m_ulUseCount > 0);
    // Where execution goes on after the assertion, this keeps the unsigned count from wrapping
    // from 0 to its largest value.
    if (entry.m_ulUseCount > 0)
        entry.m_ulUseCount--;
}

void MediaCacheCLASS::Purge()
{
    for (auto it = m_lsEntries.begin(); it != m_lsEntries.end();) {
        if (it->m_pMedia != nullptr && it->m_ulUseCount == 0) {
            it->m_pMedia->Stop();
            it->m_pMedia->Unload();
            // The erase answers the next entry, so the loop steps forward by itself only over
            // entries it keeps.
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
    SL_ASSERT(!cache.Lookup(FileSpecCLASS("C:\\none.mov"), ulScale).IsCacheUse());
    // A miss leaves the caller's scale as it was.
    SL_ASSERT(ulScale == 7);
    MediaHandleCLASS first = cache.Add(FileSpecCLASS("C:\\a.mov"), nullptr, 600);
    SL_ASSERT(cache.Contains(FileSpecCLASS("C:\\a.mov")));
    MediaHandleCLASS second = cache.Lookup(FileSpecCLASS("C:\\a.mov"), ulScale);
    SL_ASSERT(second.IsCacheUse() && second.Get() == nullptr && ulScale == 600);
    // One use from Add and one from Lookup.
    SL_ASSERT(cache.Entries().front().m_ulUseCount == 2);
    first.Reset();
    second.Reset();
    SL_ASSERT(cache.Entries().front().m_ulUseCount == 0);
    // An entry without a movie is never purged.
    cache.Purge();
    SL_ASSERT(cache.GetCount() == 1);
    return TRUE;
}
