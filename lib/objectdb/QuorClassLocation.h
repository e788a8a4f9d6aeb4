#pragma once

#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorClass;
class CQuorDatabase;
class CQuorPersist;

// Where the objects of a class live when it is not the current database.
// All work on the class directory of the current database.

// The database of entry e's recorded location (opened when needed), or null
// when the class has none or it cannot be reached.
CQuorDatabase* QuorRecordedDatabase(CQuorClass& node, LONG e);

// Makes the database (null or the current one: none) the home of new objects
// of the class, and with subclasses of every descendant; the class is
// entered first when it has no entry. Raises kQuorErrNotFound for a database that has
// no location.
void QuorSetClassLocation(CQuorDatabase* database, LONG classID, Boolean withSubclasses);

// Sends a new object on to the database its class lives in (the target
// database when given, else the class's home location, else the current
// database's default location) and records in the class entry the location
// where the class's objects are stored when that is another database. The
// class must have an entry.
void QuorRouteToLocation(CQuorPersist& object, CQuorDatabase* targetDatabase);

// The entry of a class (its node held by the answer, and its position),
// entered first when the class has none. Raises kQuorErrIDIndex for a class that is
// not registered.
CQuorPtr QuorFindOrAddClassEntry(LONG classID, LONG& position);
