/*
 * Runs an object database stored in one stream: opens it, checks its header, converts its layout,
 * hands out IDs and space, and commits changes. Two cached roots, the class directory and the free
 * list, lead to the stored data, and index work is passed to the class directory link. m_pStream
 * is the database's own file; m_pAltStream, while set, is a new file that the next commit fills.
 * Helpers without a database argument work on gQuorDatabase, so many methods make this database
 * current for the length of a call. Changes mark the header dirty until a commit writes it.
 */
#include "lib/objectdb/CQuorDatabase.h"

#include <typeinfo>

#include "host/Host.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectoryLink.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorContainerLocation.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorIndexIterator.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/QuorAppBaseCLASS.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorSearchContext.h"

CQuorDatabase* gQuorDatabase = nullptr;

namespace {

// Head of the circular list that links the live databases through m_pNext; null when there is
// none. A lone database points to itself.
CQuorDatabase* gRingHead = nullptr;

constexpr ULONG kVersionsKnown[] = {0x200, 0x300, 0x301, 0x400, 0x500, 0x501};

// A root position from the header: none, or a block inside the file.
void checkRootPosition(const char* field, ULONG offset, ULONG position, ULONG fileSize)
{
    if (position == 0)
        return;
    // In a file of 512 bytes, 264 is accepted; 260 is refused because it is no multiple of 8, and
    // 128 because it lies inside the header.
    if (position < kQuorHeaderSize || position >= fileSize || position % 8 != 0)
        QuorCorrupt(field, offset, position, "0, or a multiple of 8 inside [256, file length)");
}

}  // namespace

CQuorDatabase* CQuorDatabase::ringHead()
{
    return gRingHead;
}

CQuorDatabase::CQuorDatabase()
{
    reset();
    if (gRingHead == nullptr) {
        m_pNext = this;
    } else {
        // The new database goes in behind the old head and becomes the head. From B -> A -> B with
        // head B, adding C gives C -> A -> B -> C.
        m_pNext = gRingHead->m_pNext;
        gRingHead->m_pNext = this;
    }
    gRingHead = this;
}

CQuorDatabase::~CQuorDatabase()
{
    CQuorContainerLocation::forgetDatabase(this);
    try {
        // close takes care of the roots itself; without an open stream there may still be cached
        // roots to let go.
        if (isOpen())
            close(FALSE);
        else
            releaseRoots();
    } catch (const CQuorError&) {
        // A destructor cannot report; the file stays as it was last written.
    }
    // An error above can leave roots cached, so they are released here without being written.
    dropRoots();
    releaseDefaultLocation(TRUE);
    releaseLocations(FALSE);
    QuorGetApp()->dropTasksOf(this);
    m_pStream.reset();
    m_pAltStream.reset();
    // Without this the global would go on pointing at the deleted database.
    if (gQuorDatabase == this)
        gQuorDatabase = nullptr;
    if (m_pNext == this) {
        gRingHead = nullptr;
    } else {
        CQuorDatabase* prev = m_pNext;
        // The ring is linked one way only, so the predecessor is found by walking round until a
        // database points at this one.
        while (prev->m_pNext != this)
            prev = prev->m_pNext;
        prev->m_pNext = m_pNext;
        if (gRingHead == this)
            gRingHead = m_pNext;
    }
    // Closing may have let a location take hold again.
    CQuorContainerLocation::forgetDatabase(this);
}

Boolean CQuorDatabase::Test()
{
    return TRUE;
}

// Brings back the state of a database that is not open, for the constructor, close and a failed
// open. m_pStream stays, so the same file can be opened again. The root pointers are cleared
// without a release; a caller must have released the roots before.
void CQuorDatabase::reset()
{
    m_abandon = m_headerDirty = m_committing = m_swapOnCommit = m_newFile = FALSE;
    m_visitClasses = m_convertOnOpen = TRUE;
    m_releaseFlags = 0;
    m_purgeMode = kQuorPurgeNoCommit;
    m_pFreeRoot = nullptr;
    m_pClassRoot = nullptr;
    m_freeRootPos = m_classRootPos = 0;
    m_classCount = 0;
    // IDs start at 1 because addObject takes an ID of 0 as a sign that the object has none yet.
    m_nextID = 1;
    m_endOfFile = kQuorHeaderSize;
    m_dirtyObjects = 0;
    m_stampingMode = 0;
    m_pExtraRoot = nullptr;
    m_pAltStream.reset();
    m_version = 0x501;
    m_fileKind = 0;
    m_defaultKind = QuorGetApp()->getFileKind(this);
    releaseDefaultLocation(TRUE);
    releaseLocations(FALSE);
}

Boolean CQuorDatabase::isOpen() const
{
    return m_pStream && m_pStream->isOpen();
}

// While a new file is waiting, writes go to it, but isOpen still asks only the database's own
// stream.
CQuorBufferStream* CQuorDatabase::getTargetStream() const
{
    return m_pAltStream ? m_pAltStream.get() : m_pStream.get();
}

LLONG CQuorDatabase::currentTime() const
{
    return host::GetClock().UnixTime();
}

void CQuorDatabase::setCurrent(CQuorDatabase* database)
{
    gQuorDatabase = database;
}

