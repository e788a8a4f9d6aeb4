// The action's stored form: the type and group tables, the byte order of
// the parameter block, type and condition changes, and the renumbering of
// the older formats' type bytes.

#include "gamedata/SLActionCLASS.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataReport.h"
#include "gamedata/SLGameFormat.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

// One row per action type: its display name, its group and the length its parameters take in the
// block.
struct ActionTypeInfo {
    const CHAR* pszName;
    ULONG       ulGroup;
    ULONG       ulSize;  // the block without condition (type 5 without arguments)
};

// Indexed by the type number in the low bits of m_byType, so the row order is part of the stored
// format. The sizes must agree with the offsets used below: a 3D Sound's 10 bytes end with the
// 2-byte field at offset 8.
constexpr std::array<ActionTypeInfo, SLActionCLASS::ActionType_Count> kTypes{{
    {"Statement", SLActionCLASS::Group_Standard, 11},
    {"Asset", SLActionCLASS::Group_Standard, 5},
    {"Timer", SLActionCLASS::Group_Standard, 6},
    {"Enable", SLActionCLASS::Group_Standard, 9},
    {"Set View", SLActionCLASS::Group_Standard, 16},
    {"C++ Function", SLActionCLASS::Group_Standard, 16},
    {"3D Sound", SLActionCLASS::Group_Standard, 10},
    {"URL", SLActionCLASS::Group_Standard, 85},
    {"Interface", SLActionCLASS::Group_Interface, 5},
    {"Select Inventory", SLActionCLASS::Group_Inventory, 4},
    {"Deselect Inventory", SLActionCLASS::Group_Inventory, 4},
    {"New Game", SLActionCLASS::Group_Game, 0},
    {"Load Game Dialog", SLActionCLASS::Group_Game, 0},
    {"Save Game Dialog", SLActionCLASS::Group_Game, 0},
    {"Quit Game", SLActionCLASS::Group_Game, 0},
}};

// This and the operation tables below are indexed by number, so reordering one would give existing
// numbers other names.
constexpr std::array<const CHAR*, 4> kGroupNames{"Standard", "Interface", "Inventory", "Game"};
constexpr std::array<const CHAR*, 5> kAssetOperations{"Preload", "Play/Display (once)", "Play/Display (loop)",
                                                      "Stop/Unshow", "Unload"};
constexpr std::array<const CHAR*, 2> kTimerOperations{"Start", "Stop"};
constexpr std::array<const CHAR*, 2> kInterfaceOperations{"Display", "Unshow"};
constexpr ULONG                      kArgBytes = 5;  // a 4-byte value and a kind byte per argument
constexpr ULONG                      kFunctionType = SLActionCLASS::ActionType_Function;

// An index past the end gives a null string instead of reading outside the table, so numbers from
// a damaged file can be passed in directly.
template <std::size_t N>
StrNullCLASS NameAt(const std::array<const CHAR*, N>& names, ULONG ulIndex)
{
    return ulIndex < N ? StrNullCLASS(names[ulIndex]) : StrNullCLASS();
}

// The type renumbering of the formats before 6 and before 7; any other old
// number becomes 0.
constexpr std::array<BYTE, 8>  kBelow6{0, 1, 2, 3, 4, 8, 5, 6};
// No entry yields 7, the URL row of kTypes, so a URL action has no number before format 7 and
// OldNumber stores it as 0.
constexpr std::array<BYTE, 14> kBelow7{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};

template <std::size_t N>
BYTE Renumber(BYTE byType, const std::array<BYTE, N>& table)
{
    // The condition flag shares the byte with the type, so it is masked off before the lookup and
    // put back unchanged afterwards.
    const ULONG ulOld = byType & SLActionCLASS::byTYPE_MASK;
    const BYTE  byNew = ulOld < N ? table[ulOld] : 0;
    return static_cast<BYTE>((byType & SLActionCLASS::byCONDITION_BIT) | byNew);
}

