#pragma once

#include <cstdint>

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLLocalVarRefCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/QuorTypes.h"

// The low byte of a word as a signed character, widened back to a word:
// how character values travel through operands and variables.
inline ULONG qfSignExtendByte(ULONG ulValue)
{
    return static_cast<ULONG>(static_cast<LONG>(static_cast<std::int8_t>(ulValue & 0xFF)));
}

class CQuorPersist;
class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLGameDataCLASS;
class SLTriggerCLASS;
class SLVariableCLASS;
// The inventory item: the icon kind of class 75.
template <LONG kClassId>
class tSLIconKindCLASS;
using SLInventoryCLASS = tSLIconKindCLASS<kSLInventoryClass>;

// One side of a statement or condition of an action, or one argument of a
// script-function call: a 32-bit value and a kind that says whether the
// value is a constant or names the place where the value lives (a game
// variable, a local of the running trigger, a parameter of the event that
// fired it, an asset-reference list, an inventory item). Evaluated in the
// context of a trigger, which may be null. A value class; single-threaded.
class SLOperandCLASS : public RootCLASS {
public:
    // The kinds, as the stored kind byte holds them.
    enum : ULONG {
        Kind_Variable = 0,
        Kind_Local = 1,
        Kind_Number = 2,
        Kind_Character = 3,
        Kind_EventParam = 4,
        Kind_AssetRefList = 5,
        Kind_Inventory = 6
    };
    // The value types.
    enum : ULONG {
        Type_Bool = 0,
        Type_Str = 1,
        Type_Char = 2,
        Type_Int = 3,
        Type_Asset = 4,
        Type_Inventory = 5,
        Type_Count = 6
    };
    // The comparison operators of a condition, in stored order.
    enum : ULONG {
        Compare_Equal = 0,
        Compare_NotEqual = 1,
        Compare_Greater = 2,
        Compare_Less = 3,
        Compare_GreaterOrEqual = 4,
        Compare_LessOrEqual = 5,
        Compare_And = 6,
        Compare_Or = 7,
        Compare_Count = 8
    };
    // The assignment operators of a statement, in stored order.
    enum : ULONG {
        Assign_Set = 0,
        Assign_Increment = 1,
        Assign_Decrement = 2,
        Assign_Add = 3,
        Assign_Subtract = 4,
        Assign_Multiply = 5,
        Assign_Divide = 6,
        Assign_Modulo = 7,
        Assign_Count = 8
    };

    // The number 0.
    SLOperandCLASS() = default;
    // A kind read from a stored byte keeps the byte's value (0-255).
    SLOperandCLASS(ULONG ulValue, ULONG ulKind) : m_ulValue(ulValue), m_ulKind(ulKind) {}
    SLOperandCLASS(const SLOperandCLASS& other) = default;
    SLOperandCLASS& operator=(const SLOperandCLASS& other) = default;

    Boolean Test() override { return TRUE; }
    virtual ~SLOperandCLASS() = default;

    bool operator==(const SLOperandCLASS& other) const
    {
        return m_ulValue == other.m_ulValue && m_ulKind == other.m_ulKind;
    }
    // Operands have no order.
    Boolean IsGreaterThan(const SLOperandCLASS& /*other*/) const { return FALSE; }

    void Set(ULONG ulValue, ULONG ulKind)
    {
        m_ulValue = ulValue;
        m_ulKind = ulKind;
    }
    ULONG GetValue() const { return m_ulValue; }
    ULONG GetKind() const { return m_ulKind; }

    // The per-kind setters store the value and the kind. The finders take
    // a container (null: the current one) and answer the object with a
    // reference for the caller, or null.
    void                 SetVariable(QuorID idVariable) { Set(idVariable, Kind_Variable); }
    SLVariableCLASS*     GetVariable(SLGameDataCLASS* pGameData) const;
    void                 SetLocalRef(const SLLocalVarRefCLASS& local) { Set(local.GetKey(), Kind_Local); }
    SLLocalVarRefCLASS   GetLocalRef() const { return SLLocalVarRefCLASS(m_ulValue); }
    void                 SetNumber(ULONG ulNumber) { Set(ulNumber, Kind_Number); }
    void                 SetChar(CHAR ch) { Set(qfSignExtendByte(static_cast<BYTE>(ch)), Kind_Character); }
    CHAR                 GetChar() const { return static_cast<CHAR>(m_ulValue & 0xFF); }
    void                 SetEventParam(const SLEventKindCLASS& param) { Set(param.GetIndex(), Kind_EventParam); }
    SLEventKindCLASS     GetEventParam() const { return SLEventKindCLASS(m_ulValue); }
    void                 SetAssetRefList(QuorID idList) { Set(idList, Kind_AssetRefList); }
    SLAssetRefListCLASS* GetAssetRefList(SLGameDataCLASS* pGameData) const;
    // The list's first asset reference; null without a list or when empty.
    SLAssetRefCLASS*  GetFirstAssetRef(SLGameDataCLASS* pGameData) const;
    void              SetInventory(QuorID idInventory) { Set(idInventory, Kind_Inventory); }
    SLInventoryCLASS* GetInventory(SLGameDataCLASS* pGameData) const;

    // The value type: a variable's by its type, a local's by its kind, the
    // others by their kind.
    ULONG GetType() const;
    // "Bool", "Str", "Char", "Int", "Asset", "Inventory"; empty otherwise.
    static StrNullCLASS GetTypeName(ULONG ulType);
    StrNullCLASS        GetTypeName() const { return GetTypeName(GetType()); }
    // Whether the two operands' types can meet in a statement or condition.
    static Boolean IsCompatible(const SLOperandCLASS& a, const SLOperandCLASS& b);

    // The current value. For a String variable the text is set, bIsText
    // becomes TRUE and the value is the text's first character.
    ULONG Resolve(StrCLASS& strText, Boolean& bIsText, SLTriggerCLASS* pTrigger) const;

    // The display text, event parameters named for the given event kind.
    StrNullCLASS GetText(LONG lEventKind) const;
    // The display text followed by " (", "const " for a const variable, the
    // type name and ")"; empty for a variable that is missing.
    StrNullCLASS GetTypedText(LONG lEventKind) const;

    // The comparisons of conditions; numbers compare unsigned.
    static Boolean IsEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static Boolean IsNotEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static Boolean IsGreater(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static Boolean IsLess(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static Boolean IsGreaterOrEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static Boolean IsLessOrEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static Boolean And(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static Boolean Or(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    // By operator number; FALSE for a number that is no operator.
    static Boolean      Compare(ULONG ulOperator, const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger);
    static StrNullCLASS GetCompareName(ULONG ulOperator);

    // The statements: the destination (a variable or a trigger local) takes
    // the operation; any other destination is left alone.
    static void Assign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger);
    static void Increment(const SLOperandCLASS& dest, SLTriggerCLASS* pTrigger);
    static void Decrement(const SLOperandCLASS& dest, SLTriggerCLASS* pTrigger);
    static void AddAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger);
    static void SubtractAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger);
    static void MultiplyAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger);
    static void DivideAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger);
    static void ModuloAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger);
    // By operator number; nothing for a number that is no operator.
    static void         Execute(ULONG ulOperator, const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger);
    static StrNullCLASS GetAssignName(ULONG ulOperator);

private:
    // The names of the list's first and last asset references, and of the
    // inventory item, for the display text.
    StrNullCLASS m_AssetRefListText() const;
    StrNullCLASS m_InventoryText() const;

    ULONG m_ulValue = 0;
    ULONG m_ulKind = Kind_Number;
};
