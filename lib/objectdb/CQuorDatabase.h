#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/core/RootCLASS.h"
#include "lib/objectdb/QuorApplyToIndex.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorBufferStream;
class CQuorClassInfo;
class CQuorContainerLocation;
class CQuorFileFormat;
class CQuorFreeList;
class CQuorIndexIterator;
class CQuorNode;
class CQuorPersist;
class CQuorSelect;

// Release flags: what letting go of the last reference does.
constexpr USHORT kQuorReleaseClose = 1;    // closes the file
constexpr USHORT kQuorReleaseDelete = 2;   // with kQuorReleaseClose, deletes the database
constexpr USHORT kQuorReleaseCommit = 4;   // commits first
constexpr USHORT kQuorReleaseCompact = 8;  // with kQuorReleaseCommit, a compacting commit

// Purge modes: when a purge of the database's memory commits it first.
constexpr USHORT kQuorPurgeNoCommit = 0;         // never
constexpr USHORT kQuorPurgeCommit = 1;           // every time
constexpr USHORT kQuorPurgeCommitWhenShort = 2;  // once purges keep freeing too little

// One database file: its stream, the header values, the cached roots of the
// free list and the class directory, and the counts that decide when it must
// be written. All databases form a ring; gQuorDatabase is the current one.
// Owned by its creator and counted by its holders. Single-threaded.
//
// Header (big-endian):
//   off size field
//    0   4   file kind (from the write format)
//    4   4   free-list root position (0 = none)
//    8   4   class-directory root position (0 = none)
//   12   4   class count (signed)
//   16   4   next object ID
//   20   4   version (0x0301xxxx reads as 0x301)
//   24   2   ID size (4)                      0x500 and later
//   26   4   creation time, seconds since 1970 0x500 and later
//   30  20   format descriptor                 0x500 and later
//   to 255   never written
class CQuorDatabase : public RootCLASS {
public:
    CQuorDatabase();
    virtual ~CQuorDatabase();
    CQuorDatabase(const CQuorDatabase&) = delete;
    CQuorDatabase& operator=(const CQuorDatabase&) = delete;

    Boolean Test() override;
    // Each answers noErr or the error code; a failed open leaves the
    // database closed.
    virtual SHORT   close(Boolean abandon);
    virtual SHORT   create();
    virtual void    flush();
    virtual SHORT   open(ULONG access, Boolean allowCreate);
    virtual void    deleteFile();
    virtual Boolean fileExists();
    // Where the database's file lives (its stream's location), or null.
    virtual CQuorContainerLocation* getLocation();
    virtual std::string             copyFileName();
    virtual std::string             copyFilePath();
    virtual QuorID                  getNextID(ULONG n);
    virtual Boolean                 isDirty() const;
    virtual void                    setLength(ULONG length);
    virtual void                    setMark(ULONG position);
    virtual void                    addObject(CQuorPersist* object);
    virtual void                    addExisting(CQuorPersist* object);
    virtual CQuorPersist*           findObject(LONG classID, void* key, Boolean flag, QuorFindCallback a, QuorObjectList* b,
                                               LONG index);
    // The database in which new objects of the class are stored: its home
    // location's, else the default location's (class 0: the default's),
    // opened when needed; null when neither names one or it cannot be reached.
    virtual CQuorDatabase* getClassLocation(LONG classID);
    virtual void           removeObject(CQuorPersist* object);
    virtual void           removeFromIndexes(CQuorPersist* object);
    virtual void           visitClasses(Boolean all);
    // Names the database in which new objects are stored: with a class, the
    // home of that class (and with subclasses of its descendants); with class
    // 0, the default for every class without a home. Null or this database
    // clears it. Raises kQuorErrNotFound for a database that has no location.
    virtual void    setDefaultLocation(CQuorDatabase* database, LONG classID, Boolean withSubclasses);
    virtual Boolean addClass(CQuorClassInfo& info);
    virtual LONG    getClassCount() const { return m_classCount; }
    virtual LONG    countObjects(LONG classID, Boolean deep);
    // Writes everything that changed. Answers FALSE when nothing could be
    // written (no open stream, read-only target, a commit already running);
    // a failed write raises its error to the caller.
    virtual Boolean commit(Boolean compact = FALSE, Boolean a = FALSE, Boolean b = FALSE);
    // Drops the cached roots and every unwritten change, and reads the
    // header again.
    virtual void    revertAll();
    virtual void    convertFormat();
    virtual void    checkIndexes();
    virtual Boolean purge(LLONG& bytes);