// The number a format before 7 gives the type: the inverse of the
// renumbering above. A type the format does not have is stored as 0, the
// number the renumbering gives any unknown one.
template <std::size_t N>
BYTE OldNumber(BYTE byType, const std::array<BYTE, N>& table)
{
    const BYTE byCurrent = byType & SLActionCLASS::byTYPE_MASK;
    const auto found = std::find(table.begin(), table.end(), byCurrent);
    const BYTE byOld = found == table.end() ? 0 : static_cast<BYTE>(found - table.begin());
    return static_cast<BYTE>((byType & SLActionCLASS::byCONDITION_BIT) | byOld);
}

// Undoes the renumbering newest step first, since kBelow6 yields numbers that are only meaningful
// as input to kBelow7. For format 5, type 5 stays 5 in the first step and is found at index 6 of
// kBelow6 in the second, so 6 is stored.
BYTE StoredType(BYTE byType, ULONG ulFormat)
{
    if (ulFormat < 7)
        byType = OldNumber(byType, kBelow7);
    if (ulFormat < 6)
        byType = OldNumber(byType, kBelow6);
    return byType;
}

void Reverse(std::span<BYTE> bytes, ULONG ulOffset, ULONG ulWidth)
{
    // Comparing the width with the bytes left, not offset plus width with the size, cannot
    // overflow. A field that does not fit entirely is left as it is.
    if (ulOffset <= bytes.size() && ulWidth <= bytes.size() - ulOffset)
        std::reverse(bytes.begin() + ulOffset, bytes.begin() + ulOffset + ulWidth);
}

}  // namespace

SLActionCLASS::SLActionCLASS() : m_blob(this) {}

// The blob is constructed with this action as its owner, not copied from the source, and the base
// is default-constructed, so the copy takes over no database state. The trigger set by
// SetArguments is not carried over either.
SLActionCLASS::SLActionCLASS(const SLActionCLASS& other) : CQuorPersist(), m_blob(this), m_byType(other.m_byType)
{
    m_StoreBytes(other.GetBlobBytes());
    setDirty(kChanged);
}

SLActionCLASS& SLActionCLASS::operator=(const SLActionCLASS& other)
{
    // Without this an action assigned to itself would be marked changed and have its block
    // replaced for nothing.
    if (this == &other)
        return *this;
    m_byType = other.m_byType;
    m_StoreBytes(other.GetBlobBytes());
    MarkParamsChanged();
    return *this;
}

SLActionCLASS::~SLActionCLASS()
{
    // Lets go of the trigger that SetArguments may have left held.
    SetArguments(nullptr);
}

SLActionCLASS* SLActionCLASS::Create()
{
    return SLNewObject<SLActionCLASS>();
}

// The single list of stored fields, block first and type byte second. The length, commit, read,
// write and space methods below all hand the action to SLFieldWalk, so a new field belongs here
// and not in each of them. StoredType goes along so that the type byte can be given the number an
// older format uses.
template <class V, class Self>
void SLActionCLASS::WalkFields(V& v, Self& self)
{
    v.Blob(self.m_blob, Tag_Params);
    v.Char(self.m_byType, Tag_Type, StoredType);
}

ULONG SLActionCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLActionCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The base class's commit is passed as a callable, which leaves it to the field walk to place
    // it relative to the block's own commit.
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

// The bytes stay in stored order in memory, so reading and writing move
// them unchanged; every field access converts.
void SLActionCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    // The base part comes first here and in writeObject; the two must keep the same order or the
    // fields would be read from the wrong positions.
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLActionCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

// The block's space comes before the record's, which fixes where a new
// action's bytes lie in the file.
void SLActionCLASS::allocateFileSpace()
{
    SLFieldWalk::Allocate(*this);
    CQuorPersist::allocateFileSpace();
}

void SLActionCLASS::freeFileSpace()
{
    SLFieldWalk::Free(*this);
    CQuorPersist::freeFileSpace();
}

