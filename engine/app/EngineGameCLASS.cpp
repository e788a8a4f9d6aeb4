#include "engine/app/EngineGameCLASS.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/EngineGameLinksCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/EngineQueries.h"
#include "engine/app/EngineTitleCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "host/Dialogs.h"
#include "host/FileSystem.h"
#include "host/Host.h"
#include "host/RunFiles.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/DbIteratorCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/DriveCLASS.h"
#include "lib/platform/FileAttrCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/PlatformText.h"

namespace {

constexpr const CHAR* kEngineName = "Skyloom";
constexpr const CHAR* kStaticFile = "SL.hdb";
constexpr const CHAR* kNewGameFile = "SL.gam";
constexpr const CHAR* kWorkingFile = "Temp.gam";
// A file being loaded is copied here and checked before it replaces the
// working copy.
constexpr const CHAR* kStagedFile = "Load.gam";
constexpr ULONG       kGameVersion = 0x0501;
// The budget of loaded objects while the game runs.
constexpr LLONG kMemoryBudget = 819200;
// The warning style of a refused save: system modal, exclamation.
constexpr ULONG kSaveRefusedStyle = 0x1030;
// A system box with one button of the OK kind.
constexpr ULONG kButtonOk = 2;
constexpr ULONG kTextNoGame = 13;
constexpr ULONG kTextCannotSave = 14;
constexpr ULONG kTextCannotOpen = 15;
constexpr ULONG kTextLowDiskSpace = 20;

// The kinds that must be gone before a reset goes on, in the order looked
// at, and the order they are cleared in.
constexpr std::array<LONG, 25> kKindsHeld = {4, 3, 2, 1, 23, 26, 27, 24, 16, 17, 15, 18, 19,
                                             14, 12, 13, 30, 29, 34, 0, 35, 36, 38, 37, 32};
constexpr std::array<LONG, 25> kKindsCleared = {4, 3, 2, 1, 35, 36, 38, 23, 26, 27, 24, 16, 17,
                                                15, 18, 19, 14, 12, 13, 30, 29, 34, 0, 37, 32};
// Kinds a quit also waits for: the cursors and the tool-mode elements.
constexpr std::array<LONG, 2> kKindsHeldForQuit = {25, 21};

// The install folder below the program-files folder, and the folders and
// files an install copies from the program's folder.
constexpr const CHAR* kInstallFolder = "Skyloom";
constexpr const CHAR* kSharedTree = "Core";
constexpr const CHAR* kInstallTree = "MinInst";

// A drive-letter folder with one backslash at its end.
std::string FolderPath(std::string path)
{
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

// Copies the folder tree at the drive-letter path from into the folder to,
// made as needed, every file overwriting one of its name; FALSE when the
// source is no folder or anything fails.
Boolean CopyFolderTree(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    const host::Drives& drives = host::GetDrives();
    fs::path            hostFrom, hostTo;
    std::error_code     error;
    if (!drives.Resolve(from, hostFrom) || !drives.Resolve(to, hostTo) || !fs::is_directory(hostFrom, error))
        return FALSE;
    fs::create_directories(hostTo, error);
    if (error)
        return FALSE;
    fs::copy(hostFrom, hostTo, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return error ? FALSE : TRUE;
}

// Copies one file between drive-letter paths, overwriting the target.
Boolean CopyOneFile(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    const host::Drives& drives = host::GetDrives();
    fs::path            hostFrom, hostTo;
    std::error_code     error;
    if (!drives.Resolve(from, hostFrom) || !drives.Resolve(to, hostTo) || !fs::is_regular_file(hostFrom, error))
        return FALSE;
    return fs::copy_file(hostFrom, hostTo, fs::copy_options::overwrite_existing, error) && !error ? TRUE : FALSE;
}

StrCLASS Join(const StrCLASS& scFolder, const CHAR* pszName)
{
    std::string path = static_cast<const CHAR*>(scFolder) != nullptr ? static_cast<const CHAR*>(scFolder) : "";
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += pszName;
    return StrCLASS(path.c_str());
}

bool SameFile(const FileSpecCLASS& a, const FileSpecCLASS& b)
{
    std::string    fullA;
    std::string    fullB;
    const StrCLASS scA = a.GetFullPath();
    const StrCLASS scB = b.GetFullPath();
    if (scA.IsEmpty() || scB.IsEmpty())
        return false;
    host::Drives& drives = host::GetDrives();
    if (!drives.FullPath(static_cast<const CHAR*>(scA), fullA) || !drives.FullPath(static_cast<const CHAR*>(scB), fullB))
        return false;
    if (fullA.size() != fullB.size())
        return false;
    for (std::size_t i = 0; i < fullA.size(); ++i) {
        if (qfToLower(fullA[i]) != qfToLower(fullB[i]))
            return false;
    }
    return true;
}

LONG CollectClass(CQuorClass* pNode, LONG lEntry, LONG /*lParent*/, void* pContext)
{
    static_cast<std::vector<LONG>*>(pContext)->push_back(pNode->entry(lEntry).classID);
    return 0;
}

// Loads every object of every class in the open database's class
// directory, through the ID index and again through the class's index
// iterator, each walk to its end. A damaged file raises the database's
// error; an object listed that does not load answers FALSE.
Boolean LoadEveryObject(CQuorDatabase& db)
{
    CQuorCurrentScope current(&db);
    std::vector<LONG> classes;
    (void)QuorVisitClasses(0, 0, TRUE, TRUE, CollectClass, &classes);
    for (const LONG lClass : classes) {
        for (const auto& [lObjectClass, id] : QuorListClassObjects(lClass, FALSE)) {
            tPersistentRef<CQuorPersist> object(QuorFindObject(lObjectClass, id, &db));
            if (object.m_pObject == nullptr)
                return FALSE;
        }
        DbIteratorCLASS walk(lClass, &db, FALSE);
        for (walk.GoFirst(); walk.HaveCurr(); walk.GoNext()) {
        }
    }
    return TRUE;
}

// TRUE when the file opens and reads to its end.
Boolean ReadsWhole(const FileSpecCLASS& fs)
{
    FileCLASS file;
    if (!file.Open(fs, FileCLASS::Mode_Read))
        return FALSE;
    const ULONG                 ulLength = file.GetLength();
    std::array<BYTE, 64 * 1024> block{};
    ULONG                       ulRead = 0;
    for (;;) {
        ULONG ulGot = 0;
        (void)file.Read(block.data(), ULONG(block.size()), &ulGot);
        ulRead += ulGot;
        if (ulGot < block.size())
            break;
    }
    return ulRead == ulLength ? TRUE : FALSE;
}

// The run's own files in the data folder, the working copy and the staged
// load, kept (or no longer kept) to be removed however the run ends.
void KeepRunFiles(const StrCLASS& scDataFolder, Boolean bKeep)
{
    for (const CHAR* pszName : {kWorkingFile, kStagedFile}) {
        std::filesystem::path file;
        if (!host::GetDrives().Resolve(qfToStd(Join(scDataFolder, pszName)), file))
            continue;
        if (bKeep)
            host::AddRunFile(file);
        else
            host::ForgetRunFile(file);
    }
}

// TRUE when a file of the name can be made (it is removed again).
Boolean CanMakeFile(const FileSpecCLASS& fs)
{
    FileCLASS file;
    if (!file.Open(fs, FileCLASS::Mode_CreateNew))
        return FALSE;
    file.Close();
    (void)FileCLASS::Delete(fs);
    return TRUE;
}

// Renames the file over the target, replacing it at once; FALSE (the
// target as it was) when it cannot. The target is the working copy, which
// nothing keeps across a power cut, so the new name is not synced.
Boolean RenameOver(const FileSpecCLASS& fsFrom, const FileSpecCLASS& fsTo)
{
    host::Drives&         drives = host::GetDrives();
    std::filesystem::path from, to;
    if (!drives.Resolve(qfToStd(fsFrom.GetFullPath()), from) || !drives.Resolve(qfToStd(fsTo.GetFullPath()), to))
        return FALSE;
    return host::GetFileSystem().Rename(from, to) ? TRUE : FALSE;
}

// Makes sure the container's working database holds the game state and
// its five lists, adding each one missing; the game state in state. FALSE
// when one cannot be added. A damaged file raises the database's error.
Boolean EnsureSingletons(SLGameDataCLASS& gd, tPersistentRef<SLGameStateCLASS>& state)
{
    state = dynamic_cast<SLGameStateCLASS*>(SLObjectLoaderCLASS(kSLGameStateClass, &gd).GetObject());
    if (state.m_pObject == nullptr) {
        state = SLGameStateCLASS::Create();
        if (state.m_pObject == nullptr || !gd.AddSLObject(state.m_pObject))
            return FALSE;
    }
    SLGameStateCLASS& gs = *state.m_pObject;
    Boolean           bOk = TRUE;
    auto              ensure = [&](auto* pFound, auto create) {
        tPersistentRef<std::remove_pointer_t<decltype(pFound)>> found(pFound);
        if (found.m_pObject != nullptr)
            return;
        tPersistentRef<std::remove_pointer_t<decltype(pFound)>> made(create());
        bOk = bOk && made.m_pObject != nullptr && gd.AddSLObject(made.m_pObject, &gs);
    };
    ensure(gs.GetConversationHistory(&gd), [] { return SLConversationHistoryCLASS::Create(); });
    ensure(gs.GetPDANotes(&gd), [] { return SLPDANotesCLASS::Create(); });
    ensure(gs.GetEmail(&gd), [] { return tSLEmailListCLASS<kSLEmailClass>::Create(); });
    ensure(gs.GetEmailRead(&gd), [] { return tSLEmailListCLASS<kSLEmailReadClass>::Create(); });
    ensure(gs.GetEmailPending(&gd), [] { return tSLEmailListCLASS<kSLEmailPendingClass>::Create(); });
    return bOk;
}

}  // namespace

EngineGameCLASS::EngineGameCLASS(EngineContextCLASS& context, EngineGameStateCLASS& gameState,
                                 EngineGameLinksCLASS* pLinks)
    : m_context(context), m_gameState(gameState), m_pLinks(pLinks)
{
    m_gameState.SetLinks(pLinks);
}

EngineGameCLASS::~EngineGameCLASS()
{
    m_gameState.Wrap(nullptr, nullptr);
    EngineTitleCLASS::SetSelectionVariable(m_context, nullptr);
}

EngineGameLinksCLASS& EngineGameCLASS::m_Links() const
{
    static EngineGameLinksCLASS neutral;
    return m_pLinks != nullptr ? *m_pLinks : neutral;
}

void EngineGameCLASS::SetFolders(const StrCLASS& scGameFolder, const StrCLASS& scDataFolder)
{
    m_scGameFolder = scGameFolder;
    m_scDataFolder = scDataFolder;
}

void EngineGameCLASS::Attach(EngineControllerCLASS* pController, MessageListCLASS* pMainList)
{
    m_pController = pController;
    m_plsMain = pMainList;
}

FileSpecCLASS EngineGameCLASS::m_GetWorkingDynamicDbSpec() const
{
    return FileSpecCLASS(Join(m_scDataFolder, kWorkingFile));
}

FileSpecCLASS EngineGameCLASS::GetNewGameFileSpec() const
{
    return FileSpecCLASS(Join(m_scGameFolder, kNewGameFile));
}

FileSpecCLASS EngineGameCLASS::GetStaticFileSpec() const
{
    return FileSpecCLASS(Join(m_scGameFolder, kStaticFile));
}

Boolean EngineGameCLASS::IsNewGameFile(const FileSpecCLASS& fs) const
{
    return SameFile(fs, GetNewGameFileSpec()) ? TRUE : FALSE;
}

Boolean EngineGameCLASS::IsWorkingFile(const FileSpecCLASS& fs) const
{
    return SameFile(fs, m_GetWorkingDynamicDbSpec()) ? TRUE : FALSE;
}

FileSpecCLASS EngineGameCLASS::GetFileToName(const FileSpecCLASS& fsDatabase) const
{
    if (fsDatabase.IsEmpty())
        return GetStaticFileSpec();
    if (!IsWorkingFile(fsDatabase))
        return fsDatabase;
    return m_fsWorkingSource.IsEmpty() ? GetNewGameFileSpec() : m_fsWorkingSource;
}

void EngineGameCLASS::m_ShowOpenError(const FileSpecCLASS& fs)
{
    m_Links().GameMessageBox(m_Links().ErrorText(kTextCannotOpen, fs.GetFileName(), StrCLASS(kEngineName)), 0);
}

Boolean EngineGameCLASS::CanOpen(const FileSpecCLASS& fs, ULONG ulMode)
{
    FileCLASS file;
    if (!file.Open(fs, ulMode))
        return FALSE;
    file.Close();
    return TRUE;
}

Boolean EngineGameCLASS::IsGameDatabaseReadOnly() const
{
    const FileAttrCLASS attr(GetStaticFileSpec());
    return !attr.DoesExist() || !attr.IsWritable();
}

Boolean EngineGameCLASS::CopyGameFiles()
{
    const std::string scProgramFiles = qfToStd(FileSpecCLASS::GetProgramFilesDir());
    if (scProgramFiles.empty())
        return FALSE;
    const std::string source = FolderPath(host::GetDrives().GetCurrentDir());
    const std::string root = FolderPath(scProgramFiles) + "SL\\";
    const std::string install = FolderPath(root + kInstallFolder);
    return CopyFolderTree(source + kSharedTree, root + kSharedTree) &&
           CopyFolderTree(source + kInstallTree, install) &&
           CopyOneFile(source + kStaticFile, install + kStaticFile) &&
           CopyOneFile(source + kNewGameFile, install + kNewGameFile);
}

Boolean EngineGameCLASS::Open()
{
    if (m_scGameFolder.IsEmpty())
        m_scGameFolder = m_Links().GetGameFolder();
    // The working copy is always made fresh from the new-game file; one left
    // over from an earlier run is stale.
    // So is its rollback journal (its commits are not synced, so a power cut
    // can leave one whole): played back onto the fresh copy, it would write
    // the old game's pages into the new one.
    const FileSpecCLASS fsWorking = m_GetWorkingDynamicDbSpec();
    const FileSpecCLASS fsJournal(Join(m_scDataFolder, (std::string(kWorkingFile) + "-journal").c_str()));
    for (const FileSpecCLASS& fsStale : {fsWorking, fsJournal}) {
        if (FileCLASS::DoesExist(fsStale))
            (void)FileCLASS::Delete(fsStale);
    }
    // The new-game file is read whole first: a damaged one is named, not
    // the copy made from it.
    RegisterGameDataClasses();
    const FileSpecCLASS fsNewGame = GetNewGameFileSpec();
    if (!m_IsWholeGameFile(fsNewGame, FALSE)) {
        m_ShowOpenError(fsNewGame);
        return FALSE;
    }
    if (!FileCLASS::CreateDirectoryA(m_scDataFolder)) {
        m_ShowOpenError(fsWorking);
        return FALSE;
    }
    // A nearly full disk would fail the first save or new game; it is
    // said now, before play starts.
    if (m_IsDataDiskFull()) {
        m_ShowDiskFull();
        return FALSE;
    }
    // Scratch, as the copy's commits are: a power cut loses nothing kept.
    KeepRunFiles(m_scDataFolder, TRUE);
    if (!FileCLASS::FileCopy(fsWorking, fsNewGame, FileCLASS::CopyKind::Scratch)) {
        m_ShowCopyError(fsWorking, fsNewGame);
        KeepRunFiles(m_scDataFolder, FALSE);
        return FALSE;
    }
    if (OpenDatabases())
        return TRUE;
    // A game that does not open leaves no working copy behind.
    (void)FileCLASS::Delete(fsWorking);
    KeepRunFiles(m_scDataFolder, FALSE);
    return FALSE;
}

Boolean EngineGameCLASS::OpenDatabases()
{
    RegisterGameDataClasses();
    if (!OpenStaticDatabase())
        return FALSE;
    if (!m_OpenDynamicDatabase(m_GetWorkingDynamicDbSpec())) {
        m_gdat.CloseFiles();
        return FALSE;
    }
    gQuorMemBudget = kMemoryBudget;
    tPersistentRef<SLTitleCLASS> title(dynamic_cast<SLTitleCLASS*>(SLObjectLoaderCLASS(kSLTitleClass, &m_gdat).GetObject()));
    if (title.m_pObject == nullptr) {
        // Play starts from the title: a static file without one that loads
        // is damaged, and nothing would ever start.
        m_ShowOpenError(GetStaticFileSpec());
        Close();
        return FALSE;
    }
    SLAssetRefCLASS::SetAssetDirectories(*title.m_pObject);
    return TRUE;
}

Boolean EngineGameCLASS::OpenStaticDatabase()
{
    // The installed file is only read; nothing in play writes static data.
    const FileSpecCLASS fs = GetStaticFileSpec();
    m_gdat.SetStaticDbLocation(fs);
    if (!CanOpen(fs, FileCLASS::Mode_Read) || !m_gdat.OpenStaticDb(SLGameDataCLASS::DBMode_Read)) {
        m_ShowOpenError(fs);
        return FALSE;
    }
    SLGameDataCLASS::SetCurrent(&m_gdat);
    return TRUE;
}

Boolean EngineGameCLASS::m_OpenDynamicDatabase(const FileSpecCLASS& fs)
{
    if (m_TryOpenDynamicDatabase(fs))
        return TRUE;
    m_ShowOpenError(fs);
    return FALSE;
}

Boolean EngineGameCLASS::m_TryOpenDynamicDatabase(const FileSpecCLASS& fs)
{
    m_gdat.SetDynamicDbLocation(fs);
    // The working copy is scratch: it is made anew at every start, and what
    // a save keeps is the ".sl" file, written whole and synced. Its commits
    // stay all or nothing but need not wait for the disk.
    if (auto* pStream = dynamic_cast<CQuorFileStream*>(m_gdat.GetDynamicDb()->getTargetStream()))
        pStream->setSynced(IsWorkingFile(fs) ? FALSE : TRUE);
    if (!CanOpen(fs, FileCLASS::Mode_Write) || !m_gdat.OpenDynamicDb(SLGameDataCLASS::DBMode_ReadWrite))
        return FALSE;
    SLGameDataCLASS::SetCurrent(&m_gdat);
    // A damaged file raises the database's error from any of the reads.
    Boolean                          bOpen = FALSE;
    tPersistentRef<SLGameStateCLASS> state;
    try {
        bOpen = m_Links().InitEnableState() && EnsureSingletons(m_gdat, state);
    } catch (const CQuorError&) {
        bOpen = FALSE;
    }
    if (bOpen)
        m_gameState.Wrap(state.m_pObject, &m_gdat);
    state.Release();
    if (!bOpen) {
        m_gameState.Wrap(nullptr, nullptr);
        m_Links().CloseEnableState();
        m_gdat.GetDynamicDb()->close(TRUE);
        return FALSE;
    }
    ULONG ulAll = 0x7FFFFFFF;
    (void)m_gdat.PurgeDynamicDb(&ulAll);
    return TRUE;
}

Boolean EngineGameCLASS::m_OpensAsWorkingCopy(const FileSpecCLASS& fs)
{
    // The running game's container and database are current again after.
    CQuorCurrentScope current(gQuorDatabase);
    SLGameDataCLASS*  pBefore = SLGameDataCLASS::GetCurrent();
    Boolean           bOpen = FALSE;
    {
        SLGameDataCLASS trial;
        trial.SetStaticDbLocation(GetStaticFileSpec());
        trial.SetDynamicDbLocation(fs);
        if (auto* pStream = dynamic_cast<CQuorFileStream*>(trial.GetDynamicDb()->getTargetStream()))
            pStream->setSynced(FALSE);
        if (trial.OpenStaticDb(SLGameDataCLASS::DBMode_Read) && CanOpen(fs, FileCLASS::Mode_Write) &&
            trial.OpenDynamicDb(SLGameDataCLASS::DBMode_ReadWrite)) {
            SLGameDataCLASS::SetCurrent(&trial);
            VarEnAssocCLASS enable;
            bOpen = enable.Init(&trial);
            tPersistentRef<SLGameStateCLASS> state;
            try {
                bOpen = bOpen && EnsureSingletons(trial, state);
            } catch (const CQuorError&) {
                bOpen = FALSE;
            }
            state.Release();
            enable.Close();
        }
        // What the trial added goes; the open at the reset adds it again.
        for (SLGameDatabaseCLASS* pDb : {trial.GetDynamicDb(), trial.GetStaticDb()}) {
            if (pDb->isOpen())
                pDb->close(TRUE);
        }
    }
    SLGameDataCLASS::SetCurrent(pBefore != nullptr ? pBefore : &m_gdat);
    return bOpen;
}

void EngineGameCLASS::Close()
{
    m_gameState.Wrap(nullptr, nullptr);
    EngineTitleCLASS::SetSelectionVariable(m_context, nullptr);
    m_Links().CloseEnableState();
    m_gdat.CloseFiles();
    (void)FileCLASS::Delete(m_GetWorkingDynamicDbSpec());
    KeepRunFiles(m_scDataFolder, FALSE);
}

Boolean EngineGameCLASS::NewGame(MessageListCLASS& /*list*/)
{
    MessageListCLASS::PostResetGame(GetNewGameFileSpec());
    return TRUE;
}

Boolean EngineGameCLASS::QuitGame(MessageListCLASS& /*list*/)
{
    MessageListCLASS::PostQuit(GameControlMessageCLASS::Code_QuitGame);
    return TRUE;
}

Boolean EngineGameCLASS::IsSavedGameFile(const FileSpecCLASS& fs) const
{
    if (fs.IsEmpty() || SameFile(fs, GetStaticFileSpec()) || SameFile(fs, m_GetWorkingDynamicDbSpec()))
        return FALSE;
    // A static file or another database of the format is no save.
    return m_IsWholeGameFile(fs, TRUE);
}

Boolean EngineGameCLASS::m_IsWholeGameFile(const FileSpecCLASS& fs, Boolean bNeedState) const
{
    if (fs.IsEmpty())
        return FALSE;
    SLGameDatabaseCLASS db;
    const StrCLASS      scPath = fs.GetFullPath();
    if (!SetFileLocationFromSpec(&db, static_cast<const CHAR*>(scPath)) || !db.isValidFile(kGameVersion))
        return FALSE;
    // The open makes the file's database current; the running game's comes
    // back after.
    CQuorCurrentScope current(gQuorDatabase);
    if (db.OpenFile(kQuorAccessRead) != noErr)
        return FALSE;
    Boolean bWhole = FALSE;
    try {
        bWhole = (!bNeedState || db.countObjects(kSLGameStateClass, FALSE) > 0) && LoadEveryObject(db);
    } catch (const CQuorError&) {
        bWhole = FALSE;
    }
    db.close(TRUE);
    return bWhole;
}

Boolean EngineGameCLASS::m_IsDataDiskFull() const
{
    const std::string folder = qfToStd(m_scDataFolder);
    host::DiskSpace   space;
    if (folder.size() < 2 || folder[1] != ':' || !host::GetDrives().GetDiskSpace(folder.substr(0, 2) + "\\", space))
        return FALSE;  // not known: the writes will tell
    return DriveCLASS::KBytesOf(space.freeClusters, space.sectorsPerCluster, space.bytesPerSector) <
           SLEngineAppCLASS::ulMIN_DISK_KB;
}

void EngineGameCLASS::m_ShowDiskFull()
{
    // The folder as the player finds it on the host.
    std::filesystem::path hostFolder;
    std::string           folder = qfToStd(m_scDataFolder);
    if (host::GetDrives().Resolve(folder, hostFolder))
        folder = hostFolder.string();
    const StrCLASS                         scFolder(folder.c_str());
    const StrCLASS                         scEngine(kEngineName);
    const std::array<StrFormatArgCLASS, 3> args{StrFormatArgCLASS(scEngine),
                                                StrFormatArgCLASS(SLEngineAppCLASS::ulMIN_DISK_KB),
                                                StrFormatArgCLASS(scFolder)};
    m_Links().GameMessageBox(m_Links().FormatErrorText(kTextLowDiskSpace, args), 0);
}

void EngineGameCLASS::m_ShowCopyError(const FileSpecCLASS& fsTarget, const FileSpecCLASS& fsSource)
{
    if (!ReadsWhole(fsSource))
        m_ShowOpenError(fsSource);
    else if (!CanMakeFile(FileSpecCLASS(Join(m_scDataFolder, kStagedFile))))
        m_ShowOpenError(fsTarget);
    else
        m_ShowDiskFull();  // the folder takes files, but not this one whole
}

void EngineGameCLASS::m_ShowNoGame()
{
    m_Links().SystemBox(m_Links().ErrorText(kTextNoGame, StrCLASS(kEngineName), StrCLASS()), kButtonOk);
}

Boolean EngineGameCLASS::LoadGameDialog(MessageListCLASS& list)
{
    FileSpecCLASS fs;
    if (!ShowLoadDialog(fs, list))
        return FALSE;
    return LoadGame(fs, list);
}

Boolean EngineGameCLASS::LoadGame(const FileSpecCLASS& fs, MessageListCLASS& /*list*/)
{
    // The working copy is the running game's own file, open and whole: the
    // reset opens it again where it is.
    if (IsWorkingFile(fs) && m_gdat.IsDynamicDbOpen()) {
        m_fsLastGame = fs;
        MessageListCLASS::PostResetGame(fs);
        return TRUE;
    }
    if (!IsSavedGameFile(fs)) {
        m_ShowNoGame();
        return FALSE;
    }
    // A copy of the save is opened in full beside the running game, as the
    // reset will open it, before anything of the running game is touched: a
    // save that does not open is refused here, and play goes on unchanged.
    const FileSpecCLASS fsStaged(Join(m_scDataFolder, kStagedFile));
    const Boolean       bOpens = m_StageChecked(fs, fsStaged);
    (void)FileCLASS::Delete(fsStaged);
    if (!bOpens)
        return FALSE;
    m_fsLastGame = fs;
    MessageListCLASS::PostResetGame(fs);
    return TRUE;
}

Boolean EngineGameCLASS::SaveGameDialog(MessageListCLASS& list)
{
    FileSpecCLASS fs;
    if (!ShowSaveDialog(fs, list))
        return FALSE;
    return SaveGame(fs, list);
}

namespace {

Boolean ChooseFile(Boolean bSave, const StrCLASS& scFolder, FileSpecCLASS& fs)
{
    host::FileDialogRequest request;
    request.save = bSave != FALSE;
    request.title = bSave ? "Save" : "Load";
    // The saves first, so that the player sees them; then the title's own
    // pattern and all files.
    request.patterns = {"*.sl", "*.N;*.n", "*.*"};
    request.defaultExtension = "sl";
    request.folder = static_cast<const CHAR*>(scFolder) != nullptr ? static_cast<const CHAR*>(scFolder) : "";
    std::string path;
    if (!host::GetDialogs().ChooseFile(request, path) || path.empty())
        return FALSE;
    fs = FileSpecCLASS(path.c_str());
    return TRUE;
}

}  // namespace

Boolean EngineGameCLASS::ShowLoadDialog(FileSpecCLASS& fs, MessageListCLASS& /*list*/)
{
    m_Links().ShowArrowCursor();
    return ChooseFile(FALSE, m_scDataFolder, fs);
}

Boolean EngineGameCLASS::ShowSaveDialog(FileSpecCLASS& fs, MessageListCLASS& /*list*/)
{
    m_Links().ShowArrowCursor();
    return ChooseFile(TRUE, m_scDataFolder, fs);
}

Boolean EngineGameCLASS::SaveGame(const FileSpecCLASS& fs, MessageListCLASS& list)
{
    EngineGameLinksCLASS& links = m_Links();
    // The photos go in first, so that the commit of the state holds them.
    links.StorePhotos();
    Boolean bSaved = m_gameState.SaveState(list);
    links.WritePrefFile();

    // The name is given the saved-game extension; a file of the name first
    // chosen that holds nothing is a left-over of the chooser and goes.
    StrCLASS scExtension(".sl");
    if (const ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr(); pApp != nullptr)
        scExtension = pApp->GetSaveGameExtension();
    FileSpecCLASS fsSave = fs;
    if (!fs.IsEmpty() && qfStrCmpNoCase(fs.GetExtension(), scExtension) != 0) {
        fsSave.Set(fs.GetVolume(), fs.GetDirectory(), fs.GetPrefix(), scExtension);
        if (FileCLASS::DoesExist(fs) && FileCLASS::GetLength(fs) == 0)
            (void)FileCLASS::Delete(fs);
    }
    // The test is on the file that is written: an existing one must be
    // writable, and the game's own files are never a save's target.
    const FileAttrCLASS attr(fsSave);
    const Boolean       bRefused = fsSave.IsEmpty() || (attr.DoesExist() && (!attr.IsWritable() || !attr.IsFile())) ||
                             SameFile(fsSave, m_GetWorkingDynamicDbSpec()) || SameFile(fsSave, GetStaticFileSpec()) ||
                             SameFile(fsSave, GetNewGameFileSpec());
    if (!bRefused && bSaved) {
        const FileSpecCLASS fsWorking = m_GetWorkingDynamicDbSpec();
        // The game state's save has committed the working copy; without a
        // game state it is committed here.
        bSaved = (m_gameState.GetState() != nullptr || m_gdat.CommitDynamicDb(FALSE)) &&
                 FileCLASS::FileCopy(fsSave, fsWorking);
        if (bSaved)
            m_fsLastGame = fsSave;
    }
    if (bRefused || !bSaved)
        links.GameMessageBox(links.ErrorText(kTextCannotSave, StrCLASS(), StrCLASS()), kSaveRefusedStyle);
    list.PostType17Message(1, m_context.KernelHost().GetCursorPosInView(), nullptr);
    return !bRefused && bSaved;
}

void EngineGameCLASS::ResetGame()
{
    if (m_plsMain != nullptr)
        ResetGame(*m_plsMain);
}

void EngineGameCLASS::ResetGame(MessageListCLASS& list)
{
    EngineGameLinksCLASS&  links = m_Links();
    EngineControllerCLASS* pController =
        m_pController != nullptr ? m_pController : m_context.Controller();
    links.DeleteActionTimers();
    links.StopVideoText();
    links.StopTimedText();
    if (pController != nullptr) {
        qfClearList(*pController, Kind_PlayAsset, list);
        qfClearList(*pController, Kind_ClippedSprite, list);
    }
    GameControlMessageCLASS* pRequest = MessageListCLASS::GetPendingGameControl();
    if (!list.IsEmpty() || pRequest == nullptr)
        return;
    const Boolean bQuit = pRequest->GetCode() == GameControlMessageCLASS::Code_QuitGame;

    // Phase 1: the engine objects go, one round of releases per frame.
    Boolean bHeld = FALSE;
    for (LONG lKind : kKindsHeld)
        bHeld = bHeld || (pController != nullptr && !pController->GetList(lKind).IsEmpty());
    for (LONG lKind : kKindsHeldForQuit)
        bHeld = bHeld || (bQuit && pController != nullptr && !pController->GetList(lKind).IsEmpty());
    if (bHeld) {
        links.DeleteActionTimers();
        SuppressInputMessages(TRUE);
        links.ClearLetterBoxAndCaptions();
        for (LONG lKind : kKindsCleared)
            qfClearList(*pController, lKind, list);
        if (bQuit) {
            links.ReleaseQuitHolds(list);
            for (LONG lKind : kKindsHeldForQuit)
                qfClearList(*pController, lKind, list);
        }
        links.DeselectInventory(list);
        if (bQuit)
            links.ShowArrowCursor();
        else
            list.PostType17Message(1, m_context.KernelHost().GetCursorPosInView(), nullptr);
        return;
    }

    // Phase 2: the objects are gone; quit or reset.
    ClearMessageBlocks();
    ULONG ulAll = 0x7FFFFFFF;
    (void)m_gdat.Purge(&ulAll);
    links.PurgeCaches();
    if (bQuit) {
        links.CloseMainWindow();
    } else if (pRequest->GetCode() == GameControlMessageCLASS::Code_Reset) {
        m_ResetTo(pRequest->GetNewGameFileSpec(), list);
    }
    SuppressInputMessages(FALSE);
    MessageListCLASS::ClearPendingGameControl();
    links.DoFrame();
}

Boolean EngineGameCLASS::m_ReplaceWorkingCopy(const FileSpecCLASS& fs)
{
    if (IsWorkingFile(fs))
        return TRUE;
    // Staged and checked whole before the working copy is touched, so that
    // a copy that fails or does not open leaves the running game as it was.
    // The staged copy then takes the working copy's name in one step, which
    // needs no more room on the disk.
    const FileSpecCLASS fsWorking = m_GetWorkingDynamicDbSpec();
    const FileSpecCLASS fsStaged(Join(m_scDataFolder, kStagedFile));
    Boolean             bOk = m_StageChecked(fs, fsStaged);
    if (bOk) {
        m_Links().CloseEnableState();
        m_gameState.Wrap(nullptr, nullptr);
        m_gdat.GetDynamicDb()->close(FALSE);
        bOk = RenameOver(fsStaged, fsWorking);
        if (!bOk)
            m_ShowCopyError(fsWorking, fsStaged);
    }
    (void)FileCLASS::Delete(fsStaged);
    return bOk;
}

Boolean EngineGameCLASS::m_StageChecked(const FileSpecCLASS& fs, const FileSpecCLASS& fsStaged)
{
    if (!FileCLASS::FileCopy(fsStaged, fs, FileCLASS::CopyKind::Scratch)) {
        m_ShowCopyError(fsStaged, fs);
        return FALSE;
    }
    const Boolean bNewGame = IsNewGameFile(fs);
    if (m_IsWholeGameFile(fsStaged, !bNewGame) && m_OpensAsWorkingCopy(fsStaged))
        return TRUE;
    // A damaged installed file asks for a new installation; a damaged save
    // is no saved game.
    if (bNewGame)
        m_ShowOpenError(fs);
    else
        m_ShowNoGame();
    return FALSE;
}

void EngineGameCLASS::m_ResetTo(const FileSpecCLASS& fs, MessageListCLASS& list)
{
    EngineGameLinksCLASS& links = m_Links();
    // What the working copy holds now is kept: it is the game being left,
    // and the copy to come replaces it whole.
    if (m_gdat.IsDynamicDbOpen())
        (void)m_gdat.CommitDynamicDb(FALSE);
    links.ResetPresentation(IsNewGameFile(fs));
    const FileSpecCLASS fsWorking = m_GetWorkingDynamicDbSpec();
    if (m_ReplaceWorkingCopy(fs)) {
        if (m_gdat.IsDynamicDbOpen()) {
            links.CloseEnableState();
            m_gameState.Wrap(nullptr, nullptr);
            m_gdat.GetDynamicDb()->close(FALSE);
        }
        if (!IsWorkingFile(fs))
            m_fsWorkingSource = fs;
        // The game left is gone: when the one asked for does not open,
        // play cannot go on.
        if (!m_TryOpenDynamicDatabase(fsWorking)) {
            links.StopPlay(fs);
            return;
        }
    } else if (!m_gdat.IsDynamicDbOpen() && !m_TryOpenDynamicDatabase(fsWorking)) {
        // The previous working copy stays, or is opened again; when it
        // cannot be, play cannot go on either.
        links.StopPlay(GetFileToName(fsWorking));
        return;
    }
    links.RegPreferences(5);

    if (EngineElementCLASS* pIcon = links.CreateRectIcon())
        list.PostObjectMessage(pIcon);
    if (EngineElementCLASS* pPanel = links.CreateInventoryPanel(links.GetInventoryPref() == 'V' ? TRUE : FALSE))
        list.PostObjectMessage(pPanel);
    tPersistentRef<SLTitleCLASS> title(
        dynamic_cast<SLTitleCLASS*>(SLObjectLoaderCLASS(kSLTitleClass, &m_gdat).GetObject()));
    if (title.m_pObject == nullptr) {
        // Play starts at the title's start place. Without a title the reset
        // can never be carried out: asked again on every frame, it would
        // hold the program forever.
        links.StopPlay(GetStaticFileSpec());
        return;
    }
    list.PostObjectMessage(new EngineTitleCLASS(m_context, title.m_pObject, m_gameState, m_pLinks, &m_gdat));
}
