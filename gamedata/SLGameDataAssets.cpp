// The container's operations on asset categories: numbering on add, the
// number stored in asset references, clearing it again, and deletion.

#include <bitset>

#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLObjectWalk.h"

Boolean SLGameDataCLASS::AddSLObject(SLAssetCategoryCLASS* pCategory)
{
    if (pCategory == nullptr || !AddToDatabase(pCategory))
        return FALSE;
    // A category that arrives with a number keeps it, and no check is made that the number is
    // free.
    if (pCategory->GetNumber() != 0)
        return TRUE;
    // The lowest number 1..254 that no category holds; 0 stays when all are
    // taken.
    std::bitset<SLAssetCategoryCLASS::byMAX_NUMBER + 1> taken;
    // Numbers above the maximum are skipped because bitset::set throws for a position outside its
    // size. The new category is already in the database; its own 0 marks only bit 0, which the
    // search never tests.
    qfForEachObject<SLAssetCategoryCLASS>(this, kSLAssetCategoryClass, [&](SLAssetCategoryCLASS& category) {
        if (category.GetNumber() <= SLAssetCategoryCLASS::byMAX_NUMBER)
            taken.set(category.GetNumber());
    });
    // With 1, 2 and 4 taken, the search stops at 3, so gaps left by deleted categories are filled
    // first.
    for (ULONG ulNumber = 1; ulNumber <= SLAssetCategoryCLASS::byMAX_NUMBER; ++ulNumber) {
        if (!taken.test(ulNumber)) {
            pCategory->SetNumber(static_cast<BYTE>(ulNumber));
            break;
        }
    }
    return TRUE;
}

Boolean SLGameDataCLASS::HookSLObject(SLAssetCategoryCLASS* pCategory, SLAssetRefCLASS* pAssetRef)
{
    if (pCategory == nullptr || pAssetRef == nullptr)
        return FALSE;
    // The value stored is the category's number, not a database id. A category still at 0
    // therefore leaves the reference without a category.
    pAssetRef->SetAssetCategoryDbId(pCategory->GetNumber());
    return TRUE;
}

void SLGameDataCLASS::UnhookSLObject(SLAssetCategoryCLASS* pCategory, SLAssetRefCLASS* pAssetRef)
{
    if (pCategory == nullptr)
        return;
    // Given a reference, only that one is cleared, whatever category it held. With null, every
    // reference carrying this category's number is cleared.
    if (pAssetRef != nullptr) {
        pAssetRef->SetAssetCategoryDbId(0);
        return;
    }
    const BYTE byNumber = pCategory->GetNumber();
    qfForEachObject<SLAssetRefCLASS>(this, kSLAssetRefClass, [&](SLAssetRefCLASS& assetRef) {
        if (assetRef.GetAssetCategoryDbId() == byNumber)
            assetRef.SetAssetCategoryDbId(0);
    });
}

void SLGameDataCLASS::UnhookSLObject(SLAssetCategoryCLASS* pCategory)
{
    if (pCategory == nullptr)
        return;
    // The id is passed through a local copy and written back, so the category's field follows
    // whatever the call leaves in it.
    QuorID idName = pCategory->GetNameDbId();
    DeleteObjectName(&idName);
    pCategory->SetNameDbId(idName);
}

void SLGameDataCLASS::DeleteSLObject(SLAssetCategoryCLASS* pCategory)
{
    if (pCategory == nullptr)
        return;
    // Null selects the sweep over all references. It must run before the category is gone: its
    // number becomes free again, and a later category given that number would inherit the
    // references still holding it.
    UnhookSLObject(pCategory, nullptr);
    UnhookSLObject(pCategory);
    RemoveFromDatabase(pCategory);
}
