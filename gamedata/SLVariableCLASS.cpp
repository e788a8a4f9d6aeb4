/*
 * Keeps a variable's name, type byte and owner link, and moves its record to and from the
 * database. One field walk describes the record; SLFieldWalk uses it for length, commit, read,
 * write and file space, each joined with the base class's own part. Type and const flag share a
 * byte, so their setters mask one half and keep the other. The owner is held as class and ID, not
 * as a pointer, and is looked up on demand.
 */
#include "gamedata/SLVariableCLASS.h"

#include <array>

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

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

// The line order is the stored order, so moving, adding or dropping a line changes how existing
// records are read. Self is a template parameter so that const and non-const objects can share the
// walk.
template <class V, class Self>
void SLVariableCLASS::WalkFields(V& v, Self& self)
{
    v.Text(self.m_strName, Tag_Name);
    v.Long(self.m_ulValue, Tag_Value);
    v.Long(self.m_idOwner, Tag_OwnerId);
    v.Char(self.m_byOwnerClass, Tag_OwnerClass);
    v.Char(self.m_byType, Tag_Type);
}

ULONG SLVariableCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLVariableCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The base commit goes in as a callable, so SLFieldWalk::Commit decides when it runs.
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

void SLVariableCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLVariableCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLVariableCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    SLFieldWalk::Allocate(*this);
}

void SLVariableCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    SLFieldWalk::Free(*this);
}

void SLVariableCLASS::SetName(const StrCLASS& strName)
{
    m_strName = strName;
    setDirty(kChanged);
}

void SLVariableCLASS::SetVariableType(BYTE byType)
{
    // Bit 7 comes from the old byte, bits 0-6 from the argument: 0x82 with type 3 gives 0x83.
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
    // Gives "Char", "Int", "Bool", "Str" and "SLIn".
    const ULONG ulLength = byType == VType_Integer || byType == VType_String ? 3 : 4;
    return StrNullCLASS(kTypeNames[byType], ulLength);
}

void SLVariableCLASS::SetOwner(const CQuorPersist* pOwner)
{
    if (pOwner == nullptr)
        return;
    // The class ID is cut to one byte, so an owner's class must be below 256.
    m_byOwnerClass = static_cast<BYTE>(pOwner->getClassID());
    m_idOwner = pOwner->getID();
    setDirty(kChanged);
}

CQuorPersist* SLVariableCLASS::GetOwner(SLGameDataCLASS* pGameData) const
{
    return SLGameDataCLASS::FindObject(m_byOwnerClass, m_idOwner, pGameData);
}
