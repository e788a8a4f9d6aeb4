// The action's fields by type, the execution of a Statement, the one-line
// description, and the test whether an action names an object.

#include <algorithm>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/persist/tPersistentRef.h"

namespace {

constexpr ULONG kURLTextOffset = 4;
constexpr BYTE  kPeriodicBit = 0x80;
constexpr ULONG kDefaultAssetOperation = 1;  // "Play/Display (once)"

// The low 16 bits as a signed number.
LONG SignExtend16(ULONG ulValue)
{
    return static_cast<LONG>(static_cast<SHORT>(ulValue & 0xFFFF));
}

// The text of a field: up to its first 0 byte, never past the field's width
// or the bytes there are.
StrNullCLASS TextField(std::span<const BYTE> params, ULONG ulOffset, ULONG ulWidth)
{
    if (ulOffset >= params.size())
        return {};
    const std::span<const BYTE> field = params.subspan(ulOffset, std::min<std::size_t>(ulWidth, params.size() - ulOffset));
    const auto                  end = std::find(field.begin(), field.end(), BYTE(0));
    return {reinterpret_cast<const CHAR*>(field.data()), ULONG(end - field.begin())};
}

// Appends the name of the object of the class and id, and the text after
// it, when the object is found.
template <class T>
void AppendName(StrCLASS& str, LONG lClassId, QuorID id, SLGameDataCLASS* pgd, const CHAR* pszAfter)
{
    tPersistentRef<T> object(qfFindWorldObject<T>(lClassId, id, pgd, "action's object id"));
    if (object.m_pObject == nullptr)
        return;
    str += object->GetName(pgd);
    str += pszAfter;
}

}  // namespace

void SLActionCLASS::SetStatementOperand1(const SLOperandCLASS& operand)
{
    SetActionType(ActionType_Statement);
    (void)m_WriteParam(0, 4, operand.GetValue());
    (void)m_WriteParam(8, 1, operand.GetKind());
}

void SLActionCLASS::SetStatementOperand2(const SLOperandCLASS& operand)
{
    SetActionType(ActionType_Statement);
    (void)m_WriteParam(4, 4, operand.GetValue());
    (void)m_WriteParam(9, 1, operand.GetKind());
}

SLOperandCLASS SLActionCLASS::GetStatementOperand1() const
{
    if (GetParams().empty())
        return {};
    return {m_ReadParam(0, 4, 0), m_ReadParam(8, 1, SLOperandCLASS::Kind_Number)};
}

SLOperandCLASS SLActionCLASS::GetStatementOperand2() const
{
    if (GetParams().empty())
        return {};
    return {m_ReadParam(4, 4, 0), m_ReadParam(9, 1, SLOperandCLASS::Kind_Number)};
}

ULONG SLActionCLASS::GetAssignOperator() const
{
    return m_ReadParam(10, 1, 0);
}

void SLActionCLASS::SetAssetList(const SLOperandCLASS& operand, Boolean bIs3DSound, SLGameDataCLASS* pgd)
{
    SetActionType(bIs3DSound ? ActionType_3DSound : ActionType_Asset, pgd);
    (void)m_WriteParam(0, 4, operand.GetValue());
}

SLOperandCLASS SLActionCLASS::GetAssetList() const
{
    return {m_ReadParam(0, 4, 0), SLOperandCLASS::Kind_AssetRefList};
}

void SLActionCLASS::SetAssetOperation(ULONG ulOperation)
{
    (void)m_WriteParam(4, 1, ulOperation);
}

ULONG SLActionCLASS::GetAssetOperation() const
{
    return m_ReadParam(4, 1, kDefaultAssetOperation);
}

void SLActionCLASS::Set3DSoundPosition(const PointCLASS& pt, SLGameDataCLASS* pgd)
{
    SetActionType(ActionType_3DSound, pgd);
    (void)m_WriteParam(6, 2, ULONG(pt.X()));
    (void)m_WriteParam(8, 2, ULONG(pt.Y()));
}

PointCLASS SLActionCLASS::Get3DSoundPosition() const
{
    const ULONG ulX = m_ReadParam(6, 2, 0);
    const ULONG ulY = m_ReadParam(8, 2, 0);
    return {SignExtend16(ulX), SignExtend16(ulY)};
}

void SLActionCLASS::SetTimerDuration(const MilliSecCLASS& msDuration)
{
    SetActionType(ActionType_Timer);
    (void)m_WriteParam(0, 4, msDuration.Get());
}

