/*
 * Keeps a name and a description as two strings, whose record entries hold a position and a length
 * while the characters lie in side blocks. One field walk drives length, read, write, commit and
 * the handling of side-block space, next to the base class's own step. The setters mark the object
 * dirty.
 */
#include "gamedata/SLNameCLASS.h"

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLFieldWalk.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorFileFormat.h"

namespace {
constexpr ULONG kNameTextTag = 101;
constexpr ULONG kDescriptionTag = 102;
}  // namespace

SLNameCLASS::SLNameCLASS() = default;

SLNameCLASS::SLNameCLASS(const StrCLASS& scName, const StrCLASS& scDescription)
{
    // Going through the setters leaves a newly built object already marked dirty.
    SetName(scName);
    SetDescription(scDescription);
}

SLNameCLASS* SLNameCLASS::Create()
{
    return SLNewObject<SLNameCLASS>();
}

template <class V, class Self>
void SLNameCLASS::WalkFields(V& v, Self& self)
{
    v.Text(self.m_scName, kNameTextTag);
    v.Text(self.m_scDescription, kDescriptionTag);
}

ULONG SLNameCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLNameCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The base commit goes in as a callable instead of being run first as in the other overrides,
    // so SLFieldWalk decides when it runs.
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

void SLNameCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLNameCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLNameCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    SLFieldWalk::Allocate(*this);
}

void SLNameCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    SLFieldWalk::Free(*this);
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
    // A fresh name reads as empty text, not as null text.
    SL_ASSERT(name->GetName().IsEmpty() && !name->GetName().IsNull());
    SL_ASSERT(name->GetDescription().IsEmpty());
    name->SetDescription("Desc");
    SL_ASSERT(name->GetName().IsEmpty() && name->GetDescription() == "Desc");
    name->SetName("Name");
    SL_ASSERT(name->GetName() == "Name" && name->GetDescription() == "Desc");
    const CQuorFileFormat format(kSLCurrentFormat, 0x501);
    // Two strings at 8 bytes each, a position and a length, make 16. The characters of "Name" and
    // "Desc" do not count here.
    SL_ASSERT(name->getFileLength(format) == CQuorPersist::getFileLength(format) + 16);
    name->release();
    return TRUE;
}