// The effect depends on the state: without a stream one is made, the stream's own path cancels a
// waiting new file, another path on an open file prepares m_pAltStream, and a closed stream just
// takes the new path.
void CQuorDatabase::setFilePath(const std::string& path)
{
    if (!m_pStream) {
        m_pStream = std::make_unique<CQuorFileStream>(m_endOfFile, CQuorFileStream::Writes::Journaled);
        m_pStream->setFilePath(path);
        return;
    }
    if (m_pStream->copyFilePath() == path) {
        // Its own file again: a new file named before is forgotten.
        m_pAltStream.reset();
        return;
    }
    if (m_pStream->isOpen()) {
        // Written beside the new file and put in place only once whole, so
        // that a failed save never cuts a file already there.
        auto alt = std::make_unique<CQuorFileStream>(m_pStream->getLength(), CQuorFileStream::Writes::Journaled);
        alt->writeBeside();
        alt->setFilePath(path);
        m_pAltStream = std::move(alt);
    } else {
        m_pStream->setFilePath(path);
    }
}

// On success the caller's pointer is left empty, since ownership moves here. While the database is
// open the call is refused and the caller keeps the stream.
Boolean CQuorDatabase::setStream(std::unique_ptr<CQuorBufferStream>& stream)
{
    if (isOpen())
        return FALSE;
    m_pStream = std::move(stream);
    m_endOfFile = 0;
    return TRUE;
}

// Makes the file but writes no header. m_newFile tells open to lay out a fresh database, and
// errors come back as a code instead of being raised.
SHORT CQuorDatabase::create()
{
    try {
        CQuorBufferStream* stream = getTargetStream();
        if (stream == nullptr)
            QuorReraise(kQuorErrNotDatabase, "File create failed!");
        stream->create();
        m_newFile = TRUE;
        // This stamp identifies the database: container locations compare it with their target.
        m_creationTime = ULONG(currentTime());
        return noErr;
    } catch (const CQuorError& error) {
        return error.code();
    }
}

// The waiting new file's format goes first, then the one of the own stream, made on demand.
// Failing both, a format without a stream is asked for, at this version and then at 0x501.
CQuorFileFormat& CQuorDatabase::getWriteFormat()
{
    if (m_pAltStream && m_pAltStream->getWriteFormat())
        return *m_pAltStream->getWriteFormat();
    if (m_pStream) {
        if (!m_pStream->getWriteFormat())
            m_pStream->setWriteFormat(QuorGetApp()->makeFileFormat(m_pStream.get(), TRUE, m_version, m_defaultKind));
        if (m_pStream->getWriteFormat())
            return *m_pStream->getWriteFormat();
    }
    CQuorFileFormat* format = QuorGetApp()->makeFileFormat(nullptr, FALSE, m_version, m_fileKind);
    if (format == nullptr)
        format = QuorGetApp()->makeFileFormat(nullptr, FALSE, 0x501, m_fileKind);
    return *format;
}

// Takes one of three ways: a waiting new file is opened and emptied, a file just created is laid
// out, and another file has its header read and checked. Errors are answered as a code.
// gQuorDatabase still points to this database afterwards, so a caller that needs the former one
// must restore it, as openTarget does with a scope.
SHORT CQuorDatabase::open(ULONG access, Boolean allowCreate)
{
    QuorAppBaseCLASS* app = QuorGetApp();
    const ULONG       kind = app->getFileKind(this);
    gQuorDatabase = this;
    if (!m_pStream)
        return kQuorErrNotDatabase;
    try {
        if (m_pAltStream) {
            m_pAltStream->open(access);
            m_pAltStream->setLength(0, TRUE);
            CQuorFileFormat* w = app->makeFileFormat(m_pAltStream.get(), TRUE, m_version, kind);
            if (w == nullptr)
                QuorFail(kQuorErrNoDescriptor);
            m_pAltStream->setWriteFormat(w);
            // One format object serves for reading and writing, so convertFormat finds no
            // differing fields. The content itself reaches the new file in commit.
            m_pAltStream->setReadFormat(w);
            convertFormat();
            return noErr;
        }
        // Noted before opening, because the stream can have been given a length before its file is
        // opened. For a new file a noted 1000 is kept, while 0 is raised to the 256 bytes of the
        // header.
        const ULONG noted = m_pStream->getLength();
        m_pStream->open(access);
        // A file that may not be written is read as it is: an empty one is
        // no database, never a new one.
        if ((access & kQuorAccessWrite) == 0)
            allowCreate = FALSE;
        // The flag alone is not enough: a file that already has room for a header is read, not
        // laid out anew.
        if (m_newFile && m_pStream->getLength() < kQuorHeaderSize) {
            if (!allowCreate)
                QuorFail(kQuorErrNotDatabase);
            m_pStream->setLength(0, TRUE);
            m_pStream->setLength(noted < kQuorHeaderSize ? kQuorHeaderSize : noted, FALSE);
            if (!m_pStream->getWriteFormat())
                m_pStream->setWriteFormat(app->makeFileFormat(m_pStream.get(), TRUE, m_version, kind));
            m_pStream->setReadFormat(app->makeFileFormat(m_pStream.get(), FALSE, m_version, m_fileKind));
            if (!m_pStream->getWriteFormat() || !m_pStream->getReadFormat())
                QuorFail(kQuorErrNoDescriptor);
            m_fileKind = kind;
            m_headerDirty = TRUE;
            convertFormat();
        } else {
            // The header comes first, since it supplies the free list's position and the read
            // format needed to load that list.
            readHeader(allowCreate);
            checkFreeListRoot();
            // Conversion rewrites blocks, so it is left out for a read-only stream or when
            // m_convertOnOpen is off; a missing write format is no error then.
            if (!m_convertOnOpen || m_pStream->isReadOnly()) {
                m_pStream->setWriteFormat(app->makeFileFormat(m_pStream.get(), TRUE, m_version, m_defaultKind));
            } else {
                if (!m_pStream->getWriteFormat())
                    m_pStream->setWriteFormat(app->makeFileFormat(m_pStream.get(), TRUE, m_version, kind));
                if (!m_pStream->getWriteFormat())
                    QuorFail(kQuorErrNoDescriptor);
                convertFormat();
            }
            if (m_visitClasses)
                visitClasses(FALSE);
        }
        m_newFile = FALSE;
        return noErr;
    } catch (const CQuorError& error) {
        // Nothing stays half-open: the stream is closed and the database reset.
        try {
            m_pStream->close();
        } catch (const CQuorError&) {
        }
        // The stream may point at m_pOwnReadFormat, so its format pointers are cleared before that
        // object is freed.
        m_pStream->setReadFormat(nullptr);
        m_pStream->setWriteFormat(nullptr);
        m_pOwnReadFormat.reset();
        // reset clears m_newFile. Putting it back lets a second open still lay out a file that was
        // created but never opened successfully.
        const Boolean wasNew = m_newFile;
        dropRoots();
        QuorGetApp()->dropTasksOf(this);
        m_pendingTasks = 0;
        reset();
        m_newFile = wasNew;
        return error.code();
    }
}

