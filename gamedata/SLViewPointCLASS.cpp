/*
 * Reads, writes and compares view points and ties each to its location. The record operations run
 * the base class first and then walk this class's own fields through one shared template, so
 * length, reading and writing agree on order and tags. The location stays outside that walk: it is
 * reached through the place-link helpers, which may replace the held pointer even during a const
 * read.
 */
#include "gamedata/SLViewPointCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLWorldSupport.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kViewPointTagFloorPlan = 102;
constexpr ULONG kViewPointTagName = 103;
constexpr ULONG kViewPointTagTriggers = 104;
}  // namespace

// The link by id stays: the view point finds its location again when it is
// loaded anew.
SLViewPointCLASS::~SLViewPointCLASS()
{
    // Gives back the counted reference, if one is held. The cast is needed because the template
    // cannot deduce its type from a bare nullptr.
    qfHoldRef(m_pLocation, static_cast<SLLocationCLASS*>(nullptr));
}

template <class V, class Self>
void SLViewPointCLASS::WalkFields(V& v, Self& self)
{
    // The order here is the stored order; changing it or a tag makes existing records unreadable.
    v.Stash(self.m_ptFloorPlan, kViewPointTagFloorPlan);
    v.ULong(self.m_idName, kViewPointTagName);
    v.ULong(self.m_idTriggers, kViewPointTagTriggers);
}

ULONG SLViewPointCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLListOwnerCLASS::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLViewPointCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLViewPointCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLViewPointCLASS::SetFloorPlanPos(const PointCLASS& pt)
{
    m_ptFloorPlan = SLPointCLASS(pt);
    setDirty(kChanged);
}

SLLocationCLASS* SLViewPointCLASS::GetLocation() const
{
    // The result carries no reference for the caller, who must not release it.
    return qfGetPlaceParent(*this, m_pLocation, kSLLocationClass);
}

void SLViewPointCLASS::SetLocation(SLLocationCLASS* pLocation)
{
    qfSetPlaceParent(*this, m_pLocation, pLocation);
}

Boolean SLViewPointCLASS::operator==(const SLViewPointCLASS& other) const
{
    // Two different name ids with equal text still match, and without a current container both
    // names read as empty. The location is not compared.
    return ListEquals(other) && m_ptFloorPlan == other.m_ptFloorPlan && GetName() == other.GetName() &&
           m_idTriggers == other.m_idTriggers;
}

Boolean SLViewPointCLASS::Test()
{
    SLViewPointCLASS* pViewPoint = new SLViewPointCLASS();
    SL_ASSERT(pViewPoint->GetStashList().IsEmpty() && pViewPoint->GetLocation() == nullptr);
    SL_ASSERT(pViewPoint->GetFloorPlanPos() == PointCLASS(0, 0) && pViewPoint->GetTriggerListDbId() == 0);
    pViewPoint->SetFloorPlanPos(PointCLASS(10, 10));
    SL_ASSERT(pViewPoint->GetFloorPlanPos() == PointCLASS(10, 10));
    const CQuorFileFormat format(8, 0x501);
    // Three fields of 4 bytes each: position, name id and trigger-list id give 12.
    SL_ASSERT(pViewPoint->getFileLength(format) ==
              tSLListOwnerCLASS::getFileLength(format) + 12);
    pViewPoint->release();
    return TRUE;
}
