#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorClassInfo;
class CQuorDatabase;
class CQuorFileFormat;
class CQuorPersist;

// What a database asks of its class directory and class indexes: visiting
// flagged classes, loading and converting the directory root, entering and
// removing objects, finding them by class and key, adding classes, counting
// and the index check. The installed link answers for every database; the
// default one stands for a database without a class directory.
class CQuorClassDirectoryLink {
public:
    virtual ~CQuorClassDirectoryLink() = default;

    virtual void visitClasses(CQuorDatabase&, Boolean /*all*/) {}
    // The directory root stored at the header's position, with one reference.
    virtual CQuorPersist* loadClassRoot(CQuorDatabase&, ULONG /*position*/) { return nullptr; }
    // Converts the directory between layouts; answers a new root position or 0.
    virtual ULONG convertClassRoot(CQuorDatabase&, const CQuorFileFormat&, const CQuorFileFormat&) { return 0; }
    virtual void  addToIndexes(CQuorDatabase&, CQuorPersist&) {}
    virtual void  removeFromIndexes(CQuorDatabase&, CQuorPersist&) {}
    // Without a callback (a) or a list (b): the first object found, with one
    // reference for the caller, or null. With one: every match goes to the
    // callback, else into the list, and the answer is null.
    virtual CQuorPersist* findObject(CQuorDatabase&, LONG /*classID*/, void* /*key*/, Boolean /*flag*/,
                                     QuorFindCallback /*a*/, QuorObjectList* /*b*/, LONG /*index*/)
    {
        return nullptr;
    }
    virtual Boolean addClass(CQuorDatabase&, CQuorClassInfo&) { return FALSE; }
    virtual LONG    countObjects(CQuorDatabase&, LONG /*classID*/, Boolean /*deep*/) { return -1; }
    // TRUE when anything was repaired.
    virtual Boolean checkIndexes(CQuorDatabase&) { return FALSE; }
};

CQuorClassDirectoryLink& QuorGetClassDirectoryLink();
// Installs the link (not owned); null returns to the default one.
void QuorSetClassDirectoryLink(CQuorClassDirectoryLink* link);
