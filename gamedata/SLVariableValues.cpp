// The value operations of a variable: typed setters, clearing, the
// statements and the comparisons.

#include "gamedata/SLVariableCLASS.h"

#include <compare>

#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "gamedata/SLStringCLASS.h"
#include "lib/persist/PersistentListCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// A printable character other than the blank: the only bytes a number
// turns into when it meets a text.
Boolean IsPrintable(ULONG ulValue)
{
    // Only the low byte counts: 0x141 is tested as 0x41, the letter A, and passes, while 32 and
    // 127 fail.
    const ULONG ulByte = ulValue & 0xFF;
    return ulByte >= 33 && ulByte <= 126;
}

// The result of a statement on a value v with an operand's value w:
// 32-bit wrap-around, unsigned division that keeps v for a zero divisor.
ULONG Result(SLVariableCLASS::Op op, ULONG v, ULONG w)
{
    // Values are plain unsigned words, so 0 - 1 gives 4294967295, and -6 divided by 2 is
    // 4294967290 / 2 = 2147483645, not -3.
    switch (op) {
    case SLVariableCLASS::Op::Assign: return w;
    case SLVariableCLASS::Op::Increment: return v + 1;
    case SLVariableCLASS::Op::Decrement: return v - 1;
    case SLVariableCLASS::Op::Add: return v + w;
    case SLVariableCLASS::Op::Subtract: return v - w;
    case SLVariableCLASS::Op::Multiply: return v * w;
    case SLVariableCLASS::Op::Divide: return w != 0 ? v / w : v;
    case SLVariableCLASS::Op::Modulo: return w != 0 ? v % w : v;
    }
    return v;
}

}  // namespace

// The object the value names; a dangling ID is reported when the type says
// the value is one.
template <class T>
T* SLVariableCLASS::m_FindValueObject(LONG lClass, BYTE byType, SLGameDataCLASS* pGameData) const
{
    // Under another type the word may be a plain number that was never an ID, so a failed lookup
    // is no error and the plain search is used.
    if (GetVariableType() != byType)
        return FindSLObject<T>(lClass, m_ulValue, pGameData);
    return qfFindWorldObject<T>(lClass, m_ulValue, pGameData, "variable value ID", getClassID());
}

SLStringCLASS* SLVariableCLASS::GetStringObject(SLGameDataCLASS* pGameData) const
{
    return m_FindValueObject<SLStringCLASS>(kSLStringClass, VType_String, pGameData);
}

SLInventoryCLASS* SLVariableCLASS::GetInventory(SLGameDataCLASS* pGameData) const
{
    return m_FindValueObject<SLInventoryCLASS>(kSLInventoryClass, VType_Inventory, pGameData);
}

SLBlobCLASS* SLVariableCLASS::GetBlob(SLGameDataCLASS* pGameData) const
{
    return m_FindValueObject<SLBlobCLASS>(kSLBlobClass, VType_Blob, pGameData);
}

PersistentListCLASS* SLVariableCLASS::GetPersistentList(SLGameDataCLASS* pGameData) const
{
    return m_FindValueObject<PersistentListCLASS>(kSLPersistentListClass, VType_PersistentList, pGameData);
}

StrNullCLASS SLVariableCLASS::GetStr(SLGameDataCLASS* pGameData) const
{
    // The reference from GetStringObject is held just long enough to build the result and is
    // dropped on return.
    const tPersistentRef<SLStringCLASS> string(GetStringObject(pGameData));
    return string.m_pObject ? StrNullCLASS(string->GetStr()) : StrNullCLASS();
}

// Does not delete an owned object, so callers clear the value first. The const flag survives the
// change of type and does not prevent it.
void SLVariableCLASS::m_SetTyped(BYTE byType, ULONG ulValue)
{
    SetVariableType(byType);
    m_ulValue = ulValue;
    setDirty(kChanged);
}

void SLVariableCLASS::SetChar(CHAR ch, SLGameDataCLASS* pGameData)
{
    ClearValue(pGameData);
    // The byte is widened with its sign, the same form GetValue returns: 0xE9 is stored as
    // 0xFFFFFFE9, and GetChar masks it back to 0xE9.
    m_SetTyped(VType_Character, qfSignExtendByte(static_cast<BYTE>(ch)));
}

void SLVariableCLASS::SetBool(ULONG ulValue, SLGameDataCLASS* pGameData)
{
    ClearValue(pGameData);
    // The word is stored as given, so 5 stays 5 here, whereas m_Store turns any nonzero result
    // into 1.
    m_SetTyped(VType_Boolean, ulValue);
}

void SLVariableCLASS::SetLong(LONG lValue, SLGameDataCLASS* pGameData)
{
    ClearValue(pGameData);
    m_SetTyped(VType_Integer, static_cast<ULONG>(lValue));
}