MilliSecCLASS SLActionCLASS::GetTimerDuration() const
{
    return MilliSecCLASS(m_ReadParam(0, 4, 0));
}

void SLActionCLASS::SetTimerNumber(ULONG ulNumber)
{
    SetActionType(ActionType_Timer);
    (void)m_WriteParam(4, 1, ulNumber);
}

ULONG SLActionCLASS::GetTimerNumber() const
{
    return m_ReadParam(4, 1, 0);
}

void SLActionCLASS::SetTimerPeriodic(Boolean bPeriodic)
{
    SetActionType(ActionType_Timer);
    const ULONG ulByte = m_ReadParam(5, 1, 0);
    (void)m_WriteParam(5, 1, bPeriodic ? (ulByte | kPeriodicBit) : (ulByte & ~ULONG(kPeriodicBit)));
}

Boolean SLActionCLASS::IsTimerPeriodic() const
{
    return (m_ReadParam(5, 1, 0) & kPeriodicBit) != 0;
}

void SLActionCLASS::SetTimerOperation(ULONG ulOperation)
{
    SetActionType(ActionType_Timer);
    const ULONG ulByte = m_ReadParam(5, 1, 0);
    (void)m_WriteParam(5, 1, (ulByte & kPeriodicBit) | ulOperation);
}

ULONG SLActionCLASS::GetTimerOperation() const
{
    return m_ReadParam(5, 1, 0) & byTYPE_MASK;
}

void SLActionCLASS::SetEnableRecord(QuorID idRecord)
{
    SetActionType(ActionType_Enable);
    (void)m_WriteParam(0, 4, idRecord);
    (void)m_WriteParam(4, 4, 0);
}

QuorID SLActionCLASS::GetEnableRecord() const
{
    return m_ReadParam(0, 4, 0);
}

void SLActionCLASS::SetEnableFlag(ULONG ulFlag)
{
    SetActionType(ActionType_Enable);
    (void)m_WriteParam(8, 1, ulFlag);
}

Boolean SLActionCLASS::GetEnableFlag() const
{
    return m_ReadParam(8, 1, 0) != 0;
}

void SLActionCLASS::SetViewId(QuorID id)
{
    SetActionType(ActionType_SetView);
    (void)m_WriteParam(0, 4, id);
}

void SLActionCLASS::SetNodeId(QuorID id)
{
    SetActionType(ActionType_SetView);
    (void)m_WriteParam(4, 4, id);
}

void SLActionCLASS::SetLocationId(QuorID id)
{
    SetActionType(ActionType_SetView);
    (void)m_WriteParam(8, 4, id);
}

void SLActionCLASS::SetViewPointId(QuorID id)
{
    SetActionType(ActionType_SetView);
    (void)m_WriteParam(12, 4, id);
}

QuorID SLActionCLASS::GetViewId() const
{
    return m_ReadParam(0, 4, 0);
}

QuorID SLActionCLASS::GetNodeId() const
{
    return m_ReadParam(4, 4, 0);
}

QuorID SLActionCLASS::GetLocationId() const
{
    return m_ReadParam(8, 4, 0);
}

QuorID SLActionCLASS::GetViewPointId() const
{
    return m_ReadParam(12, 4, 0);
}

void SLActionCLASS::SetFunctionName(const StrCLASS& strName)
{
    SetActionType(ActionType_Function);
    const std::span<const BYTE> params = GetParams();
    if (params.size() < ulFUNCTION_NAME_FIELD)
        return;
    // The name without blanks, at most 14 characters, 0 after it and in the
    // field's last byte.
    std::vector<BYTE> field(ulFUNCTION_NAME_FIELD, 0);
    ULONG             ulLength = 0;
    for (ULONG i = 0; i < strName.GetLength() && ulLength + 1 < ulFUNCTION_NAME_FIELD; ++i) {
        const CHAR ch = strName[i];
        if (ch != ' ')
            field[ulLength++] = static_cast<BYTE>(ch);
    }
    for (ULONG i = 0; i <= ulLength && i < ulFUNCTION_NAME_FIELD; ++i)
        (void)m_WriteParam(i, 1, field[i]);
    (void)m_WriteParam(ulFUNCTION_NAME_FIELD - 1, 1, 0);
}

StrNullCLASS SLActionCLASS::GetFunctionName() const
{
    return TextField(GetParams(), 0, ulFUNCTION_NAME_FIELD);
}

