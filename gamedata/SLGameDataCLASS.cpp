/*
 * Pairs a static and a dynamic object database behind one container and sends each class to one of
 * them by its ID. Data calls go through GetDatabaseForClass, check that the chosen database is
 * open, and turn object database errors into FALSE, 0 or nothing done. The file locations must be
 * set before a create or open, and a successful open runs the format upgrade before control
 * returns. The read-only flag of the static database is shared state: it decides whether commits,
 * closing and upgrades may write. One file-level pointer names the current container, which
 * FindObject uses when the caller gives none.
 */
#include "gamedata/SLGameDataCLASS.h"

#include <array>
#include <string>

#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorTypes.h"

namespace {

// Not owned here: SetCurrent stores it and the destructor clears it when the container it names
// goes away.
SLGameDataCLASS* gpCurrentGameData = nullptr;

// Class IDs 30 to 92, TRUE where the class lives in the dynamic database;
// every other ID is static.
constexpr LONG kFirstRoutedClass = 30;
constexpr auto kDynamicClasses = [] {
    // IDs 30 to 92 need 92 - 30 + 1 = 63 slots, and the list may hold no ID outside that range.
    // Slots not listed stay FALSE, so ID 67 sets slot 37 while slot 38 (ID 68) remains static.
    std::array<Boolean, 63> table{};
    for (LONG id : {30, 67, 69, 70, 80, 83, 86, 87, 88, 89, 90, 91, 92})
        table[std::size_t(id - kFirstRoutedClass)] = TRUE;
    return table;
}();

// The object database's access value of an open mode; an unknown mode reads.
ULONG AccessForMode(LONG mode)
{
    switch (mode) {
    case SLGameDataCLASS::DBMode_Write: return kQuorAccessWrite;
    case SLGameDataCLASS::DBMode_ReadWrite: return kQuorAccessBoth;
    default: return kQuorAccessRead;
    }
}

std::string PathOf(const FileSpecCLASS& fs)
{
    // The string object must outlive psz, which points into it; a null pointer becomes an empty
    // path because std::string cannot be built from null.
    const StrCLASS scPath = fs.GetFullPath();
    const CHAR*    psz = scPath;
    return psz ? std::string(psz) : std::string();
}

// Turns a closed database and a thrown CQuorError alike into FALSE. The destructor relies on this,
// since an exception leaving it would end the program.
Boolean CommitDb(SLGameDatabaseCLASS& db, Boolean fCompact, Boolean fA, Boolean fB)
{
    if (!db.isOpen())
        return FALSE;
    try {
        return db.commit(fCompact, fA, fB);
    } catch (const CQuorError&) {
        return FALSE;
    }
}

Boolean PurgeDb(SLGameDatabaseCLASS& db, ULONG& ulRequest)
{
    if (!db.isOpen())
        return FALSE;
    // purge works on a signed count that it changes in place, so the request travels through a
    // local copy.
    LLONG   request = LLONG(ulRequest);
    Boolean purged = FALSE;
    try {
        purged = db.purge(request);
    } catch (const CQuorError&) {
        purged = FALSE;
    }
    // The count can come back below zero when more was freed than asked for; it is clamped, as a
    // negative value would wrap to a huge unsigned one.
    ulRequest = request < 0 ? 0 : ULONG(request);
    return purged;
}

}  // namespace

SLGameDataCLASS::SLGameDataCLASS() = default;

SLGameDataCLASS::SLGameDataCLASS(const FileSpecCLASS& fsStaticDb)
{
    SetStaticDbSpec(fsStaticDb);
}

SLGameDataCLASS::SLGameDataCLASS(const FileSpecCLASS& fsStaticDb, const FileSpecCLASS& fsDynamicDb)
{
    SetStaticDbLocation(fsStaticDb);
    SetDynamicDbLocation(fsDynamicDb);
}