// Brings the type byte of an older record up to current numbers; the parameter block is not
// touched. The steps build on each other, so a format 5 record runs through both tables: type 6
// becomes 5 by kBelow6 and stays 5 by kBelow7. A format 6 record takes only the second step, where
// 7 becomes 8.
ULONG SLActionCLASS::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    const ULONG ulResult = CQuorPersist::reformat(oldFormat, newFormat);
    const ULONG ulOld = SLFormatNumber(&oldFormat);
    if (ulOld < 6) {
        m_byType = Renumber(m_byType, kBelow6);
        setDirty(kChanged);
    }
    if (ulOld < 7) {
        m_byType = Renumber(m_byType, kBelow7);
        setDirty(kChanged);
    }
    return ulResult;
}

// The view points into the blob's own buffer, so it must not be used after m_StoreBytes has
// replaced the block. An empty view stands for no block as well as for one that could not be read.
std::span<const BYTE> SLActionCLASS::GetBlobBytes() const
{
    const LONG lSize = m_blob.GetBlobSize();
    if (lSize <= 0)
        return {};
    const BYTE* pBytes = nullptr;
    try {
        pBytes = static_cast<const BYTE*>(m_blob.GetBlobData());
    } catch (const CQuorError&) {
        // The database error stops here: it is reported, pBytes is still null, and the caller sees
        // an empty block.
        qfReportBadGameData(getClassID(), "action parameter block", lSize, "readable from the file");
    }
    if (pBytes == nullptr)
        return {};
    return {pBytes, std::size_t(lSize)};
}

std::span<const BYTE> SLActionCLASS::GetCondition() const
{
    if (!HasCondition())
        return {};
    const std::span<const BYTE> bytes = GetBlobBytes();
    // A block shorter than a condition yields just the bytes it has.
    return bytes.first(std::min<std::size_t>(bytes.size(), ulCONDITION_SIZE));
}

// The parameters begin where m_ParamOffset says, which depends on the condition flag. A block that
// ends at or before that point gives an empty view.
std::span<const BYTE> SLActionCLASS::GetParams() const
{
    const std::span<const BYTE> bytes = GetBlobBytes();
    const std::size_t           offset = m_ParamOffset();
    return offset < bytes.size() ? bytes.subspan(offset) : std::span<const BYTE>();
}

// Replaces the whole block, condition included, without checking it against the type. The bytes
// must already be in stored order.
void SLActionCLASS::SetStoredBytes(std::span<const BYTE> bytes)
{
    m_StoreBytes(bytes);
    MarkParamsChanged();
}

// Record and block carry separate change marks, and both are needed: the first covers the type
// byte, the second the block.
void SLActionCLASS::MarkParamsChanged()
{
    setDirty(kChanged);
    m_blob.SetBlobDirty();
}

// Copies the bytes before the old block is replaced, so the source may be a view of that same
// block. If no buffer can be had, the old block stays. Nothing is marked changed here; that is
// left to the callers.
void SLActionCLASS::m_StoreBytes(std::span<const BYTE> bytes)
{
    void* pCopy = nullptr;
    if (!bytes.empty()) {
        pCopy = BlobCLASS::AllocBuffer(LONG(bytes.size()));
        if (pCopy == nullptr)
            return;
        std::memcpy(pCopy, bytes.data(), bytes.size());
    }
    // The blob takes over the buffer, which is why it comes from BlobCLASS::AllocBuffer and is not
    // freed here. Empty input passes null and length 0, which clears the block.
    m_blob.SetBlobData(pCopy, LONG(bytes.size()));
}

// Reads a field with its most significant byte first, whatever the machine's own order: 00 00 01
// 2C gives 1, then 1 * 256 + 44 = 300. A field not wholly inside the block gives the default, so
// short blocks need no check by the caller.
ULONG SLActionCLASS::m_ReadField(ULONG ulOffset, ULONG ulWidth, ULONG ulDefault) const
{
    const std::span<const BYTE> bytes = GetBlobBytes();
    if (ulOffset > bytes.size() || ulWidth > bytes.size() - ulOffset)
        return ulDefault;
    ULONG ulValue = 0;
    for (ULONG i = 0; i < ulWidth; ++i)
        ulValue = (ulValue << 8) | bytes[ulOffset + i];
    return ulValue;
}

