/*
 * Keeps the stored pair of action list and event kind, finds the actions behind it and guards the
 * run-time locals. The two stored fields go through WalkFields for length, reading and writing,
 * after the base part. Their setters mark the trigger dirty, while the locals live in memory only
 * and pass an index check on each access by number. The lookups go from the trigger to its action
 * list and on to the first action, with null at whichever step finds nothing.
 */
#include "gamedata/SLTriggerCLASS.h"

#include <algorithm>

#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataReport.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Whether the index names a slot of the array; reports it when not.
template <typename T, ULONG N>
Boolean IsLocalIndex(const tStaticArray<T, N>& /*locals*/, ULONG ulIndex, const CHAR* pszField)
{
    // The index is unsigned, so a caller's -1 arrives as a huge number and fails too. For the
    // booleans, 11 passes and 12 is reported with the rule "below 12".
    if (ulIndex < N)
        return TRUE;
    const StrCLASS strRule = StrCLASS("below ") + StrCLASS(N);
    qfReportBadGameData(pszField, ulIndex, strRule);
    return FALSE;
}

// Fills all N slots through the buffer pointer, without going through the element access of the
// array.
template <typename T, ULONG N>
void Zero(tStaticArray<T, N>& locals)
{
    std::fill_n(locals.GetBufferPtr(), N, T{});
}

}  // namespace

SLTriggerCLASS* SLTriggerCLASS::Create()
{
    // An exception from the allocation or the constructor ends here as null, so callers test the
    // pointer.
    try {
        return new SLTriggerCLASS();
    } catch (...) {
        return nullptr;
    }
}

// No field depends on the format: the record adds 4 + 1 = 5 bytes in each one. Reordering the two
// calls would break existing records.
template <class V, class Self>
void SLTriggerCLASS::WalkFields(V& v, Self& self)
{
    v.Long(self.m_idActionList, Tag_ActionListId);
    v.Char(self.m_byEventType, Tag_EventType);
}

ULONG SLTriggerCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLTriggerCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLTriggerCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

bool SLTriggerCLASS::operator==(const SLTriggerCLASS& other) const
{
    return m_idActionList == other.m_idActionList && m_byEventType == other.m_byEventType;
}

void SLTriggerCLASS::SetEventType(BYTE byEventType)
{
    m_byEventType = byEventType;
    setDirty(kChanged);
}

StrNullCLASS SLTriggerCLASS::GetEventTypeName() const
{
    return SLEventKindCLASS::GetKindName(m_byEventType);
}

void SLTriggerCLASS::SetActionListId(QuorID idActionList)
{
    m_idActionList = idActionList;
    setDirty(kChanged);
}

SLActionListCLASS* SLTriggerCLASS::GetActionList(SLGameDataCLASS* pGameData) const
{
    return qfFindWorldObject<SLActionListCLASS>(kSLActionListClass, m_idActionList, pGameData, "action-list id");
}

SLActionCLASS* SLTriggerCLASS::GetFirstAction(SLGameDataCLASS* pGameData) const
{
    // Holds the reference that GetActionList hands over while the first entry is looked up.
    tPersistentRef<SLActionListCLASS> list(GetActionList(pGameData));
    if (list.m_pObject == nullptr)
        return nullptr;
    try {
        CQuorPartRef& part = list->GetStashList().GetPartRef();
        // An empty list is a normal case and gives null before entry 0 is asked for.
        if (part.getListCount() == 0)
            return nullptr;
        return qfFindWorldObject<SLActionCLASS>(kSLActionClass, part.getIDAt(0), pGameData, "action id");
    } catch (const CQuorError&) {
        return nullptr;
    }
}

LONG SLTriggerCLASS::GetLocalInteger(ULONG ulIndex) const
{
    if (!IsLocalIndex(m_alLocalIntegers, ulIndex, "local integer index"))
        return 0;
    return m_alLocalIntegers.PeekAt(ulIndex);
}

LONG SLTriggerCLASS::GetLocalBoolean(ULONG ulIndex) const
{
    if (!IsLocalIndex(m_abLocalBooleans, ulIndex, "local boolean index"))
        return 0;
    return m_abLocalBooleans.PeekAt(ulIndex);
}

LONG SLTriggerCLASS::GetLocalCharacter(ULONG ulIndex) const
{
    if (!IsLocalIndex(m_acLocalCharacters, ulIndex, "local character index"))
        return 0;
    // The signed 8-bit value widens with its sign, so a stored byte 0xC8 reads as -56 and not 200.
    return m_acLocalCharacters.PeekAt(ulIndex);
}

void SLTriggerCLASS::SetLocalInteger(ULONG ulIndex, LONG lValue)
{
    if (IsLocalIndex(m_alLocalIntegers, ulIndex, "local integer index"))
        m_alLocalIntegers[ulIndex] = lValue;
}

void SLTriggerCLASS::SetLocalBoolean(ULONG ulIndex, LONG lValue)
{
    // Reduces the value to 0 or 1, so readers may compare with 1: 7 is stored as 1.
    if (IsLocalIndex(m_abLocalBooleans, ulIndex, "local boolean index"))
        m_abLocalBooleans[ulIndex] = lValue != 0 ? 1 : 0;
}

void SLTriggerCLASS::SetLocalCharacter(ULONG ulIndex, LONG lValue)
{
    // Only the low 8 bits survive: 200 becomes -56, and 300 (0x12C) becomes 0x2C, which is 44.
    if (IsLocalIndex(m_acLocalCharacters, ulIndex, "local character index"))
        m_acLocalCharacters[ulIndex] = static_cast<std::int8_t>(lValue & 0xFF);
}

void SLTriggerCLASS::ClearLocals()
{
    Zero(m_alLocalIntegers);
    Zero(m_abLocalBooleans);
    Zero(m_acLocalCharacters);
}

Boolean SLTriggerCLASS::Test()
{
    SLTriggerCLASS trigger;
    SL_ASSERT(trigger.GetEventType() == 0 && trigger.GetActionListId() == 0);
    SL_ASSERT(trigger.getFileLength(CQuorFileFormat(8, 0x501)) == CQuorPersist::getFileLength(CQuorFileFormat(8, 0x501)) + 5);
    trigger.SetLocalBoolean(3, 7);
    SL_ASSERT(trigger.GetLocalBoolean(3) == 1);
    trigger.SetLocalCharacter(1, 200);
    SL_ASSERT(trigger.GetLocalCharacter(1) == -56);
    trigger.SetLocalInteger(7, -5);
    SL_ASSERT(trigger.GetLocalInteger(7) == -5);
    trigger.ClearLocals();
    SL_ASSERT(trigger.GetLocalBoolean(3) == 0 && trigger.GetLocalCharacter(1) == 0 && trigger.GetLocalInteger(7) == 0);
    // Clearing must leave the counts full, since the locals are addressed by fixed index and never
    // appended.
    SL_ASSERT(trigger.GetLocalIntegers().GetCount() == 8 && trigger.GetLocalBooleans().GetCount() == 12 &&
              trigger.GetLocalCharacters().GetCount() == 4);
    SLTriggerCLASS other;
    other.SetLocalInteger(0, 9);
    // The two differ in local integer 0 only, which shows that locals take no part in equality.
    SL_ASSERT(trigger == other);
    other.SetEventType(SLEventKindCLASS::Event_WindowActivate);
    SL_ASSERT(!(trigger == other));
    SL_ASSERT(other.GetEventTypeName() == "SL Window Activate");
    return TRUE;
}
