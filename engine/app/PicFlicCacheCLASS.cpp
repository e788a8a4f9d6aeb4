/*
 * Keeps opened files in a list that is searched front to back by path. Add appends without looking
 * for an existing entry, so a caller runs Lookup first: a second entry for the same path would
 * stay hidden behind the first.
 */
#include "engine/app/PicFlicCacheCLASS.h"

#include "lib/core/AssertFailed.h"

PicFlicFileCLASS* PicFlicCacheCLASS::Lookup(const FileSpecCLASS& fsFile)
{
    for (PicFlicCacheEntry& entry : m_lsEntries) {
        if (entry.m_fsFile == fsFile)
            return entry.m_pPicFlicFile.get();
    }
    return nullptr;
}

PicFlicFileCLASS* PicFlicCacheCLASS::Add(const FileSpecCLASS& fsFile, std::unique_ptr<PicFlicFileCLASS> pFile)
{
    PicFlicCacheEntry entry;
    entry.m_fsFile = fsFile;
    entry.m_pPicFlicFile = std::move(pFile);
    m_lsEntries.push_back(std::move(entry));
    // The pointer comes from the stored entry because pFile is empty after the move.
    return m_lsEntries.back().m_pPicFlicFile.get();
}

Boolean PicFlicCacheCLASS::Test()
{
    PicFlicCacheCLASS cache;
    SL_ASSERT(cache.Lookup(FileSpecCLASS("C:\\a.pff")) == nullptr);
    PicFlicFileCLASS* pFile = cache.Add(FileSpecCLASS("C:\\a.pff"), std::make_unique<PicFlicFileCLASS>());
    SL_ASSERT(pFile != nullptr);
    SL_ASSERT(cache.Lookup(FileSpecCLASS("C:\\a.pff")) == pFile);
    cache.Clear();
    SL_ASSERT(cache.GetCount() == 0);
    return TRUE;
}
