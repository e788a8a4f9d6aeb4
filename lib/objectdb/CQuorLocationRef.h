#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorContainerLocation;
class CQuorDatabase;
class CQuorPersist;

// A reference to a stored container location, over the two words its holder
// keeps: the loaded location (one reference while set) and its object ID.
// The holder (a class entry, a part, a query, a database) owns both words
// and lets the object go through release() or clear(); this view only works
// on them. The owner is the stored object whose record holds the ID (null
// when none does); it is marked changed whenever that ID changes.
class CQuorLocationRef {
public:
    CQuorLocationRef(CQuorContainerLocation*& object, QuorID& id, CQuorPersist* owner)
        : m_object(object), m_id(id), m_owner(owner)
    {
    }

    Boolean isEmpty() const { return m_object == nullptr && m_id == 0; }
    // The ID takes the loaded location's ID when they differ.
    void makeCurrent();
    // The location, loaded by its ID from the database's location cache when
    // only the ID is known; null when there is none or the ID names none.
    CQuorContainerLocation* resolve(CQuorDatabase* database);
    // Holds the location (counted) and takes its ID; the previous one goes.
    void set(CQuorContainerLocation* location);
    // Lets the loaded location go; its ID stays, made current first.
    void release();
    // Forgets the location and its ID.
    void clear();
    // Leads to the target database: its location stored in the holder's
    // database (the equal stored location, or a clone added); none for a
    // null target or the holder's database itself. Raises kQuorErrNotFound for a target
    // that has no location.
    void leadTo(CQuorDatabase* target, CQuorDatabase* holder);
    // The database the location leads to, opened when needed (the location
    // loaded from the database when only its ID is known); null without a
    // location. Raises kQuorErrNotFound when the location cannot be found or its
    // database cannot be reached.
    CQuorDatabase* openDatabase(CQuorDatabase* database);
    // Follows the holder into its database: a location that leads to that
    // database is dropped; another is replaced by the equal location stored
    // in it (stored there first when needed).
    void keepInLine(CQuorDatabase* database);

private:
    CQuorContainerLocation*& m_object;
    QuorID&                  m_id;
    CQuorPersist*            m_owner;
};