void CQuorDatabase::checkFreeListRoot()
{
    // The root is read now so that a damaged one fails the open.
    if (m_freeRootPos == 0)
        return;
    // The node loader is given no database, so this one has to be current before the root is
    // loaded.
    CQuorCurrentScope      current(this);
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassFreeList);
    getFreeList();
}

void CQuorDatabase::readOwnFormat()
{
    // The stored descriptor is this file's own: kept per database so that a
    // file of another version opened later does not change it.
    CQuorFileFormat* base = QuorGetApp()->makeFileFormat(m_pStream.get(), FALSE, m_version, m_fileKind);
    if (base == nullptr)
        QuorFail(kQuorErrNoDescriptor);
    // The stored descriptor is read over a copy, which leaves the application's format object
    // unchanged.
    m_pOwnReadFormat = std::make_unique<CQuorFileFormat>(*base);
    // The start is kept so that the errors below can name each field's own offset in the file.
    const ULONG at = m_pStream->getMark();
    m_pOwnReadFormat->read(*m_pStream);
    const CQuorFileFormat& f = *m_pOwnReadFormat;
    if (f.fHeaderSize != kQuorHeaderSize)
        QuorCorrupt("descriptor header size", at, f.fHeaderSize, "256");
    if (f.fDescriptorsPerEntry != 4 && f.fDescriptorsPerEntry != 6)
        QuorCorrupt("descriptor index descriptors per entry", at + 3, f.fDescriptorsPerEntry, "4 or 6");
    if (f.fClassIDWidth != 4)
        QuorCorrupt("descriptor class-ID width", at + 5, f.fClassIDWidth, "4");
    if (f.fKeyTypeWidth != 4)
        QuorCorrupt("descriptor key-type width", at + 7, f.fKeyTypeWidth, "4");
    if (f.fEntriesPerNode != 16)
        QuorCorrupt("descriptor class entries per node", at + 9, f.fEntriesPerNode, "16");
    // The ID size was checked in the header before this call; it and the node capacity are set
    // here whatever the descriptor holds.
    m_pOwnReadFormat->fIDSize = 4;
    m_pOwnReadFormat->fNodeCapacity = kQuorNodeCapacity;
    m_pOwnReadFormat->fHeaderSize = kQuorHeaderSize;
    m_pStream->setReadFormat(m_pOwnReadFormat.get());
}

// The header holds the kind at offset 0, the free-list root at 4, the class root at 8, the class
// count at 12, the next ID at 16 and the version at 20. From version 0x500 on, the ID size follows
// at 24, then the creation stamp and the format descriptor. writeHeader must keep the same order.
void CQuorDatabase::readHeader(Boolean allowCreate)
{
    QuorAppBaseCLASS* app = QuorGetApp();
    const ULONG       size = m_pStream ? m_pStream->getLength() : 0;
    m_pOwnReadFormat.reset();
    if (m_pStream && m_pStream->isOpen() && size >= kQuorHeaderSize) {
        m_pStream->setMark(0);
        m_fileKind = m_pStream->readULong(kQuorNullTag);
        m_freeRootPos = m_pStream->readULong(kQuorNullTag);
        m_classRootPos = m_pStream->readULong(kQuorNullTag);
        m_classCount = m_pStream->readLong(kQuorNullTag);
        m_nextID = m_pStream->readIDValue(kQuorNullTag);
        m_version = m_pStream->readULong(kQuorNullTag);
        // Some headers carry the number in the upper half: 0x03010000 shifted right by 16 gives
        // 0x0301 and is read as version 0x301.
        if ((m_version >> 16) == 0x0301)
            m_version = 0x301;
        Boolean known = FALSE;
        for (ULONG v : kVersionsKnown)
            known = known || v == m_version;
        if (!known)
            QuorCorrupt("header version", 20, m_version, "one of 0x200, 0x300, 0x301, 0x400, 0x500, 0x501");
        checkRootPosition("header free-list root", 4, m_freeRootPos, size);
        checkRootPosition("header class-directory root", 8, m_classRootPos, size);
        if (m_classCount < 0)
            QuorCorrupt("header class count", 12, m_classCount, "not negative");
    } else if (allowCreate && size == 0) {
        // Only an empty file is a new database.
        m_fileKind = app->getFileKind(this);
        m_defaultKind = m_fileKind;
        m_freeRootPos = m_classRootPos = 0;
        m_classCount = 0;
        m_nextID = 1;
        if (m_pStream && !m_pStream->getReadFormat()) {
            CQuorFileFormat* format = app->makeFileFormat(m_pStream.get(), FALSE, m_version, m_fileKind);
            if (format == nullptr)
                QuorFail(kQuorErrNoDescriptor);
            m_pStream->setReadFormat(format);
        }
        setLength(kQuorHeaderSize);
        m_pFreeRoot = nullptr;
        m_pClassRoot = nullptr;
        // Nothing is on file yet; the dirty mark makes the next commit write this first header.
        m_headerDirty = TRUE;
        return;
    } else {
        QuorCorrupt("file length", 0, size, "a database holds at least its 256-byte header");
    }
    m_pFreeRoot = nullptr;
    m_pClassRoot = nullptr;
    m_headerDirty = FALSE;
    if (m_version >= 0x500) {
        const USHORT idSize = m_pStream->readUShort(kQuorNullTag);
        if (idSize != 4)
            QuorCorrupt("header ID size", 24, idSize, "4");
        m_creationTime = m_pStream->readIDValue(kQuorNullTag);
        readOwnFormat();
        // The descriptor has to end within the 256 header bytes; a mark beyond them means that
        // block data was read as part of it.
        if (m_pStream->getMark() > kQuorHeaderSize)
            QuorFail(kQuorErrNotDatabase);
    } else {
        // Headers before 0x500 store no descriptor, so the format follows from version and kind
        // alone.
        CQuorFileFormat* format = app->makeFileFormat(m_pStream.get(), FALSE, m_version, m_fileKind);
        if (format == nullptr)
            QuorFail(kQuorErrNoDescriptor);
        m_pStream->setReadFormat(format);
    }
}

