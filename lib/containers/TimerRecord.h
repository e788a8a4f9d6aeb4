#pragma once

#include <span>

#include "lib/containers/SeqTypes.h"

// One running timer as the saved game state keeps it in a list: its id, a
// time and whether it repeats. A list keeps its own copy of each record.
// Records compare by the timer id alone, unsigned.
//
// Stored form, 9 bytes, no padding:
//   offset 0, 4 bytes: timer id, unsigned, least significant first
//   offset 4, 4 bytes: time in ms, unsigned, least significant first
//   offset 8, 1 byte:  periodic flag, 0 or 1
struct TimerRecord {
    static constexpr ULONG ulSTORED_SIZE = 9;

    ULONG ulTimerId = 0;
    ULONG ulTimeMs = 0;
    BYTE  byPeriodic = 0;

    void Store(std::span<BYTE, ulSTORED_SIZE> bytes) const;
    // FALSE, leaving the record as it was, when fewer than 9 bytes are given.
    [[nodiscard]] Boolean Load(std::span<const BYTE> bytes);
};

template <>
struct tSeqItem<TimerRecord> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const TimerRecord& a, const TimerRecord& b) { return a.ulTimerId == b.ulTimerId; }
    static Boolean        IsGreater(const TimerRecord& a, const TimerRecord& b) { return a.ulTimerId > b.ulTimerId; }
};
