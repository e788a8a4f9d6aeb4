#pragma once

#include "lib/persist/DbIteratorCLASS.h"

class SLGameDataCLASS;

// Walks every stored object of one class in the game database the class
// routes to, one current object at a time; a fresh scan stands on the
// first object. Empty when there is no game data, the database is closed
// or the file is damaged. A local of the code that walks. Single-threaded.
class SLObjectLoaderCLASS : public DbIteratorCLASS {
public:
    // pGameData null: the current container. lKey 0: every object.
    explicit SLObjectLoaderCLASS(LONG classID, SLGameDataCLASS* pGameData = nullptr, LONG lKey = 0);
    ~SLObjectLoaderCLASS() override = default;

    Boolean Test() override { return TRUE; }

    void Attach(LONG classID, CQuorDatabase* pDatabase, LONG lKey);
    void First();
    // Steps to the next object and answers it without a reference (null at
    // the end); GetObject gives one with a reference.
    CQuorPersist* Next();
    Boolean       IsLoaded();
    // The current object with one reference for the caller, or null.
    CQuorPersist* GetObject();
};