void CQuorDatabase::writeHeader()
{
    if (m_pStream)
        writeHeader(*m_pStream);
}

void CQuorDatabase::writeHeader(CQuorBufferStream& stream)
{
    // A clean header is skipped, which is why commit marks it dirty before it writes to a new
    // file.
    if (!m_headerDirty)
        return;
    CQuorBufferStream*     s = &stream;
    const CQuorFileFormat& w = *s->getWriteFormat();
    s->setMark(0);
    s->writeULong(w.fKind, kQuorNullTag);
    s->writeULong(m_freeRootPos, kQuorNullTag);
    s->writeULong(m_classRootPos, kQuorNullTag);
    s->writeLong(m_classCount, kQuorNullTag);
    s->writeIDValue(m_nextID, kQuorNullTag);
    s->writeULong(w.fVersion, kQuorNullTag);
    if (w.fVersion >= 0x500) {
        s->writeUShort(USHORT(w.fIDSize), kQuorNullTag);
        if (w.fIDSize > 4) {
            s->writeULong(0, kQuorNullTag);
            s->writeULong(0, kQuorNullTag);
        }
        s->writeIDValue(m_creationTime, kQuorNullTag);
        w.write(*s);
    }
    m_headerDirty = FALSE;
}

// Compares the read format with the write format and rewrites only what differs: first the free
// list, then the class directory. Indexes are checked when their formats differ. A rewritten part
// is committed before the write format takes over for reading.
void CQuorDatabase::convertFormat()
{
    CQuorBufferStream* s = getTargetStream();
    if (s == nullptr || s->getReadFormat() == nullptr || s->getWriteFormat() == nullptr)
        return;
    CQuorCurrentScope        current(this);
    // A purge during conversion may commit when memory stays short, so that a large database need
    // not stay in memory until the end.
    CQuorGlobalScope<USHORT> purgeMode(m_purgeMode, kQuorPurgeCommitWhenShort);

    const CQuorFileFormat& r = *s->getReadFormat();
    CQuorFileFormat&       w = *s->getWriteFormat();
    Boolean                progress = FALSE;
    Boolean                ran = FALSE;
    if (r.fHasVersions != w.fHasVersions || r.fClassIDWidth != w.fClassIDWidth ||
        r.fKeyTypeWidth != w.fKeyTypeWidth || r.fIDSize != w.fIDSize || r.fNodeCapacity != w.fNodeCapacity ||
        (r.fVersion <= 0x200) != (w.fVersion <= 0x200)) {
        QuorGetApp()->notifyProgress(kQuorProgressConvertBegin);
        progress = TRUE;
        if (CQuorNode* root = getFreeList()) {
            const ULONG position = root->reformat(r, w);
            // A position of 0 leaves the root where it was.
            if (position != 0)
                m_freeRootPos = position;
        }
        ran = TRUE;
    }
    if (r.compare(w) != 2 || r.fHasVersions != w.fHasVersions || r.fClassIDWidth != w.fClassIDWidth ||
        r.fEntriesPerNode != w.fEntriesPerNode || r.fDescriptorsPerEntry != w.fDescriptorsPerEntry ||
        r.fKeyTypeWidth != w.fKeyTypeWidth || r.fIDSize != w.fIDSize || r.fNodeCapacity != w.fNodeCapacity) {
        if (!progress)
            QuorGetApp()->notifyProgress(kQuorProgressConvertBegin);
        progress = TRUE;
        const ULONG position = QuorGetClassDirectoryLink().convertClassRoot(*this, r, w);
        if (position != 0)
            m_classRootPos = position;
        ran = TRUE;
    }
    if (r.compareIndexes(w) != 2)
        checkIndexes();
    if (ran) {
        m_headerDirty = TRUE;
        commit(FALSE);
    }
    // From here on blocks are read in the new layout, so this must follow the commit. r may refer
    // to m_pOwnReadFormat, which the next statement frees, and must not be used after it.
    s->setReadFormat(&w);
    m_pOwnReadFormat.reset();
    m_version = w.fVersion;
    if (progress)
        QuorGetApp()->notifyProgress(kQuorProgressConvertEnd);
}

