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

// A new object of a game-data class in its default state, or null when the
// object database's memory cannot supply one: the body of every class's
// Create.
template <class T>
T* SLNewObject()
{
    try {
        return new T();
    } catch (...) {
        return nullptr;
    }
}

// The factory of a class: the class's Create (a new object in its default
// state, or null when memory runs out).
template <class T>
CQuorPersist* SLFactory()
{
    return T::Create();
}

// The 52 game-data classes in registration order.
std::span<const SLGameDataClassEntry> GetGameDataClassTable();

// Registers the object database's base classes and the library's own
// classes, then every game-data class (parent the persistent base, no key).
// Registering again replaces each record.
void RegisterGameDataClasses();
