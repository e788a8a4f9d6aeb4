/*
 * Converts between a packed key and a kind with an index, and carries out statements and
 * comparisons on the trigger local they name. The object holds no value itself: GetValue and
 * SetValue pick the trigger's accessor by kind, and the statements are built on these two.
 * Operands are resolved to a 32-bit number against the same trigger. Values travel as ULONG, so a
 * negative local takes part as a large unsigned number.
 */
#include "gamedata/SLLocalVarRefCLASS.h"

#include <array>

#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTriggerCLASS.h"

namespace {

// Both arrays are indexed by kind, so their order must follow the Kind values.
constexpr std::array<const CHAR*, 3> kKindNames = {"Integer", "Boolean", "Character"};
constexpr std::array<ULONG, 3>       kKindCounts = {SLLocalVarRefCLASS::GetIntegerCount(),
                                                    SLLocalVarRefCLASS::GetBooleanCount(),
                                                    SLLocalVarRefCLASS::GetCharacterCount()};

ULONG Resolved(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger)
{
    // Resolve can also deliver text, but statements on locals use just the number it returns.
    StrCLASS strText;
    Boolean  bIsText = FALSE;
    return operand.Resolve(strText, bIsText, pTrigger);
}

}  // namespace

void SLLocalVarRefCLASS::SetFromKey(ULONG ulKey)
{
    for (ULONG ulKind = 0; ulKind < kKindCounts.size(); ++ulKind) {
        const ULONG ulFirst = ulKind * ulKEY_STEP;
        // Each kind owns a range starting at kind * 10000 and as long as its count. Key 10005
        // fails for integers, then fits booleans from 10000 and gives index 5.
        if (ulKey >= ulFirst && ulKey < ulFirst + kKindCounts[ulKind]) {
            Set(ulKey - ulFirst, ulKind);
            return;
        }
    }
    Set(0, Kind_Integer);
}

ULONG SLLocalVarRefCLASS::GetKey() const
{
    // The 0 for an unknown kind is also the key of integer 0, so it cannot serve as an error mark.
    // The index is not checked.
    return m_IsKnownKind() ? m_ulIndex + m_ulKind * ulKEY_STEP : 0;
}

StrNullCLASS SLLocalVarRefCLASS::GetKindName(ULONG ulKind)
{
    return StrNullCLASS(ulKind < kKindNames.size() ? kKindNames[ulKind] : "");
}

StrNullCLASS SLLocalVarRefCLASS::GetName() const
{
    StrNullCLASS strName = GetKindName(m_ulKind);
    // Index 5 gives 'F'. An unknown kind has an empty name, which leaves the letter alone.
    strName += static_cast<CHAR>('A' + m_ulIndex);
    return strName;
}

ULONG SLLocalVarRefCLASS::GetValue(const SLTriggerCLASS* pTrigger) const
{
    if (pTrigger == nullptr)
        return 0;
    switch (m_ulKind) {
    // A local of -1 comes out as 0xFFFFFFFF, and SetValue's cast to LONG turns it back into -1.
    case Kind_Integer: return static_cast<ULONG>(pTrigger->GetLocalInteger(m_ulIndex));
    case Kind_Boolean: return static_cast<ULONG>(pTrigger->GetLocalBoolean(m_ulIndex));
    case Kind_Character: return static_cast<ULONG>(pTrigger->GetLocalCharacter(m_ulIndex));
    default: return 0;
    }
}

void SLLocalVarRefCLASS::SetValue(ULONG ulValue, SLTriggerCLASS* pTrigger) const
{
    if (pTrigger == nullptr)
        return;
    switch (m_ulKind) {
    case Kind_Integer: pTrigger->SetLocalInteger(m_ulIndex, static_cast<LONG>(ulValue)); break;
    case Kind_Boolean: pTrigger->SetLocalBoolean(m_ulIndex, static_cast<LONG>(ulValue)); break;
    case Kind_Character: pTrigger->SetLocalCharacter(m_ulIndex, static_cast<LONG>(ulValue)); break;
    default: break;
    }
}

void SLLocalVarRefCLASS::Increment(SLTriggerCLASS* pTrigger) const
{
    SetValue(GetValue(pTrigger) + 1, pTrigger);
}

void SLLocalVarRefCLASS::Decrement(SLTriggerCLASS* pTrigger) const
{
    // From 0 this wraps to 0xFFFFFFFF, which the setter receives as -1.
    SetValue(GetValue(pTrigger) - 1, pTrigger);
}

void SLLocalVarRefCLASS::Assign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const
{
    SetValue(Resolved(source, pTrigger), pTrigger);
}

void SLLocalVarRefCLASS::AddAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const
{
    SetValue(GetValue(pTrigger) + Resolved(source, pTrigger), pTrigger);
}

void SLLocalVarRefCLASS::SubtractAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const
{
    SetValue(GetValue(pTrigger) - Resolved(source, pTrigger), pTrigger);
}

void SLLocalVarRefCLASS::MultiplyAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const
{
    SetValue(GetValue(pTrigger) * Resolved(source, pTrigger), pTrigger);
}

void SLLocalVarRefCLASS::DivideAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const
{
    const ULONG ulDivisor = Resolved(source, pTrigger);
    // Testing first avoids a division by zero. The division is unsigned: -6 / 2 is 0xFFFFFFFA / 2,
    // or 0x7FFFFFFD, and not -3.
    if (ulDivisor != 0)
        SetValue(GetValue(pTrigger) / ulDivisor, pTrigger);
}

void SLLocalVarRefCLASS::ModuloAssign(const SLOperandCLASS& source, SLTriggerCLASS* pTrigger) const
{
    const ULONG ulDivisor = Resolved(source, pTrigger);
    // Unsigned as well: -1 % 10 is 4294967295 % 10, which gives 5.
    if (ulDivisor != 0)
        SetValue(GetValue(pTrigger) % ulDivisor, pTrigger);
}

Boolean SLLocalVarRefCLASS::IsEqual(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const
{
    return GetValue(pTrigger) == Resolved(operand, pTrigger);
}

Boolean SLLocalVarRefCLASS::IsGreater(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const
{
    // A local of -1 counts as greater than 5 here, because both sides are unsigned.
    return GetValue(pTrigger) > Resolved(operand, pTrigger);
}

Boolean SLLocalVarRefCLASS::IsEqual(ULONG ulValue, const SLTriggerCLASS* pTrigger) const
{
    if (pTrigger == nullptr || !m_IsKnownKind())
        return ulValue == 0;
    return GetValue(pTrigger) == ulValue;
}

Boolean SLLocalVarRefCLASS::IsGreater(ULONG ulValue, const SLTriggerCLASS* pTrigger) const
{
    // A missing local reads as 0, and 0 is never greater than an unsigned value.
    if (pTrigger == nullptr || !m_IsKnownKind())
        return FALSE;
    return GetValue(pTrigger) > ulValue;
}
