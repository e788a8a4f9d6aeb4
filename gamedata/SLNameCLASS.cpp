#include "gamedata/SLNameCLASS.h"

#include "gamedata/GameDataRegistry.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorFileFormat.h"

namespace {
constexpr ULONG kNameTag = 101;
constexpr ULONG kDescriptionTag = 102;
}  // namespace

SLNameCLASS::SLNameCLASS() = default;

SLNameCLASS::SLNameCLASS(const StrCLASS& scName, const StrCLASS& scDescription)
{
    SetName(scName);
    SetDescription(scDescription);
}

SLNameCLASS* SLNameCLASS::Create()
{
    return SLNewObject<SLNameCLASS>();
}

ULONG SLNameCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + 2 * CQuorBlobData::storedLength(format.fIDSize);
}

Boolean SLNameCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    Boolean wrote = m_scName.RelocateField(0, force, relocate);
    wrote = m_scDescription.RelocateField(0, force, relocate) || wrote;
    return CQuorPersist::commit(stream, force, relocate, deep) || wrote;
}

void SLNameCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    m_scName.ReadField(&stream, kNameTag, getDatabase());
    m_scDescription.ReadField(&stream, kDescriptionTag, getDatabase());
}

void SLNameCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    m_scName.PrepareField(getDatabase());
    m_scName.WriteField(&stream, kNameTag);
    m_scDescription.PrepareField(getDatabase());
    m_scDescription.WriteField(&stream, kDescriptionTag);
}

void SLNameCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    m_scName.PrepareField(getDatabase());
    m_scDescription.PrepareField(getDatabase());
}

void SLNameCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    m_scName.FreeField();
    m_scDescription.FreeField();
}

void SLNameCLASS::SetName(const StrCLASS& scName)
{
    m_scName = scName;
    setDirty(kChanged);
}

void SLNameCLASS::SetDescription(const StrCLASS& scDescription)
{
    m_scDescription = scDescription;
    setDirty(kChanged);
}

Boolean SLNameCLASS::Test()
{
    SLNameCLASS* name = Create();
    if (name == nullptr)
        return FALSE;
    SL_ASSERT(name->GetName().IsEmpty() && !name->GetName().IsNull());
    SL_ASSERT(name->GetDescription().IsEmpty());
    name->SetDescription("Desc");
    SL_ASSERT(name->GetName().IsEmpty() && name->GetDescription() == "Desc");
    name->SetName("Name");
    SL_ASSERT(name->GetName() == "Name" && name->GetDescription() == "Desc");
    const CQuorFileFormat format(kSLCurrentFormat, 0x501);
    SL_ASSERT(name->getFileLength(format) == CQuorPersist::getFileLength(format) + 16);
    name->release();
    return TRUE;
}
