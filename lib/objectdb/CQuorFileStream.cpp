/*
 * Carries the buffered stream's raw reads, writes and length changes to a host file. On a writable
 * journaled stream they go through the journal, and flush(TRUE) completes it; reads use the
 * journal's view while it is open. The path comes from the location, which must be set before
 * create() or open(). For a save beside the file, openPath() leads create(), open() and close() to
 * the temporary name until flush(TRUE) has renamed it.
 */
#include "lib/objectdb/CQuorFileStream.h"

#include <cerrno>
#include <vector>

#include "host/Host.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileLocation.h"

CQuorFileStream::CQuorFileStream(ULONG initialLength, Writes writes)
    : CQuorBufferStream(initialLength), m_writes(writes)
{
    m_mark = 0;
}

CQuorFileStream::~CQuorFileStream()
{
    try {
        close();
    } catch (const CQuorError&) {
        // Nothing can be reported from here; the database closes first.
    }
}

void CQuorFileStream::writeBeside()
{
    // Ignored once a file is open, since openPath() would then name another file than the one the
    // handle holds.
    if (!m_file)
        m_beside = TRUE;
}

std::filesystem::path CQuorFileStream::openPath()
{
    const std::filesystem::path path = m_pLocation->hostPath();
    return m_beside ? host::FileSystem::SaveBeside(path) : path;
}

void CQuorFileStream::open(ULONG access)
{
    m_readOnly = (access & kQuorAccessWrite) == 0;
    if (m_pLocation == nullptr)
        QuorReraise(2, "File open failed!");
    const std::filesystem::path path = openPath();
    int                         error = 0;
    m_file = host::GetFileSystem().Open(path, m_readOnly ? host::OpenMode::Read : host::OpenMode::ReadWrite, error);
    if (!m_file)
        QuorReraise(QuorFoldError(error), "File open failed!");
    m_journal.reset();
    if (m_writes == Writes::Journaled) {
        m_journal = std::make_unique<CQuorJournal>(path);
        m_journal->setSynced(m_synced);
        try {
            // Recovery runs before the length is read, because undoing an unfinished commit can
            // change the file's size. If it fails, journal and handle both go, so isOpen() answers
            // FALSE.
            m_journal->recover(*m_file, m_readOnly);
        } catch (const CQuorError&) {
            m_journal.reset();
            m_file.reset();
            throw;
        }
    }
    std::int64_t size = 0;
    // Tested before the casts below: 0xFFFFFFF8 is the highest multiple of 8 under 2^32, and
    // positions in the stream are held as ULONG.
    if (!m_file->Size(size) || size < 0 || size > std::int64_t(0xFFFFFFF8)) {
        // Read first, because resetting m_file destroys the object that holds the error.
        const int code = m_file->LastError();
        m_journal.reset();
        m_file.reset();
        QuorReraise(QuorFoldError(code), "Get file length failed!");
    }
    m_length = ULONG(size);
    m_physicalEnd = ULONG(size);
    m_mark = 0;
}

void CQuorFileStream::create()
{
    if (m_pLocation == nullptr)
        QuorReraise(2, "File create failed!");
    if (!m_beside) {
        m_pLocation->createFile(getFileCreator());
        return;
    }
    const std::filesystem::path temporary = openPath();
    // A journal left under the temporary name would otherwise be taken by open() as belonging to
    // the new, empty file.
    CQuorJournal::removeStale(temporary);
    int  error = 0;
    auto file = host::GetFileSystem().CreateAnew(temporary, error);
    if (!file)
        QuorReraise(QuorFoldError(error), "File create failed!");
    if (!file->Close())
        QuorReraise(QuorFoldError(file->LastError()), "File close failed!");
}

void CQuorFileStream::placeBeside()
{
    auto&                       files = host::GetFileSystem();
    const std::filesystem::path named = m_pLocation->hostPath();
    // A journal left beside the named file belongs to its old content.
    CQuorJournal::removeStale(named);
    if (!files.Rename(host::FileSystem::SaveBeside(named), named))
        QuorReraise(QuorFoldError(errno), "File rename failed!");
    // The new name must outlast a power cut before the save counts as made.
    if (m_synced && !files.SyncFolder(host::FileSystem::FolderOf(named)))
        QuorReraise(QuorFoldError(errno), "File flush failed!");
    // From here openPath() answers the named path and close() has no temporary file to remove. The
    // handle is not reopened; it goes on serving the stream.
    m_beside = FALSE;
    m_journal = std::make_unique<CQuorJournal>(named);
    m_journal->setSynced(m_synced);
}

