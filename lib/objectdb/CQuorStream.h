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
// Single-threaded.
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
    virtual void         readChars(void* buffer, SHORT count, ULONG tag) = 0;
    virtual BYTE*        readBlock(ULONG position, ULONG& length, ULONG tag) = 0;
    virtual Boolean      readBoolean(ULONG tag) = 0;
    virtual BYTE         readChar(ULONG tag) = 0;
    void                 readBytes(void* buffer, ULONG length, ULONG tag) override = 0;
    virtual DOUBLE       readDouble(ULONG tag) = 0;
    virtual void         readRawShort(void* destination, ULONG tag) = 0;
    virtual float        readFloat(ULONG tag) = 0;
    virtual QuorID       readIDValue(ULONG tag) = 0;
    virtual CQuorSelect* readSelect(LONG, LONG, ULONG) { return nullptr; }
    virtual LONG         readLong(ULONG tag) = 0;
    virtual DOUBLE       readExtended(ULONG tag) = 0;
    virtual void         readPString(CHAR* buffer, SHORT capacity, ULONG tag) = 0;
    virtual void         beginReadObject(CQuorPersist&, ULONG) {}
    virtual void         endReadObject(CQuorPersist&, ULONG) {}
    virtual SHORT        readShort(ULONG tag) = 0;
    virtual void         readText(void* buffer, ULONG length, ULONG tag) = 0;
    virtual ULONG        readType(ULONG tag) = 0;
    virtual ULONG        readULong(ULONG tag) = 0;
    virtual USHORT       readUShort(ULONG tag) = 0;
    virtual void         writeChars(const void* buffer, SHORT count, ULONG tag) = 0;
    virtual void         writeBlock(const void* data, ULONG position, ULONG length, ULONG tag) = 0;
    virtual void         writeBoolean(Boolean value, ULONG tag) = 0;
    virtual void         writeChar(LONG value, ULONG tag) = 0;
    void                 writeBytes(const void* buffer, ULONG length, ULONG tag) override = 0;
    virtual void         writeDouble(const DOUBLE* value, ULONG tag) = 0;
    virtual void         writeRawShort(const void* source, ULONG tag) = 0;
    virtual void         writeFloat(const float* value, ULONG tag) = 0;
    virtual void         writeIDValue(QuorID id, ULONG tag) = 0;
    virtual void         writeLong(LONG value, ULONG tag) = 0;
    virtual void         writeExtended(const DOUBLE* value, ULONG tag) = 0;
    virtual void         writePString(const CHAR* text, SHORT capacity, ULONG tag) = 0;
    virtual void         beginWriteObject(CQuorPersist&, ULONG) {}
    virtual void         writeSelectPair(const CQuorSelect* first, const CQuorSelect* second, ULONG tag);
    virtual void         writeShort(SHORT value, ULONG tag) = 0;
    virtual void         writeText(const void* buffer, ULONG length, ULONG tag) = 0;
    virtual void         writeType(ULONG code, ULONG tag) = 0;
    virtual void         writeULong(ULONG value, ULONG tag) = 0;
    virtual void         writeUShort(USHORT value, ULONG tag) = 0;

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
