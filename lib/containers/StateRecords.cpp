// Stored forms of the saved-state list records: fields in order, 32-bit
// fields least significant byte first, no padding.

#include "lib/containers/IconStateRecord.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/containers/TimerRecord.h"

namespace {

void m_PutULong(BYTE* pBytes, ULONG ulValue)
{
    // Byte i takes bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01 whatever the byte order
    // of the machine.
    for (int i = 0; i < 4; ++i)
        pBytes[i] = static_cast<BYTE>(ulValue >> (8 * i));
}

ULONG m_GetULong(const BYTE* pBytes)
{
    ULONG ulValue = 0;
    // Widening to ULONG before the shift keeps a top byte of 0x80 or more out of the sign bit of a
    // promoted int.
    for (int i = 0; i < 4; ++i)
        ulValue |= ULONG{pBytes[i]} << (8 * i);
    return ulValue;
}

}  // namespace

void PlayAssetRecord::Store(std::span<BYTE, ulSTORED_SIZE> bytes) const
{
    // The cast keeps the bit pattern: an id of -1 is stored as four FF bytes, and Load casts it
    // back to -1.
    m_PutULong(&bytes[0], static_cast<ULONG>(lAssetRefId));
    m_PutULong(&bytes[4], ulPositionMs);
    bytes[8] = byFlag;
}

Boolean PlayAssetRecord::Load(std::span<const BYTE> bytes)
{
    if (bytes.size() < ulSTORED_SIZE)
        return FALSE;
    lAssetRefId = static_cast<LONG>(m_GetULong(&bytes[0]));
    ulPositionMs = m_GetULong(&bytes[4]);
    byFlag = bytes[8];
    return TRUE;
}

void TimerRecord::Store(std::span<BYTE, ulSTORED_SIZE> bytes) const
{
    m_PutULong(&bytes[0], ulTimerId);
    m_PutULong(&bytes[4], ulTimeMs);
    bytes[8] = byPeriodic;
}

Boolean TimerRecord::Load(std::span<const BYTE> bytes)
{
    // A longer span is accepted and its extra bytes are ignored.
    if (bytes.size() < ulSTORED_SIZE)
        return FALSE;
    ulTimerId = m_GetULong(&bytes[0]);
    ulTimeMs = m_GetULong(&bytes[4]);
    byPeriodic = bytes[8];
    return TRUE;
}

void IconStateRecord::Store(std::span<BYTE, ulSTORED_SIZE> bytes) const
{
    m_PutULong(&bytes[0], static_cast<ULONG>(lIconId));
    // With no time field in this record, the flag directly follows the id.
    bytes[4] = byLive;
}

Boolean IconStateRecord::Load(std::span<const BYTE> bytes)
{
    if (bytes.size() < ulSTORED_SIZE)
        return FALSE;
    lIconId = static_cast<LONG>(m_GetULong(&bytes[0]));
    byLive = bytes[4];
    return TRUE;
}