SLGameDataCLASS::~SLGameDataCLASS()
{
    // Cleared before the databases close, so that a FindObject without a container finds none
    // instead of one half torn down.
    if (gpCurrentGameData == this)
        gpCurrentGameData = nullptr;
    for (SLGameDatabaseCLASS* db : {&m_dbDynamic, &m_dbStatic}) {
        if (!db->isOpen())
            continue;
        if (db != &m_dbStatic || !m_bStaticReadOnly)
            CommitDb(*db, FALSE, TRUE, FALSE);
        db->close(FALSE);
    }
    // The object database's own current pointer may still name a member that is about to be
    // destroyed.
    if (gQuorDatabase == &m_dbStatic || gQuorDatabase == &m_dbDynamic)
        gQuorDatabase = nullptr;
}

// Derives the dynamic name first, then stores both locations. A static file that already ends in
// .gam has no derived partner and trips the assertion.
void SLGameDataCLASS::SetStaticDbSpec(const FileSpecCLASS& fsStaticDb)
{
    FileSpecCLASS fsDynamicDb;
    if (!m_GetDynamicDbSpecFromStaticDbSpec(fsStaticDb, fsDynamicDb))
        AssertFailed("m_GetDynamicDbSpecFromStaticDbSpec(fsStaticDb,fsDynamicDb)", __FILE__, __LINE__);
    SetStaticDbLocation(fsStaticDb);
    SetDynamicDbLocation(fsDynamicDb);
}

void SLGameDataCLASS::SetStaticDbLocation(const FileSpecCLASS& fsStaticDb)
{
    (void)SetFileLocationFromSpec(&m_dbStatic, PathOf(fsStaticDb));
}

void SLGameDataCLASS::SetDynamicDbLocation(const FileSpecCLASS& fsDynamicDb)
{
    (void)SetFileLocationFromSpec(&m_dbDynamic, PathOf(fsDynamicDb));
}

void SLGameDataCLASS::GetStaticDbSpec(FileSpecCLASS& fsOut)
{
    m_dbStatic.GetFileSpec(fsOut);
}

void SLGameDataCLASS::GetDynamicDbSpec(FileSpecCLASS& fsOut)
{
    m_dbDynamic.GetFileSpec(fsOut);
}

