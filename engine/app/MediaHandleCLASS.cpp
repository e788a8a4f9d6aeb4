/*
 * Holds media either as owner, through m_pOwned, or as a counted use, through m_pCache and
 * m_pEntry, which are set and cleared together. m_pMedia mirrors the media in both cases, so
 * readers need not tell them apart. Destruction and move assignment both let go through Reset.
 */
#include "engine/app/MediaHandleCLASS.h"

#include <utility>

#include "engine/app/MediaCacheCLASS.h"

// m_pOwned is declared before m_pMedia and so is filled first; the other order would read it while
// still empty.
MediaHandleCLASS::MediaHandleCLASS(std::unique_ptr<MediaCLASS> pMedia)
    : m_pOwned(std::move(pMedia)), m_pMedia(m_pOwned.get())
{
}

MediaHandleCLASS::MediaHandleCLASS(MediaCacheCLASS& cache, MediaCacheEntry& entry)
    : m_pMedia(entry.m_pMedia.get()), m_pCache(&cache), m_pEntry(&entry)
{
}

// The source's pointers are nulled, so a cache use moves without a change of count and is given
// back once.
MediaHandleCLASS::MediaHandleCLASS(MediaHandleCLASS&& other) noexcept
    : m_pOwned(std::move(other.m_pOwned)),
      m_pMedia(std::exchange(other.m_pMedia, nullptr)),
      m_pCache(std::exchange(other.m_pCache, nullptr)),
      m_pEntry(std::exchange(other.m_pEntry, nullptr))
{
}

MediaHandleCLASS::~MediaHandleCLASS()
{
    Reset();
}

MediaHandleCLASS& MediaHandleCLASS::operator=(MediaHandleCLASS&& other) noexcept
{
    // Without this test a self-move would let go of the media in Reset and end empty.
    if (this != &other) {
        Reset();
        m_pOwned = std::move(other.m_pOwned);
        m_pMedia = std::exchange(other.m_pMedia, nullptr);
        m_pCache = std::exchange(other.m_pCache, nullptr);
        m_pEntry = std::exchange(other.m_pEntry, nullptr);
    }
    return *this;
}

void MediaHandleCLASS::Reset()
{
    // Emptied first, so that nothing the media's end does finds it held.
    MediaCacheCLASS*            pCache = std::exchange(m_pCache, nullptr);
    MediaCacheEntry*            pEntry = std::exchange(m_pEntry, nullptr);
    // Owned media dies with this local at the end of the function, after the members are cleared.
    std::unique_ptr<MediaCLASS> pOwned = std::move(m_pOwned);
    m_pMedia = nullptr;
    if (pEntry != nullptr)
        pCache->m_GiveBack(*pEntry);
}

std::unique_ptr<MediaCLASS> MediaHandleCLASS::TakeOwned()
{
    if (m_pEntry != nullptr)
        return nullptr;
    m_pMedia = nullptr;
    return std::move(m_pOwned);
}
