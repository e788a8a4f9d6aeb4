#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorDatabase;
class CQuorPersist;
class CQuorStream;

// The bytes of a blob: a run of any length kept in its own file block, not
// in its owner's record. Embedded in its owner, whose database it uses; the
// bytes are read on first use and counted in the memory total while held.
//
// Stored in the owner's record: block position (ID, 'BBmk'), size (long,
// 'BBIn'). The block holds exactly size bytes; size 0 has no block.
class CQuorBlobData {
public:
    static constexpr BYTE kOwnsMemory = 0x01;
    static constexpr BYTE kHeld = 0x02;
    static constexpr BYTE kDirty = 0x08;
    static constexpr BYTE kBusy = 0x10;

    explicit CQuorBlobData(CQuorPersist* owner);
    // A holder without an owner object, kept for a database (a string's text).
    explicit CQuorBlobData(CQuorDatabase* database);
    ~CQuorBlobData();
    CQuorBlobData(const CQuorBlobData&) = delete;
    CQuorBlobData& operator=(const CQuorBlobData&) = delete;

    // The bytes, read from the file when needed; null for an empty blob.
    const BYTE* getData();
    // Takes over bytes allocated with QuorAllocBytes (null with size 0 empties).
    void    setData(BYTE* bytes, ULONG size);
    void    setDataCopy(const void* bytes, ULONG size);
    void    markDirty(Boolean flag);
    void    allocate();
    void    freeSpace();
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate);
    void    readObject(CQuorStream& stream, ULONG tag);
    void    writeObject(CQuorStream& stream, ULONG tag);
    void    copyFrom(CQuorBlobData& other);
    void    revert();
    Boolean purge(LLONG& request);

    ULONG         getSize() const { return m_size; }
    ULONG         getPosition() const { return m_position; }
    Boolean       isLoaded() const { return m_pBytes != nullptr; }
    Boolean       isDirty() const { return (m_flags & kDirty) != 0; }
    void          setHeld(Boolean on) { m_flags = BYTE(on ? m_flags | kHeld : m_flags & ~kHeld); }
    Boolean       isHeld() const { return (m_flags & kHeld) != 0; }
    static ULONG  storedLength(ULONG idSize) { return idSize + 4; }
    CQuorPersist* getOwner() const { return m_pOwner; }

private:
    void           dropBytes();
    CQuorDatabase* database() const;

    CQuorPersist*  m_pOwner = nullptr;
    CQuorDatabase* m_pDatabase = nullptr;
    BYTE           m_flags = kOwnsMemory;
    ULONG          m_position = 0;
    ULONG          m_size = 0;
    BYTE*          m_pBytes = nullptr;
};