void SLVariableCLASS::SetInventory(const SLInventoryCLASS* pInventory, SLGameDataCLASS* pGameData)
{
    SetInventoryId(pInventory ? pInventory->getID() : 0, pGameData);
}

void SLVariableCLASS::SetInventoryId(QuorID idInventory, SLGameDataCLASS* pGameData)
{
    // Clearing deletes a string, blob or list the variable owned before its ID is overwritten. An
    // earlier inventory item is only forgotten, since the variable names it without owning it.
    ClearValue(pGameData);
    m_SetTyped(VType_Inventory, idInventory);
}

void SLVariableCLASS::SetStr(const StrCLASS& strText, SLGameDataCLASS* pGameData)
{
    // The container is settled before anything is cleared, so without one the old value stays
    // whole.
    SLGameDataCLASS* const pContainer = qfGameDataOr(pGameData);
    if (pContainer == nullptr)
        return;
    ClearValue(pContainer);
    SLStringCLASS* const pString = SLStringCLASS::Create();
    if (pString == nullptr)
        return;  // left cleared: Boolean 0, marked changed
    pString->SetStr(strText);
    // No type or value is set here; the object is added with this variable as its owner, and the
    // ID reaches the variable through the container's add operation.
    pContainer->AddSLObject(pString, this);
    setDirty(kChanged);
    // Gives up the reference from Create; the variable refers to the string by ID and keeps no
    // pointer.
    pString->release();
}

void SLVariableCLASS::ClearValue(SLGameDataCLASS* pGameData)
{
    SLGameDataCLASS* const pContainer = qfGameDataOr(pGameData);
    if (pContainer == nullptr)
        return;
    // The type decides which object is owned, so this must run before the type is reset below.
    // Each case holds a reference across the delete call, which keeps the object valid until the
    // call is over.
    switch (GetVariableType()) {
    case VType_String: {
        const tPersistentRef<SLStringCLASS> string(GetStringObject(pContainer));
        if (string.m_pObject)
            pContainer->DeleteSLObject(string.m_pObject, this);
        break;
    }
    case VType_Blob: {
        const tPersistentRef<SLBlobCLASS> blob(GetBlob(pContainer));
        if (blob.m_pObject)
            pContainer->DeleteSLObject(blob.m_pObject, this);
        break;
    }
    case VType_PersistentList: {
        const tPersistentRef<PersistentListCLASS> list(GetPersistentList(pContainer));
        if (list.m_pObject)
            pContainer->DeleteSLObject(list.m_pObject, this);
        break;
    }
    default: break;
    }
    // SetVariableType also marks the variable changed, which covers the zeroed value on the next
    // line. The const flag is kept.
    SetVariableType(VType_Boolean);
    m_ulValue = 0;
}

ULONG SLVariableCLASS::GetValue(StrCLASS& strText, Boolean& bIsText) const
{
    // Both outputs are reset first, so a caller that reuses its variables never sees an earlier
    // text, even for a blob or list.
    strText = "";
    bIsText = FALSE;
    switch (GetVariableType()) {
    case VType_Character: return qfSignExtendByte(m_ulValue);
    case VType_Integer:
    case VType_Boolean:
    case VType_Inventory: return m_ulValue;
    case VType_String:
        bIsText = TRUE;
        strText = GetStr(nullptr);
        // A text's word is its first character, widened like a Character value, so that "A" and
        // the number 65 can be compared as words.
        return qfSignExtendByte(static_cast<BYTE>(strText[0]));
    default: return 0;
    }
}

// Just one argument is used, depending on the type: the text for a String, the word for the other
// types that store a value.
void SLVariableCLASS::SetValue(ULONG ulValue, const StrCLASS& strText)
{
    m_Store(ulValue, strText);
}

void SLVariableCLASS::m_Store(ULONG ulResult, const StrCLASS& strText)
{
    // The type is read once, before ClearValue turns it into Boolean; each numeric case then has
    // to set its own type again.
    switch (GetVariableType()) {
    case VType_Character:
        ClearValue(nullptr);
        // Only the low byte survives: 300 is 0x12C and is stored as 0x2C, which is 44.
        m_SetTyped(VType_Character, qfSignExtendByte(ulResult));
        break;
    case VType_Integer:
        ClearValue(nullptr);
        m_SetTyped(VType_Integer, ulResult);
        break;
    case VType_Boolean:
        ClearValue(nullptr);
        // Keeps a Boolean at 0 or 1 after arithmetic: 1 + 1 is stored as 1, and so is 0 - 1,
        // because the wrapped result is not zero.
        m_SetTyped(VType_Boolean, ulResult != 0 ? 1 : 0);
        break;
    case VType_String: SetStr(strText, nullptr); break;
    case VType_Inventory:
        // Nothing is owned and the type stays Inventory, so the ID is replaced without clearing.
        m_ulValue = ulResult;
        setDirty(kChanged);
        break;
    default: break;  // no value of its own to store
    }
}

