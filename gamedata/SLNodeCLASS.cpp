#include "gamedata/SLNodeCLASS.h"

#include "gamedata/SLLocationCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kTagName = 102;
constexpr ULONG kTagTriggers = 103;
}  // namespace

ULONG SLNodeCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLListOwnerCLASS::getFileLength(format) + 8;
}

void SLNodeCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::readObject(stream, tag);
    m_idName = stream.readULong(kTagName);
    m_idTriggers = stream.readULong(kTagTriggers);
}

void SLNodeCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::writeObject(stream, tag);
    stream.writeULong(m_idName, kTagName);
    stream.writeULong(m_idTriggers, kTagTriggers);
}

Boolean SLNodeCLASS::Test()
{
    SLNodeCLASS* pNode = new SLNodeCLASS();
    SL_ASSERT(pNode->GetStashList().IsEmpty());
    SL_ASSERT(pNode->GetNameDbId() == 0 && pNode->GetTriggerListDbId() == 0);
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(pNode->getFileLength(format) == tSLListOwnerCLASS::getFileLength(format) + 8);
    pNode->release();
    return TRUE;
}
