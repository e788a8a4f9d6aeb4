#pragma once

#include <span>

#include "lib/containers/SeqTypes.h"

// One evidence icon whose kit state is clear, as the saved game state keeps
// it in a list: its object id and whether the engine holds it. A list keeps
// its own copy of each record. Records compare by the id alone, signed.
//
// Stored form, 5 bytes, no padding:
//   offset 0, 4 bytes: evidence-icon object id, signed, least significant first
//   offset 4, 1 byte:  live flag, 1 while the engine holds the icon
struct IconStateRecord {
    static constexpr ULONG ulSTORED_SIZE = 5;

    LONG lIconId = 0;
    BYTE byLive = 0;

    void Store(std::span<BYTE, ulSTORED_SIZE> bytes) const;
    // FALSE, leaving the record as it was, when fewer than 5 bytes are given.
    [[nodiscard]] Boolean Load(std::span<const BYTE> bytes);
};

template <>
struct tSeqItem<IconStateRecord> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const IconStateRecord& a, const IconStateRecord& b) { return a.lIconId == b.lIconId; }
    static Boolean        IsGreater(const IconStateRecord& a, const IconStateRecord& b) { return a.lIconId > b.lIconId; }
};