ULONG SLActionCLASS::GetArgCount() const
{
    return m_ReadParam(SLActionCLASS::ulARG_COUNT_OFFSET, 1, 0);
}

void SLActionCLASS::SetFunctionArg(ULONG ulIndex, const SLOperandCLASS& operand)
{
    SetActionType(ActionType_Function);
    const ULONG ulCount = GetArgCount();
    if (ulIndex >= ulCount)
        return;
    (void)m_WriteParam(SLActionCLASS::ulARGS_OFFSET + 4 * ulIndex, 4, operand.GetValue());
    (void)m_WriteParam(SLActionCLASS::ulARGS_OFFSET + 4 * ulCount + ulIndex, 1, operand.GetKind());
}

SLOperandCLASS SLActionCLASS::GetFunctionArg(ULONG ulIndex) const
{
    const ULONG ulCount = GetArgCount();
    if (ulIndex >= ulCount)
        return {};
    return {m_ReadParam(SLActionCLASS::ulARGS_OFFSET + 4 * ulIndex, 4, 0),
            m_ReadParam(SLActionCLASS::ulARGS_OFFSET + 4 * ulCount + ulIndex, 1, SLOperandCLASS::Kind_Number)};
}

void SLActionCLASS::SetURLValue(ULONG ulValue)
{
    SetActionType(ActionType_URL);
    (void)m_WriteParam(0, 4, ulValue);
}

StrNullCLASS SLActionCLASS::GetURLText() const
{
    return TextField(GetParams(), kURLTextOffset, ulURL_TEXT_FIELD);
}

void SLActionCLASS::SetInterfaceLayout(QuorID idLayout)
{
    SetActionType(ActionType_Interface);
    (void)m_WriteParam(0, 4, idLayout);
}

QuorID SLActionCLASS::GetInterfaceLayoutId() const
{
    return m_ReadParam(0, 4, 0);
}

SLIFaceLayoutCLASS* SLActionCLASS::GetInterfaceLayout(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, GetInterfaceLayoutId(), pgd, "interface layout id");
}

void SLActionCLASS::SetInterfaceOperation(ULONG ulOperation)
{
    SetActionType(ActionType_Interface);
    (void)m_WriteParam(4, 1, ulOperation);
}

ULONG SLActionCLASS::GetInterfaceOperation() const
{
    return m_ReadParam(4, 1, 0);
}

void SLActionCLASS::SetSelectInventory(QuorID idInventory)
{
    SetActionType(ActionType_SelectInventory);
    (void)m_WriteParam(0, 4, idInventory);
}

void SLActionCLASS::SetDeselectInventory(QuorID idInventory)
{
    SetActionType(ActionType_DeselectInventory);
    (void)m_WriteParam(0, 4, idInventory);
}

QuorID SLActionCLASS::GetInventoryId() const
{
    return m_ReadParam(0, 4, 0);
}

StrNullCLASS SLActionCLASS::GetTimerName(ULONG ulNumber)
{
    return StrCLASS("Timer ") + StrCLASS(ulNumber);
}

void SLActionCLASS::ExecuteStatement(SLTriggerCLASS* pTrigger) const
{
    if (GetActionType() != ActionType_Statement)
        return;
    const ULONG          ulOperator = GetAssignOperator();
    const Boolean        bUnary = ulOperator == SLOperandCLASS::Assign_Increment || ulOperator == SLOperandCLASS::Assign_Decrement;
    const SLOperandCLASS right = bUnary ? SLOperandCLASS() : GetStatementOperand2();
    SLOperandCLASS::Execute(ulOperator, GetStatementOperand1(), right, pTrigger);
}