// The counterpart of m_ReadField. It never enlarges the block: a field outside it is refused with
// FALSE.
Boolean SLActionCLASS::m_WriteField(ULONG ulOffset, ULONG ulWidth, ULONG ulValue)
{
    const std::span<const BYTE> old = GetBlobBytes();
    if (ulOffset > old.size() || ulWidth > old.size() - ulOffset)
        return FALSE;
    std::vector<BYTE> bytes(old.begin(), old.end());
    // The highest byte goes first: 300 in 4 bytes is shifted by 24, 16, 8 and 0 and stored as 00
    // 00 01 2C. A 1-byte field keeps only the low 8 bits.
    for (ULONG i = 0; i < ulWidth; ++i)
        bytes[ulOffset + i] = static_cast<BYTE>(ulValue >> (8 * (ulWidth - 1 - i)));
    m_StoreBytes(bytes);
    MarkParamsChanged();
    return TRUE;
}

// Offsets here count from the parameters, so an Asset's operation is at 4 with or without a
// condition in front.
ULONG SLActionCLASS::m_ReadParam(ULONG ulOffset, ULONG ulWidth, ULONG ulDefault) const
{
    return m_ReadField(m_ParamOffset() + ulOffset, ulWidth, ulDefault);
}

Boolean SLActionCLASS::m_WriteParam(ULONG ulOffset, ULONG ulWidth, ULONG ulValue)
{
    return m_WriteField(m_ParamOffset() + ulOffset, ulWidth, ulValue);
}

// The argument count matters only for a C++ Function: three arguments make 16 + 3 * 5 = 31 bytes,
// plus the condition if there is one. An unknown type counts as 0 bytes of its own.
ULONG SLActionCLASS::GetParamSize(ULONG ulType, Boolean bHasCondition, ULONG ulArgCount)
{
    ULONG ulSize = 0;
    if (ulType < ActionType_Count)
        ulSize = kTypes[ulType].ulSize + (ulType == kFunctionType ? kArgBytes * ulArgCount : 0);
    return ulSize + (bHasCondition ? ulCONDITION_SIZE : 0);
}

StrNullCLASS SLActionCLASS::GetActionTypeName(ULONG ulType)
{
    return ulType < ActionType_Count ? StrNullCLASS(kTypes[ulType].pszName) : StrNullCLASS();
}

ULONG SLActionCLASS::GetGroupOfType(ULONG ulType)
{
    return ulType < ActionType_Count ? kTypes[ulType].ulGroup : ULONG(Group_None);
}

StrNullCLASS SLActionCLASS::GetActionGroupName(ULONG ulGroup)
{
    return NameAt(kGroupNames, ulGroup);
}

StrNullCLASS SLActionCLASS::GetCompareOperatorName(ULONG ulOperator)
{
    return SLOperandCLASS::GetCompareName(ulOperator);
}

StrNullCLASS SLActionCLASS::GetAssignOperatorName(ULONG ulOperator)
{
    return SLOperandCLASS::GetAssignName(ulOperator);
}

StrNullCLASS SLActionCLASS::GetAssetOperationName(ULONG ulOperation)
{
    return NameAt(kAssetOperations, ulOperation);
}

StrNullCLASS SLActionCLASS::GetTimerOperationName(ULONG ulOperation)
{
    return NameAt(kTimerOperations, ulOperation);
}

StrNullCLASS SLActionCLASS::GetInterfaceOperationName(ULONG ulOperation)
{
    return NameAt(kInterfaceOperations, ulOperation);
}

