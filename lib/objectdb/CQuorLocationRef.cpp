/*
 * Keeps a holder's two words, a counted location pointer and its object ID, in step with each
 * other and with the holder's record. Resolving turns an ID into a loaded object, while set is the
 * path by which a location is replaced or cleared. The owner is marked changed only when the ID
 * really differs, so loading or releasing an unchanged location causes no rewrite.
 */
#include "lib/objectdb/CQuorLocationRef.h"

#include "lib/objectdb/CQuorContainerLocation.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"

void CQuorLocationRef::makeCurrent()
{
    // A loaded location's ID may differ from the noted one, for example when it got its ID after
    // set was called. Without an object the noted ID is all there is, and it stays.
    if (m_object == nullptr || m_object->getID() == m_id)
        return;
    m_id = m_object->getID();
    if (m_owner)
        m_owner->setDirty(CQuorPersist::kChanged);
}

CQuorContainerLocation* CQuorLocationRef::resolve(CQuorDatabase* database)
{
    if (m_object == nullptr && m_id != 0 && database != nullptr) {
        CQuorContainerLocation* found = database->findLocation(m_id);
        // The ID is kept when nothing is found, so the reference doesn't become empty and a later
        // call can try again.
        if (found == nullptr)
            return nullptr;
        found->addRef();
        m_object = found;
    }
    return m_object;
}

void CQuorLocationRef::set(CQuorContainerLocation* location)
{
    // The new reference is taken before the old one is dropped, so setting the location already
    // held can't destroy it in between.
    if (location)
        location->addRef();
    CQuorContainerLocation* old = m_object;
    m_object = location;
    if (old)
        old->release();
    const QuorID id = location ? location->getID() : 0;
    if (id != m_id) {
        m_id = id;
        if (m_owner)
            m_owner->setDirty(CQuorPersist::kChanged);
    }
}

void CQuorLocationRef::release()
{
    // This must come before the pointer is cleared, as the ID is afterwards the only way back to
    // the location.
    makeCurrent();
    CQuorContainerLocation* old = m_object;
    m_object = nullptr;
    if (old)
        old->release();
}

void CQuorLocationRef::clear()
{
    set(nullptr);
}

void CQuorLocationRef::leadTo(CQuorDatabase* target, CQuorDatabase* holder)
{
    if (target == nullptr || target == holder) {
        clear();
        return;
    }
    CQuorContainerLocation* stored = CQuorContainerLocation::storeLocationOf(*target, holder);
    set(stored);
    // Storing gave this method one reference and set took another for the holder, so the first is
    // returned here.
    stored->release();
}

CQuorDatabase* CQuorLocationRef::openDatabase(CQuorDatabase* database)
{
    if (isEmpty())
        return nullptr;
    // The reference isn't empty here, so a null result means an ID that could not be loaded, which
    // is an error and not a missing location.
    CQuorContainerLocation* location = resolve(database);
    if (location == nullptr)
        QuorReraise(kQuorErrNotFound, "Location not found!");
    CQuorDatabase* target = location->openTarget();
    if (target == nullptr)
        QuorReraise(kQuorErrNotFound, "Location database not found!");
    return target;
}

void CQuorLocationRef::keepInLine(CQuorDatabase* database)
{
    if (database == nullptr)
        return;
    CQuorContainerLocation* location = resolve(database);
    if (location == nullptr)
        return;
    if (location->getDatabase(FALSE) == database) {
        clear();
        return;
    }
    // The equal stored location is of the same class as this one.
    auto* stored = static_cast<CQuorContainerLocation*>(location->storeInDatabase(database));
    set(stored);
    // If the location was already stored in this database, stored is the same object: a count of 1
    // goes to 2 in storing, to 3 and back to 2 in set, and ends at 1 here.
    stored->release();
}
