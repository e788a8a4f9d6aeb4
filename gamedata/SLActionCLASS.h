#pragma once

#include <span>

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLOperandCLASS.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/BlobCLASS.h"

class SLGameDataCLASS;
class SLIFaceLayoutCLASS;
class SLTriggerCLASS;

// One step that the engine performs when a trigger fires (class 65, static
// database): a type byte (bits 0-6 the type, bit 7 a condition is present)
// and a block of parameter bytes, laid out per type behind an optional
// 12-byte condition. The bytes are held exactly as stored, every multi-byte
// field big-endian, and every field is read and written with that byte
// order and within the block's real size: a field the block does not reach
// reads as its default and is not written. While the engine runs an action
// list the action may hold the running trigger (never stored), against
// which trigger locals resolve. Counted; single-threaded.
//
// Record after the base part:
//   101 parameter bytes (blob: block position, length)
//   102 type byte (formats before 7 number the types their own way)
class SLActionCLASS final : public CQuorPersist {
public:
    static constexpr ULONG Tag_Params = 101;
    static constexpr ULONG Tag_Type = 102;

    // The action types.
    enum : ULONG {
        ActionType_Statement = 0,
        ActionType_Asset = 1,
        ActionType_Timer = 2,
        ActionType_Enable = 3,
        ActionType_SetView = 4,
        ActionType_Function = 5,
        ActionType_3DSound = 6,
        ActionType_URL = 7,
        ActionType_Interface = 8,
        ActionType_SelectInventory = 9,
        ActionType_DeselectInventory = 10,
        ActionType_NewGame = 11,
        ActionType_LoadGameDialog = 12,
        ActionType_SaveGameDialog = 13,
        ActionType_QuitGame = 14,
        ActionType_Count = 15
    };
    // The groups; a type outside the table is in group 5.
    enum : ULONG { Group_Standard = 0,
                   Group_Interface = 1,
                   Group_Inventory = 2,
                   Group_Game = 3,
                   Group_None = 5 };

    static constexpr BYTE  byCONDITION_BIT = 0x80;
    static constexpr BYTE  byTYPE_MASK = 0x7F;
    static constexpr ULONG ulCONDITION_SIZE = 12;
    static constexpr ULONG ulFUNCTION_NAME_FIELD = 15;  // 14 characters and a 0 byte
    static constexpr ULONG ulURL_TEXT_FIELD = 81;       // 80 characters and a 0 byte
    // A function's parameters: its argument count, then the arguments' values
    // (4 bytes each), then their kinds (a byte each).
    static constexpr ULONG ulARG_COUNT_OFFSET = 15;
    static constexpr ULONG ulARGS_OFFSET = 16;

    SLActionCLASS();
    // Copies the bytes and the type byte, not the trigger; the copy is
    // marked changed.
    SLActionCLASS(const SLActionCLASS& other);
    SLActionCLASS& operator=(const SLActionCLASS& other);
    ~SLActionCLASS() override;

