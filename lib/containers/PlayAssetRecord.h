#pragma once

#include <span>

#include "lib/containers/SeqTypes.h"

// One live play asset as the saved game state keeps it in a list: its asset
// reference's object id, its play position and its flag. A list keeps its own
// copy of each record. Records compare by the id alone, signed.
//
// Stored form, 9 bytes, no padding:
//   offset 0, 4 bytes: asset-reference object id, signed, least significant first
//   offset 4, 4 bytes: play position in ms, unsigned, least significant first
//   offset 8, 1 byte:  flag, 0 or 1
struct PlayAssetRecord {
    static constexpr ULONG ulSTORED_SIZE = 9;

    LONG  lAssetRefId = 0;
    ULONG ulPositionMs = 0;
    BYTE  byFlag = 0;

    void Store(std::span<BYTE, ulSTORED_SIZE> bytes) const;
    // FALSE, leaving the record as it was, when fewer than 9 bytes are given.
    [[nodiscard]] Boolean Load(std::span<const BYTE> bytes);
};

template <>
struct tSeqItem<PlayAssetRecord> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const PlayAssetRecord& a, const PlayAssetRecord& b) { return a.lAssetRefId == b.lAssetRefId; }
    static Boolean        IsGreater(const PlayAssetRecord& a, const PlayAssetRecord& b) { return a.lAssetRefId > b.lAssetRefId; }
};
