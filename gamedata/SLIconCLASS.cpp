/*
 * Stores and loads what the icon kinds have in common, and resolves the ids they hold into
 * objects. A single field walk serves the length, the read and the write, so the three agree on
 * fields and order. Setters store a bare id and mark the icon changed; getters look that id up in
 * a container at each call and keep no pointer. One self-test body serves the kinds, which are
 * instantiated at the end.
 */
#include "gamedata/SLIconCLASS.h"

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameFormat.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kIconTagName = 101;
// These three tags are not consecutive: 104 lies between the second and third list and is a public
// constant of the class.
constexpr ULONG kIconTagAssets1 = 102;
constexpr ULONG kIconTagAssets2 = 103;
constexpr ULONG kIconTagAssets3 = 105;
constexpr ULONG kIconTagTriggers = 106;
// The game-data format that added the rollover cursor.
constexpr ULONG kRolloverFormat = 4;
}  // namespace

// The order of the calls is the order in the record and differs from that of the members:
// m_idRollover is declared before m_idAssets3 but comes last here. Self is a parameter so that
// const and writable icons can share the walk.
template <class V, class Self>
void SLIconCLASS::WalkFields(V& v, Self& self)
{
    v.ULong(self.m_idName, kIconTagName);
    v.ULong(self.m_idAssets1, kIconTagAssets1);
    v.ULong(self.m_idAssets2, kIconTagAssets2);
    v.ULong(self.m_idIconRollover, Tag_IconRolloverCursorId);
    v.ULong(self.m_idAssets3, kIconTagAssets3);
    v.ULong(self.m_idTriggers, kIconTagTriggers);
    // Below format 4 the walk passes over m_idRollover, so an icon newly made and read from such a
    // record keeps 0 there.
    if (v.Format() >= kRolloverFormat)
        v.ULong(self.m_idRollover, Tag_RolloverCursorId);
}

ULONG SLIconCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLIconCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLIconCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLIconCLASS::SetAssetRefList1DbId(QuorID idList)
{
    // The id is not looked up here, so a wrong one shows up no earlier than GetAssetRefList1 or
    // GetFirstAssetRef1.
    m_idAssets1 = idList;
    setDirty(kChanged);
}

void SLIconCLASS::SetAssetRefList2DbId(QuorID idList)
{
    m_idAssets2 = idList;
    setDirty(kChanged);
}

void SLIconCLASS::SetAssetRefList3DbId(QuorID idList)
{
    m_idAssets3 = idList;
    setDirty(kChanged);
}

void SLIconCLASS::SetIconRolloverCursorDbId(QuorID idCursor)
{
    m_idIconRollover = idCursor;
    setDirty(kChanged);
}

SLCursorCLASS* SLIconCLASS::GetIconRolloverCursor(SLGameDataCLASS* pgd) const
{
    // The class id and the template type must name the same class. The caller owns the reference
    // that comes back and has to release it.
    return qfFindWorldObject<SLCursorCLASS>(kSLCursorClass, m_idIconRollover, pgd, "icon rollover cursor id");
}

void SLIconCLASS::SetRolloverCursorDbId(QuorID idCursor)
{
    m_idRollover = idCursor;
    setDirty(kChanged);
}

SLCursorCLASS* SLIconCLASS::GetRolloverCursor(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLCursorCLASS>(kSLCursorClass, m_idRollover, pgd, "icon tool cursor id");
}

SLAssetRefListCLASS* SLIconCLASS::GetAssetRefList1(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idAssets1, pgd, "icon asset-list 1 id");
}

SLAssetRefListCLASS* SLIconCLASS::GetAssetRefList2(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idAssets2, pgd, "icon asset-list 2 id");
}

SLAssetRefListCLASS* SLIconCLASS::GetAssetRefList3(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idAssets3, pgd, "icon asset-list 3 id");
}

SLAssetRefCLASS* SLIconCLASS::GetFirstAssetRef1(SLGameDataCLASS* pgd) const
{
    // Goes from the list id straight to the asset, so the caller has no list reference to release.
    return qfFirstAssetRef(m_idAssets1, pgd, "icon asset-list 1 id");
}

SLAssetRefCLASS* SLIconCLASS::GetFirstAssetRef2(SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(m_idAssets2, pgd, "icon asset-list 2 id");
}

SLAssetRefCLASS* SLIconCLASS::GetFirstAssetRef3(SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(m_idAssets3, pgd, "icon asset-list 3 id");
}

Boolean SLIconCLASS::TestIcon(SLIconCLASS& icon)
{
    // The icon must be newly made, with no id set yet.
    SL_ASSERT(icon.GetNameDbId() == 0 && icon.GetTriggerListDbId() == 0);
    SL_ASSERT(icon.GetIconRolloverCursorDbId() == 0 && icon.GetRolloverCursorDbId() == 0);
    SL_ASSERT(icon.GetAssetRefList1DbId() == 0 && icon.GetAssetRefList2DbId() == 0 && icon.GetAssetRefList3DbId() == 0);
    const CQuorFileFormat oldFormat(3, 0x501);
    const CQuorFileFormat format(8, 0x501);
    // Format 3 has six ids of 4 bytes, 24 in all; format 8 adds the rollover cursor, giving 28.
    // The qualified call measures the base part alone.
    SL_ASSERT(icon.getFileLength(oldFormat) == icon.CQuorPersist::getFileLength(oldFormat) + 24);
    SL_ASSERT(icon.getFileLength(format) == icon.CQuorPersist::getFileLength(format) + 28);
    return TRUE;
}

template <LONG kClassId>
Boolean tSLIconKindCLASS<kClassId>::Test()
{
    auto*         pIcon = new tSLIconKindCLASS();
    const Boolean ok = TestIcon(*pIcon) && pIcon->getClassID() == kClassId;
    // The icon is reference-counted, so it is released and not deleted.
    pIcon->release();
    return ok;
}

// Test is defined in this source file, so each kind needs its instantiation here to match the
// extern declaration in the header; without it, users of that kind would not link.
template class tSLIconKindCLASS<kSLActionIconClass>;
template class tSLIconKindCLASS<kSLEmotionIconClass>;
template class tSLIconKindCLASS<kSLEvidenceIconClass>;
template class tSLIconKindCLASS<kSLIdeaIconClass>;
template class tSLIconKindCLASS<kSLInventoryClass>;
