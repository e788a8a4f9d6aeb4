/*
 * Stores a node's name id and trigger-list id after the part that its list-owner base handles.
 * Length, read and write share one field walk, so a field added there reaches all three.
 */
#include "gamedata/SLNodeCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLLocationCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
// Tag 101 belongs to the location list in the base part, so the node's own fields start at 102.
constexpr ULONG kNodeTagName = 102;
constexpr ULONG kNodeTagTriggers = 103;
}  // namespace

template <class V, class Self>
void SLNodeCLASS::WalkFields(V& v, Self& self)
{
    v.ULong(self.m_idName, kNodeTagName);
    v.ULong(self.m_idTriggers, kNodeTagTriggers);
}

ULONG SLNodeCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLListOwnerCLASS::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLNodeCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLNodeCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

Boolean SLNodeCLASS::Test()
{
    SLNodeCLASS* pNode = new SLNodeCLASS();
    SL_ASSERT(pNode->GetStashList().IsEmpty());
    SL_ASSERT(pNode->GetNameDbId() == 0 && pNode->GetTriggerListDbId() == 0);
    const CQuorFileFormat format(8, 0x501);
    // Two 4-byte ids after the base part: 2 * 4 = 8.
    SL_ASSERT(pNode->getFileLength(format) == tSLListOwnerCLASS::getFileLength(format) + 8);
    pNode->release();
    return TRUE;
}
