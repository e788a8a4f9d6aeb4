/*
 * Adds a name id and a disc byte to the stored item list and answers whether an item belongs to
 * the layout. Loading and saving run the list owner's part first and then the field walk on the
 * same stream, so the walk starts where the list's part reference ends. The self-test needs an
 * open current container and takes a layout through storing, reopening and deletion.
 */
#include "gamedata/SLIFaceLayoutCLASS.h"

#include "gamedata/SelfTestReopen.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
// Starts at 102 because tag 101 belongs to the item list's part reference.
constexpr ULONG kIFaceLayoutTagName = 102;
constexpr ULONG kIFaceLayoutTagDisc = 103;
}  // namespace

SLIFaceLayoutCLASS::SLIFaceLayoutCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd)
{
    SetName(strName, pgd);
    SetDescription(strDescription, pgd);
}

template <class V, class Self>
void SLIFaceLayoutCLASS::WalkFields(V& v, Self& self)
{
    // Length, reading and writing all follow this walk, so a field added or moved here changes the
    // stored record: now 4 bytes of name id, then 1 of disc.
    v.ULong(self.m_idName, kIFaceLayoutTagName);
    v.Char(self.m_byDisc, kIFaceLayoutTagDisc);
}

ULONG SLIFaceLayoutCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLNamedCLASS::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLIFaceLayoutCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLNamedCLASS::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLIFaceLayoutCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLNamedCLASS::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLIFaceLayoutCLASS::SetDisc(BYTE byDisc)
{
    m_byDisc = byDisc;
    setDirty(kChanged);
}

Boolean SLIFaceLayoutCLASS::HasInterfaceItem(QuorID idItem)
{
    // Id 0 means no item and is refused before the search. The search gives a position, so 0 is a
    // hit on the first item and only a negative result means absent.
    return idItem != 0 && m_list.GetPartRef().findID(idItem) >= 0;
}

// Stores a named layout with a disc number through the current container,
// finds it again after reopening the files, and deletes it.
Boolean SLIFaceLayoutCLASS::Test()
{
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    if (pgd == nullptr || !pgd->IsOpen())
        return FALSE;
    QuorID idLayout = 0;
    {
        tPersistentRef<SLIFaceLayoutCLASS> layout(SLNewObject<SLIFaceLayoutCLASS>());
        if (layout.m_pObject == nullptr)
            return FALSE;
        SL_ASSERT(layout->GetDisc() == 0 && layout->GetNameDbId() == 0 && !layout->HasInterfaceItem(300));
        layout->SetName("TestIFace", pgd);
        layout->SetDescription("", pgd);
        layout->SetDisc(4);
        SL_ASSERT(pgd->AddSLObject(layout.m_pObject));
        // Only the id leaves this scope; after the reopen the layout is looked up by it, so the
        // checks below see stored values.
        idLayout = layout->getID();
    }
    if (!qfReopenForSelfTest(*pgd))
        return FALSE;
    tPersistentRef<SLIFaceLayoutCLASS> layout(FindSLObject<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, idLayout, pgd));
    if (layout.m_pObject == nullptr)
        return FALSE;
    SL_ASSERT(layout->GetName(pgd) == "TestIFace" && layout->GetDisc() == 4);
    pgd->DeleteSLObject(layout.m_pObject);
    // Commits the deletion, so the test layout does not stay in the database.
    SL_ASSERT(pgd->Commit(FALSE));
    return TRUE;
}
