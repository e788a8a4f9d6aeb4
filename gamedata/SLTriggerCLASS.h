#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "gamedata/SLTriggerLocals.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

class SLActionCLASS;
class SLActionListCLASS;
class SLGameDataCLASS;

// Binds one event kind to one action list (class 81, static database). Only
// the two IDs are stored; while the engine runs the action list the trigger
// also carries the event's parameters and 24 scratch locals, which the
// statements of its actions read and write. Made by its factory or by the
// tools; reference-counted while loaded. Single-threaded.
//
// Record after the base part:
//   tag  size field
//   101   4   action-list ID (class 66; 0 none)
//   102   1   event kind (0-11)
class SLTriggerCLASS final : public CQuorPersist {
public:
    static constexpr ULONG Tag_ActionListId = 101;
    static constexpr ULONG Tag_EventType = 102;

    SLTriggerCLASS() = default;

    Boolean Test() override;
    LONG    getClassID() const override { return kSLTriggerClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // Null when no memory can be had within the budget.
    static SLTriggerCLASS* Create();

    // Equal when both the action list and the event kind are; the run-time
    // state plays no part.
    bool    operator==(const SLTriggerCLASS& other) const;
    Boolean IsGreaterThan(const SLTriggerCLASS& /*other*/) const { return FALSE; }

    BYTE         GetEventType() const { return m_byEventType; }
    void         SetEventType(BYTE byEventType);
    StrNullCLASS GetEventTypeName() const;
    QuorID       GetActionListId() const { return m_idActionList; }
    void         SetActionListId(QuorID idActionList);

    // The action list and its first action, with a reference for the
    // caller; null when there is none (a dangling id is reported).
    SLActionListCLASS* GetActionList(SLGameDataCLASS* pGameData) const;
    SLActionCLASS*     GetFirstAction(SLGameDataCLASS* pGameData) const;

    // The locals by index: integers 0-7, booleans 0-11, characters 0-3. An
    // index out of range reads 0 and writes nothing, and is reported. None
    // of them marks the trigger changed.
    LONG GetLocalInteger(ULONG ulIndex) const;
    LONG GetLocalBoolean(ULONG ulIndex) const;
    LONG GetLocalCharacter(ULONG ulIndex) const;
    void SetLocalInteger(ULONG ulIndex, LONG lValue);
    void SetLocalBoolean(ULONG ulIndex, LONG lValue);    // stores 1 for non-zero
    void SetLocalCharacter(ULONG ulIndex, LONG lValue);  // stores the low byte
    // Zeroes every local; the arrays' counts stay full.
    void ClearLocals();

    void                      SetEventParams(const SLEventParamsCLASS& params) { m_eventParams = params; }
    const SLEventParamsCLASS& GetEventParams() const { return m_eventParams; }

    // The arrays themselves, for the tests of their cursor.
    const SLLocalIntegersCLASS&   GetLocalIntegers() const { return m_alLocalIntegers; }
    const SLLocalBooleansCLASS&   GetLocalBooleans() const { return m_abLocalBooleans; }
    const SLLocalCharactersCLASS& GetLocalCharacters() const { return m_acLocalCharacters; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    SLLocalIntegersCLASS   m_alLocalIntegers{ulLOCAL_INTEGERS};
    SLLocalBooleansCLASS   m_abLocalBooleans{ulLOCAL_BOOLEANS};
    SLLocalCharactersCLASS m_acLocalCharacters{ulLOCAL_CHARACTERS};
    SLEventParamsCLASS     m_eventParams;
    QuorID                 m_idActionList = 0;
    BYTE                   m_byEventType = 0;
};
