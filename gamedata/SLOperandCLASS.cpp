/*
 * Works out the type, value and display text of trigger operands, compares two operands and
 * carries out assignments. The work is chosen by m_ulKind, which says how m_ulValue is to be read.
 * Variables, locals and event parameters are passed on to their own classes, while constants are
 * handled here. IsEqual and IsGreater do the comparing, and the other comparisons and the two
 * logical operators are built from them. The writes go through Execute. The trigger is passed
 * along because locals and event parameters get their values with it.
 */
#include "gamedata/SLOperandCLASS.h"

#include <array>

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Indexed by type code, so the order must match the Type_ values. An entry left out would become a
// null pointer at the end.
constexpr std::array<const CHAR*, SLOperandCLASS::Type_Count> kTypeNames = {"Bool", "Str", "Char", "Int", "Asset", "Inventory"};

// Which value types may meet, row by the first operand's type.
constexpr std::array<ULONG, SLOperandCLASS::Type_Count* SLOperandCLASS::Type_Count> kCompatible = {
    1, 0, 0, 1, 0, 0,  // Bool
    0, 1, 1, 0, 0, 0,  // Str
    0, 1, 1, 1, 0, 0,  // Char
    1, 0, 1, 1, 0, 0,  // Int
    0, 0, 0, 0, 1, 0,  // Asset
    0, 0, 0, 0, 0, 1,  // Inventory
};

// Indexed by operator code, like kAssignNames below, so both orders must follow the operator
// values.
constexpr std::array<const CHAR*, SLOperandCLASS::Compare_Count> kCompareNames = {"=", "!=", ">", "<", ">=", "<=", "and", "or"};
constexpr std::array<const CHAR*, SLOperandCLASS::Assign_Count>  kAssignNames = {"=", "++", "--", "+=", "-=", "*=", "/=", "%="};

// The name prefix of a variable by its owner's class.
const CHAR* OwnerPrefix(BYTE byOwnerClass)
{
    // The numbers are class ids, for example 40 for a node and 41 for a location. The five ids 71
    // to 75 share one prefix, and an id not listed gives "Environ".
    switch (byOwnerClass) {
    case 39: return "Title";
    case 40: return "Node";
    case 41: return "Loc";
    case 42: return "ViewPt";
    case 43: return "View";
    case 45: return "Char";
    case 49: return "Conv";
    case 51: return "Nav";
    case 53: return "Asset";
    case 55: return "Expl";
    case 71:
    case 72:
    case 73:
    case 74:
    case 75: return "Icon";
    case 79: return "Iface";
    default: return "Environ";
    }
}

// The variable the operand names, in the current container.
tPersistentRef<SLVariableCLASS> VariableOf(const SLOperandCLASS& operand)
{
    // The smart pointer takes over the returned reference and drops it at the end of the caller's
    // scope. It holds null when the variable is not found.
    return tPersistentRef<SLVariableCLASS>(operand.GetVariable(nullptr));
}

// Stands for false in And and Or, and fills the unused source of Increment and Decrement.
const SLOperandCLASS kZero(0, SLOperandCLASS::Kind_Number);

}  // namespace

SLVariableCLASS* SLOperandCLASS::GetVariable(SLGameDataCLASS* pGameData) const
{
    // For the other kinds m_ulValue need not be a variable id, so they take the plain lookup. The
    // variable kind takes the world lookup, with a label for the id.
    if (m_ulKind != Kind_Variable)
        return FindSLObject<SLVariableCLASS>(kSLVariableClass, m_ulValue, pGameData);
    return qfFindWorldObject<SLVariableCLASS>(kSLVariableClass, m_ulValue, pGameData, "operand variable ID");
}

ULONG SLOperandCLASS::GetType() const
{
    switch (m_ulKind) {
    case Kind_Variable: {
        const tPersistentRef<SLVariableCLASS> variable = VariableOf(*this);
        // A variable that cannot be found counts as an integer, the same type the default cases
        // give.
        if (variable.m_pObject == nullptr)
            return Type_Int;
        switch (variable->GetVariableType()) {
        case SLVariableCLASS::VType_Character: return Type_Char;
        case SLVariableCLASS::VType_Boolean: return Type_Bool;
        case SLVariableCLASS::VType_String: return Type_Str;
        case SLVariableCLASS::VType_Inventory: return Type_Inventory;
        default: return Type_Int;
        }
    }
    case Kind_Local:
        switch (GetLocalRef().GetKind()) {
        case SLLocalVarRefCLASS::Kind_Boolean: return Type_Bool;
        case SLLocalVarRefCLASS::Kind_Character: return Type_Char;
        default: return Type_Int;
        }
    case Kind_Character: return Type_Char;
    case Kind_AssetRefList: return Type_Asset;
    case Kind_Inventory: return Type_Inventory;
    // Numbers and event parameters end here as integers.
    default: return Type_Int;
    }
}