// Throws away cached roots, pending tasks and unwritten buffers, then reads the header again, so
// the database stands where its file does.
void CQuorDatabase::revertAll()
{
    if (!isOpen())
        return;
    dropRoots();
    QuorGetApp()->dropTasksOf(this);
    m_pendingTasks = 0;
    m_dirtyObjects = 0;
    m_pStream->discardBuffers();
    const ULONG size = m_pStream->getFileSize();
    // The qualified call runs the base class's setLength and bypasses an override in the stream's
    // own class.
    m_pStream->CQuorBufferStream::setLength(size, TRUE);
    CQuorFileFormat* write = m_pStream->getWriteFormat();
    readHeader(FALSE);
    m_pStream->setWriteFormat(write);
}

void CQuorDatabase::runPendingTasks()
{
    // Each round must settle at least one task; a task that never finishes
    // cannot hold the database forever.
    for (int rounds = 0; m_pendingTasks > 0 && rounds < 1000; ++rounds) {
        const SHORT before = m_pendingTasks;
        beginTasks(TRUE);
        try {
            QuorGetApp()->runTasks(-5);
        } catch (...) {
            beginTasks(FALSE);
            throw;
        }
        beginTasks(FALSE);
        // Three tasks pending before the round and three after it mean no progress, so the loop
        // ends.
        if (m_pendingTasks >= before)
            break;
    }
}

// Writes the class directory, then the free list, then the header, and flushes at the end. The
// free list follows the directory so that space taken or given back while writing it is still
// recorded; the header comes last because it holds both root positions. FALSE means that nothing
// was committed: no open file, a read-only target, or a commit already running.
Boolean CQuorDatabase::commit(Boolean compact, Boolean, Boolean)
{
    // Compacting needs a free list: with m_freeRootPos 0 it neither relocates nor forces. A new
    // file forces the write but never relocates.
    const Boolean      relocate = compact && !m_pAltStream && m_freeRootPos != 0;
    const Boolean      force = m_pAltStream != nullptr || (compact && m_freeRootPos != 0);
    CQuorCurrentScope  current(this);
    CQuorBufferStream* target = getTargetStream();
    // purge can call commit while a commit is running; m_committing turns such a nested call away.
    if (m_committing || !m_pStream || !m_pStream->isOpen() || target == nullptr || target->isReadOnly())
        return FALSE;
    if (!gQuorPurging)
        runPendingTasks();
    CQuorGlobalScope<Boolean> committing(m_committing, TRUE);
    const Boolean             elsewhere = target != m_pStream.get();

    Boolean moved = FALSE;
    try {
        target->setLength(m_pStream->getLength(), TRUE);
        if (m_pExtraRoot)
            m_pExtraRoot->commit(*target, FALSE, FALSE, TRUE);
        // In its own file a directory that is not loaded has nothing to write. A new file would
        // lack it altogether, so it is loaded here.
        if (m_pClassRoot == nullptr && elsewhere && m_classRootPos != 0)
            m_pClassRoot = QuorGetClassDirectoryLink().loadClassRoot(*this, m_classRootPos);
        if (m_pClassRoot) {
            // Inner directory nodes load their leaves as class-directory nodes.
            CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
            moved = m_pClassRoot->commit(*target, force, relocate, TRUE) || moved;
        }
        if (!gQuorPurging)
            runPendingTasks();
        if (elsewhere && m_pFreeRoot == nullptr)
            getFreeList();
        moved = QuorCommitFreeList(*target, force, relocate) || moved;
        // The new file has no header yet, even when the header's values have not changed.
        if (elsewhere)
            m_headerDirty = TRUE;
        writeHeader(*target);
        if (moved)
            target->setLength(target->getLength(), TRUE);
    } catch (...) {
        // Writing stopped half-way, so the new file cannot be used and the database returns to
        // what its own file holds.
        if (elsewhere)
            stayOnOwnFile(FALSE);
        throw;
    }
    try {
        // Every write since the last commit reaches the file here, all or
        // none; a new file is put in place whole.
        target->flush(TRUE);
    } catch (...) {
        // Here the new stream had received the complete content and only the flush failed, so
        // stayOnOwnFile may take that content over.
        if (elsewhere)
            stayOnOwnFile(TRUE);
        throw;
    }
    m_headerDirty = FALSE;
    if (elsewhere) {
        // With m_swapOnCommit set, the new file is let go and the database stays on its own; the
        // flag lasts for one commit. Otherwise the new stream becomes the database's own.
        if (m_swapOnCommit) {
            m_swapOnCommit = FALSE;
            m_pAltStream.reset();
        } else {
            try {
                m_pStream->close();
            } catch (const CQuorError&) {
                // The old file had nothing left to write; the new one is whole.
            }
            m_pStream = std::move(m_pAltStream);
        }
    }
    return TRUE;
}

