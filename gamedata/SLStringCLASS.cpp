/*
 * Holds the text of a string variable and stores it in the object database. One field walk names
 * the text, and each storage step runs that walk along with the base class's own step. SetStr and
 * GetStrRef mark the object changed.
 */
#include "gamedata/SLStringCLASS.h"

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLFieldWalk.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorFileFormat.h"

namespace {
constexpr ULONG kTextTag = 101;
}  // namespace

SLStringCLASS::SLStringCLASS(const StrCLASS& scText) : m_scText(scText) {}

SLStringCLASS::SLStringCLASS(const CHAR* pszText) : m_scText(pszText) {}

SLStringCLASS* SLStringCLASS::Create()
{
    return SLNewObject<SLStringCLASS>();
}

template <class V, class Self>
void SLStringCLASS::WalkFields(V& v, Self& self)
{
    v.Text(self.m_scText, kTextTag);
}

ULONG SLStringCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLStringCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The base commit is handed over as a callback, so the walk decides when it runs; it must not
    // also be called here.
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

void SLStringCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLStringCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLStringCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    // The text lives in a side block, which the base call does not know about. freeFileSpace has
    // to pair with this.
    SLFieldWalk::Allocate(*this);
}

void SLStringCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    SLFieldWalk::Free(*this);
}

SLStringCLASS* SLStringCLASS::SetStr(const StrCLASS& scText)
{
    m_scText = scText;
    setDirty(kChanged);
    // This is the same object without an added reference, so the caller gains nothing to release.
    return this;
}

SLStringCLASS* SLStringCLASS::SetStr(const CHAR* pszText)
{
    return SetStr(StrCLASS(pszText));
}

StrCLASS& SLStringCLASS::GetStrRef()
{
    // Marked now because the caller's later change cannot be seen here. Each call marks once, so
    // take a new reference for each change.
    setDirty(kChanged);
    return m_scText;
}

Boolean SLStringCLASS::Test()
{
    SLStringCLASS* str = Create();
    if (str == nullptr)
        return FALSE;
    // A new object has a null text, not an empty one.
    SL_ASSERT(str->GetText() == nullptr);
    SL_ASSERT(str->SetStr("str, baby") == str);
    SL_ASSERT(str->GetStr() == "str, baby");
    str->GetStrRef() += "!";
    SL_ASSERT(str->GetStr() == "str, baby!");
    str->release();
    return TRUE;
}
