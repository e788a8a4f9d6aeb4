#include "gamedata/SLStringCLASS.h"

#include "gamedata/GameDataRegistry.h"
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

ULONG SLStringCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + CQuorBlobData::storedLength(format.fIDSize);
}

Boolean SLStringCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    const Boolean wrote = m_scText.RelocateField(0, force, relocate);
    return CQuorPersist::commit(stream, force, relocate, deep) || wrote;
}

void SLStringCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    m_scText.ReadField(&stream, kTextTag, getDatabase());
}

void SLStringCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    m_scText.PrepareField(getDatabase());
    m_scText.WriteField(&stream, kTextTag);
}

void SLStringCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    m_scText.PrepareField(getDatabase());
}

void SLStringCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    m_scText.FreeField();
}

SLStringCLASS* SLStringCLASS::SetStr(const StrCLASS& scText)
{
    m_scText = scText;
    setDirty(kChanged);
    return this;
}

SLStringCLASS* SLStringCLASS::SetStr(const CHAR* pszText)
{
    return SetStr(StrCLASS(pszText));
}

StrCLASS& SLStringCLASS::GetStrRef()
{
    setDirty(kChanged);
    return m_scText;
}

Boolean SLStringCLASS::Test()
{
    SLStringCLASS* str = Create();
    if (str == nullptr)
        return FALSE;
    SL_ASSERT(str->GetText() == nullptr);
    SL_ASSERT(str->SetStr("str, baby") == str);
    SL_ASSERT(str->GetStr() == "str, baby");
    str->GetStrRef() += "!";
    SL_ASSERT(str->GetStr() == "str, baby!");
    str->release();
    return TRUE;
}