StrNullCLASS SLOperandCLASS::GetTypeName(ULONG ulType)
{
    return StrNullCLASS(ulType < kTypeNames.size() ? kTypeNames[ulType] : "");
}

Boolean SLOperandCLASS::IsCompatible(const SLOperandCLASS& a, const SLOperandCLASS& b)
{
    // The two types pick a row and a column. With Char as 2 and Int as 3 the index is 2 * 6 + 3 =
    // 15, which holds 1, so they may meet. The table is symmetric, so the order of a and b does
    // not matter, but it does not chain: Str meets Char and Char meets Int, yet Str does not meet
    // Int.
    return kCompatible[a.GetType() * Type_Count + b.GetType()] != 0;
}

ULONG SLOperandCLASS::Resolve(StrCLASS& strText, Boolean& bIsText, SLTriggerCLASS* pTrigger) const
{
    // Both outputs are reset first, since the kinds other than a variable return just a number and
    // leave them as set here.
    bIsText = FALSE;
    strText = "";
    switch (m_ulKind) {
    case Kind_Variable: {
        const tPersistentRef<SLVariableCLASS> variable = VariableOf(*this);
        return variable.m_pObject ? variable->GetValue(strText, bIsText) : 0;
    }
    case Kind_Local: return GetLocalRef().GetValue(pTrigger);
    case Kind_Number:
    case Kind_Inventory: return m_ulValue;
    // The character is taken as a signed byte: 0xFF resolves to 0xFFFFFFFF, not to 255.
    case Kind_Character: return qfSignExtendByte(m_ulValue);
    case Kind_EventParam: return GetEventParam().GetValue(pTrigger);
    // An asset list has no numeric value and gives 0, as a variable that is not found does.
    default: return 0;
    }
}

StrNullCLASS SLOperandCLASS::GetText(LONG lEventKind) const
{
    StrNullCLASS strText;
    switch (m_ulKind) {
    case Kind_Variable: {
        const tPersistentRef<SLVariableCLASS> variable = VariableOf(*this);
        if (variable.m_pObject != nullptr) {
            // Gives text such as "Node::Open" for a variable owned by a node. A variable that is
            // not found leaves the text empty.
            strText = OwnerPrefix(variable->GetOwnerClassId());
            strText += "::";
            strText += variable->GetName();
        }
        break;
    }
    case Kind_Local:
        strText = "Local::";
        strText += GetLocalRef().GetName();
        break;
    case Kind_Number: strText = StrNullCLASS(StrCLASS(m_ulValue)); break;
    case Kind_Character: strText = StrNullCLASS(GetChar(), 1); break;
    case Kind_EventParam:
        strText = "Event::";
        strText += GetEventParam().GetParamName(lEventKind);
        break;
    case Kind_AssetRefList: strText = m_AssetRefListText(); break;
    case Kind_Inventory: strText = m_InventoryText(); break;
    default: break;
    }
    return strText;
}

StrNullCLASS SLOperandCLASS::GetTypedText(LONG lEventKind) const
{
    Boolean bConst = FALSE;
    if (m_ulKind == Kind_Variable) {
        const tPersistentRef<SLVariableCLASS> variable = VariableOf(*this);
        // Without this return a lost variable would show as " (Int)", since GetText gives nothing
        // and GetType answers Int. A constant integer variable shows as "Node::Limit (const Int)".
        if (variable.m_pObject == nullptr)
            return StrNullCLASS();
        bConst = variable->IsConst();
    }
    StrNullCLASS strText = GetText(lEventKind);
    strText += " (";
    if (bConst)
        strText += "const ";
    strText += GetTypeName();
    strText += ")";
    return strText;
}

