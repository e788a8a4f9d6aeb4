#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/objectdb/QuorTypes.h"

class CQuorDatabase;
class CQuorPersist;

// The loaded object with an ID in a database, and how many entries of the
// database's class indexes hold an object with that ID: the object stays
// known only while one does (IDs are the database's own, but an entry for
// a class stored elsewhere holds the other database's IDs).
struct CQuorLoaded {
    const CQuorDatabase* database = nullptr;
    QuorID               id = 0;
    CQuorPersist*        object = nullptr;
    LONG                 classID = 0;
    LONG                 count = 0;
};

// An open-addressing table of slots keyed by (database, ID), with linear
// probing. A byte per slot (0: free, otherwise 8 bits of the key's hash)
// sits in its own small array, so that a probe for an object not loaded, the
// common case of a first find, reads the bytes alone. Erasing shifts the run
// back, so there are no tombstones; the table grows at half full.
class CQuorLoadedTable {
public:
    explicit CQuorLoadedTable(std::size_t slots = kInitialSlots);

    // The slot of (database, id), or null.
    CQuorLoaded* find(const CQuorDatabase* database, QuorID id);
    // The slot of (database, id); a new one has a count of 0.
    CQuorLoaded& findOrAdd(const CQuorDatabase* database, QuorID id);
    // Frees a slot that find or findOrAdd answered.
    void erase(CQuorLoaded& slot);

    std::size_t size() const { return m_used; }
    template <typename F>
    void forEach(F&& f) const;

private:
    static constexpr std::size_t kInitialSlots = 64;

    static std::uint64_t hash(const CQuorDatabase* database, QuorID id);
    static std::uint8_t  tag(std::uint64_t h);
    std::size_t          home(std::uint64_t h) const { return std::size_t(h >> 32U) & (m_slots.size() - 1); }
    std::size_t          next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    void                 grow();

    std::vector<CQuorLoaded>  m_slots;
    std::vector<std::uint8_t> m_tags;
    std::size_t               m_used = 0;
};

inline std::uint64_t CQuorLoadedTable::hash(const CQuorDatabase* database, QuorID id)
{
    std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(database));
    h ^= std::uint64_t(std::uint32_t(id)) * 0x9E3779B97F4A7C15ULL;
    return h * 0xBF58476D1CE4E5B9ULL;
}

inline std::uint8_t CQuorLoadedTable::tag(std::uint64_t h)
{
    const auto t = std::uint8_t(h >> 24U);
    return t == 0 ? 1 : t;
}

inline CQuorLoaded* CQuorLoadedTable::find(const CQuorDatabase* database, QuorID id)
{
    const std::uint64_t h = hash(database, id);
    const std::uint8_t  t = tag(h);
    for (std::size_t i = home(h);; i = next(i)) {
        if (m_tags[i] == 0)
            return nullptr;
        if (m_tags[i] == t && m_slots[i].database == database && m_slots[i].id == id)
            return &m_slots[i];
    }
}

template <typename F>
void CQuorLoadedTable::forEach(F&& f) const
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_tags[i] != 0)
            f(m_slots[i]);
}
