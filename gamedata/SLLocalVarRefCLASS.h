#pragma once

#include "gamedata/SLTriggerLocals.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrNullCLASS.h"

class SLOperandCLASS;
class SLTriggerCLASS;

// Names one local of a trigger: its kind (0 integer, 1 boolean, 2
// character) and its index within that kind. A trigger-local operand stores
// it as a key, index + kind * 10000. Reads, writes and does the arithmetic of
// statements on the local of a given trigger. A value class; single-threaded.
class SLLocalVarRefCLASS : public RootCLASS {
public:
    enum : ULONG {
        Kind_Integer = 0,
        Kind_Boolean = 1,
        Kind_Character = 2
    };
    static constexpr ULONG ulKEY_STEP = 10000;

    SLLocalVarRefCLASS() = default;
    SLLocalVarRefCLASS(ULONG ulIndex, ULONG ulKind) : m_ulKind(ulKind), m_ulIndex(ulIndex) {}
    explicit SLLocalVarRefCLASS(ULONG ulKey) { SetFromKey(ulKey); }
    SLLocalVarRefCLASS(const SLLocalVarRefCLASS& other) = default;
    SLLocalVarRefCLASS& operator=(const SLLocalVarRefCLASS& other) = default;

    Boolean Test() override { return TRUE; }
    virtual ~SLLocalVarRefCLASS() = default;

    bool operator==(const SLLocalVarRefCLASS& other) const
    {
        return m_ulKind == other.m_ulKind && m_ulIndex == other.m_ulIndex;
    }

    void Set(ULONG ulIndex, ULONG ulKind)
    {
        m_ulIndex = ulIndex;
        m_ulKind = ulKind;
    }
    // A key outside the three ranges gives integer 0.
    void SetFromKey(ULONG ulKey);
    // 0 for a kind that is none of the three.
    ULONG GetKey() const;
    ULONG GetKind() const { return m_ulKind; }
    ULONG GetIndex() const { return m_ulIndex; }

    static constexpr ULONG GetIntegerCount() { return ulLOCAL_INTEGERS; }
    static constexpr ULONG GetBooleanCount() { return ulLOCAL_BOOLEANS; }
    static constexpr ULONG GetCharacterCount() { return ulLOCAL_CHARACTERS; }

    // "Integer", "Boolean", "Character"; empty for any other kind.
    static StrNullCLASS GetKindName(ULONG ulKind);
    // The kind's name and the letter 'A' + index ("BooleanF").
    StrNullCLASS GetName() const;

    // The local in the trigger (a character sign-extended, a boolean 0 or
    // 1); 0 without a trigger or for a kind that is none of the three.
    ULONG GetValue(const SLTriggerCLASS* pTrigger) const;
    // Stores through the trigger's setters; nothing without a trigger.
    void SetValue(ULONG ulValue, SLTriggerCLASS* pTrigger) const;

    // The statements: arithmetic wraps at 32 bits, division and remainder
    // are unsigned and leave the local as it is for a zero divisor.
    void Increment(SLTriggerCLASS* pTrigger) const;
    void Decrement(SLTriggerCLASS* pTrigger) const;
    void Assign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const;
    void AddAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const;
    void SubtractAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const;
    void MultiplyAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const;
    void DivideAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const;
    void ModuloAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const;

    // The comparisons, unsigned; with a plain value and no trigger (or no
    // such kind) the local counts as 0 for equality and is greater than
    // nothing.
    Boolean IsEqual(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const;
    Boolean IsGreater(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const;
    Boolean IsEqual(ULONG ulValue, const SLTriggerCLASS* pTrigger) const;
    Boolean IsGreater(ULONG ulValue, const SLTriggerCLASS* pTrigger) const;

private:
    Boolean m_IsKnownKind() const { return m_ulKind <= Kind_Character; }

    ULONG m_ulKind = Kind_Integer;
    ULONG m_ulIndex = 0;
};