void CQuorDatabase::stayOnOwnFile(Boolean whole)
{
    // Moving the new stream out first makes getTargetStream answer the own file again, also for
    // calls made during the recovery below.
    std::unique_ptr<CQuorBufferStream> alt = std::move(m_pAltStream);
    auto*                              own = dynamic_cast<CQuorFileStream*>(m_pStream.get());
    auto*                              made = dynamic_cast<CQuorFileStream*>(alt.get());
    Boolean                            kept = FALSE;
    if (whole && own != nullptr && made != nullptr) {
        try {
            own->takeContent(*made);
            m_pOwnReadFormat.reset();
            kept = TRUE;
        } catch (const CQuorError&) {
            kept = FALSE;
        }
    }
    alt.reset();
    // Without the new content, the cached state no longer matches a file and has to be read back.
    if (!kept) {
        try {
            revertAll();
        } catch (const CQuorError&) {
            // The file cannot be read back either; the next open tells.
        }
    }
}

// Closing a database that is not open counts as success. An error is returned as a code, and the
// database ends up reset in either case. With abandon set, the cached roots are dropped without a
// purge.
SHORT CQuorDatabase::close(Boolean abandon)
{
    if (!isOpen())
        return noErr;
    try {
        // releaseRoots reads this flag; reset clears it again on both ways out.
        m_abandon = abandon;
        releaseRoots();
        m_pStream->close();
    } catch (const CQuorError& error) {
        // The roots still cached go from memory, unwritten.
        dropRoots();
        m_pAltStream.reset();
        reset();
        return error.code();
    }
    m_pAltStream.reset();
    m_pOwnReadFormat.reset();
    m_pStream->setReadFormat(nullptr);
    m_pStream->setWriteFormat(nullptr);
    reset();
    return noErr;
}

void CQuorDatabase::releaseRoots()
{
    // The class visit and the pending tasks come first, while the roots and the stream are still
    // there to work with.
    if (isOpen() && m_visitClasses)
        visitClasses(FALSE);
    runPendingTasks();
    if (m_abandon) {
        // Nothing is purged or written; the cached roots only go from memory.
        dropRoots();
        return;
    }
    CQuorCurrentScope current(this);
    if (m_pClassRoot) {
        // Asking for the whole memory budget makes the purge let go of as much as it can.
        LLONG request = gQuorMemBudget;
        purge(request);
        // The purge sets the pointer to null when the root has let go of the database's reference;
        // releasing it again would count it down twice.
        if (m_pClassRoot)
            m_pClassRoot->release();
        m_pClassRoot = nullptr;
    }
    if (m_pFreeRoot) {
        m_pFreeRoot->release();
        m_pFreeRoot = nullptr;
    }
    releaseDefaultLocation(FALSE);
    releaseLocations(TRUE);
}

void CQuorDatabase::dropRoots()
{
    // The members are cleared before the release, so code that runs during it finds no root that
    // is on its way out.
    CQuorPersist* classRoot = m_pClassRoot;
    CQuorNode*    freeRoot = m_pFreeRoot;
    m_pClassRoot = nullptr;
    m_pFreeRoot = nullptr;
    if (classRoot)
        classRoot->release();
    if (freeRoot)
        freeRoot->release();
}

void CQuorDatabase::flush()
{
    if (CQuorBufferStream* s = getTargetStream())
        s->flush(FALSE);
}

void CQuorDatabase::deleteFile()
{
    if (m_pStream)
        m_pStream->deleteFile();
}

Boolean CQuorDatabase::fileExists()
{
    return m_pStream && m_pStream->fileExists();
}

std::string CQuorDatabase::copyFileName()
{
    return m_pStream ? m_pStream->copyFileName() : std::string();
}

std::string CQuorDatabase::copyFilePath()
{
    return m_pStream ? m_pStream->copyFilePath() : std::string();
}

// Reserves n IDs in a row and returns the first. With the next ID at 10, a request for 3 gives 10
// and the following call starts at 13. The counter is stored in the header, which therefore
// becomes dirty.
QuorID CQuorDatabase::getNextID(ULONG n)
{
    const QuorID id = m_nextID;
    m_nextID += n;
    m_headerDirty = TRUE;
    return id;
}

Boolean CQuorDatabase::isDirty() const
{
    return m_headerDirty || m_dirtyObjects > 0;
}

ULONG CQuorDatabase::getLength() const
{
    return m_pStream && m_pStream->isOpen() ? m_pStream->getLength() : m_endOfFile;
}

void CQuorDatabase::setLength(ULONG length)
{
    if (m_pStream)
        m_pStream->setLength(length, m_committing);
    else
        m_endOfFile = length;
    m_headerDirty = TRUE;
}

void CQuorDatabase::setMark(ULONG position)
{
    if (m_pStream)
        m_pStream->setMark(position);
}

void CQuorDatabase::addObject(CQuorPersist* object)
{
    if (object == nullptr)
        return;
    // An object that brings an ID keeps it. The ID is set before indexing, so that index entries
    // are made with the final value.
    if (object->getID() == 0)
        object->setIDField(getNextID(1));
    QuorGetClassDirectoryLink().addToIndexes(*this, *object);
    m_headerDirty = TRUE;
}

// Enters the object under the ID it already has; unlike addObject, it hands out none.
void CQuorDatabase::addExisting(CQuorPersist* object)
{
    if (object == nullptr)
        return;
    QuorGetClassDirectoryLink().addToIndexes(*this, *object);
    m_headerDirty = TRUE;
}

std::unique_ptr<CQuorIndexIterator> CQuorDatabase::createIterator(LONG classID, Boolean withSubclasses,
                                                                  CQuorSelect* select, Boolean forward,
                                                                  Boolean doReset)
{
    // The database is current only while the iterator is built; the former one is back when this
    // returns.
    CQuorCurrentScope current(this);
    return std::make_unique<CQuorIndexIterator>(this, classID, withSubclasses, select, forward, doReset);
}

