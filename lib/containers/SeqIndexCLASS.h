#pragma once

#include "lib/containers/SeqTypes.h"
#include "lib/core/RootCLASS.h"

// The cursor every array embeds: its item count and current index
// (ulITEM_NOT_FOUND when there is none). Positions are indices; the null
// position is all bits set. The current index is always none or below the
// count.
class SeqIndexCLASS final : public RootCLASS {
public:
    explicit SeqIndexCLASS(ULONG ulCount = 0) : m_ulCount(ulCount) {}

    Boolean Test() override { return TRUE; }

    ULONG   GetCount() const { return m_ulCount; }
    Boolean IsEmpty() const { return m_ulCount == 0; }
    ULONG   GetCurrIndex() const { return m_ulCurr; }
    Boolean HaveCurr() const { return m_ulCurr != ulITEM_NOT_FOUND; }

    // A current index at or past the new count becomes the new last index.
    void SetCount(ULONG ulCount)
    {
        if (m_ulCurr != ulITEM_NOT_FOUND && m_ulCurr >= ulCount)
            m_ulCurr = ulCount == 0 ? ulITEM_NOT_FOUND : ulCount - 1;
        m_ulCount = ulCount;
    }
    void SetCurr(ULONG ulIndex) { m_ulCurr = ulIndex < m_ulCount ? ulIndex : ulITEM_NOT_FOUND; }
    void GoFirst() { m_ulCurr = m_ulCount == 0 ? ulITEM_NOT_FOUND : 0; }
    void GoLast() { m_ulCurr = m_ulCount == 0 ? ulITEM_NOT_FOUND : m_ulCount - 1; }
    void GoNext() { m_ulCurr = (m_ulCurr != ulITEM_NOT_FOUND && m_ulCurr + 1 < m_ulCount) ? m_ulCurr + 1 : ulITEM_NOT_FOUND; }
    void GoPrev() { m_ulCurr = (m_ulCurr != ulITEM_NOT_FOUND && m_ulCurr > 0 && m_ulCurr < m_ulCount) ? m_ulCurr - 1 : ulITEM_NOT_FOUND; }

    ULONG GetLastIndex() const { return m_ulCount == 0 ? 0 : m_ulCount - 1; }

    static SeqPos GetNullPos() { return ARRAY_NULL_POS; }
    SeqPos        GetFirstPos() const { return m_ulCount == 0 ? ARRAY_NULL_POS : 0; }
    SeqPos        GetLastPos() const { return m_ulCount == 0 ? ARRAY_NULL_POS : m_ulCount - 1; }
    SeqPos        GetNextPos(SeqPos pos) const { return (pos < m_ulCount && pos + 1 < m_ulCount) ? pos + 1 : ARRAY_NULL_POS; }
    SeqPos        GetPrevPos(SeqPos pos) const { return (pos > 0 && pos < m_ulCount) ? pos - 1 : ARRAY_NULL_POS; }

    // The index a position names; ulITEM_NOT_FOUND for the null position and
    // anything no index can be.
    static ULONG  IndexOf(SeqPos pos) { return pos < ulITEM_NOT_FOUND ? static_cast<ULONG>(pos) : ulITEM_NOT_FOUND; }
    static SeqPos PosOf(ULONG ulIndex) { return ulIndex == ulITEM_NOT_FOUND ? ARRAY_NULL_POS : ulIndex; }

private:
    ULONG m_ulCount;
    ULONG m_ulCurr = ulITEM_NOT_FOUND;
};
