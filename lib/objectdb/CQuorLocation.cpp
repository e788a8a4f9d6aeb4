/*
 * Stores a location's type code after its base part and finds or adds an equal location in a
 * database. The search passes a small context through the database's index walk to a callback,
 * which leaves its match there. Storing tries that search first, so an equal location already in
 * the database is shared instead of added twice.
 */
#include "lib/objectdb/CQuorLocation.h"

#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
struct SameLocation {
    CQuorLocation* wanted;
    CQuorLocation* found;
};

LONG matchLocation(CQuorNode* leaf, LONG position, void* context)
{
    auto& search = *static_cast<SameLocation*>(context);
    // An entry that is no location counts as no match, so isSameLocation is called with real
    // locations only.
    auto* location = dynamic_cast<CQuorLocation*>(leaf->getObject(position));
    if (location == nullptr || !search.wanted->isSameLocation(*location))
        return 0;
    search.found = location;
    return 1;
}
}  // namespace

ULONG CQuorLocation::getFileLength(const CQuorFileFormat& format) const
{
    // The 4 bytes are the type code, so this sum must change together with what readObject and
    // writeObject transfer.
    return CQuorPersist::getFileLength(format) + 4;
}

void CQuorLocation::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    fType = stream.readULong(QuorCode("typn"));
}

void CQuorLocation::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    stream.writeULong(fType, QuorCode("typn"));
}

void CQuorLocation::copyFrom(const CQuorPersist& other)
{
    if (const auto* location = dynamic_cast<const CQuorLocation*>(&other))
        fType = location->fType;
}

CQuorLocation* CQuorLocation::findInDatabase(CQuorDatabase* database)
{
    if (database == nullptr)
        return nullptr;
    // A location with a record in this very database is its own answer, which spares the index
    // walk.
    if (hasRecord() && CQuorPersist::getDatabase() == database) {
        addRef();
        return this;
    }
    SameLocation search{this, nullptr};
    database->applyToIndex(nullptr, kQuorClassLocation, 0, TRUE, matchLocation, &search);
    // The search hands over a plain pointer; the reference is added here so that both ways out
    // give the caller one to release.
    if (search.found)
        search.found->addRef();
    return search.found;
}

CQuorLocation* CQuorLocation::storeInDatabase(CQuorDatabase* database)
{
    if (CQuorLocation* found = findInDatabase(database))
        return found;
    auto* copy = static_cast<CQuorLocation*>(clone());
    QuorFailNil(copy);
    if (database == nullptr)
        return copy;
    try {
        database->addObject(copy);
    } catch (...) {
        // Until the clone is returned its reference belongs to this method, so a failed add must
        // give it back before the error goes on.
        copy->release();
        throw;
    }
    return copy;
}