    Boolean Test() override;
    LONG    getClassID() const override { return kSLActionClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    // Renumbers the type byte of the older formats (bit 7 kept).
    ULONG reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;

    // Null when no memory can be had within the budget.
    static SLActionCLASS* Create();

    // Two actions never compare equal (their bytes are not compared), and
    // they have no order.
    bool    operator==(const SLActionCLASS& /*other*/) const { return false; }
    Boolean IsGreaterThan(const SLActionCLASS& /*other*/) const { return FALSE; }

    // Type and condition.
    ULONG        GetActionType() const { return m_byType & byTYPE_MASK; }
    BYTE         GetTypeByte() const { return m_byType; }
    void         SetActionType(ULONG ulType, SLGameDataCLASS* pgd = nullptr);
    Boolean      HasCondition() const { return (m_byType & byCONDITION_BIT) != 0; }
    void         SetHasCondition(Boolean bOn);
    StrNullCLASS GetActionTypeName() const { return GetActionTypeName(GetActionType()); }
    ULONG        GetActionGroup() const { return GetGroupOfType(GetActionType()); }

    // The whole block as stored (big-endian fields), and its size. Bytes that
    // cannot be read from a damaged file are reported and count as none.
    std::span<const BYTE> GetBlobBytes() const;
    ULONG                 GetBlobSize() const { return ULONG(m_blob.GetBlobSize()); }
    // The condition block and the parameter block inside it, as stored;
    // empty when there is none (no bytes, or no condition) and cut short
    // when the stored block is shorter than its type's size.
    std::span<const BYTE> GetCondition() const;
    std::span<const BYTE> GetParams() const;
    // Replaces the whole block with bytes in stored order: how the tools
    // and the fixture writer set the fields no setter writes (the
    // statement's operator, the argument count, the address text).
    void SetStoredBytes(std::span<const BYTE> bytes);
    // Marks the action changed and the bytes to be written at the next
    // commit.
    void MarkParamsChanged();

    // The table size of a type's block, with the condition.
    static ULONG        GetParamSize(ULONG ulType, Boolean bHasCondition, ULONG ulArgCount);
    static StrNullCLASS GetActionTypeName(ULONG ulType);
    static ULONG        GetGroupOfType(ULONG ulType);
    static StrNullCLASS GetActionGroupName(ULONG ulGroup);
    static StrNullCLASS GetCompareOperatorName(ULONG ulOperator);
    static StrNullCLASS GetAssignOperatorName(ULONG ulOperator);
    static StrNullCLASS GetAssetOperationName(ULONG ulOperation);
    static StrNullCLASS GetTimerOperationName(ULONG ulOperation);
    static StrNullCLASS GetInterfaceOperationName(ULONG ulOperation);
    // Reverses, in place, the multi-byte fields of a block of the type byte
    // (stored order <-> the machine's little-endian order): its own inverse.
    // Fields past the end of the bytes are left alone.
    static void SwapParams(std::span<BYTE> bytes, BYTE byType);

    // The condition.
    SLOperandCLASS GetConditionOperand1() const;
    SLOperandCLASS GetConditionOperand2() const;
    ULONG          GetConditionOperator() const;
    void           SetConditionOperand1(const SLOperandCLASS& operand);
    void           SetConditionOperand2(const SLOperandCLASS& operand);
    void           SetConditionOperator(ULONG ulOperator);
    // TRUE without a condition; FALSE for an operator above 7.
    Boolean EvaluateCondition(SLTriggerCLASS* pTrigger) const;

    // The running trigger, counted while held.
    void            SetArguments(SLTriggerCLASS* pTrigger);
    SLTriggerCLASS* GetArguments() const { return m_pTrigger; }

    // Fields by type. A setter makes the action its type first (keeping a
    // block of that type) and writes nothing when the block has no room; a
    // getter reads the current block whatever the type, the default when
    // the bytes are not there.
    void           SetStatementOperand1(const SLOperandCLASS& operand);
    void           SetStatementOperand2(const SLOperandCLASS& operand);
    SLOperandCLASS GetStatementOperand1() const;
    SLOperandCLASS GetStatementOperand2() const;
    ULONG          GetAssignOperator() const;
    void           SetAssetList(const SLOperandCLASS& operand, Boolean bIs3DSound, SLGameDataCLASS* pgd = nullptr);
    SLOperandCLASS GetAssetList() const;
    void           SetAssetOperation(ULONG ulOperation);  // keeps the type
    ULONG          GetAssetOperation() const;
    void           Set3DSoundPosition(const PointCLASS& pt, SLGameDataCLASS* pgd = nullptr);
    PointCLASS     Get3DSoundPosition() const;
    void           SetTimerDuration(const MilliSecCLASS& msDuration);
    MilliSecCLASS  GetTimerDuration() const;
    void           SetTimerNumber(ULONG ulNumber);
    ULONG          GetTimerNumber() const;
    void           SetTimerPeriodic(Boolean bPeriodic);
    Boolean        IsTimerPeriodic() const;
    void           SetTimerOperation(ULONG ulOperation);
    ULONG          GetTimerOperation() const;
    void           SetEnableRecord(QuorID idRecord);
    QuorID         GetEnableRecord() const;
    void           SetEnableFlag(ULONG ulFlag);
    Boolean        GetEnableFlag() const;
    void           SetViewId(QuorID id);
    void           SetNodeId(QuorID id);
    void           SetLocationId(QuorID id);
    void           SetViewPointId(QuorID id);
    QuorID         GetViewId() const;
    QuorID         GetNodeId() const;
    QuorID         GetLocationId() const;
    QuorID         GetViewPointId() const;
    // Blanks removed, cut to 14 characters.
    void         SetFunctionName(const StrCLASS& strName);
    StrNullCLASS GetFunctionName() const;
    ULONG        GetArgCount() const;
    // Writes only an argument below the count.
    void           SetFunctionArg(ULONG ulIndex, const SLOperandCLASS& operand);
    SLOperandCLASS GetFunctionArg(ULONG ulIndex) const;
    void           SetURLValue(ULONG ulValue);
    StrNullCLASS   GetURLText() const;
    void           SetInterfaceLayout(QuorID idLayout);
    QuorID         GetInterfaceLayoutId() const;
    // The layout with one reference, found in the container (null: the
    // current one); null for id 0 or none.
    SLIFaceLayoutCLASS* GetInterfaceLayout(SLGameDataCLASS* pgd = nullptr) const;
    void                SetInterfaceOperation(ULONG ulOperation);
    ULONG               GetInterfaceOperation() const;
    void                SetSelectInventory(QuorID idInventory);
    void                SetDeselectInventory(QuorID idInventory);
    QuorID              GetInventoryId() const;

    static StrNullCLASS GetTimerName(ULONG ulNumber);
    static ULONG        GetTimerCount() { return 26; }
    static ULONG        GetMaxArgCount() { return 255; }

    // Performs a Statement on its operands; nothing for another type.
    void ExecuteStatement(SLTriggerCLASS* pTrigger) const;
    // The one-line text, event parameters named for the event kind; objects
    // named by id are looked up in the container (null: the current one).
    StrNullCLASS GetDescription(LONG lEventKind, SLGameDataCLASS* pgd = nullptr) const;
    // Whether the action names the object (a view, asset reference or list,
    // enable record, inventory icon, interface layout or variable).
    Boolean RefersTo(const CQuorPersist* pObject, SLGameDataCLASS* pgd = nullptr) const;
    // An Asset or 3D Sound action's list, when it exists: deleted with its
    // hook to this action; TRUE then.
    Boolean DeleteAssetList(SLGameDataCLASS* pgd = nullptr);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    // The offset of the parameter block inside the bytes.
    ULONG m_ParamOffset() const { return HasCondition() ? ulCONDITION_SIZE : 0; }
    // Reads a field at an offset of the whole block: the default when the
    // bytes do not reach its end.
    ULONG m_ReadField(ULONG ulOffset, ULONG ulWidth, ULONG ulDefault) const;
    // Writes a field when the bytes reach its end; FALSE (nothing written)
    // when not.
    Boolean m_WriteField(ULONG ulOffset, ULONG ulWidth, ULONG ulValue);
    // The parameter block's fields by offset.
    ULONG   m_ReadParam(ULONG ulOffset, ULONG ulWidth, ULONG ulDefault) const;
    Boolean m_WriteParam(ULONG ulOffset, ULONG ulWidth, ULONG ulValue);
    // Replaces the bytes with a copy of the given ones.
    void m_StoreBytes(std::span<const BYTE> bytes);
    void m_TypeAndMark(ULONG ulType);

    mutable BlobCLASS m_blob;
    SLTriggerCLASS*   m_pTrigger = nullptr;
    BYTE              m_byType = 0;
};
