#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

class SLGameDataCLASS;

// Whether one object of the static database is enabled (class 70, dynamic
// database, so that a saved game keeps it): the target's class and id and
// the flag. Enable actions name a record by its id. Counted;
// single-threaded.
//
// Record after the base part:
//   101 target id (4)
//   102 flag (1; non-zero enabled)
//   103 target class (1)
class SLEnabledCLASS final : public CQuorPersist {
public:
    static constexpr ULONG Tag_TargetId = 101;
    static constexpr ULONG Tag_Flag = 102;
    static constexpr ULONG Tag_TargetClass = 103;

    SLEnabledCLASS() = default;

    Boolean Test() override;
    LONG    getClassID() const override { return kSLEnabledClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    // Tag 103 answers the target class widened to 32 bits.
    Boolean getValue(ULONG tag, ULONG type, CQuorValue& out) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // Null when no memory can be had within the budget.
    static SLEnabledCLASS* Create();

    bool    operator==(const SLEnabledCLASS& other) const;
    Boolean IsGreaterThan(const SLEnabledCLASS& /*other*/) const { return FALSE; }

    Boolean GetFlag() const { return m_byFlag != 0; }
    void    SetFlag(Boolean bFlag);
    LONG    GetTargetClassId() const { return m_byTargetClass; }
    QuorID  GetTargetDbId() const { return m_idTarget; }
    // Stores the object's class and id; nothing for null.
    void SetTarget(const CQuorPersist* pTarget);
    // The target with one reference, or null.
    CQuorPersist* GetTarget(SLGameDataCLASS* pgd = nullptr) const;
    // "View: " and the like, the owner path the engine has set, and the
    // target's name; empty for a missing target or a class not handled.
    StrNullCLASS GetDescription(SLGameDataCLASS* pgd = nullptr) const;
    // Whether deleting an object of the class deletes the records that
    // target it (every handled class but the hot spot).
    static Boolean IsCleanedUpClass(LONG lClassId);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID m_idTarget = 0;
    BYTE   m_byFlag = 0;
    BYTE   m_byTargetClass = 0;
};
