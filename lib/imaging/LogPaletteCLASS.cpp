/*
 * Keeps a logical palette in memory as a loaded flag, a version and a vector of entries, and fills
 * it from raw colour tables, stored records, entry arrays or a live palette. Each loader tests its
 * input before it changes a member, so a refused load leaves the earlier record in place. SetCount
 * sizes the record for the two byte loaders, which then write the entries in place.
 */
#include "lib/imaging/LogPaletteCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/imaging/DibBytes.h"
#include "lib/imaging/PaletteCLASS.h"

// The result of SetCount is dropped, so a count above 65535 gives an object that is not loaded.
LogPaletteCLASS::LogPaletteCLASS(ULONG ulCount)
{
    (void)SetCount(ulCount);
}

LogPaletteCLASS::LogPaletteCLASS(std::span<const BYTE> table, ULONG ulCount)
{
    (void)Load(table, ulCount);
}

LogPaletteCLASS::LogPaletteCLASS(const LogPaletteCLASS& lpal)
    : RootCLASS(), m_bLoaded(lpal.m_bLoaded), m_wVersion(lpal.m_wVersion), m_entries(lpal.m_entries)
{
}

LogPaletteCLASS& LogPaletteCLASS::operator=(const LogPaletteCLASS& lpal)
{
    if (this != &lpal && *this != lpal) {
        m_bLoaded = lpal.m_bLoaded;
        m_wVersion = lpal.m_wVersion;
        m_entries = lpal.m_entries;
    }
    return *this;
}

LogPaletteCLASS::LogPaletteCLASS(const PaletteCLASS& pal)
{
    (void)Load(pal);
}

LogPaletteCLASS& LogPaletteCLASS::operator=(const PaletteCLASS& pal)
{
    (void)Load(pal);
    return *this;
}

LogPaletteCLASS::~LogPaletteCLASS() = default;

Boolean LogPaletteCLASS::Load(const PaletteCLASS& pal)
{
    const ULONG ulCount = pal.GetEntryCount();
    if (ulCount == 0)
        return FALSE;
    std::vector<PALETTEENTRY> entries(ulCount);
    (void)pal.GetEntries(entries, ulCount, 0);
    return Load(entries);
}

Boolean LogPaletteCLASS::Test()
{
    SelfCheckCLASS  check;
    LogPaletteCLASS lpal(2);
    check(lpal.GetCount() == 2, "lpal.GetCount() == 2");
    check(lpal.GetVersion() == kVersion, "lpal.GetVersion() == kVersion");
    check(lpal.GetEntryPtr(2) == nullptr, "lpal.GetEntryPtr(2) == NULL");
    const LogPaletteCLASS lpalCopy(lpal);
    check(lpalCopy == lpal, "a copy equals its source");
    check(GetBytesFor(2) == 16, "GetBytesFor(2) == 16");
    return check.Ok();
}

Boolean LogPaletteCLASS::SetCount(ULONG ulCount)
{
    if (ulCount > kMaxEntries)
        return FALSE;
    m_bLoaded = TRUE;
    m_wVersion = kVersion;
    // The earlier entries are all replaced, so a pointer taken from GetEntryPtr must not be used
    // after this.
    m_entries.assign(ulCount, PALETTEENTRY{});
    return TRUE;
}

Boolean LogPaletteCLASS::Load(std::span<const BYTE> table, ULONG ulCount)
{
    // Dividing the size avoids an overflow in 4 * ulCount; 10 bytes hold 10 / 4 = 2 colours, so a
    // count of 3 is refused.
    if (table.empty() || ulCount == 0 || table.size() / 4 < ulCount || ulCount > kMaxEntries)
        return FALSE;
    (void)SetCount(ulCount);
    for (ULONG i = 0; i < ulCount; ++i)
        m_entries[i] = {table[4 * i + 2], table[4 * i + 1], table[4 * i], 0};
    return TRUE;
}

Boolean LogPaletteCLASS::LoadRecord(std::span<const BYTE> record)
{
    // version (2), count (2), then count entries of red, green, blue, flags
    WORD wVersion = 0;
    WORD wCount = 0;
    if (!qfGetLE16(record, 0, wVersion) || !qfGetLE16(record, 2, wCount))
        return FALSE;
    const ULONG ulCount = wCount;
    // The subtraction relies on the 4 header bytes read above; a 12-byte record has room for (12 -
    // 4) / 4 = 2 entries.
    if ((record.size() - 4) / 4 < ulCount)
        return FALSE;
    (void)SetCount(ulCount);
    // SetCount has just written 0x300, so the stored version must be set after it.
    m_wVersion = wVersion;
    for (ULONG i = 0; i < ulCount; ++i)
        m_entries[i] = {record[4 + 4 * i], record[5 + 4 * i], record[6 + 4 * i], record[7 + 4 * i]};
    return TRUE;
}

Boolean LogPaletteCLASS::Load(std::span<const PALETTEENTRY> entries)
{
    if (entries.size() > kMaxEntries)
        return FALSE;
    m_bLoaded = TRUE;
    m_wVersion = kVersion;
    m_entries.assign(entries.begin(), entries.end());
    return TRUE;
}

void LogPaletteCLASS::Unload()
{
    m_bLoaded = FALSE;
    m_wVersion = 0;
    m_entries.clear();
}

PALETTEENTRY LogPaletteCLASS::GetEntry(ULONG i) const
{
    return i < GetCount() ? m_entries[i] : PALETTEENTRY{};
}

PALETTEENTRY* LogPaletteCLASS::GetEntryPtr(ULONG i)
{
    return i < GetCount() ? &m_entries[i] : nullptr;
}

bool LogPaletteCLASS::operator==(const LogPaletteCLASS& lpal) const
{
    if (GetCount() != lpal.GetCount())
        return false;
    // Without entries the versions do not matter: an unloaded record equals a loaded one of count
    // 0.
    if (GetCount() == 0)
        return true;
    return m_wVersion == lpal.m_wVersion && m_entries == lpal.m_entries;
}
