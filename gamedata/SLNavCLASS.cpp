/*
 * Stores a link as three ids and resolves the view and the hot spot to objects when asked. Length,
 * read and write run one field walk after the base part. The display text is built from those
 * lookups: the hot spot first, then its cursor and the destination view, whose owners are followed
 * upwards as far as they are linked. The lookups hand over a reference, so GetName keeps the
 * results in tPersistentRef.
 */
#include "gamedata/SLNavCLASS.h"

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/tPersistentRef.h"

namespace {
constexpr ULONG kNavTagDestView = 101;
constexpr ULONG kNavTagHotSpot = 102;
constexpr ULONG kNavTagTriggers = 103;

// "Node,Location,ViewPoint,View": the destination with the owners the
// engine holds active.
StrNullCLASS DestinationText(const SLViewCLASS& view)
{
    StrNullCLASS strText;
    // Each owner is reached through the one below it, so the text begins at the highest owner
    // found: without a node it is "Location,ViewPoint,View", and without a view point just the
    // view's name.
    if (const SLViewPointCLASS* pViewPoint = view.GetViewPoint()) {
        if (const SLLocationCLASS* pLocation = pViewPoint->GetLocation()) {
            if (const SLNodeCLASS* pNode = pLocation->GetNode()) {
                strText += pNode->GetName();
                strText += ",";
            }
            strText += pLocation->GetName();
            strText += ",";
        }
        strText += pViewPoint->GetName();
        strText += ",";
    }
    strText += view.GetName();
    return strText;
}
}  // namespace

template <class V, class Self>
void SLNavCLASS::WalkFields(V& v, Self& self)
{
    v.ULong(self.m_idDestView, kNavTagDestView);
    v.ULong(self.m_idHotSpot, kNavTagHotSpot);
    v.ULong(self.m_idTriggers, kNavTagTriggers);
}

ULONG SLNavCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLNavCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLNavCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLNavCLASS::SetDestViewDbId(QuorID idView)
{
    m_idDestView = idView;
    setDirty(kChanged);
}

SLViewCLASS* SLNavCLASS::GetDestView(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLViewCLASS>(kSLViewClass, m_idDestView, pgd, "link destination view id");
}

void SLNavCLASS::SetHotSpotDbId(QuorID idHotSpot)
{
    m_idHotSpot = idHotSpot;
    setDirty(kChanged);
}

SLHotSpotCLASS* SLNavCLASS::GetHotSpot(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLHotSpotCLASS>(kSLHotSpotClass, m_idHotSpot, pgd, "link hot-spot id");
}

StrNullCLASS SLNavCLASS::GetName() const
{
    const tPersistentRef<SLHotSpotCLASS> hotSpot(GetHotSpot());
    // The cursor and the rectangle both come from the hot spot, so without one the text stays
    // empty even when a destination is set.
    if (hotSpot.m_pObject == nullptr)
        return StrNullCLASS();
    StrNullCLASS strText = hotSpot->GetName();
    if (!strText.IsEmpty())
        return strText;
    const tPersistentRef<SLCursorCLASS> cursor(hotSpot->GetCursor());
    if (cursor.m_pObject != nullptr)
        strText = cursor->GetName();
    // A missing view leaves out just the destination part. With a cursor "Hand" and a view "Door"
    // that has no owners, the text is "Hand (Dest: Door) (Rect ...)".
    const tPersistentRef<SLViewCLASS> view(GetDestView());
    if (view.m_pObject != nullptr) {
        strText += " (Dest: ";
        strText += DestinationText(*view.m_pObject);
        strText += ")";
    }
    strText += " (Rect ";
    strText += qfRectText(hotSpot->GetRect());
    strText += ")";
    return strText;
}

Boolean SLNavCLASS::operator==(const SLNavCLASS& other) const
{
    // Ids are compared, not objects: links to two different hot spots with the same contents are
    // unequal.
    return m_idDestView == other.m_idDestView && m_idHotSpot == other.m_idHotSpot && m_idTriggers == other.m_idTriggers;
}

Boolean SLNavCLASS::Test()
{
    SLNavCLASS* pNav = new SLNavCLASS();
    SL_ASSERT(pNav->GetDestViewDbId() == 0 && pNav->GetHotSpotDbId() == 0 && pNav->GetTriggerListDbId() == 0);
    // Id 0 finds no object, which is why GetName is empty below.
    SL_ASSERT(pNav->GetDestView() == nullptr && pNav->GetHotSpot() == nullptr);
    SL_ASSERT(pNav->GetName().IsEmpty());
    const CQuorFileFormat format(8, 0x501);
    // Three ids of 4 bytes: 3 * 4 = 12.
    SL_ASSERT(pNav->getFileLength(format) == CQuorPersist::getFileLength(format) + 12);
    pNav->release();
    return TRUE;
}
