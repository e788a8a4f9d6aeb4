/*
 * Stores an address as the id of a name object, followed by reserved bytes. The text itself is
 * handled by the naming base, so this code deals only with creation and the record. Length,
 * reading and writing each run the base part first and then the same field walk.
 */
#include "gamedata/SLURLCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kURLTagName = 101;
// Reserved bytes after the name id.
constexpr ULONG kReservedSize = 4;
}  // namespace

SLURLCLASS::SLURLCLASS(const StrCLASS& strURL, SLGameDataCLASS* pgd)
{
    SetURL(strURL, pgd);
}

SLURLCLASS* SLURLCLASS::Create()
{
    return SLNewObject<SLURLCLASS>();
}

template <class V, class Self>
void SLURLCLASS::WalkFields(V& v, Self& self)
{
    v.ULong(self.m_idName, kURLTagName);
    // The reserved bytes count towards the length and must stay last, after the name id.
    v.Reserved(kReservedSize);
}

ULONG SLURLCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLURLCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLURLCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

Boolean SLURLCLASS::Test()
{
    SLURLCLASS* pURL = Create();
    if (pURL == nullptr)
        return FALSE;
    SL_ASSERT(pURL->GetNameDbId() == 0);
    const CQuorFileFormat format(8, 0x501);
    // 4 bytes of name id and 4 reserved make the 8.
    SL_ASSERT(pURL->getFileLength(format) == CQuorPersist::getFileLength(format) + 8);
    pURL->release();
    return TRUE;
}