CQuorPersist* CQuorDatabase::findObject(LONG classID, void* key, Boolean flag, QuorFindCallback a, QuorObjectList* b,
                                        LONG index)
{
    // One object of the class (or its subclasses) by its ID: a loaded one
    // needs no search. The ID select is final, so comparing the type is
    // enough, and cheaper than a cast that searches the hierarchy.
    const auto* select = static_cast<const CQuorSelect*>(key);
    // Only a plain search for one exact ID takes the short way; a callback, a list or another kind
    // of key goes to the directory. Null is tested first because typeid throws on a dereferenced
    // null pointer.
    if (a == nullptr && b == nullptr && select != nullptr && typeid(*select) == typeid(CQuorIDSelect))
        if (select->fMask == kQuorMaskEqual && !select->matchesAll()) {
            const QuorID  id = QuorID(static_cast<const CQuorIDSelect*>(select)->fKey);
            CQuorPersist* object = nullptr;
            if (!flag) {
                object = QuorFindLoaded(this, classID, id);
            } else if ((object = QuorFindLoadedByID(this, id)) != nullptr) {
                const CQuorClassInfo* info = object->getClassInfo();
                // An object found by ID alone may be of an unrelated class. It counts only if its
                // class is classID or descends from it; otherwise the full search still runs.
                if (object->getClassID() != classID && (info == nullptr || !info->isKindOf(classID)))
                    object = nullptr;
            }
            if (object != nullptr) {
                // The caller gets a reference of its own and has to release it.
                object->addRef();
                return object;
            }
        }
    return QuorGetClassDirectoryLink().findObject(*this, classID, key, flag, a, b, index);
}

// Goes straight to the class directory, without the look at loaded objects that findObject takes
// first.
CQuorPersist* CQuorDatabase::findObjects(LONG classID, void* key, Boolean flag, QuorFindCallback a, QuorObjectList* b,
                                         LONG index)
{
    return QuorGetClassDirectoryLink().findObject(*this, classID, key, flag, a, b, index);
}

// Gives the place of the tag among the index descriptors of the object's class. The answer is -1
// for a null object, the null tag, a class without an entry, or a class without such an index.
LONG CQuorDatabase::findIndexPosition(const CQuorPersist* object, ULONG tag)
{
    if (object == nullptr || tag == kQuorNullTag)
        return -1;
    CQuorCurrentScope current(this);
    LONG              e = 0;
    CQuorPtr          node = QuorFindClassEntry(object->getClassID(), e, FALSE);
    if (node.isNull())
        return -1;
    // The entry is a reference into the node, so the node must stay held until the loop is done.
    const CQuorClass::Entry& entry = static_cast<CQuorClass*>(node.get())->entry(e);
    for (LONG d = 0; d < entry.descCount; ++d)
        if (entry.desc[d].keyTag == tag)
            return d;
    return -1;
}

void CQuorDatabase::removeObject(CQuorPersist* object)
{
    if (object == nullptr)
        return;
    CQuorDatabase* own = object->getDatabase();
    if (own == this || own == nullptr) {
        QuorGetClassDirectoryLink().removeFromIndexes(*this, *object);
        m_headerDirty = TRUE;
    } else {
        // An object of another database leaves this one's indexes first. Its own database then
        // removes it, and the recursion ends there because owner and database are the same.
        removeFromIndexes(object);
        own->removeObject(object);
    }
}

void CQuorDatabase::removeFromIndexes(CQuorPersist* object)
{
    if (object == nullptr)
        return;
    QuorGetClassDirectoryLink().removeFromIndexes(*this, *object);
    m_headerDirty = TRUE;
}

void CQuorDatabase::visitClasses(Boolean all)
{
    QuorGetClassDirectoryLink().visitClasses(*this, all);
}

Boolean CQuorDatabase::addClass(CQuorClassInfo& info)
{
    CQuorCurrentScope current(this);
    if (!QuorGetClassDirectoryLink().addClass(*this, info))
        return FALSE;
    // The count rises only after the directory has accepted the class, so a refused one leaves the
    // header unchanged.
    ++m_classCount;
    m_headerDirty = TRUE;
    return TRUE;
}

LONG CQuorDatabase::countObjects(LONG classID, Boolean deep)
{
    // Class ID 0 is counted as class 1, and a negative result is answered as 0.
    const LONG n = QuorGetClassDirectoryLink().countObjects(*this, classID == 0 ? 1 : classID, deep);
    return n < 0 ? 0 : n;
}

void CQuorDatabase::checkIndexes()
{
    // The check runs over many objects; in this mode a purge commits first, so that changed ones
    // can be let go meanwhile.
    CQuorGlobalScope<USHORT> purgeMode(m_purgeMode, kQuorPurgeCommit);
    CQuorCurrentScope        current(this);
    QuorGetApp()->notifyProgress(kQuorProgressCheckBegin);
    Boolean repaired = FALSE;
    try {
        repaired = QuorGetClassDirectoryLink().checkIndexes(*this);
    } catch (...) {
        // The end is reported on the error path too, so that a progress display started above is
        // closed.
        QuorGetApp()->notifyProgress(kQuorProgressCheckEnd);
        throw;
    }
    QuorGetApp()->notifyProgress(kQuorProgressCheckEnd);
    if (repaired)
        m_headerDirty = TRUE;
}

