#pragma once

#include <span>

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorPersist.h"

// One game-data class as the object database knows it: class ID, stored
// name and factory (null until the class is built; a record of such a
// class then fails to load cleanly).
struct SLGameDataClassEntry {
    LONG          classID;
    const CHAR*   pszName;
    QuorFactoryFn pfnFactory;
};

// The factory of a class: the class's Create (a new object in its default
// state, or null when memory runs out).
template <class T>
CQuorPersist* SLFactory()
{
    return T::Create();
}

// The 52 game-data classes in registration order.
std::span<const SLGameDataClassEntry> GetGameDataClassTable();

// Registers the library's own classes, then every game-data class (parent
// the persistent base, no key). Registering again replaces each record.
void RegisterGameDataClasses();
