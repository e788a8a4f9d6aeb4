#pragma once

#include <filesystem>
#include <memory>

#include "host/FileSystem.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorJournal.h"

// The buffered stream over a database file, reached through its file
// location and the host file service. Every failure of the file service is
// raised as an object-database error with a fixed message. Owned by its
// database.
//
// A journaled stream opened for writing holds its writes in a rollback
// journal until flush(TRUE), which puts them all in place or none; closing
// it or discarding its buffers drops them. A direct stream writes in place.
//
// A stream made to write beside its file (a save under another name)
// creates and opens a temporary file beside the named one instead; its
// first flush to disk syncs that file and renames it over the named one,
// and from then on the stream is on the named file. Until then the named
// file is never touched, and closing the stream removes the temporary file.
class CQuorFileStream final : public CQuorBufferStream {
public:
    enum class Writes {
        Direct,
        Journaled,
    };

    explicit CQuorFileStream(ULONG initialLength, Writes writes = Writes::Direct);
    ~CQuorFileStream() override;

    // FALSE for a scratch file made anew at every start: commits stay all
    // or nothing but are not synced to disk. Takes effect at the next open
    // and on the open file.
    void setSynced(Boolean synced);
    // Makes the stream, not yet open, write beside its file (above).
    void writeBeside();
    // Takes what the other stream holds, written or still held for writing,
    // as this open journaled stream's whole content, held until its next
    // flush to disk. A save under another name that failed leaves its
    // database on its own file with what that save wrote.
    void takeContent(CQuorFileStream& from);

    ULONG   getKind() override { return QuorCode("file"); }
    Boolean isOpen() override { return m_file != nullptr; }
    void    setLength(ULONG length, Boolean resize) override;
    void    close() override;
    void    create() override;
    void    flush(Boolean toDisk) override;
    void    open(ULONG access) override;

    ULONG       getFileSize() override;
    std::string getFilePath() override;
    std::string copyFileName() override;
    std::string copyFilePath() override;
    void        setFilePath(const std::string& path) override;
    void        assignFilePath(const std::string& path) override;
    Boolean     fileExists() override;
    void        deleteFile() override;
    void        rawRead(void* buffer, ULONG length) override;
    void        rawWrite(const void* buffer, ULONG length) override;
    void        discardBuffers() override;

private:
    Boolean journaling() const { return m_journal && !m_readOnly; }
    // The host file the stream opens: the temporary one while it writes
    // beside its file.
    std::filesystem::path openPath();
    // Renames the synced temporary file over the named one.
    void placeBeside();

    Writes                          m_writes;
    Boolean                         m_synced = TRUE;
    std::unique_ptr<host::OpenFile> m_file;
    std::unique_ptr<CQuorJournal>   m_journal;         // while a journaled stream is open
    Boolean                         m_beside = FALSE;  // the file is still the temporary one
};