// Asks the parts for memory in turn: extra root, free list, class directory, and the locations
// last if memory stays short. A request below gQuorMemMinPurge is raised to it. The caller's bytes
// value is not changed.
Boolean CQuorDatabase::purge(LLONG& bytes)
{
    LLONG                   request = bytes > gQuorMemMinPurge ? bytes : gQuorMemMinPurge;
    const LLONG             asked = request;
    const LLONG             start = gQuorMemTotal;
    CQuorGlobalScope<LLONG> startTotal(gQuorPurgeStartTotal, start);
    if (m_purgeMode == kQuorPurgeCommit || (m_purgeMode == kQuorPurgeCommitWhenShort && gQuorMemRetries > 3)) {
        CQuorGlobalScope<Boolean> purging(gQuorPurging, TRUE);
        // Committing comes before the roots are purged, so that changes are written before their
        // objects are asked to go.
        commit(FALSE);
    }
    if (m_pExtraRoot)
        m_pExtraRoot->purgeObject(request);
    // A root that answers TRUE has let go of the database's reference.
    if (request > 0 && m_pFreeRoot && m_pFreeRoot->purgeObject(request))
        m_pFreeRoot = nullptr;
    if (request > 0 && m_pClassRoot && m_pClassRoot->purgeObject(request))
        m_pClassRoot = nullptr;
    if (request > 0 && QuorMemoryStaysShort()) {
        releaseDefaultLocation(FALSE);
        releaseLocations(TRUE);
    }
    // The measured fall of the memory total decides, not what is left of the request: from 5000
    // down to 4200 is 800, which answers FALSE when 1000 were asked.
    return start - gQuorMemTotal >= asked;
}

// Nothing more happens until the last reference goes. Then the flags decide, with 0 standing for
// the database's own m_releaseFlags; if those are 0 too, the database stays as it is with a count
// of 0.
void CQuorDatabase::release(USHORT flags)
{
    if (m_refCount > 0)
        --m_refCount;
    if (m_refCount != 0)
        return;
    if (flags == 0)
        flags = m_releaseFlags;
    // The commit must come before closing, because close does not call it directly.
    if (flags & kQuorReleaseCommit) {
        try {
            commit((flags & kQuorReleaseCompact) != 0);
        } catch (const CQuorError&) {
            // The holder let go; the failure stays in gQuorErrorCode.
        }
    }
    if (flags & kQuorReleaseClose)
        close(FALSE);
    // Deleting needs the close flag as well. The object is gone after this statement, so no member
    // may be used below it.
    if ((flags & kQuorReleaseClose) && (flags & kQuorReleaseDelete))
        delete this;
}

// Opens the file for reading, compares its version and closes it again. Version 0 accepts each
// known version; a database that is already open answers TRUE without a comparison.
Boolean CQuorDatabase::isValidFile(ULONG version)
{
    if (isOpen())
        return TRUE;
    SHORT err = noErr;
    {
        CQuorGlobalScope<Boolean> visit(m_visitClasses, FALSE);
        err = open(kQuorAccessRead, FALSE);
    }
    if (err != noErr)
        return FALSE;
    Boolean ok = FALSE;
    if (version == 0) {
        for (ULONG v : kVersionsKnown)
            ok = ok || v == m_version;
    } else {
        ok = m_version == version;
    }
    // Closing with abandon keeps this test from purging through the cached roots.
    close(TRUE);
    return ok;
}

// Loads the root on first use and keeps it; null means that the file has no free list.
CQuorNode* CQuorDatabase::getFreeList()
{
    if (m_pFreeRoot == nullptr && m_freeRootPos != 0) {
        m_pFreeRoot = QuorLoadNode(kQuorClassFreeList, m_freeRootPos, nullptr, kQuorClassFreeList);
        m_pFreeRoot->setFlag(CQuorPersist::fRootBit, TRUE);
    }
    return m_pFreeRoot;
}

void CQuorDatabase::setFreeList(CQuorNode* node)
{
    if (node == nullptr) {
        m_freeRootPos = 0;
        m_pFreeRoot = nullptr;
    } else if (node->getCount() > 0) {
        node->setIDField(kQuorClassFreeList);
        m_pFreeRoot = node;
        m_freeRootPos = node->getMark();
    } else {
        const ULONG end = node->getMark() + QuorRoundLength(node->getFileLength(getWriteFormat()));
        // An empty root at the end of the file is cut off instead of being kept: a block at 960
        // with rounded length 64 ends at 1024, so a file of 1024 bytes shrinks to 960.
        if (node->getMark() != 0 && end >= getLength())
            setLength(node->getMark());
        m_freeRootPos = 0;
        m_pFreeRoot = nullptr;
        node->setMark(0);
    }
    m_headerDirty = TRUE;
}

// The former root is not released here and no reference is added, yet dropRoots releases the node
// later. The database must therefore have been given a reference to it.
void CQuorDatabase::setClassRoot(CQuorPersist* node, Boolean)
{
    m_pClassRoot = node;
    m_classRootPos = node ? node->getMark() : 0;
    m_headerDirty = TRUE;
}

// The allocator takes no database argument and works on the current one, so this database is made
// current for the call; freeSpace does the same.
ULONG CQuorDatabase::allocateSpace(LONG length)
{
    CQuorCurrentScope current(this);
    return QuorAllocateSpace(length);
}

void CQuorDatabase::freeSpace(ULONG position, LONG length)
{
    CQuorCurrentScope current(this);
    QuorFreeSpace(position, length);
}
