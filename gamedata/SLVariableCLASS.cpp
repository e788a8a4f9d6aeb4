#include "gamedata/SLVariableCLASS.h"

#include <array>

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

// Bytes of the value, owner ID, owner class and type byte.
constexpr ULONG ulFIXED_FIELDS = 4 + 4 + 1 + 1;

constexpr std::array<const CHAR*, 5> kTypeNames = {"Character", "Integer", "Boolean", "String", "SLInventory"};

}  // namespace

SLVariableCLASS* SLVariableCLASS::Create()
{
    try {
        return new SLVariableCLASS();
    } catch (...) {
        return nullptr;
    }
}

ULONG SLVariableCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + CQuorBlobData::storedLength(format.fIDSize) + ulFIXED_FIELDS;
}

Boolean SLVariableCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    const Boolean bName = m_strName.RelocateField(0, force, relocate);
    return CQuorPersist::commit(stream, force, relocate, deep) || bName;
}

void SLVariableCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    m_strName.ReadField(&stream, Tag_Name, getDatabase());
    m_ulValue = static_cast<ULONG>(stream.readLong(Tag_Value));
    m_idOwner = static_cast<QuorID>(stream.readLong(Tag_OwnerId));
    m_byOwnerClass = stream.readChar(Tag_OwnerClass);
    m_byType = stream.readChar(Tag_Type);
}

void SLVariableCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    m_strName.PrepareField(getDatabase());
    m_strName.WriteField(&stream, Tag_Name);
    stream.writeLong(static_cast<LONG>(m_ulValue), Tag_Value);
    stream.writeLong(static_cast<LONG>(m_idOwner), Tag_OwnerId);
    stream.writeChar(m_byOwnerClass, Tag_OwnerClass);
    stream.writeChar(m_byType, Tag_Type);
}

void SLVariableCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    m_strName.PrepareField(getDatabase());
}

void SLVariableCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    m_strName.FreeField();
}

void SLVariableCLASS::SetName(const StrCLASS& strName)
{
    m_strName = strName;
    setDirty(kChanged);
}

void SLVariableCLASS::SetVariableType(BYTE byType)
{
    m_byType = static_cast<BYTE>((m_byType & bCONST_FLAG) | (byType & bTYPE_MASK));
    setDirty(kChanged);
}

void SLVariableCLASS::SetConst(Boolean bConst)
{
    m_byType = static_cast<BYTE>(bConst ? m_byType | bCONST_FLAG : m_byType & bTYPE_MASK);
    setDirty(kChanged);
}

StrNullCLASS SLVariableCLASS::GetTypeName() const
{
    const BYTE byType = GetVariableType();
    return StrNullCLASS(byType < kTypeNames.size() ? kTypeNames[byType] : "");
}

StrNullCLASS SLVariableCLASS::GetTypeAbbrev() const
{
    const BYTE byType = GetVariableType();
    if (byType >= kTypeNames.size())
        return StrNullCLASS();
    const ULONG ulLength = byType == VType_Integer || byType == VType_String ? 3 : 4;
    return StrNullCLASS(kTypeNames[byType], ulLength);
}

void SLVariableCLASS::SetOwner(const CQuorPersist* pOwner)
{
    if (pOwner == nullptr)
        return;
    m_byOwnerClass = static_cast<BYTE>(pOwner->getClassID());
    m_idOwner = pOwner->getID();
    setDirty(kChanged);
}

CQuorPersist* SLVariableCLASS::GetOwner(SLGameDataCLASS* pGameData) const
{
    return SLGameDataCLASS::FindObject(m_byOwnerClass, m_idOwner, pGameData);
}
