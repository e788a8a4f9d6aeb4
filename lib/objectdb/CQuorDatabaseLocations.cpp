// The database's side of storage locations: its own location, the default
// location, the home locations of classes and the cache of the locations
// its objects name.
#include "lib/objectdb/CQuorDatabase.h"

#include <algorithm>

#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorContainerLocation.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileLocation.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorLocationRef.h"
#include "lib/objectdb/QuorClassLocation.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {

// The location of a class: its home, else where its objects are recorded.
CQuorContainerLocation* classLocation(CQuorDatabase& db, LONG classID)
{
    // QuorFindClassEntry is given no database, so db has to be the current one while the class
    // entry is looked up.
    CQuorCurrentScope current(&db);
    LONG              e = 0;
    CQuorPtr          node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return nullptr;
    auto*                   cls = static_cast<CQuorClass*>(node.get());
    CQuorContainerLocation* location = cls->homeRef(e).resolve(&db);
    return location ? location : cls->recordedRef(e).resolve(&db);
}

}  // namespace

// Null while there is no stream or the stream has no location. Each call writes the creation time
// into the location again, so that the comparison in findOpenDatabase sees this database's own
// stamp.
CQuorContainerLocation* CQuorDatabase::getLocation()
{
    CQuorFileLocation* location = m_pStream ? m_pStream->getLocation() : nullptr;
    // The stamp that tells this database from another file at the same path.
    if (location)
        location->fTarget = m_creationTime;
    return location;
}

// Goes round the ring of databases once and gives back the first match with a reference added,
// which the caller has to release. An empty ring or no match gives null.
CQuorDatabase* CQuorDatabase::findOpenDatabase(CQuorContainerLocation& location)
{
    CQuorDatabase* head = ringHead();
    for (CQuorDatabase* db = head; db != nullptr;) {
        CQuorContainerLocation* own = db->getLocation();
        // The very object passed in is skipped, so a database that asks with its own location
        // finds only another one open at the same place.
        if (own != nullptr && own != &location && location.isSameLocation(*own)) {
            db->addRef();
            return db;
        }
        db = db->ringNext();
        if (db == head)
            break;
    }
    return nullptr;
}

// The home of the class wins; class 0, an unknown class or a home that resolves to nothing falls
// back to the default location. Unlike classLocation, this does not consult the recorded
// reference.
CQuorDatabase* CQuorDatabase::getClassLocation(LONG classID)
{
    CQuorCurrentScope       current(this);
    CQuorContainerLocation* location = nullptr;
    if (classID != 0) {
        LONG     e = 0;
        CQuorPtr node = QuorFindClassEntry(classID, e, FALSE);
        if (!node.isNull())
            location = static_cast<CQuorClass*>(node.get())->homeRef(e).resolve(this);
    }
    if (location == nullptr)
        location = getDefaultLocation();
    return location ? location->openTarget() : nullptr;
}

void CQuorDatabase::setDefaultLocation(CQuorDatabase* database, LONG classID, Boolean withSubclasses)
{
    if (classID != 0) {
        CQuorCurrentScope current(this);
        QuorSetClassLocation(database, classID, withSubclasses);
        return;
    }
    CQuorLocationRef(m_pDefaultLocation, m_defaultLocationID, nullptr).leadTo(database, this);
}

CQuorContainerLocation* CQuorDatabase::getDefaultLocation()
{
    return CQuorLocationRef(m_pDefaultLocation, m_defaultLocationID, nullptr).resolve(this);
}

void CQuorDatabase::releaseDefaultLocation(Boolean forget)
{
    CQuorLocationRef defaultLocation(m_pDefaultLocation, m_defaultLocationID, nullptr);
    if (forget)
        defaultLocation.clear();
    else
        defaultLocation.release();
}

USHORT CQuorDatabase::getReleaseFlags(LONG classID)
{
    if (classID == 0)
        return m_releaseFlags;
    CQuorContainerLocation* location = classLocation(*this, classID);
    // A class without a location reads as 0, not as the database's own flags.
    return location ? USHORT(location->fReleaseFlags) : 0;
}

void CQuorDatabase::setReleaseFlags(USHORT flags, LONG classID)
{
    if (classID == 0) {
        m_releaseFlags = flags;
        return;
    }
    CQuorContainerLocation* location = classLocation(*this, classID);
    // Equal flags return before setDirty, so setting them again does not mark the location
    // changed. The value is narrowed first: 0xFFFF is compared and stored as -1, and
    // getReleaseFlags casts it back to 0xFFFF.
    if (location == nullptr || location->fReleaseFlags == SHORT(flags))
        return;
    location->fReleaseFlags = SHORT(flags);
    location->setDirty(CQuorPersist::kChanged);
}

LONG CQuorDatabase::applyToIndex(CQuorPersist* object, LONG classID, LONG index, Boolean withSubclasses,
                                 QuorIndexEntryFn function, void* context)
{
    CQuorCurrentScope current(this);
    return QuorApplyToIndex(object, classID, index, withSubclasses, function, context);
}

// The binary search needs m_locations sorted by ID. With entries 3, 7 and 9, a search for 8 stops
// at 9, and inserting the new entry there keeps the order.
CQuorContainerLocation* CQuorDatabase::findLocation(QuorID id)
{
    if (id == 0)
        return nullptr;
    auto byID = [](const LocationCacheEntry& entry, QuorID wanted) { return entry.id < wanted; };
    auto hit = std::lower_bound(m_locations.begin(), m_locations.end(), id, byID);
    if (hit != m_locations.end() && hit->id == id) {
        // Counted even when the entry has lost its location, so that one loaded again below no
        // longer passes as unused in releaseLocations.
        ++hit->useCount;
        if (hit->location)
            return hit->location;
    }
    // A load that asks for another location in turn gets only what the cache already holds;
    // without this the searches could nest without end.
    if (m_loadingLocation)
        return nullptr;
    CQuorPersist* found = nullptr;
    {
        CQuorGlobalScope<Boolean> loading(m_loadingLocation, TRUE);
        CQuorIDSelect             key(id);
        found = findObject(kQuorClassContainerLoc, &key, TRUE, nullptr, nullptr, -1);
    }
    auto* location = dynamic_cast<CQuorContainerLocation*>(found);
    if (location == nullptr) {
        if (found)
            found->release();
        return nullptr;
    }
    // Loading may have changed the cache: find the place again.
    hit = std::lower_bound(m_locations.begin(), m_locations.end(), id, byID);
    if (hit == m_locations.end() || hit->id != id) {
        m_locations.insert(hit, LocationCacheEntry{0, id, location});
    } else if (hit->location == nullptr) {
        hit->location = location;
    } else {
        location->release();
    }
    return location;
}

// With unusedOnly the emptied entries stay, and the next findLocation for such an ID loads the
// location into its old entry. Otherwise the whole cache is emptied.
void CQuorDatabase::releaseLocations(Boolean unusedOnly)
{
    // Taken out first: releasing a location may release another database
    // that comes back here.
    std::vector<CQuorContainerLocation*> going;
    for (LocationCacheEntry& entry : m_locations) {
        if (entry.location && (!unusedOnly || entry.useCount == 0)) {
            going.push_back(entry.location);
            entry.location = nullptr;
        }
    }
    if (!unusedOnly)
        m_locations.clear();
    for (CQuorContainerLocation* location : going)
        location->release();
}
