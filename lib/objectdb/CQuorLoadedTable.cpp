/*
 * Implements building, insertion, removal and growth of the open-addressing table. Insertion and
 * removal both rely on a free slot ending each run of probes, which the growth limit guarantees.
 * Either call can move entries, so a slot reference is good only until the next one.
 */
#include "lib/objectdb/CQuorLoadedTable.h"

CQuorLoadedTable::CQuorLoadedTable(std::size_t slots)
{
    // Masking with size - 1 replaces a modulo, so the size must be a power of two: 100 slots asked
    // for become 128.
    std::size_t size = 2;
    while (size < slots)
        size *= 2;
    m_slots.resize(size);
    m_tags.resize(size);
}

CQuorLoaded& CQuorLoadedTable::findOrAdd(const CQuorDatabase* database, QuorID id)
{
    // With 64 slots, the 32nd entry still fits (2 * 32 is not above 64) and the 33rd doubles the
    // table first.
    if (2 * (m_used + 1) > m_slots.size())
        grow();
    const std::uint64_t h = hash(database, id);
    const std::uint8_t  t = tag(h);
    std::size_t         i = home(h);
    for (; m_tags[i] != 0; i = next(i))
        if (m_tags[i] == t && m_slots[i].database == database && m_slots[i].id == id)
            return m_slots[i];
    ++m_used;
    m_tags[i] = t;
    m_slots[i] = {database, id, nullptr, 0, 0};
    return m_slots[i];
}

void CQuorLoadedTable::erase(CQuorLoaded& slot)
{
    std::size_t hole = std::size_t(&slot - m_slots.data());
    --m_used;
    for (std::size_t i = next(hole); m_tags[i] != 0; i = next(i)) {
        // A slot whose home lies cyclically in (hole, i] stays put.
        const std::size_t want = home(hash(m_slots[i].database, m_slots[i].id));
        // With the hole at 5 and i at 7, home 6 stays but home 4 moves, since a probe from 4 would
        // stop at the hole. When the run wraps, say hole 62 and i 1 of 64, homes 63, 0 and 1 stay.
        const bool        stays = hole <= i ? hole < want && want <= i : hole < want || want <= i;
        if (stays)
            continue;
        m_slots[hole] = m_slots[i];
        m_tags[hole] = m_tags[i];
        hole = i;
    }
    m_tags[hole] = 0;
    m_slots[hole] = {};
}

void CQuorLoadedTable::grow()
{
    std::vector<CQuorLoaded>  slots(m_slots.size() * 2);
    std::vector<std::uint8_t> tags(slots.size());
    slots.swap(m_slots);
    tags.swap(m_tags);
    for (std::size_t j = 0; j < slots.size(); ++j) {
        if (tags[j] == 0)
            continue;
        std::size_t i = home(hash(slots[j].database, slots[j].id));
        while (m_tags[i] != 0)
            i = next(i);
        m_slots[i] = slots[j];
        m_tags[i] = tags[j];
    }
}
