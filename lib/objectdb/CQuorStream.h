#pragma once

#include <cstddef>

#include "lib/core/StashStreamCLASS.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorFileFormat;
class CQuorPersist;
class CQuorSelect;

// The typed, positioned stream through which every record of a database is
// read and written: a mark, a logical length, a read format and a write
// format (not owned). Every value kind has one big-endian encoding, given by
// the buffered stream. The tag argument names the field and is never stored.
// A subclass must give the kind and the two byte transfers; the typed
// operations here move each value's bytes in the machine's own order, with
// no character substitution (an extended value as a double, a
// length-prefixed text as a field of its capacity). Single-threaded.
class CQuorStream : public StashStreamCLASS {
public:
    CQuorStream() = default;
    ~CQuorStream() override = default;
    CQuorStream(const CQuorStream&) = delete;
    CQuorStream& operator=(const CQuorStream&) = delete;

    virtual ULONG        getFileCreator() { return 0; }
    ULONG                getLength() override { return m_length; }
    virtual ULONG        getMark() { return m_mark; }
    virtual ULONG        getKind() = 0;
    virtual ULONG        getFileType() { return 0; }
    virtual Boolean      isBuffered() { return FALSE; }
    virtual Boolean      isOpen() { return TRUE; }
    virtual Boolean      isInMemory() { return FALSE; }
    virtual void         setFileCreator(ULONG) {}
    virtual void         setLength(ULONG length, Boolean /*resize*/) { m_length = length; }
    virtual void         setMark(ULONG position) { m_mark = position; }
    virtual void         setFileType(ULONG) {}
    virtual void         close() {}
    virtual void         create() {}
    virtual void         flush(Boolean /*toDisk*/) {}
    virtual void         open(ULONG /*access*/) {}
    virtual void         closeList() { endList(); }
    virtual void         endList() {}
    virtual void         endRecord() {}
    virtual SHORT        getListCount() { return 0; }
    virtual Boolean      hasListItems() { return getListCount() > 0; }
    virtual ULONG        translateTag(ULONG tag) { return tag; }
    virtual ULONG        getListTag() { return kQuorNullTag; }
    virtual ULONG        peekTag(ULONG) { return kQuorNullTag; }
    virtual Boolean      nextListItem() { return FALSE; }
    virtual void         writeSelect(ULONG, const CQuorSelect&, ULONG) {}
    virtual void         beginList(ULONG) {}
    virtual void         writeSelectGroup(ULONG) {}
    virtual void         readChars(void* buffer, SHORT count, ULONG tag);
    virtual BYTE*        readBlock(ULONG position, ULONG& length, ULONG tag);
    virtual Boolean      readBoolean(ULONG tag);
    virtual BYTE         readChar(ULONG tag);
    void                 readBytes(void* buffer, ULONG length, ULONG tag) override = 0;
    virtual DOUBLE       readDouble(ULONG tag);
    virtual void         readRawShort(void* destination, ULONG tag);
    virtual float        readFloat(ULONG tag);
    virtual QuorID       readIDValue(ULONG tag);
    virtual CQuorSelect* readSelect(LONG, LONG, ULONG) { return nullptr; }
    virtual LONG         readLong(ULONG tag);
    virtual DOUBLE       readExtended(ULONG tag);
    virtual void         readPString(CHAR* buffer, SHORT capacity, ULONG tag);
    virtual void         beginReadObject(CQuorPersist&, ULONG) {}
    virtual void         endReadObject(CQuorPersist&, ULONG) {}
    virtual SHORT        readShort(ULONG tag);
    virtual void         readText(void* buffer, ULONG length, ULONG tag);
    virtual ULONG        readType(ULONG tag);
    virtual ULONG        readULong(ULONG tag);
    virtual USHORT       readUShort(ULONG tag);
    virtual void         writeChars(const void* buffer, SHORT count, ULONG tag);
    virtual void         writeBlock(const void* data, ULONG position, ULONG length, ULONG tag);
    virtual void         writeBoolean(Boolean value, ULONG tag);
    virtual void         writeChar(LONG value, ULONG tag);
    void                 writeBytes(const void* buffer, ULONG length, ULONG tag) override = 0;
    virtual void         writeDouble(const DOUBLE* value, ULONG tag);
    virtual void         writeRawShort(const void* source, ULONG tag);
    virtual void         writeFloat(const float* value, ULONG tag);
    virtual void         writeIDValue(QuorID id, ULONG tag);
    virtual void         writeLong(LONG value, ULONG tag);
    virtual void         writeExtended(const DOUBLE* value, ULONG tag);
    virtual void         writePString(const CHAR* text, SHORT capacity, ULONG tag);
    virtual void         beginWriteObject(CQuorPersist&, ULONG) {}
    virtual void         writeSelectPair(const CQuorSelect* first, const CQuorSelect* second, ULONG tag);
    virtual void         writeShort(SHORT value, ULONG tag);
    virtual void         writeText(const void* buffer, ULONG length, ULONG tag);
    virtual void         writeType(ULONG code, ULONG tag);
    virtual void         writeULong(ULONG value, ULONG tag);
    virtual void         writeUShort(USHORT value, ULONG tag);

    CQuorFileFormat* getReadFormat() const { return m_pReadFormat; }
    CQuorFileFormat* getWriteFormat() const { return m_pWriteFormat; }
    void             setReadFormat(CQuorFileFormat* format) { m_pReadFormat = format; }
    void             setWriteFormat(CQuorFileFormat* format) { m_pWriteFormat = format; }
    // While set (not 0), a write that would pass this position raises
    // instead: a record never runs into the next block.
    ULONG getWriteLimit() const { return m_writeLimit; }
    void  setWriteLimit(ULONG limit) { m_writeLimit = limit; }

protected:
    ULONG            m_mark = 0;
    ULONG            m_length = 0;
    CQuorFileFormat* m_pReadFormat = nullptr;
    CQuorFileFormat* m_pWriteFormat = nullptr;
    ULONG            m_writeLimit = 0;
};

// The self-inverse substitution applied to character arrays (the two record
// flag bytes): bit reversal, so that fLeaf (bit 0) is stored as bit 7.
BYTE QuorSubstitute(BYTE value);
