#include "gamedata/SLIconCLASS.h"

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameFormat.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagName = 101;
constexpr ULONG kTagAssets1 = 102;
constexpr ULONG kTagAssets2 = 103;
constexpr ULONG kTagAssets3 = 105;
constexpr ULONG kTagTriggers = 106;
// The game-data format that added the rollover cursor.
constexpr ULONG kRolloverFormat = 4;
}  // namespace

ULONG SLIconCLASS::getFileLength(const CQuorFileFormat& format) const
{
    const ULONG ulRollover = SLFormatNumber(&format) >= kRolloverFormat ? 4 : 0;
    return CQuorPersist::getFileLength(format) + 24 + ulRollover;
}

void SLIconCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    m_idName = stream.readULong(kTagName);
    m_idAssets1 = stream.readULong(kTagAssets1);
    m_idAssets2 = stream.readULong(kTagAssets2);
    m_idIconRollover = stream.readULong(Tag_IconRolloverCursorId);
    m_idAssets3 = stream.readULong(kTagAssets3);
    m_idTriggers = stream.readULong(kTagTriggers);
    if (SLReadFormat(stream) >= kRolloverFormat)
        m_idRollover = stream.readULong(Tag_RolloverCursorId);
}

void SLIconCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    stream.writeULong(m_idName, kTagName);
    stream.writeULong(m_idAssets1, kTagAssets1);
    stream.writeULong(m_idAssets2, kTagAssets2);
    stream.writeULong(m_idIconRollover, Tag_IconRolloverCursorId);
    stream.writeULong(m_idAssets3, kTagAssets3);
    stream.writeULong(m_idTriggers, kTagTriggers);
    if (SLWriteFormat(stream) >= kRolloverFormat)
        stream.writeULong(m_idRollover, Tag_RolloverCursorId);
}

void SLIconCLASS::SetAssetRefList1DbId(QuorID idList)
{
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
    SL_ASSERT(icon.GetNameDbId() == 0 && icon.GetTriggerListDbId() == 0);
    SL_ASSERT(icon.GetIconRolloverCursorDbId() == 0 && icon.GetRolloverCursorDbId() == 0);
    SL_ASSERT(icon.GetAssetRefList1DbId() == 0 && icon.GetAssetRefList2DbId() == 0 && icon.GetAssetRefList3DbId() == 0);
    const CQuorFileFormat oldFormat(3, 0x501);
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(icon.getFileLength(oldFormat) == icon.CQuorPersist::getFileLength(oldFormat) + 24);
    SL_ASSERT(icon.getFileLength(format) == icon.CQuorPersist::getFileLength(format) + 28);
    return TRUE;
}

template <LONG kClassId>
Boolean tSLIconKindCLASS<kClassId>::Test()
{
    auto*         pIcon = new tSLIconKindCLASS();
    const Boolean ok = TestIcon(*pIcon) && pIcon->getClassID() == kClassId;
    pIcon->release();
    return ok;
}

template class tSLIconKindCLASS<kSLActionIconClass>;
template class tSLIconKindCLASS<kSLEmotionIconClass>;
template class tSLIconKindCLASS<kSLEvidenceIconClass>;
template class tSLIconKindCLASS<kSLIdeaIconClass>;
template class tSLIconKindCLASS<kSLInventoryClass>;