// Reverses each multi-byte field in place, so the same call converts in either direction. Single
// bytes, such as the kinds and operator of a condition at 8 to 10, are left alone. Type and flag
// come from the argument, so no action object is needed.
void SLActionCLASS::SwapParams(std::span<BYTE> bytes, BYTE byType)
{
    ULONG ulBase = 0;
    if ((byType & byCONDITION_BIT) != 0) {
        Reverse(bytes, 0, 4);
        Reverse(bytes, 4, 4);
        ulBase = ulCONDITION_SIZE;
    }
    const auto swap32 = [&](ULONG ulOffset) { Reverse(bytes, ulBase + ulOffset, 4); };
    switch (byType & byTYPE_MASK) {
    case ActionType_Statement:
    case ActionType_Enable:
        swap32(0);
        swap32(4);
        break;
    case ActionType_Asset:
    case ActionType_Timer:
    case ActionType_URL:
    case ActionType_Interface:
    case ActionType_SelectInventory:
    case ActionType_DeselectInventory:
        swap32(0);
        break;
    case ActionType_SetView:
        for (ULONG ulOffset = 0; ulOffset < 16; ulOffset += 4)
            swap32(ulOffset);
        break;
    case ActionType_Function:
        // The count is one byte and reads the same in either order. The 4-byte values lie one
        // after another, so the step is 4 and not kArgBytes; a count larger than the block is
        // harmless because Reverse skips what does not fit.
        if (ulBase + SLActionCLASS::ulARG_COUNT_OFFSET < bytes.size()) {
            const ULONG ulCount = bytes[ulBase + SLActionCLASS::ulARG_COUNT_OFFSET];
            for (ULONG i = 0; i < ulCount; ++i)
                swap32(SLActionCLASS::ulARGS_OFFSET + 4 * i);
        }
        break;
    case ActionType_3DSound:
        swap32(0);
        // The two 2-byte fields follow the list at 0 and the operation byte at 4.
        Reverse(bytes, ulBase + 6, 2);
        Reverse(bytes, ulBase + 8, 2);
        break;
    default:
        break;
    }
}

void SLActionCLASS::m_TypeAndMark(ULONG ulType)
{
    m_byType = static_cast<BYTE>((m_byType & byCONDITION_BIT) | (ulType & byTYPE_MASK));
    setDirty(kChanged);
}

void SLActionCLASS::SetActionType(ULONG ulType, SLGameDataCLASS* pgd)
{
    const ULONG ulOld = GetActionType();
    const ULONG ulSize = GetBlobSize();
    // The same type with an empty block goes on, so that it can be given its zeroed parameters.
    if (ulType == ulOld && ulSize > 0)
        return;
    // An Asset action that becomes a 3D Sound keeps its list and operation;
    // any other change of an Asset or 3D Sound action deletes the list.
    Boolean bCarry = FALSE;
    ULONG   ulList = 0;
    ULONG   ulOperation = 0;
    if (ulOld == ActionType_Asset && ulType == ActionType_3DSound) {
        if (ulSize == 0)
            return;
        bCarry = TRUE;
        // Read now because the block is replaced further down.
        ulList = m_ReadParam(0, 4, 0);
        ulOperation = m_ReadParam(4, 1, 0);
    } else if (ulOld == ActionType_Asset || ulOld == ActionType_3DSound) {
        (void)DeleteAssetList(pgd);
    }
    m_TypeAndMark(ulType);
    // A copy, since GetCondition only gives a view of the block that m_StoreBytes is about to
    // replace.
    std::vector<BYTE> condition;
    if (HasCondition()) {
        const std::span<const BYTE> bytes = GetCondition();
        if (GetBlobSize() == 0)
            return;
        condition.assign(bytes.begin(), bytes.end());
    }
    const ULONG ulNewSize = GetParamSize(ulType, HasCondition(), 0);
    // Types of equal size keep their block, as when Select Inventory becomes Deselect Inventory
    // with 4 bytes each. Otherwise the new block is zeros behind the old condition, and a C++
    // Function starts without arguments.
    if (ulNewSize != GetBlobSize()) {
        std::vector<BYTE> zeros(ulNewSize, 0);
        std::copy_n(condition.begin(), std::min<std::size_t>(condition.size(), zeros.size()), zeros.begin());
        m_StoreBytes(zeros);
        MarkParamsChanged();
    }
    // A 3D Sound has its list and operation at the same offsets as an Asset, 0 and 4; its other
    // bytes stay zero.
    if (bCarry) {
        (void)m_WriteParam(0, 4, ulList);
        (void)m_WriteParam(4, 1, ulOperation);
    }
}