void CQuorFileStream::takeContent(CQuorFileStream& from)
{
    if (!m_file || !m_journal || !from.m_file)
        QuorReraise(9, "File write failed!");
    // Called by its base name, so the other stream passes on what it has buffered without
    // completing its journal or renaming its temporary file.
    from.CQuorBufferStream::flush(FALSE);
    std::vector<BYTE> bytes;
    // While the other journal is open, the host file alone may lack its latest writes, so both
    // length and bytes are taken through the journal.
    if (from.m_journal && from.m_journal->isOpen()) {
        bytes.resize(from.m_journal->getLength());
        from.m_journal->read(*from.m_file, 0, bytes.data(), ULONG(bytes.size()));
    } else {
        std::int64_t size = 0;
        if (!from.m_file->Size(size) || size < 0 || size > std::int64_t(0xFFFFFFF8))
            QuorReraise(QuorFoldError(from.m_file->LastError()), "Get file length failed!");
        bytes.resize(std::size_t(size));
        std::size_t got = 0;
        if (!bytes.empty() && (!from.m_file->ReadAt(0, bytes.data(), bytes.size(), got) || got < bytes.size()))
            QuorReraise(QuorFoldError(from.m_file->LastError()), "File read failed!");
    }
    // Nothing cached from the file's own content may be read again.
    CQuorBufferStream::discardBuffers();
    // Emptied first so that no old tail survives: with 800 old bytes and 500 new ones, the last
    // 300 would otherwise remain.
    m_journal->setLength(*m_file, 0);
    m_journal->write(*m_file, 0, bytes.data(), ULONG(bytes.size()));
    // The base version is enough here, as the journal has already been given its new length.
    CQuorBufferStream::setLength(ULONG(bytes.size()), TRUE);
    setReadFormat(from.getWriteFormat());
    setWriteFormat(from.getWriteFormat());
}

// Closing writes nothing a journaled stream still holds. A failed close keeps
// the handle, as the file may still be open. A temporary file beside the
// named one that was never put in place goes.
void CQuorFileStream::close()
{
    // Cleans up on every way out, the early return and the throws included. It runs after m_file
    // has been reset; when a failed close keeps the handle, the temporary file stays too.
    struct Temporary {
        CQuorFileStream& stream;
        ~Temporary()
        {
            if (!stream.m_beside || stream.m_file || stream.m_pLocation == nullptr)
                return;
            const std::filesystem::path temporary = stream.openPath();
            host::GetFileSystem().Remove(CQuorJournal::pathFor(temporary));
            host::GetFileSystem().Remove(temporary);
            stream.m_beside = FALSE;
        }
    } temporary{*this};
    if (!m_file)
        return;
    try {
        flush(FALSE);
    } catch (...) {
        // Buffers, journal and handle are dropped together, so a later close() finds no file and
        // does not try the failed write again.
        releaseBuffer(m_pWriteBuffer);
        releaseBuffer(m_pReadBuffer);
        m_journal.reset();
        m_file.reset();
        throw;
    }
    if (m_journal)
        m_journal->discard();
    if (!m_file->Close())
        QuorReraise(QuorFoldError(m_file->LastError()), "File close failed!");
    m_journal.reset();
    m_file.reset();
}

void CQuorFileStream::discardBuffers()
{
    CQuorBufferStream::discardBuffers();
    if (m_journal) {
        m_journal->discard();
        if (m_file && !m_readOnly)
            m_journal->settle(*m_file);
    }
}

void CQuorFileStream::setSynced(Boolean synced)
{
    m_synced = synced;
    if (m_journal)
        m_journal->setSynced(synced);
}

void CQuorFileStream::flush(Boolean toDisk)
{
    // Buffered bytes must pass through rawWrite() before the journal is completed or the file
    // synced, or the commit would miss them.
    CQuorBufferStream::flush(toDisk);
    if (!toDisk || !m_file)
        return;
    if (journaling())
        m_journal->complete(*m_file);
    else if (m_synced && !m_file->Sync())
        QuorReraise(QuorFoldError(m_file->LastError()), "File flush failed!");
    // Reached only when the steps above have not thrown, so a failed flush leaves the named file
    // untouched.
    if (m_beside)
        placeBeside();
}

