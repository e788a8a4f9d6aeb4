#pragma once

#include <string>

#include "lib/objectdb/QuorTypes.h"

class CQuorPersist;

using QuorFactoryFn = CQuorPersist* (*)();
using QuorKeyFn = void* (*)(ULONG request, void* a, void* b);

// The registration record of a stored class: class ID, parent, name,
// factory, key function and the indexes that hold its objects. Records live
// in one table of 146 slots (class IDs -45..100), made at start-up and
// released at the application's end; a record is counted by its holders.
class CQuorClassInfo {
public:
    static constexpr LONG kFirstID = -45;
    static constexpr LONG kLastID = 100;
    static constexpr int  kSlots = 146;
    static constexpr int  kMaxIndexes = 6;

    struct IndexDesc {
        LONG   indexClassID = 0;
        LONG   declaringClassID = 0;
        ULONG  keyTag = 0;
        USHORT shareCount = 0;
    };

    // Builds the record and enters it in the table (replacing a record there).
    CQuorClassInfo(LONG classID, LONG parentID, const std::string& name, QuorFactoryFn factory,
                   QuorKeyFn keyFunction, ULONG keyTag);
    virtual ~CQuorClassInfo();
    CQuorClassInfo(const CQuorClassInfo&) = delete;
    CQuorClassInfo& operator=(const CQuorClassInfo&) = delete;

    static CQuorClassInfo*  getClassInfo(LONG classID);
    virtual CQuorClassInfo* getParent(int index = 0);
    virtual ULONG           getKeyTag() const { return fIndexes[0].keyTag; }

    Boolean                isKindOf(LONG classID) const;
    void                   addParent(LONG classID);
    static CQuorClassInfo* findClassByName(const std::string& name);
    static LONG            findIndexClass(ULONG keyTag);
    void                   setKeyFunction(QuorKeyFn function);
    void                   setIndexCount(USHORT n) { fIndexCount = n; }
    void                   setKeyTag(ULONG tag) { fIndexes[0].keyTag = tag; }
    void                   addRef() { ++fRefCount; }
    void                   release();
    int                    findIndex(LONG indexClassID, ULONG keyTag) const;
    void                   addIndex(LONG indexClassID, ULONG keyTag, LONG declaringClassID, Boolean withSubclasses);
    void                   setIndex(int position, LONG indexClassID, ULONG keyTag, LONG declaringClassID);
    void                   removeIndex(int position);
    void                   removeIndexAt(int position);
    static void            retainAll(CQuorClassInfo* (&table)[kSlots]);
    static void            releaseRange(CQuorClassInfo* (&table)[kSlots], LONG from, LONG to);
    // Releases every slot (the application's end).
    static void releaseAll();

    QuorFactoryFn fFactory = nullptr;
    USHORT        fParentCount = 0;
    LONG          fClassID = 0;
    LONG          fParentID = 0;
    std::string   fName;
    QuorKeyFn     fKeyFunction = nullptr;
    BYTE          fFlagA = 0;
    BYTE          fClassFlag = 0;
    USHORT        fRefCount = 0;
    USHORT        fIndexCount = 0;
    IndexDesc     fIndexes[kMaxIndexes];

private:
    void giveShare(const IndexDesc& desc);
    void takeShare(const IndexDesc& desc);
};

// Registers the object database's own classes and key types of this layer.
void QuorRegisterBaseClasses();