void SLActionCLASS::SetHasCondition(Boolean bOn)
{
    // Both sides are reduced to true or false first, since a Boolean may hold a nonzero value
    // other than TRUE.
    if ((bOn != FALSE) == (HasCondition() != FALSE))
        return;
    const ULONG                 ulType = GetActionType();
    // The count and the parameters must be taken before the flag flips, because the flag moves the
    // offset they are read from.
    const ULONG                 ulCount = ulType == kFunctionType ? m_ReadParam(SLActionCLASS::ulARG_COUNT_OFFSET, 1, 0) : 0;
    const std::span<const BYTE> oldParams = GetParams();
    const std::vector<BYTE>     params(oldParams.begin(), oldParams.end());
    m_byType = static_cast<BYTE>(m_byType ^ byCONDITION_BIT);
    setDirty(kChanged);
    // A new condition block is all zeros: 0 (a variable) = 0.
    const ULONG       ulOffset = m_ParamOffset();
    // Sized for the new flag: a Timer gaining a condition gets 6 bytes more than ulCONDITION_SIZE,
    // with its old 6 copied behind the zeros. Turning the flag off drops the condition for good.
    std::vector<BYTE> bytes(GetParamSize(ulType, bOn, ulCount), 0);
    if (ulOffset < bytes.size())
        std::copy_n(params.begin(), std::min<std::size_t>(params.size(), bytes.size() - ulOffset),
                    bytes.begin() + ulOffset);
    m_StoreBytes(bytes);
    MarkParamsChanged();
}

SLOperandCLASS SLActionCLASS::GetConditionOperand1() const
{
    if (!HasCondition() || GetBlobSize() == 0)
        return {};
    // Value and kind are stored apart: the values at 0 and 4, the kinds at 8 and 9. A block too
    // short for the kind makes the operand a number.
    return {m_ReadField(0, 4, 0), m_ReadField(8, 1, SLOperandCLASS::Kind_Number)};
}

SLOperandCLASS SLActionCLASS::GetConditionOperand2() const
{
    if (!HasCondition() || GetBlobSize() == 0)
        return {};
    return {m_ReadField(4, 4, 0), m_ReadField(9, 1, SLOperandCLASS::Kind_Number)};
}

ULONG SLActionCLASS::GetConditionOperator() const
{
    return HasCondition() ? m_ReadField(10, 1, 0) : 0;
}

void SLActionCLASS::SetConditionOperand1(const SLOperandCLASS& operand)
{
    // Makes room for the condition if there is none yet; an existing one keeps its other operand
    // and operator.
    SetHasCondition(TRUE);
    (void)m_WriteField(0, 4, operand.GetValue());
    (void)m_WriteField(8, 1, operand.GetKind());
}

void SLActionCLASS::SetConditionOperand2(const SLOperandCLASS& operand)
{
    SetHasCondition(TRUE);
    (void)m_WriteField(4, 4, operand.GetValue());
    (void)m_WriteField(9, 1, operand.GetKind());
}

void SLActionCLASS::SetConditionOperator(ULONG ulOperator)
{
    SetHasCondition(TRUE);
    (void)m_WriteField(10, 1, ulOperator);
}

// An action without a condition is always allowed to run. An operator number outside the known
// comparisons counts as not met, so a damaged condition blocks the action instead of releasing it.
Boolean SLActionCLASS::EvaluateCondition(SLTriggerCLASS* pTrigger) const
{
    if (!HasCondition())
        return TRUE;
    const ULONG ulOperator = GetConditionOperator();
    if (ulOperator >= SLOperandCLASS::Compare_Count)
        return FALSE;
    return SLOperandCLASS::Compare(ulOperator, GetConditionOperand1(), GetConditionOperand2(), pTrigger);
}

// Replaces the trigger held so far; null just releases it, as the destructor does.
void SLActionCLASS::SetArguments(SLTriggerCLASS* pTrigger)
{
    qfHoldRef(m_pTrigger, pTrigger);
}