Boolean SLOperandCLASS::IsEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    // Settles identical operands before a lookup. Two asset-list operands can be equal only here,
    // since their kind falls to the default below.
    if (a == b)
        return TRUE;
    switch (a.m_ulKind) {
    case Kind_Variable: {
        const tPersistentRef<SLVariableCLASS> variable = VariableOf(a);
        return variable.m_pObject != nullptr && variable->IsEqual(b, pTrigger);
    }
    case Kind_Local: return a.GetLocalRef().IsEqual(b, pTrigger);
    case Kind_Number:
    case Kind_Character:
        // The constant is on the left, so the question is turned round: b is asked whether it
        // equals a's value, which works because equality has no direction.
        switch (b.m_ulKind) {
        case Kind_Variable: {
            const tPersistentRef<SLVariableCLASS> variable = VariableOf(b);
            return variable.m_pObject != nullptr && variable->IsEqual(a.m_ulValue);
        }
        case Kind_Local: return b.GetLocalRef().IsEqual(a.m_ulValue, pTrigger);
        case Kind_Number:
        case Kind_Character:
        case Kind_AssetRefList: return a.m_ulValue == b.m_ulValue;
        case Kind_EventParam: return b.GetEventParam().IsEqualTo(a.m_ulValue, pTrigger);
        default: return FALSE;
        }
    case Kind_EventParam: return a.GetEventParam().IsEqualTo(b, pTrigger);
    case Kind_Inventory:
        if (b.m_ulKind == Kind_Inventory)
            return a.m_ulValue == b.m_ulValue;
        if (b.m_ulKind == Kind_Variable) {
            const tPersistentRef<SLVariableCLASS> variable = VariableOf(b);
            // The type is checked first, so an integer variable that happens to hold the same
            // number does not match an inventory operand.
            return variable.m_pObject != nullptr && variable->GetVariableType() == SLVariableCLASS::VType_Inventory &&
                   variable->IsEqual(a.m_ulValue);
        }
        return FALSE;
    default: return FALSE;
    }
}

Boolean SLOperandCLASS::IsGreater(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    switch (a.m_ulKind) {
    case Kind_Variable: {
        const tPersistentRef<SLVariableCLASS> variable = VariableOf(a);
        return variable.m_pObject != nullptr && variable->IsGreater(b, pTrigger);
    }
    case Kind_Local: return a.GetLocalRef().IsGreater(b, pTrigger);
    case Kind_Number:
    case Kind_Character:
        // Against a place that holds a value, a constant is greater when the
        // value is neither greater than nor equal to it.
        switch (b.m_ulKind) {
        case Kind_Variable: {
            const tPersistentRef<SLVariableCLASS> variable = VariableOf(b);
            // Constant 5 against a variable holding 3: 3 is neither greater than nor equal to 5,
            // so 5 is greater. Against a variable holding 5 the equality makes it FALSE. The null
            // test keeps a lost variable from passing through the negations.
            return variable.m_pObject != nullptr && !variable->IsGreater(a.m_ulValue) && !variable->IsEqual(a.m_ulValue);
        }
        case Kind_Local: {
            const SLLocalVarRefCLASS local = b.GetLocalRef();
            return !local.IsGreater(a.m_ulValue, pTrigger) && !local.IsEqual(a.m_ulValue, pTrigger);
        }
        case Kind_Number:
        case Kind_Character:
        case Kind_AssetRefList: return a.m_ulValue > b.m_ulValue;
        case Kind_EventParam: {
            const SLEventKindCLASS param = b.GetEventParam();
            return !param.IsGreaterThan(a.m_ulValue, pTrigger) && !param.IsEqualTo(a.m_ulValue, pTrigger);
        }
        default: return FALSE;
        }
    case Kind_EventParam: return a.GetEventParam().IsGreaterThan(b, pTrigger);
    default: return FALSE;
    }
}

Boolean SLOperandCLASS::IsNotEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    return !IsEqual(a, b, pTrigger);
}

Boolean SLOperandCLASS::IsLess(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    // Built by exclusion: 3 against 5 is not greater and not equal, hence less.
    return !IsGreater(a, b, pTrigger) && !IsEqual(a, b, pTrigger);
}

Boolean SLOperandCLASS::IsGreaterOrEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    return IsGreater(a, b, pTrigger) || IsEqual(a, b, pTrigger);
}

Boolean SLOperandCLASS::IsLessOrEqual(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    // One test is enough: 5 against 5 is not greater, so the answer is TRUE.
    return !IsGreater(a, b, pTrigger);
}

Boolean SLOperandCLASS::And(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    // An operand is true when it is unequal to 0, asked through IsEqual so that a variable or
    // local is judged by its current value. For 2 and 0, And is FALSE and Or is TRUE. If a settles
    // the result, b is not looked at.
    return !IsEqual(a, kZero, pTrigger) && !IsEqual(b, kZero, pTrigger);
}

Boolean SLOperandCLASS::Or(const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    return !IsEqual(a, kZero, pTrigger) || !IsEqual(b, kZero, pTrigger);
}