void CQuorFileStream::setLength(ULONG length, Boolean resize)
{
    CQuorBufferStream::setLength(length, resize);
    if (!resize || !m_file)
        return;
    if (journaling())
        m_journal->setLength(*m_file, length);
    else if (!m_file->Truncate(length))
        QuorReraise(QuorFoldError(m_file->LastError()), "Set file length failed!");
}

ULONG CQuorFileStream::getFileSize()
{
    if (!m_file)
        return kQuorHeaderSize;
    // The journal's length counts while it is open, since the host file may still have its old
    // size.
    if (m_journal && m_journal->isOpen())
        return m_journal->getLength();
    std::int64_t size = 0;
    if (!m_file->Size(size))
        QuorReraise(QuorFoldError(m_file->LastError()), "Get file length failed!");
    return ULONG(size);
}

std::string CQuorFileStream::getFilePath()
{
    return m_pLocation ? m_pLocation->getPath() : std::string();
}

std::string CQuorFileStream::copyFileName()
{
    return m_pLocation ? m_pLocation->copyName() : std::string();
}

std::string CQuorFileStream::copyFilePath()
{
    return m_pLocation ? m_pLocation->copyPath() : std::string();
}

void CQuorFileStream::setFilePath(const std::string& path)
{
    if (m_pLocation == nullptr) {
        auto* location = new CQuorFileLocation();
        location->fType = getFileType();
        setLocation(location);
        // Gives up the reference from new. The location is used again just below, so the stream
        // must hold its own by then.
        location->release();
    }
    m_pLocation->setPath(path);
}

void CQuorFileStream::assignFilePath(const std::string& path)
{
    setFilePath(path);
}

Boolean CQuorFileStream::fileExists()
{
    return m_pLocation && m_pLocation->exists();
}

void CQuorFileStream::deleteFile()
{
    if (m_pLocation)
        m_pLocation->deleteFile();
}

void CQuorFileStream::rawRead(void* buffer, ULONG length)
{
    if (!m_file)
        QuorReraise(9, "File read failed!");
    // Comes before the end test, which concerns the host file alone. There, a mark of 4000 and a
    // length of 200 end at 4200, which fails if m_physicalEnd is 4096; the sum is widened so that
    // it cannot wrap.
    if (m_journal && m_journal->isOpen()) {
        m_journal->read(*m_file, m_mark, buffer, length);
        return;
    }
    // A record that runs past the end of the file: the file is cut short.
    if (ULLONG(m_mark) + length > m_physicalEnd)
        QuorCorrupt("record end", m_mark, LLONG(m_mark) + length, "inside the file");
    std::size_t got = 0;
    if (!m_file->ReadAt(m_mark, buffer, length, got) || got < length)
        QuorReraise(QuorFoldError(m_file->LastError()), "File read failed!");
}

void CQuorFileStream::rawWrite(const void* buffer, ULONG length)
{
    const Boolean fromBuffer = m_pWriteBuffer && buffer == m_pWriteBuffer->data;
    // Buffered bytes belong where the buffer was filled, not at the current mark. The position is
    // taken now because the buffer is given back before the write.
    const ULONG   position = fromBuffer ? m_pWriteBuffer->filePos : m_mark;
    // The write buffer is given back whatever happens: a failed write is
    // reported, not retried by a later flush.
    releaseBuffer(m_pWriteBuffer);
    if (!m_file)
        QuorReraise(9, "File write failed!");
    if (m_readOnly)
        QuorReraise(13, "File write failed!");
    std::size_t put = 0;
    if (journaling())
        m_journal->write(*m_file, position, buffer, length);
    else if (!m_file->WriteAt(position, buffer, length, put) || put < length)
        QuorReraise(QuorFoldError(m_file->LastError()), "File write failed!");
    // Only a write past the known end moves it: 512 bytes at 4096 raise an end of 4096 to 4608,
    // while a write inside leaves it alone.
    if (ULLONG(position) + length > m_physicalEnd)
        m_physicalEnd = position + length;
}
