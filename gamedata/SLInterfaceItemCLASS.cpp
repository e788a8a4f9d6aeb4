/*
 * Stores one element of an interface screen and packs its depth and transparency into a single
 * flag word. Length, read and write run through the same field walk, which takes in the user value
 * from format 5 on. Setters change a member and mark the item changed, while the asset getters and
 * the description look the stored list id up in a container. The self-test sends an item through a
 * real container and back.
 */
#include "gamedata/SLInterfaceItemCLASS.h"

#include "gamedata/SelfTestReopen.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameFormat.h"
#include "gamedata/SLLayoutConstants.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/tPersistentRef.h"

namespace {
constexpr ULONG kInterfaceItemTagStash = 101;
constexpr ULONG kInterfaceItemTagAssets = 102;
constexpr ULONG kInterfaceItemTagTriggers = 103;
constexpr ULONG kInterfaceItemTagFlags = 104;
constexpr ULONG kInterfaceItemTagUserValue = 105;
// The format that added the user value.
constexpr ULONG kUserValueFormat = 5;
}  // namespace

template <class V, class Self>
void SLInterfaceItemCLASS::WalkFields(V& v, Self& self)
{
    // The stash, two ids and the flags take 12 + 4 + 4 + 2 = 22 bytes; the user value makes it 24.
    v.Stash(self.m_stash, kInterfaceItemTagStash);
    v.ULong(self.m_idAssets, kInterfaceItemTagAssets);
    v.ULong(self.m_idTriggers, kInterfaceItemTagTriggers);
    v.UShort(self.m_usFlags, kInterfaceItemTagFlags);
    // The member is a LONG but the record gives it 2 signed bytes, so -32768 to 32767 is the range
    // that fits. Older formats leave the member untouched.
    if (v.Format() >= kUserValueFormat)
        v.Short(self.m_lUserValue, kInterfaceItemTagUserValue);
}

ULONG SLInterfaceItemCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLInterfaceItemCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLInterfaceItemCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLInterfaceItemCLASS::SetHotSpotStash(const SLHotSpotStashCLASS& stash)
{
    // The setter marks the item changed, which the writable GetHotSpotStash does not do by itself.
    m_stash = stash;
    setDirty(kChanged);
}

void SLInterfaceItemCLASS::SetAssetRefListDbId(QuorID idList)
{
    m_idAssets = idList;
    setDirty(kChanged);
}

SLAssetRefListCLASS* SLInterfaceItemCLASS::GetAssetRefList(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idAssets, pgd, "interface-item asset-list id");
}

SLAssetRefCLASS* SLInterfaceItemCLASS::GetFirstAssetRef(SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(m_idAssets, pgd, "interface-item asset-list id");
}

void SLInterfaceItemCLASS::SetZOrder(ULONG ulZOrder)
{
    // The old depth is cleared before the new one is put in, or the bits of both would mix.
    // Masking the argument too keeps a large depth away from bit 15: 300 is 0x12C, and 0x2C, or
    // 44, is kept.
    m_usFlags = USHORT((m_usFlags & ~usZORDER_MASK) | (ulZOrder & usZORDER_MASK));
    setDirty(kChanged);
}

ULONG SLInterfaceItemCLASS::GetLastZOrder()
{
    // The largest depth the low byte can hold, equal to usZORDER_MASK.
    return zoLAYER_255;
}

void SLInterfaceItemCLASS::SetTransparent(Boolean bTransparent)
{
    // Touches bit 15 alone, so the depth survives either way.
    m_usFlags = USHORT(bTransparent ? (m_usFlags | usTRANSPARENT) : (m_usFlags & ~usTRANSPARENT));
    setDirty(kChanged);
}

void SLInterfaceItemCLASS::SetUserValue(LONG lValue)
{
    m_lUserValue = lValue;
    setDirty(kChanged);
}

StrNullCLASS SLInterfaceItemCLASS::GetDescription(SLGameDataCLASS* pgd) const
{
    StrNullCLASS                          strText;
    // The holder takes over the reference from GetFirstAssetRef and drops it on return. With no
    // asset the text begins at "DB ID: ".
    const tPersistentRef<SLAssetRefCLASS> asset(GetFirstAssetRef(pgd));
    if (asset.m_pObject != nullptr) {
        strText += asset->GetName(pgd);
        strText += " ";
    }
    strText += "DB ID: ";
    strText += StrCLASS(ULONG(getID()));
    strText += qfRectText(m_stash.GetRect());
    return strText;
}

Boolean SLInterfaceItemCLASS::operator==(const SLInterfaceItemCLASS& other) const
{
    // The database id takes no part, so two stored items with the same content compare equal.
    return m_stash == other.m_stash && m_idAssets == other.m_idAssets && m_idTriggers == other.m_idTriggers &&
           m_usFlags == other.m_usFlags;
}

// The flag word's rules, then a transparent item of depth 10 stored in a
// layout through the current container and found again after reopening.
Boolean SLInterfaceItemCLASS::Test()
{
    // Needs an open current container, since the objects are really stored in it.
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    if (pgd == nullptr || !pgd->IsOpen())
        return FALSE;
    // The ids are kept outside the block because the objects are let go before the container is
    // reopened; the later lookups need them.
    QuorID idLayout = 0;
    QuorID idItem = 0;
    {
        tPersistentRef<SLIFaceLayoutCLASS>   layout(SLNewObject<SLIFaceLayoutCLASS>());
        tPersistentRef<SLInterfaceItemCLASS> item(Create());
        if (layout.m_pObject == nullptr || item.m_pObject == nullptr)
            return FALSE;
        SL_ASSERT(item->GetZOrder() == 0 && !item->IsTransparent() && item->GetUserValue() == 0);
        item->SetZOrder(300);
        item->SetTransparent(TRUE);
        // Depth 44 is 0x2C, and with bit 15 set the word is 0x802C.
        SL_ASSERT(item->GetZOrder() == 44 && item->GetFlagWord() == 0x802C && GetLastZOrder() == 255);
        item->SetZOrder(10);
        layout->SetName("Iface", pgd);
        layout->SetDescription("", pgd);
        // The layout goes in first, as the item is then added with it as parent.
        SL_ASSERT(pgd->AddSLObject(layout.m_pObject));
        SL_ASSERT(pgd->AddSLObject(item.m_pObject, layout.m_pObject));
        idLayout = layout->getID();
        idItem = item->getID();
    }
    if (!qfReopenForSelfTest(*pgd))
        return FALSE;
    tPersistentRef<SLIFaceLayoutCLASS>   layout(FindSLObject<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, idLayout, pgd));
    tPersistentRef<SLInterfaceItemCLASS> item(FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idItem, pgd));
    if (layout.m_pObject == nullptr || item.m_pObject == nullptr)
        return FALSE;
    SL_ASSERT(item->IsTransparent() && item->GetZOrder() == 10);
    // Adding the item under the layout must also have entered its id in the layout's stash list.
    SL_ASSERT(layout->GetStashList().GetCount() == 1 && layout->GetStashList().GetPartRef().getIDAt(0) == idItem);
    // Removes the item while its parent still exists, then the layout, and commits so that the
    // container keeps neither.
    pgd->DeleteSLObject(item.m_pObject, layout.m_pObject);
    pgd->DeleteSLObject(layout.m_pObject);
    SL_ASSERT(pgd->Commit(FALSE));
    return TRUE;
}
