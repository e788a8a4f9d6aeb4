#pragma once

#include <span>
#include <vector>

#include "host/raster/GdiPalette.h"
#include "lib/containers/SeqTypes.h"
#include "lib/core/RootCLASS.h"

class PaletteCLASS;

using host::raster::PALETTEENTRY;
using host::raster::PC_NOCOLLAPSE;

// In sequences (the palette-entry arrays of the system-palette mapping and
// the re-indexing of bitmaps) entries are equal when all four bytes are, and
// ordered by blue alone.
template <>
struct tSeqItem<PALETTEENTRY> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const PALETTEENTRY& a, const PALETTEENTRY& b) { return a == b; }
    static Boolean        IsGreater(const PALETTEENTRY& a, const PALETTEENTRY& b) { return a.peBlue > b.peBlue; }
};

// A logical-palette record held on the heap: a 16-bit version (0x300), a
// 16-bit entry count n and n entries, with room for one spare entry as the
// record has always been sized (4n + 8 bytes). Owned by its holder; copies
// copy the record. One thread.
class LogPaletteCLASS : public RootCLASS {
public:
    static constexpr WORD  kVersion = 0x300;
    static constexpr ULONG kMaxEntries = 0xFFFF;  // the count is a 16-bit field

    LogPaletteCLASS() = default;
    explicit LogPaletteCLASS(ULONG ulCount);
    // Entries from n colours of 4 bytes (blue, green, red, reserved).
    LogPaletteCLASS(std::span<const BYTE> table, ULONG ulCount);
    LogPaletteCLASS(const LogPaletteCLASS& lpal);
    LogPaletteCLASS& operator=(const LogPaletteCLASS& lpal);
    // The whole palette's entries; empty when it has none.
    explicit LogPaletteCLASS(const PaletteCLASS& pal);
    LogPaletteCLASS& operator=(const PaletteCLASS& pal);

    Boolean Test() override;
    virtual ~LogPaletteCLASS();

    // A record of count entries, version 0x300, entries zero; FALSE for a
    // count the 16-bit field cannot hold.
    Boolean SetCount(ULONG ulCount);
    // Entries from n colours of 4 bytes (blue, green, red, reserved), flags
    // 0; FALSE with the holder unchanged for an empty table or count 0.
    Boolean Load(std::span<const BYTE> table, ULONG ulCount);
    // A stored record (version, count, entries) as it stands in a file;
    // FALSE with the holder unchanged when the bytes are fewer than it says.
    Boolean LoadRecord(std::span<const BYTE> record);
    // The palette's entries; FALSE, unchanged, when it has none.
    Boolean Load(const PaletteCLASS& pal);
    // Version 0x300 and a copy of the entries.
    Boolean Load(std::span<const PALETTEENTRY> entries);
    void    Unload();

    Boolean IsLoaded() const { return m_bLoaded; }
    ULONG   GetCount() const { return m_bLoaded ? static_cast<ULONG>(m_entries.size()) : 0; }
    WORD    GetVersion() const { return m_wVersion; }
    // Entry i; an all-zero entry past the count.
    PALETTEENTRY GetEntry(ULONG i) const;
    // The address of entry i; null past the count.
    PALETTEENTRY*                 GetEntryPtr(ULONG i);
    std::span<const PALETTEENTRY> GetEntries() const { return m_entries; }

    bool operator==(const LogPaletteCLASS& lpal) const;
    bool operator!=(const LogPaletteCLASS& lpal) const { return !(*this == lpal); }

    static ULONG GetBytesFor(ULONG ulCount) { return 4 * ulCount + 8; }

private:
    Boolean                   m_bLoaded = FALSE;
    WORD                      m_wVersion = 0;
    std::vector<PALETTEENTRY> m_entries;
};