    Boolean          isOpen() const;
    void             release(USHORT flags);
    void             addRef() { ++m_refCount; }
    void             readHeader(Boolean allowCreate);
    void             writeHeader();
    void             writeHeader(CQuorBufferStream& stream);
    void             releaseRoots();
    void             reset();
    CQuorFileFormat& getWriteFormat();
    // TRUE when the file holds a database of that version (0: any known).
    Boolean isValidFile(ULONG version);
    // Names the database's file by a host path (see QuorMapPath).
    void        setFilePath(const std::string& path);
    static void setCurrent(CQuorDatabase* database);
    // Takes the stream out of the caller's pointer as the database's own,
    // deleting the one it had (the length kept without a stream becomes 0).
    // An open database refuses (FALSE, the caller keeps the stream): its
    // cached objects belong to the file it has open.
    [[nodiscard]] Boolean setStream(std::unique_ptr<CQuorBufferStream>& stream);
    // The place, among the index descriptors of the object's class in this
    // database, of the index keyed by the tag; -1 for the tag 'null', a null
    // object, a class without an entry or a tag no index has. Errors met
    // reading the class directory are raised to the caller.
    LONG findIndexPosition(const CQuorPersist* object, ULONG tag);
    // The search of findObject through the class's indexes, without its
    // look among the loaded objects: matches go to the callback, else into
    // the list, else the first one is answered with one reference.
    CQuorPersist* findObjects(LONG classID, void* key, Boolean flag, QuorFindCallback a, QuorObjectList* b,
                              LONG index);
    // The index of a class that serves a selection best: answers its
    // declaring class (the class itself for the ID index, 0 when the class
    // has no entry) and fills in the descriptor, index class and key tag;
    // without a selection or a choice they keep descriptor 0, index class 7
    // and key tag "ID  ".
    LONG chooseIndex(LONG classID, CQuorSelect* selection, LONG& descriptor, LONG& indexClass,
                     ULONG& keyTag);
    // The database whose location is the same as the given one (with one
    // more reference), or null.
    static CQuorDatabase* findOpenDatabase(CQuorContainerLocation& location);

    // Release flags: the database's default ones (class 0), or those of the
    // location of the class (its home, else where its objects are recorded;
    // 0 without one).
    USHORT getReleaseFlags(LONG classID);
    void   setReleaseFlags(USHORT flags, LONG classID);
    // QuorApplyToIndex with this database current.
    // A new iterator over the objects of a class (and its subclasses), made
    // with this database current.
    virtual std::unique_ptr<CQuorIndexIterator> createIterator(LONG classID, Boolean withSubclasses,
                                                               CQuorSelect* select, Boolean forward,
                                                               Boolean doReset);
    LONG                                        applyToIndex(CQuorPersist* object, LONG classID, LONG index, Boolean withSubclasses,
                                                             QuorIndexEntryFn function, void* context);

    // The container locations that objects of this database name, cached by
    // ID: a hit counts one more use, a miss loads the location. Answers the
    // location (the cache's reference), or null when the ID names none (or
    // when it is asked again while a location is being loaded: finding a
    // location never needs another one, whatever a damaged file says).
    struct LocationCacheEntry {
        SHORT                   useCount = 0;
        QuorID                  id = 0;
        CQuorContainerLocation* location = nullptr;
    };
    CQuorContainerLocation*                findLocation(QuorID id);
    const std::vector<LocationCacheEntry>& getLocationCache() const { return m_locations; }
    // The default location (loaded by its ID when needed), or null.
    CQuorContainerLocation* getDefaultLocation();
    QuorID                  getDefaultLocationID() const { return m_defaultLocationID; }

    // Free list.
    CQuorNode* getFreeList();
    void       setFreeList(CQuorNode* node);
    ULONG      allocateSpace(LONG length);
    void       freeSpace(ULONG position, LONG length);
    ULONG      getLength() const;

    // Class-directory root, held through the directory link.
    CQuorPersist* getClassRoot() const { return m_pClassRoot; }
    void          setClassRoot(CQuorPersist* node, Boolean keepEmpty);
    ULONG         getClassRootPosition() const { return m_classRootPos; }
    void          setClassRootPosition(ULONG position)
    {
        m_classRootPos = position;
        m_headerDirty = TRUE;
    }
    void setClassCount(LONG count)
    {
        m_classCount = count;
        m_headerDirty = TRUE;
    }