StrNullCLASS SLActionCLASS::GetDescription(LONG lEventKind, SLGameDataCLASS* pgd) const
{
    const ULONG ulType = GetActionType();
    if (ulType >= ActionType_Count)
        return {};
    StrCLASS str;
    if (HasCondition()) {
        str += "If ";
        str += GetConditionOperand1().GetText(lEventKind);
        str += ' ';
        str += GetCompareOperatorName(GetConditionOperator());
        str += ' ';
        str += GetConditionOperand2().GetText(lEventKind);
        str += " then ";
    }
    switch (ulType) {
    case ActionType_Statement: {
        const ULONG ulOperator = GetAssignOperator();
        str += GetStatementOperand1().GetText(lEventKind);
        str += ' ';
        str += GetAssignOperatorName(ulOperator);
        if (ulOperator != SLOperandCLASS::Assign_Increment && ulOperator != SLOperandCLASS::Assign_Decrement) {
            str += ' ';
            str += GetStatementOperand2().GetText(lEventKind);
        }
        break;
    }
    case ActionType_Asset:
    case ActionType_3DSound:
        str += GetAssetOperationName(GetAssetOperation());
        str += ' ';
        str += GetAssetList().GetText(lEventKind);
        if (ulType == ActionType_3DSound) {
            const PointCLASS pt = Get3DSoundPosition();
            str += " at ";
            str += StrCLASS(INT(pt.X()));
            str += ", ";
            str += StrCLASS(INT(pt.Y()));
        }
        break;
    case ActionType_Timer:
        str += GetTimerOperationName(GetTimerOperation());
        str += ' ';
        str += GetTimerName(GetTimerNumber());
        if (GetBlobSize() == 0 || GetTimerOperation() == 0) {
            str += " expires: ";
            str += StrCLASS(GetTimerDuration().Get());
            if (GetBlobSize() != 0 && IsTimerPeriodic())
                str += " (periodic)";
        }
        break;
    case ActionType_Enable: {
        str += GetEnableFlag() ? "Enable " : "Disable ";
        tPersistentRef<SLEnabledCLASS> record(
            qfFindWorldObject<SLEnabledCLASS>(kSLEnabledClass, GetEnableRecord(), pgd, "enable-record id"));
        if (record.m_pObject != nullptr)
            str += record->GetDescription(pgd);
        break;
    }
    case ActionType_SetView:
        str += "Set view ";
        AppendName<SLNodeCLASS>(str, kSLNodeClass, GetNodeId(), pgd, " ");
        AppendName<SLLocationCLASS>(str, kSLLocationClass, GetLocationId(), pgd, " ");
        AppendName<SLViewPointCLASS>(str, kSLViewPointClass, GetViewPointId(), pgd, " ");
        AppendName<SLViewCLASS>(str, kSLViewClass, GetViewId(), pgd, "");
        break;
    case ActionType_Function: {
        str += GetFunctionName();
        str += '(';
        const ULONG ulCount = GetArgCount();
        for (ULONG i = 0; i < ulCount; ++i) {
            if (i > 0)
                str += ',';
            str += GetFunctionArg(i).GetText(lEventKind);
        }
        str += ')';
        break;
    }
    case ActionType_URL:
        str += GetURLText();
        break;
    case ActionType_Interface:
        str += GetInterfaceOperationName(GetInterfaceOperation());
        str += ' ';
        AppendName<SLIFaceLayoutCLASS>(str, kSLIFaceLayoutClass, GetInterfaceLayoutId(), pgd, "");
        break;
    case ActionType_SelectInventory:
    case ActionType_DeselectInventory: {
        const Boolean bSelect = ulType == ActionType_SelectInventory;
        str += bSelect ? "Select " : "Deselect ";
        tPersistentRef<SLIconCLASS> icon(
            qfFindWorldObject<SLIconCLASS>(kSLInventoryClass, GetInventoryId(), pgd, "inventory id"));
        if (icon.m_pObject != nullptr)
            str += icon->GetName(pgd);
        else if (!bSelect)
            str += "any selected inventory";
        break;
    }
    case ActionType_NewGame:
        str += "New Game";
        break;
    case ActionType_LoadGameDialog:
        str += "Load Game Dialog";
        break;
    case ActionType_SaveGameDialog:
        str += "Save Game Dialog";
        break;
    case ActionType_QuitGame:
        str += "Quit Game Dialog";
        break;
    default:
        break;
    }
    return str;
}