Boolean SLOperandCLASS::Compare(ULONG ulOperator, const SLOperandCLASS& a, const SLOperandCLASS& b, SLTriggerCLASS* pTrigger)
{
    switch (ulOperator) {
    case Compare_Equal: return IsEqual(a, b, pTrigger);
    case Compare_NotEqual: return IsNotEqual(a, b, pTrigger);
    case Compare_Greater: return IsGreater(a, b, pTrigger);
    case Compare_Less: return IsLess(a, b, pTrigger);
    case Compare_GreaterOrEqual: return IsGreaterOrEqual(a, b, pTrigger);
    case Compare_LessOrEqual: return IsLessOrEqual(a, b, pTrigger);
    case Compare_And: return And(a, b, pTrigger);
    case Compare_Or: return Or(a, b, pTrigger);
    default: return FALSE;
    }
}

StrNullCLASS SLOperandCLASS::GetCompareName(ULONG ulOperator)
{
    return StrNullCLASS(ulOperator < kCompareNames.size() ? kCompareNames[ulOperator] : "");
}

void SLOperandCLASS::Execute(ULONG ulOperator, const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger)
{
    // Checked first because both switches below use default for modulo: without this line an
    // unknown code would run a modulo.
    if (ulOperator >= Assign_Count)
        return;
    if (dest.m_ulKind == Kind_Variable) {
        const tPersistentRef<SLVariableCLASS> variable = VariableOf(dest);
        SLVariableCLASS* const                pVariable = variable.m_pObject;
        if (pVariable == nullptr)
            return;
        switch (ulOperator) {
        case Assign_Set: pVariable->Assign(source, pTrigger); break;
        case Assign_Increment: pVariable->Increment(); break;
        case Assign_Decrement: pVariable->Decrement(); break;
        case Assign_Add: pVariable->Add(source, pTrigger); break;
        case Assign_Subtract: pVariable->Subtract(source, pTrigger); break;
        case Assign_Multiply: pVariable->Multiply(source, pTrigger); break;
        case Assign_Divide: pVariable->Divide(source, pTrigger); break;
        default: pVariable->Modulo(source, pTrigger); break;
        }
        return;
    }
    // Other kinds cannot be written and are skipped silently. This test stands after the variable
    // branch, so a variable can be written with a null trigger but a local cannot.
    if (dest.m_ulKind != Kind_Local || pTrigger == nullptr)
        return;
    const SLLocalVarRefCLASS local = dest.GetLocalRef();
    switch (ulOperator) {
    case Assign_Set: local.Assign(source, pTrigger); break;
    case Assign_Increment: local.Increment(pTrigger); break;
    case Assign_Decrement: local.Decrement(pTrigger); break;
    case Assign_Add: local.AddAssign(source, pTrigger); break;
    case Assign_Subtract: local.SubtractAssign(source, pTrigger); break;
    case Assign_Multiply: local.MultiplyAssign(source, pTrigger); break;
    case Assign_Divide: local.DivideAssign(source, pTrigger); break;
    default: local.ModuloAssign(source, pTrigger); break;
    }
}

StrNullCLASS SLOperandCLASS::GetAssignName(ULONG ulOperator)
{
    return StrNullCLASS(ulOperator < kAssignNames.size() ? kAssignNames[ulOperator] : "");
}

void SLOperandCLASS::Assign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger)
{
    // The named operations from here on are thin calls of Execute and share its rules: a
    // destination that is neither a variable nor a local, or a variable that is not found, makes
    // the call do nothing.
    Execute(Assign_Set, dest, source, pTrigger);
}

void SLOperandCLASS::Increment(const SLOperandCLASS& dest, SLTriggerCLASS* pTrigger)
{
    // kZero just fills the parameter: Execute passes no source on for this operator.
    Execute(Assign_Increment, dest, kZero, pTrigger);
}

void SLOperandCLASS::Decrement(const SLOperandCLASS& dest, SLTriggerCLASS* pTrigger)
{
    Execute(Assign_Decrement, dest, kZero, pTrigger);
}

void SLOperandCLASS::AddAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger)
{
    Execute(Assign_Add, dest, source, pTrigger);
}

void SLOperandCLASS::SubtractAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger)
{
    Execute(Assign_Subtract, dest, source, pTrigger);
}

void SLOperandCLASS::MultiplyAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger)
{
    Execute(Assign_Multiply, dest, source, pTrigger);
}

void SLOperandCLASS::DivideAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger)
{
    Execute(Assign_Divide, dest, source, pTrigger);
}

void SLOperandCLASS::ModuloAssign(const SLOperandCLASS& dest, const SLOperandCLASS& source, SLTriggerCLASS* pTrigger)
{
    // Assign_Modulo has no case of its own in Execute and runs through the default there.
    Execute(Assign_Modulo, dest, source, pTrigger);
}