    // Counts, tasks and settings.
    void  adjustDirtyCount(LONG delta) { m_dirtyObjects += delta; }
    LONG  getDirtyCount() const { return m_dirtyObjects; }
    LONG  getStampingMode() const { return m_stampingMode; }
    void  setStampingMode(LONG mode) { m_stampingMode = mode; }
    LLONG currentTime() const;
    void  addPendingTask() { ++m_pendingTasks; }
    void  donePendingTask() { --m_pendingTasks; }
    SHORT getPendingTasks() const { return m_pendingTasks; }
    // Runs the deferred frees of this database until none is left or a round
    // settles none.
    void    runPendingTasks();
    LONG    getTaskNesting() const { return m_taskNesting; }
    void    beginTasks(Boolean begin) { m_taskNesting += begin ? 1 : -1; }
    void    setPurgeMode(USHORT mode) { m_purgeMode = mode; }
    USHORT  getPurgeMode() const { return m_purgeMode; }
    USHORT& purgeMode() { return m_purgeMode; }  // for a CQuorGlobalScope
    void    setExtraRoot(CQuorPersist* root) { m_pExtraRoot = root; }
    void    setDefaultKind(ULONG kind) { m_defaultKind = kind; }
    void    setNextID(QuorID id)
    {
        m_nextID = id;
        m_headerDirty = TRUE;
    }
    QuorID             peekNextID() const { return m_nextID; }
    void               markHeaderDirty() { m_headerDirty = TRUE; }
    Boolean            isHeaderDirty() const { return m_headerDirty; }
    ULONG              getVersion() const { return m_version; }
    ULONG              getFileKind() const { return m_fileKind; }
    ULONG              getCreationTime() const { return m_creationTime; }
    ULONG              getFreeListPosition() const { return m_freeRootPos; }
    Boolean            isCommitting() const { return m_committing; }
    CQuorBufferStream* getStream() const { return m_pStream.get(); }
    CQuorBufferStream* getTargetStream() const;

    // The ring of databases.
    static CQuorDatabase* ringHead();
    CQuorDatabase*        ringNext() const { return m_pNext; }

private:
    void checkFreeListRoot();
    void dropRoots();
    // After a failed commit into a new file: the new file is dropped and the
    // database stays on its own file. With whole, what the commit wrote
    // becomes the own file's content held for its next commit; without, or
    // when that cannot be, the database goes back to what its file holds.
    void stayOnOwnFile(Boolean whole);
    void readOwnFormat();
    // Lets cached locations go: those with no use (unusedOnly), or all of
    // them with the cache emptied.
    void releaseLocations(Boolean unusedOnly);
    void releaseDefaultLocation(Boolean forget);

    Boolean                            m_abandon = FALSE;
    Boolean                            m_visitClasses = TRUE;
    Boolean                            m_headerDirty = FALSE;
    Boolean                            m_committing = FALSE;
    Boolean                            m_swapOnCommit = FALSE;
    Boolean                            m_newFile = FALSE;
    USHORT                             m_releaseFlags = 0;
    USHORT                             m_purgeMode = 0;
    SHORT                              m_pendingTasks = 0;
    LONG                               m_taskNesting = 0;
    CQuorNode*                         m_pFreeRoot = nullptr;
    CQuorPersist*                      m_pClassRoot = nullptr;
    ULONG                              m_endOfFile = kQuorHeaderSize;
    LONG                               m_dirtyObjects = 0;
    USHORT                             m_refCount = 1;
    ULONG                              m_fileKind = 0;
    ULONG                              m_defaultKind = 0;
    ULONG                              m_freeRootPos = 0;
    ULONG                              m_classRootPos = 0;
    LONG                               m_classCount = 0;
    QuorID                             m_nextID = 1;
    ULONG                              m_creationTime = 0;
    ULONG                              m_version = 0x501;
    std::unique_ptr<CQuorBufferStream> m_pAltStream;
    Boolean                            m_convertOnOpen = TRUE;
    CQuorPersist*                      m_pExtraRoot = nullptr;
    LONG                               m_stampingMode = 0;
    CQuorDatabase*                     m_pNext = nullptr;
    std::unique_ptr<CQuorBufferStream> m_pStream;
    std::unique_ptr<CQuorFileFormat>   m_pOwnReadFormat;  // a 0x500+ file's stored descriptor
    CQuorContainerLocation*            m_pDefaultLocation = nullptr;
    QuorID                             m_defaultLocationID = 0;
    std::vector<LocationCacheEntry>    m_locations;  // ascending IDs
    Boolean                            m_loadingLocation = FALSE;
};

extern CQuorDatabase* gQuorDatabase;

// Sets the current database for a scope and restores it on every way out.
class CQuorCurrentScope : public CQuorGlobalScope<CQuorDatabase*> {
public:
    explicit CQuorCurrentScope(CQuorDatabase* database) : CQuorGlobalScope(gQuorDatabase, database) {}
};