// Computes the number and the text side by side and lets m_Store pick the one that fits the type.
// For example, adding 67 to the String "ab" gives "abC", while adding 7 leaves "ab" because 7 is
// not printable. For a blob or list the result is dropped.
void SLVariableCLASS::m_Apply(Op op, const SLOperandCLASS* pOperand, SLTriggerCLASS* pTrigger)
{
    if (GetVariableType() == VType_Inventory && op != Op::Assign)
        return;
    StrCLASS    strMine;
    Boolean     bMineIsText = FALSE;
    const ULONG v = GetValue(strMine, bMineIsText);
    StrCLASS    strTheirs;
    Boolean     bTheirsIsText = FALSE;
    // Increment and Decrement pass no operand; w is then 0 and Result does not use it.
    const ULONG w = pOperand ? pOperand->Resolve(strTheirs, bTheirsIsText, pTrigger) : 0;

    // What the operand adds to a text: its own text, or the one printable
    // character its value stands for.
    StrCLASS strOperandText("");
    if (bTheirsIsText)
        strOperandText = strTheirs;
    else if (IsPrintable(w))
        strOperandText += static_cast<CHAR>(w & 0xFF);

    // Only an assignment and an addition change a text.
    StrCLASS strNew(strMine.IsNull() ? "" : static_cast<const CHAR*>(strMine));
    // Assigning a number that is not printable, such as 7, therefore leaves a String empty. For
    // the other statements the old text is stored again in a new string object.
    if (op == Op::Assign)
        strNew = strOperandText;
    else if (op == Op::Add)
        strNew += strOperandText;
    // Storing comes last because it deletes the old string object, which both the variable and an
    // operand naming it may still have had to read.
    m_Store(Result(op, v, w), strNew);
}

void SLVariableCLASS::Assign(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger)
{
    m_Apply(Op::Assign, &operand, pTrigger);
}

void SLVariableCLASS::Increment()
{
    m_Apply(Op::Increment, nullptr, nullptr);
}

void SLVariableCLASS::Decrement()
{
    m_Apply(Op::Decrement, nullptr, nullptr);
}

void SLVariableCLASS::Add(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger)
{
    m_Apply(Op::Add, &operand, pTrigger);
}

void SLVariableCLASS::Subtract(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger)
{
    m_Apply(Op::Subtract, &operand, pTrigger);
}

void SLVariableCLASS::Multiply(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger)
{
    m_Apply(Op::Multiply, &operand, pTrigger);
}

void SLVariableCLASS::Divide(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger)
{
    m_Apply(Op::Divide, &operand, pTrigger);
}

void SLVariableCLASS::Modulo(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger)
{
    m_Apply(Op::Modulo, &operand, pTrigger);
}

Boolean SLVariableCLASS::m_Compare(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger, Boolean bGreater) const
{
    StrCLASS    strMine;
    Boolean     bMineIsText = FALSE;
    const ULONG v = GetValue(strMine, bMineIsText);
    StrCLASS    strTheirs;
    Boolean     bTheirsIsText = FALSE;
    const ULONG w = operand.Resolve(strTheirs, bTheirsIsText, pTrigger);
    // Two texts are compared whole; v and w hold just their first characters and would make "ab"
    // equal to "ac".
    if (bMineIsText && bTheirsIsText)
        return bGreater ? std::is_gt(strMine <=> strTheirs) : strMine == strTheirs;
    if (bMineIsText || bTheirsIsText) {
        // A text meets a number only as its one character.
        const StrCLASS& strText = bMineIsText ? strMine : strTheirs;
        // An empty or longer text is neither equal to a number nor greater than it, so a FALSE
        // from IsGreater does not mean less or equal.
        if (strText.GetLength() != 1)
            return FALSE;
    }
    // Unsigned, so an Integer holding -1 is 4294967295 and greater than 1.
    return bGreater ? v > w : v == w;
}

Boolean SLVariableCLASS::IsEqual(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const
{
    return m_Compare(operand, pTrigger, FALSE);
}

Boolean SLVariableCLASS::IsGreater(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const
{
    return m_Compare(operand, pTrigger, TRUE);
}

Boolean SLVariableCLASS::m_CompareWord(ULONG ulValue, Boolean bGreater) const
{
    StrCLASS    strText;
    Boolean     bIsText = FALSE;
    const ULONG v = GetValue(strText, bIsText);
    // Only longer texts are refused here; an empty one goes on to the comparison, unlike in
    // m_Compare, which asks for exactly one character.
    if (bIsText && strText.GetLength() > 1)
        return FALSE;
    return bGreater ? v > ulValue : v == ulValue;
}

Boolean SLVariableCLASS::IsEqual(ULONG ulValue) const
{
    return m_CompareWord(ulValue, FALSE);
}

Boolean SLVariableCLASS::IsGreater(ULONG ulValue) const
{
    return m_CompareWord(ulValue, TRUE);
}
