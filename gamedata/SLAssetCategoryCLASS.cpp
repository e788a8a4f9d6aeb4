/*
 * Stores a numbered, named category in the object database, keeping its name and description
 * outside the record and reaching both through one name id. Length, reading and writing handle the
 * base part first and then share one field walk, so the three agree on a single layout. Name calls
 * work on the container passed to them, while comparison uses the current one. The self-test saves
 * a category and an asset reference, reopens the container and checks that the stored number still
 * joins them.
 */
#include "gamedata/SLAssetCategoryCLASS.h"

#include "gamedata/SelfTestReopen.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Tags identify the fields in stored records, so these numbers must not change while existing
// files are to be read.
constexpr ULONG kAssetCategoryNameTag = 101;
constexpr ULONG kNumberTag = 102;

}  // namespace

SLAssetCategoryCLASS::SLAssetCategoryCLASS(const StrCLASS& scName, const StrCLASS& scDescription,
                                           SLGameDataCLASS* pgd)
{
    SetName(scName, pgd);
    SetDescription(scDescription, pgd);
}

SLAssetCategoryCLASS* SLAssetCategoryCLASS::Create()
{
    try {
        return new SLAssetCategoryCLASS();
    } catch (...) {
        return nullptr;
    }
}

template <class V, class Self>
void SLAssetCategoryCLASS::WalkFields(V& v, Self& self)
{
    // Self is const when called from getFileLength and non-const from readObject, so one list of
    // fields serves both. The order here is the stored order.
    v.ULong(self.m_idName, kAssetCategoryNameTag);
    v.Char(self.m_byNumber, kNumberTag);
}

ULONG SLAssetCategoryCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLAssetCategoryCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLAssetCategoryCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

// The number is compared first, which spares two name lookups when it differs. Name ids are not
// compared: two categories with separate name objects but the same text are equal.
Boolean SLAssetCategoryCLASS::operator==(const SLAssetCategoryCLASS& other) const
{
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    return m_byNumber == other.m_byNumber && GetName(pgd) == other.GetName(pgd);
}

StrNullCLASS SLAssetCategoryCLASS::GetName(SLGameDataCLASS* pgd) const
{
    return qfGetObjectName(m_idName, pgd);
}

StrNullCLASS SLAssetCategoryCLASS::GetDescription(SLGameDataCLASS* pgd) const
{
    // The description has no id of its own; it hangs on the same id as the name.
    return qfGetObjectDescription(m_idName, pgd);
}

void SLAssetCategoryCLASS::SetName(const StrCLASS& scName, SLGameDataCLASS* pgd)
{
    qfSetObjectName(scName, *this, m_idName, pgd);
}

void SLAssetCategoryCLASS::SetDescription(const StrCLASS& scDescription, SLGameDataCLASS* pgd)
{
    qfSetObjectDescription(scDescription, *this, m_idName, pgd);
}

void SLAssetCategoryCLASS::SetNumber(BYTE byNumber)
{
    m_byNumber = byNumber;
    setDirty(kChanged);
}

void SLAssetCategoryCLASS::SetNameDbId(QuorID idName)
{
    m_idName = idName;
    setDirty(kChanged);
}

// With the current container open: a named category hooked to a named
// asset reference survives a commit, close and reopen, and the reference
// finds it again by its number. Without a container there is nothing to do.
Boolean SLAssetCategoryCLASS::Test()
{
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    if (pgd == nullptr || !pgd->IsOpen())
        return TRUE;
    // The ids outlive the block below, whose end drops both object references before the container
    // is reopened.
    QuorID idCategory = 0;
    QuorID idAsset = 0;
    {
        tPersistentRef<SLAssetCategoryCLASS> category(Create());
        tPersistentRef<SLAssetRefCLASS>      asset(SLAssetRefCLASS::Create());
        if (category.m_pObject == nullptr || asset.m_pObject == nullptr)
            return FALSE;
        category->SetName("TestACat", pgd);
        category->SetDescription("", pgd);
        asset->SetName("ARef", pgd);
        SL_ASSERT(pgd->AddSLObject(category.m_pObject));
        SL_ASSERT(pgd->AddToDatabase(asset.m_pObject));
        SL_ASSERT(pgd->HookSLObject(category.m_pObject, asset.m_pObject));
        idCategory = category->getID();
        idAsset = asset->getID();
    }
    if (!qfReopenForSelfTest(*pgd))
        return FALSE;
    tPersistentRef<SLAssetCategoryCLASS> category(
        FindSLObject<SLAssetCategoryCLASS>(kSLAssetCategoryClass, idCategory, pgd));
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset, pgd));
    SL_ASSERT(category.m_pObject != nullptr && asset.m_pObject != nullptr);
    // Repeats the assertion as a real check, so a null is not used below even if the assertion
    // returns.
    if (category.m_pObject == nullptr || asset.m_pObject == nullptr)
        return FALSE;
    SL_ASSERT(category->GetName(pgd) == "TestACat");
    // Nothing in this test sets a number, so a nonzero one must come from the container calls
    // above.
    SL_ASSERT(category->GetNumber() != 0 && asset->GetAssetCategoryDbId() == category->GetNumber());
    tPersistentRef<SLAssetCategoryCLASS> found(asset->GetAssetCategory(pgd));
    // Comparing ids proves that the search by number reached this very category, not another with
    // the same number.
    SL_ASSERT(found.m_pObject != nullptr && found->getID() == idCategory);
    return TRUE;
}