Boolean SLActionCLASS::RefersTo(const CQuorPersist* pObject, SLGameDataCLASS* pgd) const
{
    if (pObject == nullptr)
        return FALSE;
    const QuorID  id = pObject->getID();
    const ULONG   ulType = GetActionType();
    const Boolean bAssetType = ulType == ActionType_Asset || ulType == ActionType_3DSound;
    switch (pObject->getClassID()) {
    case kSLViewClass:
        return ulType == ActionType_SetView && GetViewId() == id;
    case kSLAssetRefClass: {
        if (!bAssetType)
            return FALSE;
        tPersistentRef<SLAssetRefListCLASS> list(FindSLObject<SLAssetRefListCLASS>(kSLAssetRefListClass, GetAssetList().GetValue(), pgd));
        return list.m_pObject != nullptr && list->GetStashList().GetPartRef().findID(id) >= 0;
    }
    case kSLAssetRefListClass:
        return bAssetType && GetAssetList().GetValue() == id;
    case kSLEnabledClass:
        return ulType == ActionType_Enable && GetEnableRecord() == id;
    case kSLInventoryClass:
        return (ulType == ActionType_SelectInventory || ulType == ActionType_DeselectInventory) && GetInventoryId() == id;
    case kSLIFaceLayoutClass:
        return ulType == ActionType_Interface && GetInterfaceLayoutId() == id;
    case kSLVariableClass: {
        std::vector<SLOperandCLASS> operands;
        if (HasCondition()) {
            operands.push_back(GetConditionOperand1());
            operands.push_back(GetConditionOperand2());
        }
        if (ulType == ActionType_Statement) {
            operands.push_back(GetStatementOperand1());
            operands.push_back(GetStatementOperand2());
        }
        if (ulType == ActionType_Function)
            for (ULONG i = 0; i < GetArgCount(); ++i)
                operands.push_back(GetFunctionArg(i));
        return std::any_of(operands.begin(), operands.end(), [id](const SLOperandCLASS& operand) {
            return operand.GetKind() == SLOperandCLASS::Kind_Variable && operand.GetValue() == id;
        });
    }
    default:
        return FALSE;
    }
}

Boolean SLActionCLASS::DeleteAssetList(SLGameDataCLASS* pgd)
{
    const ULONG ulType = GetActionType();
    if (ulType != ActionType_Asset && ulType != ActionType_3DSound)
        return FALSE;
    SLGameDataCLASS* pData = qfGameDataOr(pgd);
    if (pData == nullptr)
        return FALSE;
    tPersistentRef<SLAssetRefListCLASS> list(FindSLObject<SLAssetRefListCLASS>(kSLAssetRefListClass, GetAssetList().GetValue(), pData));
    if (list.m_pObject == nullptr)
        return FALSE;
    // Unhooked first: the action keeps its type with a list id of 0.
    (void)m_WriteParam(0, 4, 0);
    (void)list->GetStashList().DeleteAll();
    pData->RemoveFromDatabase(list.m_pObject);
    return TRUE;
}

Boolean SLActionCLASS::Test()
{
    SLActionCLASS action;
    SL_ASSERT(action.GetActionType() == ActionType_Statement && !action.HasCondition() && action.GetBlobSize() == 0);
    SL_ASSERT(action.GetActionTypeName() == "Statement" && GetActionGroupName(action.GetActionGroup()) == "Standard");
    SL_ASSERT(GetParamSize(ActionType_Function, TRUE, 2) == 38 && GetParamSize(20, FALSE, 0) == 0);
    SL_ASSERT(GetGroupOfType(15) == Group_None && GetActionTypeName(15).GetLength() == 0);
    action.SetActionType(ActionType_Timer);
    action.SetTimerDuration(MilliSecCLASS(5000));
    action.SetTimerNumber(3);
    action.SetTimerPeriodic(TRUE);
    SL_ASSERT(action.GetBlobSize() == 6 && action.GetTimerDuration().Get() == 5000);
    action.SetHasCondition(TRUE);
    SL_ASSERT(action.GetBlobSize() == 18 && action.GetTimerNumber() == 3 && action.IsTimerPeriodic());
    action.SetHasCondition(FALSE);
    SL_ASSERT(action.GetBlobSize() == 6 && action.GetTimerNumber() == 3);
    SL_ASSERT(action.GetDescription(0) == "Start Timer 3 expires: 5000 (periodic)");
    action.SetConditionOperator(9);
    SL_ASSERT(!action.EvaluateCondition(nullptr));
    SLActionCLASS blank;
    SL_ASSERT(blank.EvaluateCondition(nullptr) && blank.GetAssetOperation() == 1);
    std::vector<BYTE> bytes{1, 2, 3, 4, 5, 6};
    SwapParams(bytes, ActionType_Timer);
    SL_ASSERT(bytes[0] == 4 && bytes[3] == 1 && bytes[4] == 5);
    SwapParams(bytes, ActionType_Timer);
    SL_ASSERT(bytes[0] == 1 && bytes[3] == 4);
    return TRUE;
}
