#pragma once

#include <string>

#include "lib/objectdb/CQuorStream.h"

class CQuorFileLocation;

// One record of the shared pool of two 4096-byte buffers.
struct CQuorStreamBuffer {
    static constexpr LONG kSize = 4096;

    Boolean                  inUse = FALSE;
    LONG                     validStart = 0;  // read buffer: first valid offset (-1 = whole); 0 = write buffer
    class CQuorBufferStream* owner = nullptr;
    LONG                     cursor = 0;
    LONG                     highWater = 0;
    LONG                     validCount = 0;
    ULONG                    filePos = 0;
    BYTE                     data[kSize] = {};
};

// The typed stream over a read buffer and a write buffer taken from the
// program-wide pool of two. Reads are served from the buffer after a fill;
// writes are gathered until a flush, a seek out of the buffer, a read or a
// write too large. A stream holds at most one buffer at a time.
// Single-threaded; the pool is used without locks. The one-byte reads, the
// raw shorts and plain text come from the base unchanged; every other typed
// value has its big-endian form here (and a Boolean TRUE is stored as 0xFF).
class CQuorBufferStream : public CQuorStream {
public:
    explicit CQuorBufferStream(ULONG initialLength);
    ~CQuorBufferStream() override;

    Boolean      isBuffered() override { return TRUE; }
    void         setLength(ULONG length, Boolean resize) override;
    void         setMark(ULONG position) override;
    void         close() override;
    void         flush(Boolean toDisk) override;
    void         endList() override;
    SHORT        getListCount() override;
    ULONG        getListTag() override;
    ULONG        peekTag(ULONG tag) override;
    Boolean      nextListItem() override;
    void         writeSelect(ULONG keyType, const CQuorSelect& select, ULONG listTag) override;
    void         beginList(ULONG tag) override;
    void         writeSelectGroup(ULONG code) override;
    void         readChars(void* buffer, SHORT count, ULONG tag) override;
    BYTE*        readBlock(ULONG position, ULONG& length, ULONG tag) override;
    void         readBytes(void* buffer, ULONG n, ULONG tag) override;
    DOUBLE       readDouble(ULONG tag) override;
    float        readFloat(ULONG tag) override;
    QuorID       readIDValue(ULONG tag) override;
    CQuorSelect* readSelect(LONG, LONG, ULONG listTag) override;
    LONG         readLong(ULONG tag) override;
    DOUBLE       readExtended(ULONG tag) override;
    void         readPString(CHAR* buffer, SHORT capacity, ULONG tag) override;
    void         beginReadObject(CQuorPersist& object, ULONG tag) override;
    SHORT        readShort(ULONG tag) override;
    ULONG        readType(ULONG tag) override;
    ULONG        readULong(ULONG tag) override;
    USHORT       readUShort(ULONG tag) override;
    void         writeChars(const void* buffer, SHORT count, ULONG tag) override;
    void         writeBlock(const void* data, ULONG position, ULONG length, ULONG tag) override;
    void         writeBoolean(Boolean value, ULONG tag) override;
    void         writeBytes(const void* data, ULONG n, ULONG tag) override;
    void         writeDouble(const DOUBLE* value, ULONG tag) override;
    void         writeFloat(const float* value, ULONG tag) override;
    void         writeIDValue(QuorID id, ULONG tag) override;
    void         writeLong(LONG value, ULONG tag) override;
    void         writeExtended(const DOUBLE* value, ULONG tag) override;
    void         writePString(const CHAR* text, SHORT capacity, ULONG tag) override;
    void         beginWriteObject(CQuorPersist& object, ULONG tag) override;
    void         writeShort(SHORT value, ULONG tag) override;
    void         writeType(ULONG code, ULONG tag) override;
    void         writeULong(ULONG value, ULONG tag) override;
    void         writeUShort(USHORT value, ULONG tag) override;

    virtual ULONG       getFileSize() = 0;
    virtual std::string getFilePath() = 0;
    virtual std::string copyFileName() = 0;
    virtual std::string copyFilePath() = 0;
    virtual Boolean     isReadOnly() { return m_readOnly; }
    virtual void        setFilePath(const std::string& path) = 0;
    virtual void        assignFilePath(const std::string& path) = 0;
    virtual Boolean     fileExists() = 0;
    virtual void        deleteFile() = 0;
    virtual void        fill(ULONG position, ULONG n);
    virtual void        readID(QuorID* id, ULONG tag);
    virtual void        writeID(QuorID id, ULONG tag);
    virtual void        rawRead(void* buffer, ULONG length) = 0;
    virtual void        rawWrite(const void* buffer, ULONG length) = 0;

    ULONG              getPhysicalEnd() const { return m_physicalEnd; }
    CQuorFileLocation* getLocation() const { return m_pLocation; }
    void               setLocation(CQuorFileLocation* location);
    // Gives both buffers back without writing what they hold.
    virtual void discardBuffers();
    Boolean      holdsReadBuffer() const { return m_pReadBuffer != nullptr; }
    Boolean      holdsWriteBuffer() const { return m_pWriteBuffer != nullptr; }

    // The pool, for tests: both records, and a way to return it to its start.
    static CQuorStreamBuffer* poolRecord(int index);
    static void               resetPool();

protected:
    struct ListEntry {
        SHORT count = 0;
        ULONG countPos = 0;
        SHORT index = 0;
        ULONG tag = 0;
    };
    static constexpr SHORT kMaxListDepth = 9;

    CQuorStreamBuffer* claimBuffer(Boolean forRead);
    void               releaseBuffer(CQuorStreamBuffer*& buffer);
    Boolean            isWritingList() const { return m_pWriteBuffer != nullptr; }

    CQuorStreamBuffer* m_pReadBuffer = nullptr;
    CQuorStreamBuffer* m_pWriteBuffer = nullptr;
    Boolean            m_readOnly = FALSE;
    ULONG              m_creator = 0;
    ULONG              m_fileType = 0;
    SHORT              m_listDepth = 0;
    ListEntry          m_lists[kMaxListDepth + 1];
    ULONG              m_physicalEnd = 0;
    CQuorFileLocation* m_pLocation = nullptr;
};
