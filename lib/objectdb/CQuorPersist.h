#pragma once

#include <cstddef>
#include <string>

#include "lib/core/RootCLASS.h"
#include "lib/objectdb/CQuorValue.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorClassInfo;
class CQuorDatabase;
class CQuorFileFormat;
class CQuorStream;

using QuorApplyFn = LONG (*)(class CQuorPersist* object, LONG a, LONG b, LONG c);

// The record tag of an object read or written where the stream stands (an
// export stream), rather than at the object's file mark.
constexpr ULONG kQuorAllTag = QuorCode("all ");

// The base of every stored object: its ID, the two stored flag bytes, dirty
// state, version, file mark, owner and reference count. Made by its class's
// factory with one reference; the last release deletes it after telling the
// owner. Memory comes from the object database's budget. Single-threaded.
//
// Record base part:
//   off size field
//    0   2   flag bytes 'QPfl', through the substitution table
//    2   4   version 'vers' (only when the format has versions)
class CQuorPersist : public RootCLASS {
public:
    // Dirty states and setDirty modes.
    enum : SHORT { kClean = 0,
                   kNew = 1,
                   kChanged = 2,
                   kFreed = 3 };
    // First stored flag byte.
    static constexpr BYTE fLeafBit = 0x01;
    static constexpr BYTE fRootBit = 0x02;
    static constexpr BYTE fTemporaryBit = 0x04;
    // Memory flag bits.
    static constexpr BYTE fBusyBit = 0x02;
    static constexpr BYTE fBool1Bit = 0x04;
    static constexpr BYTE fBool2Bit = 0x08;
    static constexpr BYTE fBool3Bit = 0x10;

    CQuorPersist();
    CQuorPersist(const CQuorPersist&) = delete;
    CQuorPersist& operator=(const CQuorPersist&) = delete;

    Boolean Test() override;
    virtual ~CQuorPersist();
    virtual CQuorPersist*  clone();
    virtual LONG           getClassID() const { return kQuorClassPersist; }
    virtual CQuorDatabase* getDatabase() const;
    virtual ULONG          getFileLength(const CQuorFileFormat& format) const;
    virtual ULONG          getTag(LONG& index) const;
    virtual Boolean        getTagName(ULONG tag, std::string& name) const;
    virtual ULONG          getTagType(ULONG tag) const;
    virtual void*          getKey();
    virtual Boolean        getValue(ULONG tag, ULONG type, CQuorValue& out) const;
    virtual Boolean        setValue(ULONG tag, ULONG type, const CQuorValue& in);
    virtual Boolean        commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep);
    virtual void           readObject(CQuorStream& stream, ULONG tag);
    virtual void           writeObject(CQuorStream& stream, ULONG tag);
    virtual LONG           apply(QuorApplyFn function, LONG a, LONG b, LONG c);
    virtual void           childReleased(CQuorPersist* child);
    virtual void           detachChild(LONG index);
    virtual Boolean        replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild);
    virtual void           allocateFileSpace();
    virtual void           enumerateKeys(void* visitor, ULONG keyTag, void* context);
    virtual void           moveTo(ULONG position);
    virtual void           freeFileSpace();
    virtual Boolean        revert();
    virtual void           setID(QuorID id);
    virtual void           copyFrom(const CQuorPersist& other);
    virtual ULONG          reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat);
    virtual Boolean        canPurge() const;
    virtual Boolean        purgeObject(LLONG& request);

    void                 addRef() { ++fRefCnt; }
    void                 release();
    Boolean              hasRecord() const { return fMark != 0; }
    void                 setDirty(SHORT mode);
    std::string          getClassName() const;
    CQuorClassInfo*      getClassInfo() const;
    static CQuorPersist* createObject(LONG classID);

    static void* operator new(std::size_t size);
    static void  operator delete(void* pointer, std::size_t size);

    // Accessors of the in-memory fields.
    QuorID        getID() const { return fID; }
    void          setIDField(QuorID id) { fID = id; }
    ULONG         getMark() const { return fMark; }
    void          setMark(ULONG mark) { fMark = mark; }
    CQuorPersist* getParent() const { return fParent; }
    void          setParent(CQuorPersist* parent) { fParent = parent; }
    USHORT        getRefCount() const { return fRefCnt; }
    SHORT         getDirtyState() const { return SHORT((fState >> 2) & 3); }
    ULONG         getVersion() const { return fVersion; }
    void          setVersion(ULONG version) { fVersion = version; }
    Boolean       isLeaf() const { return (fFlags[0] & fLeafBit) != 0; }
    Boolean       isRoot() const { return (fFlags[0] & fRootBit) != 0; }
    Boolean       isTemporary() const { return (fFlags[0] & fTemporaryBit) != 0; }
    void          setFlag(BYTE bit, Boolean on) { fFlags[0] = BYTE(on ? fFlags[0] | bit : fFlags[0] & ~bit); }
    Boolean       isBusy() const { return (fMemFlags & fBusyBit) != 0; }
    void          setBusy(Boolean on) { fMemFlags = BYTE(on ? fMemFlags | fBusyBit : fMemFlags & ~fBusyBit); }
    Boolean       getBool(BYTE bit) const { return (fMemFlags & bit) != 0; }
    void          setBool(BYTE bit, Boolean on) { fMemFlags = BYTE(on ? fMemFlags | bit : fMemFlags & ~bit); }
    const BYTE*   storedFlags() const { return fFlags; }

protected:
    void setDirtyState(SHORT state) { fState = (fState & ~ULONG(0xC)) | (ULONG(state & 3) << 2); }
    // Gives the object a block with the ID held at 1, for nodes that take no ID.
    void allocateFileSpaceWithoutID();

    QuorID        fID = 0;
    BYTE          fFlags[2] = {};
    ULONG         fLocal = 0;
    BYTE          fMemFlags = 0;
    ULONG         fState = 0;
    ULONG         fVersion = 1;
    ULONG         fMark = 0;
    CQuorPersist* fParent = nullptr;
    USHORT        fRefCnt = 1;
};

// Sets an object's busy flag for a scope and clears it again on every way
// out, unless it was already set.
class CQuorBusyScope {
public:
    explicit CQuorBusyScope(CQuorPersist& object) : m_object(object), m_wasBusy(object.isBusy())
    {
        object.setBusy(TRUE);
    }
    ~CQuorBusyScope()
    {
        if (!m_wasBusy)
            m_object.setBusy(FALSE);
    }
    CQuorBusyScope(const CQuorBusyScope&) = delete;
    CQuorBusyScope& operator=(const CQuorBusyScope&) = delete;

private:
    CQuorPersist& m_object;
    Boolean       m_wasBusy;
};