Boolean SLGameDataCLASS::m_GetDynamicDbSpecFromStaticDbSpec(const FileSpecCLASS& fsStaticDb, FileSpecCLASS& fsDynamicDb)
{
    // A host path ("/home/a.b/World.hdb", never of the drive form) keeps its
    // folders as written: only its last component is split, so that a dot in
    // a folder's name is no extension.
    const std::string path = PathOf(fsStaticDb);
    std::string       hostFolder;
    FileSpecCLASS     fsName = fsStaticDb;
    // A drive letter or a backslash marks a path that Split takes whole. In "/home/a.b/World.hdb"
    // neither occurs, so "/home/a.b/" is set aside, "World.hdb" is split, and the result is joined
    // again as "/home/a.b/World.gam".
    const bool        drivePath = (path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string::npos;
    if (const std::size_t slash = path.find_last_of('/'); !drivePath && slash != std::string::npos) {
        hostFolder = path.substr(0, slash + 1);
        fsName = FileSpecCLASS(path.substr(slash + 1).c_str());
    }
    StrCLASS scVolume;
    StrCLASS scDirectory;
    StrCLASS scPrefix;
    StrCLASS scExtension;
    fsName.Split(scVolume, scDirectory, scPrefix, scExtension);
    // The two databases would share one file.
    if (scExtension == StrCLASS(".gam")) {
        fsDynamicDb.Clear();
        return FALSE;
    }
    fsDynamicDb = FileSpecCLASS(scVolume, scDirectory, scPrefix, StrCLASS("gam"));
    if (!hostFolder.empty())
        fsDynamicDb = FileSpecCLASS((hostFolder + PathOf(fsDynamicDb)).c_str());
    return TRUE;
}

Boolean SLGameDataCLASS::Create()
{
    if (!CreateStaticDb())
        return FALSE;
    return CreateDynamicDb();
}

Boolean SLGameDataCLASS::CreateStaticDb()
{
    // A new file is to be written, so a read-only state left by an earlier open must not block
    // later commits.
    m_bStaticReadOnly = FALSE;
    return m_dbStatic.create() == noErr;
}

Boolean SLGameDataCLASS::CreateDynamicDb()
{
    return m_dbDynamic.create() == noErr;
}

// Clears the previous error first, so the text describes this attempt alone. On failure it names
// the file and the error number.
Boolean SLGameDataCLASS::m_OpenDb(SLGameDatabaseCLASS& db, LONG mode)
{
    m_scOpenError.MakeNull();
    const ULONG access = AccessForMode(mode);
    const SHORT err = db.OpenFile(access);
    if (err == noErr)
        return TRUE;
    StrCLASS scText("The game file ");
    scText += db.copyFilePath().c_str();
    scText += " could not be opened (error ";
    scText += StrCLASS(INT(err));
    scText += ").";
    m_scOpenError = scText;
    return FALSE;
}

Boolean SLGameDataCLASS::OpenStaticDb(LONG mode)
{
    // Set before opening because the fallback below depends on it: modes 1 and 2 give FALSE, while
    // mode 0 and unknown modes such as 7 read and give TRUE.
    m_bStaticReadOnly = AccessForMode(mode) == kQuorAccessRead;
    if (!m_OpenDb(m_dbStatic, mode)) {
        // A file that cannot be written (a disc, a read-only install) is
        // played read-only.
        if (m_bStaticReadOnly || m_dbStatic.OpenFile(kQuorAccessRead) != noErr)
            return FALSE;
        m_bStaticReadOnly = TRUE;
        m_scOpenError.MakeNull();
    }
    // Must come before CheckStaticDb, which returns without a word for a read-only database and
    // would leave the old format in use.
    if (m_bStaticReadOnly && m_dbStatic.getFileKind() < kSLCurrentFormat) {
        // An older format must be rewritten, which a read-only file cannot be.
        StrCLASS scText("The game file ");
        scText += m_dbStatic.copyFilePath().c_str();
        scText += " is read-only and must be upgraded from format ";
        scText += StrCLASS(ULONG(m_dbStatic.getFileKind()));
        scText += " to format 8; copy it to a writable folder.";
        m_dbStatic.close(TRUE);
        m_scOpenError = scText;
        return FALSE;
    }
    CheckStaticDb();
    return TRUE;
}

Boolean SLGameDataCLASS::OpenDynamicDb(LONG mode)
{
    if (!m_OpenDb(m_dbDynamic, mode))
        return FALSE;
    UpgradeDynamicDb();
    return TRUE;
}

Boolean SLGameDataCLASS::Open(LONG mode)
{
    if (!OpenStaticDb(mode))
        return FALSE;
    // A failed Open leaves neither database open: the static one, already opened, is committed if
    // writable and closed again. The reason for the dynamic failure is kept for GetOpenError.
    if (!OpenDynamicDb(mode)) {
        const StrCLASS scError = m_scOpenError;
        if (!m_bStaticReadOnly)
            CommitStaticDb(FALSE);
        m_dbStatic.close(FALSE);
        m_scOpenError = scError;
        return FALSE;
    }
    return TRUE;
}

// Closed databases are skipped, so a second call, or the destructor afterwards, commits nothing
// twice. The container stays current, but FindObject answers null until a database is open again.
void SLGameDataCLASS::CloseFiles()
{
    for (SLGameDatabaseCLASS* db : {&m_dbStatic, &m_dbDynamic}) {
        if (!db->isOpen())
            continue;
        if (db != &m_dbStatic || !m_bStaticReadOnly)
            CommitDb(*db, FALSE, TRUE, FALSE);
        db->close(FALSE);
    }
    m_bStaticReadOnly = FALSE;
    m_placeLinks.Clear();
}

void SLGameDataCLASS::ReleaseCache()
{
    ReleaseStaticCache();
    ReleaseDynamicCache();
}

// Errors are swallowed here, as in the dynamic release and both flushes, so callers get no sign of
// a failure.
void SLGameDataCLASS::ReleaseStaticCache()
{
    try {
        m_dbStatic.releaseRoots();
    } catch (const CQuorError&) {
    }
}

void SLGameDataCLASS::ReleaseDynamicCache()
{
    try {
        m_dbDynamic.releaseRoots();
    } catch (const CQuorError&) {
    }
}

void SLGameDataCLASS::Reset()
{
    ResetStaticDb();
    ResetDynamicDb();
}

void SLGameDataCLASS::ResetStaticDb()
{
    m_dbStatic.Reset();
}

void SLGameDataCLASS::ResetDynamicDb()
{
    m_dbDynamic.Reset();
}

Boolean SLGameDataCLASS::Commit(Boolean fCompact)
{
    // Both results are taken before they are combined, so a static failure does not skip the
    // dynamic commit. With a read-only static database the answer is FALSE even when the dynamic
    // one was written.
    const Boolean staticDone = CommitStaticDb(fCompact);
    const Boolean dynamicDone = CommitDynamicDb(fCompact);
    return staticDone && dynamicDone;
}

Boolean SLGameDataCLASS::CommitStaticDb(Boolean fCompact)
{
    if (m_bStaticReadOnly)
        return FALSE;
    return CommitDb(m_dbStatic, fCompact, TRUE, FALSE);
}

Boolean SLGameDataCLASS::CommitDynamicDb(Boolean fCompact)
{
    return CommitDb(m_dbDynamic, fCompact, TRUE, FALSE);
}

Boolean SLGameDataCLASS::SaveAs(const FileSpecCLASS& fsStaticDb)
{
    FileSpecCLASS fsDynamicDb;
    const Boolean derived = m_GetDynamicDbSpecFromStaticDbSpec(fsStaticDb, fsDynamicDb);
    const Boolean staticSaved = SaveStaticDb(fsStaticDb);
    // Without a derived name the dynamic save is skipped, whereas a failed static save does not
    // stop it.
    const Boolean dynamicSaved = derived && SaveDynamicDb(fsDynamicDb);
    return derived && staticSaved && dynamicSaved;
}

Boolean SLGameDataCLASS::SaveStaticDb(const FileSpecCLASS& fsStaticDb)
{
    const Boolean saved = m_dbStatic.Open(PathOf(fsStaticDb));
    // Success ends the read-only state, so later commits and CloseFiles write this database again;
    // a failure keeps the flag.
    if (saved)
        m_bStaticReadOnly = FALSE;
    return saved;
}

Boolean SLGameDataCLASS::SaveDynamicDb(const FileSpecCLASS& fsDynamicDb)
{
    return m_dbDynamic.Open(PathOf(fsDynamicDb));
}

Boolean SLGameDataCLASS::Purge(ULONG* pulRequest)
{
    constexpr ULONG kPurgeAll = 0x7FFFFFFF;
    // Without a request each database gets the full limit for itself.
    if (pulRequest == nullptr) {
        ULONG         ulStatic = kPurgeAll;
        ULONG         ulDynamic = kPurgeAll;
        const Boolean staticPurged = PurgeDb(m_dbStatic, ulStatic);
        const Boolean dynamicPurged = PurgeDb(m_dbDynamic, ulDynamic);
        return staticPurged && dynamicPurged;
    }
    // One request is shared in order, static first: if 1000 goes in and the static purge leaves
    // 400, the dynamic purge is asked for 400, and its remainder goes back to the caller.
    ULONG         ulLeft = *pulRequest;
    const Boolean staticPurged = PurgeDb(m_dbStatic, ulLeft);
    const Boolean dynamicPurged = PurgeDb(m_dbDynamic, ulLeft);
    *pulRequest = ulLeft;
    return staticPurged && dynamicPurged;
}

Boolean SLGameDataCLASS::PurgeDynamicDb(ULONG* pulRequest)
{
    ULONG         ulRequest = pulRequest ? *pulRequest : 0x7FFFFFFF;
    const Boolean purged = PurgeDb(m_dbDynamic, ulRequest);
    if (pulRequest)
        *pulRequest = ulRequest;
    return purged;
}

ULONG SLGameDataCLASS::GetMemoryInUse() const
{
    // The total belongs to the whole object database library, not to this container; a negative
    // count reads as 0.
    return gQuorMemTotal < 0 ? 0 : ULONG(gQuorMemTotal);
}

void SLGameDataCLASS::Flush()
{
    FlushStaticDb();
    FlushDynamicDb();
}

void SLGameDataCLASS::FlushStaticDb()
{
    try {
        m_dbStatic.flush();
    } catch (const CQuorError&) {
    }
}

void SLGameDataCLASS::FlushDynamicDb()
{
    try {
        m_dbDynamic.flush();
    } catch (const CQuorError&) {
    }
}

Boolean SLGameDataCLASS::IsDynamicClass(LONG classID)
{
    // Keeps the index inside the table: 29 and 93 (30 + 63) are both out of range and therefore
    // static.
    if (classID < kFirstRoutedClass || classID >= kFirstRoutedClass + LONG(kDynamicClasses.size()))
        return FALSE;
    return kDynamicClasses[std::size_t(classID - kFirstRoutedClass)];
}

SLGameDatabaseCLASS* SLGameDataCLASS::GetDatabaseForClass(LONG classID)
{
    return IsDynamicClass(classID) ? &m_dbDynamic : &m_dbStatic;
}

// 0 can mean no objects, a closed database or a read error, so it does not prove the class is
// empty.
ULONG SLGameDataCLASS::GetObjectCount(LONG classID, Boolean fSubclasses)
{
    SLGameDatabaseCLASS* db = GetDatabaseForClass(classID);
    if (!db->isOpen())
        return 0;
    try {
        const LONG n = db->countObjects(classID, fSubclasses);
        return n < 0 ? 0 : ULONG(n);
    } catch (const CQuorError&) {
        return 0;
    }
}

CQuorPersist* SLGameDataCLASS::FindObject(LONG classID, QuorID id, SLGameDataCLASS* pGameData)
{
    if (pGameData == nullptr)
        pGameData = gpCurrentGameData;
    if (pGameData == nullptr || classID == 0 || id == 0)
        return nullptr;
    SLGameDatabaseCLASS* db = pGameData->GetDatabaseForClass(classID);
    if (!db->isOpen())
        return nullptr;
    return QuorFindObject(classID, id, db);
}

SLGameDataCLASS* SLGameDataCLASS::GetCurrent()
{
    return gpCurrentGameData;
}

// Null is asserted against and then ignored, so this call cannot leave the program without a
// current container.
void SLGameDataCLASS::SetCurrent(SLGameDataCLASS* pGameData)
{
    SL_ASSERT(pGameData != nullptr);
    if (pGameData == nullptr)
        return;
    gpCurrentGameData = pGameData;
    CQuorDatabase::setCurrent(&pGameData->m_dbStatic);
}

// The class ID alone picks the database, so the object must report its final class here, and
// removal finds the same database by the same ID.
Boolean SLGameDataCLASS::AddToDatabase(CQuorPersist* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    SLGameDatabaseCLASS* db = GetDatabaseForClass(pObject->getClassID());
    if (!db->isOpen())
        return FALSE;
    try {
        db->addObject(pObject);
        return TRUE;
    } catch (const CQuorError&) {
        return FALSE;
    }
}

void SLGameDataCLASS::RemoveFromDatabase(CQuorPersist* pObject)
{
    if (pObject == nullptr)
        return;
    SLGameDatabaseCLASS* db = GetDatabaseForClass(pObject->getClassID());
    if (!db->isOpen())
        return;
    try {
        db->removeObject(pObject);
    } catch (const CQuorError&) {
    }
}

void SLGameDataCLASS::CheckStaticDb()
{
    if (!m_dbStatic.isOpen() || m_bStaticReadOnly)
        return;
    const ULONG kind = m_dbStatic.getFileKind();
    if (kind >= kSLCurrentFormat)
        return;
    // Data changes come first, then the header mark, then the commit that writes both. Without the
    // new format number the next open would take the file for an old one and upgrade it again.
    if (kind == 1)
        m_HookNodesToTitle();
    // The header takes the current format number.
    m_dbStatic.markHeaderDirty();
    CommitDb(m_dbStatic, FALSE, TRUE, FALSE);
}

void SLGameDataCLASS::UpgradeDynamicDb()
{
    if (!m_dbDynamic.isOpen())
        return;
    const ULONG kind = m_dbDynamic.getFileKind();
    if (kind >= kSLCurrentFormat)
        return;
    // Steps depend on the old format: a file of format 5 gains the variable, while 6 or 7 only
    // gets the new header and a commit, here with compaction.
    if (kind < 6)
        m_AddInventoryVariable();
    m_dbDynamic.markHeaderDirty();
    CommitDb(m_dbDynamic, TRUE, TRUE, FALSE);
}
