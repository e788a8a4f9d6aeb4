/*
 * Stores a character as the base record followed by the id of its name, with WalkFields as the one
 * description used for length, reading and writing. The self-test of the player class is defined
 * here as well.
 */
#include "gamedata/SLCharacterCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLPlayerCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kCharacterTagName = 101;
}  // namespace

template <class V, class Self>
void SLCharacterCLASS::WalkFields(V& v, Self& self)
{
    // The name id is a member of the base template, yet it reaches the file only through this
    // walk.
    v.ULong(self.m_idName, kCharacterTagName);
}

ULONG SLCharacterCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLCharacterCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLCharacterCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

Boolean SLCharacterCLASS::Test()
{
    SLCharacterCLASS* pCharacter = new SLCharacterCLASS();
    SL_ASSERT(pCharacter->GetNameDbId() == 0);
    const CQuorFileFormat format(8, 0x501);
    // The name id is the whole addition to the base record, hence 4 bytes.
    SL_ASSERT(pCharacter->getFileLength(format) == CQuorPersist::getFileLength(format) + 4);
    pCharacter->release();
    return TRUE;
}

Boolean SLPlayerCLASS::Test()
{
    SLPlayerCLASS* pPlayer = new SLPlayerCLASS();
    // A new player must report its own class id, not the character's, and start without a name.
    SL_ASSERT(pPlayer->getClassID() == kSLPlayerClass && pPlayer->GetNameDbId() == 0);
    pPlayer->release();
    return TRUE;
}
