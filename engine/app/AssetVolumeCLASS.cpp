/*
 * Finds the files behind asset references and sees to it that the needed game disc is in a drive.
 * SetDisc records the disc in use, its label and its drive root; GetRootPath, GetAssetFileSpec and
 * DiscOf work from that record, so it has to be set before paths on a disc are asked for.
 * RequestDisc goes through SetDisc when it succeeds and prompts only when the source, the install
 * level and the drives leave it no other way. GetPath follows the installed flag, and Init reads
 * the install level from that folder, so a change of the flag calls for Init again.
 */
#include "engine/app/AssetVolumeCLASS.h"

#include <string>

#include "engine/app/EngineTexts.h"
#include "engine/app/SystemBoxCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/CdRomCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/PlatformText.h"

namespace {

constexpr const CHAR* pszDISC_PREFIX = "SL";
constexpr const CHAR* pszINSTALL_FOLDER = "Skyloom";
// The marker files of the install levels 3, 2 and 1, looked for in this order.
constexpr const CHAR* apszLEVEL_MARKERS[] = {"nav1.nmv", "navm.nmv", "nav.nmv"};
// Location numbers of the two folder copies of an asset.
constexpr LONG lFOLDER_COPY_0 = 0;
constexpr LONG lFOLDER_COPY_8 = 8;
constexpr LONG lFIRST_LOCATION = -1;
// How long the drives rest between two tests while a disc is awaited.
constexpr std::uint32_t ulDISC_POLL_MS = 100;

// The current directory as a full path, or as the host gives it when it can't be expanded. It ends
// in a separator because callers append folder and file names directly.
StrCLASS CurrentFolder()
{
    std::string full;
    if (!host::GetDrives().FullPath(host::GetDrives().GetCurrentDir(), full))
        full = host::GetDrives().GetCurrentDir();
    return FileSpecCLASS::WithSeparator(qfFromStd(full));
}

Boolean Exists(const StrCLASS& scPath)
{
    // An empty path is answered FALSE without a file test.
    return !scPath.IsEmpty() && FileCLASS::DoesExist(FileSpecCLASS(scPath));
}

// The answer of the host's message box standing in for a disc prompt that
// could not be shown: Retry is "the disc is in"; Cancel, or a box that could
// not be shown either, gives up.
ULONG AskByMessageBox(const StrCLASS& scText)
{
    host::MessageBoxRequest request;
    request.text = qfToStd(scText);
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    request.caption = qfBoxCaption();
    request.style = host::Box::RETRYCANCEL | host::Box::ICONEXCLAMATION;
    // Without an application object the box has no owner window and is still shown.
    request.owner = pApp != nullptr ? pApp->GetMainWindowHandle() : 0;
    return host::GetDialogs().ShowMessageBox(request) == host::Box::IDRETRY ? AssetVolumeCLASS::ulDISC_READY
                                                                            : AssetVolumeCLASS::ulDISC_GIVE_UP;
}

// Puts the cursor that was current back, or none when there was none.
void RestoreCursor(const CursorCLASS& curBefore)
{
    host::GetWindowing().SetCursor(curBefore.GetHandle());
}

}  // namespace

AssetVolumeCLASS::AssetVolumeCLASS(ULONG ulSource) : m_ulSource(ulSource) {}

AssetVolumeCLASS::~AssetVolumeCLASS() = default;

void AssetVolumeCLASS::Init()
{
    // The folder depends on m_fInstalled, so SetInstalled has to come first for the markers to be
    // sought in the installation folder.
    const StrCLASS scFolder = GetPath();
    // Cleared first, so a second Init that finds no marker doesn't keep the earlier level.
    m_ulInstallLevel = 0;
    ULONG ulLevel = 3;
    for (const CHAR* pszMarker : apszLEVEL_MARKERS) {
        if (Exists(scFolder + pszMarker)) {
            m_ulInstallLevel = ulLevel;
            return;
        }
        // The level counts down in step with the table: a folder with only "navm.nmv" misses at 3,
        // then matches at 2. A marker added to or moved in the table shifts the levels.
        --ulLevel;
    }
}

StrCLASS AssetVolumeCLASS::GetPath() const
{
    if (m_fInstalled)
        return FileSpecCLASS::WithSeparator(FileSpecCLASS::GetProgramFilesSubDir(StrCLASS(pszINSTALL_FOLDER)).GetFullPath());
    return CurrentFolder();
}

StrCLASS AssetVolumeCLASS::GetRootPath()
{
    switch (m_ulSource) {
    case Source_GameFolder:
        // Taken once and kept, so a later change of the current directory doesn't move the root.
        // GetPath, in contrast, reads the directory anew at each call while the game isn't
        // installed.
        if (!m_fCurrentRootTaken) {
            m_scCurrentRoot = CurrentFolder();
            m_fCurrentRootTaken = TRUE;
        }
        return m_scCurrentRoot;
    case Source_Disc:
        return m_scDiscRoot;
    default:
        return StrCLASS();
    }
}

StrCLASS AssetVolumeCLASS::MakeDiscLabel(ULONG ulDisc)
{
    StrCLASS sc(pszDISC_PREFIX);
    // Works for a single digit only: 3 gives "SL3", while 10 would give the character after '9'.
    // ulMAX_DISC, 7, stays within this.
    sc += static_cast<CHAR>('0' + ulDisc);
    return sc;
}

void AssetVolumeCLASS::SetDisc(ULONG ulDisc)
{
    m_ulDisc = ulDisc;
    m_scDiscLabel = MakeDiscLabel(ulDisc);
    const CHAR chDrive = CdRomCLASS::GetCDDriveLetter(m_scDiscLabel, StrCLASS());
    // The old root is emptied before the drive is looked at, so a disc in no drive leaves an empty
    // root and not the previous disc's. Drive letter D gives "D:" and a backslash. The disc number
    // is kept in either case, so HasDisc says that a disc was chosen, not that it is in a drive.
    m_scDiscRoot = "";
    if (chDrive != 0) {
        m_scDiscRoot += chDrive;
        m_scDiscRoot += ":\\";
    }
    if (m_pGameState != nullptr)
        m_pGameState->SetDisc(ulDisc);
}

Boolean AssetVolumeCLASS::m_IsDiscIn(ULONG ulDisc) const
{
    // Looks the label up afresh and leaves the disc in use as it is, so RequestDisc can call it
    // repeatedly while it waits.
    return CdRomCLASS::GetCDDriveLetter(MakeDiscLabel(ulDisc), StrCLASS()) != 0;
}

void AssetVolumeCLASS::m_EjectWrongDisc(ULONG ulDisc) const
{
    // Only another game disc is taken out; discs of other titles stay.
    for (ULONG m = 1; m <= ulMAX_DISC; ++m) {
        // At most one disc is ejected per call. For a request of disc 2 the labels SL1, SL3 and so
        // on to SL7 are tried until one eject succeeds.
        if (m != ulDisc && CdRomCLASS::EjectCD(MakeDiscLabel(m), StrCLASS()))
            return;
    }
}

ULONG AssetVolumeCLASS::m_Ask(const StrCLASS& scText)
{
    // Starts as "no box", so that with neither a prompt nor a context the message box asks.
    LONG lAnswer = static_cast<LONG>(ulDISC_NO_BOX);
    if (m_pPrompt != nullptr) {
        lAnswer = m_pPrompt->Ask(scText);
    } else if (m_pBoxContext != nullptr) {
        SystemBoxCLASS box(*m_pBoxContext, scText);
        lAnswer = box.Run(SystemBoxCLASS::Button_Retry, SystemBoxCLASS::Button_Cancel, SystemBoxCLASS::Button_Quit);
    }
    // Answer 5 and negative answers both count as a box that couldn't be shown; other answers go
    // back unchanged.
    return lAnswer == static_cast<LONG>(ulDISC_NO_BOX) || lAnswer < 0 ? AskByMessageBox(scText)
                                                                      : static_cast<ULONG>(lAnswer);
}

ULONG AssetVolumeCLASS::RequestDisc(ULONG ulDisc, Boolean bWait)
{
    // No prompt is needed when the source uses no discs, when level 3 is installed or when the
    // disc is already in. SetDisc still runs, so the number, label and game state follow the
    // request even if no drive holds the disc.
    if ((m_ulSource != Source_Disc && m_ulSource != Source_DiscNoRoot) || m_ulInstallLevel == 3 ||
        m_IsDiscIn(ulDisc)) {
        SetDisc(ulDisc);
        return ulDISC_READY;
    }
    // A text the library lacks still asks, in words that name the number.
    const StrFormatArgCLASS aArgs[] = {pszENGINE_NAME, ulDisc};
    StrCLASS                scText;
    (void)qfReadLibraryText(m_pErrorTexts, ErrText_InsertDisc, aArgs, scText);
    Boolean fAgainText = FALSE;
    for (;;) {
        // Done before each prompt, so a wrong game disc put in after the last one is taken out as
        // well.
        m_EjectWrongDisc(ulDisc);
        const ULONG ulAnswer = m_Ask(scText);
        if (ulAnswer == ulDISC_GIVE_UP || ulAnswer == ulDISC_QUIT)
            return ulAnswer;
        // An answer outside 2 to 4 decides nothing, so the player is asked again.
        if (ulAnswer != ulDISC_READY)
            continue;
        // The wait cursor shows while the drives are tested.
        const CursorCLASS curBefore = CursorCLASS::GetCurr();
        CursorCLASS       curWait;
        (void)curWait.LoadSetStandard(Cursor_Wait);
        host::Clock&        clock = host::GetClock();
        const std::uint32_t ulStart = clock.MultimediaMs();
        for (;;) {
            // Tested before the time limit, so the drives are looked at at least once, even with
            // bWait FALSE. With bWait TRUE the 100 ms rests within 5000 ms allow about fifty tests
            // before the player is asked again.
            if (m_IsDiscIn(ulDisc)) {
                RestoreCursor(curBefore);
                SetDisc(ulDisc);
                return ulDISC_READY;
            }
            if (!bWait || clock.MultimediaMs() - ulStart >= ulDISC_WAIT_MS)
                break;
            clock.Sleep(ulDISC_POLL_MS);
        }
        RestoreCursor(curBefore);
        // The second text is read once, after the first "disc is in" that proved wrong, and stays
        // for the later rounds.
        if (!fAgainText) {
            fAgainText = TRUE;
            (void)qfReadLibraryText(m_pErrorTexts, ErrText_InsertDiscAgain, aArgs, scText);
        }
    }
}

LONG AssetVolumeCLASS::DiscOf(const SLAssetRefCLASS& asset) const
{
    if (IsInstalled() || !HasDisc())
        return -1;
    return asset.IsOnDisc(m_ulDisc) ? static_cast<LONG>(m_ulDisc) : -1;
}

Boolean AssetVolumeCLASS::GetAssetFileSpec(const SLAssetRefCLASS* pAsset, FileSpecCLASS* pfs, ULONG* pulFirst,
                                           ULONG* pulSecond)
{
    if (pAsset == nullptr || pfs == nullptr)
        return FALSE;
    // Here TRUE means only that a path was built; AssetExists is what tests the file. The entry
    // numbers are set to 0 because the file is named directly, without a location entry.
    if (m_ulSource == Source_GameFolder) {
        StrCLASS scFile;
        pAsset->GetFileName(scFile);
        if (pulFirst != nullptr)
            *pulFirst = 0;
        if (pulSecond != nullptr)
            *pulSecond = 0;
        *pfs = GetRootPath() + SLAssetRefCLASS::GetAssetDirectory(pAsset->GetRuntimeValue2()) + scFile;
        return TRUE;
    }
    StrCLASS scEntry;
    // Read into locals, so the caller's numbers and file name stay untouched when the disc in use
    // has no entry for the asset.
    ULONG    ulFirst = 0;
    ULONG    ulSecond = 0;
    pAsset->GetLocationPath(scEntry, static_cast<LONG>(m_ulDisc), &ulFirst, &ulSecond);
    if (scEntry.IsEmpty())
        return FALSE;
    *pfs = GetRootPath() + scEntry;
    if (pulFirst != nullptr)
        *pulFirst = ulFirst;
    if (pulSecond != nullptr)
        *pulSecond = ulSecond;
    return TRUE;
}

Boolean AssetVolumeCLASS::GetAssetFileSpecAlt(const SLAssetRefCLASS* pAsset, FileSpecCLASS* pfs, ULONG* pulFirst,
                                              ULONG* pulSecond) const
{
    if (pAsset == nullptr || pfs == nullptr)
        return FALSE;
    LONG lLocation = 0;
    if (pAsset->HasFolderCopy0())
        lLocation = lFOLDER_COPY_0;
    else if (pAsset->HasFolderCopy8())
        lLocation = lFOLDER_COPY_8;
    else if (m_ulInstallLevel == 3)
        lLocation = lFIRST_LOCATION;
    else {
        *pfs = FileSpecCLASS();
        return FALSE;
    }
    StrCLASS scEntry;
    pAsset->GetLocationPath(scEntry, lLocation, pulFirst, pulSecond);
    // Without an entry there is no file, whatever the asset folder.
    if (scEntry.IsEmpty()) {
        *pfs = FileSpecCLASS();
        return FALSE;
    }
    *pfs = GetPath() + SLAssetRefCLASS::GetAssetDirectory(pAsset->GetRuntimeValue2()) + scEntry;
    return TRUE;
}

Boolean AssetVolumeCLASS::AssetExists(const SLAssetRefCLASS* pAsset)
{
    FileSpecCLASS fs;
    return GetAssetFileSpec(pAsset, &fs, nullptr, nullptr) && FileCLASS::DoesExist(fs);
}

Boolean AssetVolumeCLASS::AssetExistsAlt(const SLAssetRefCLASS* pAsset) const
{
    FileSpecCLASS fs;
    return GetAssetFileSpecAlt(pAsset, &fs, nullptr, nullptr) && FileCLASS::DoesExist(fs);
}

Boolean AssetVolumeCLASS::AssetExistsOnDiscs(const SLAssetRefCLASS* pAsset)
{
    if (pAsset == nullptr)
        return FALSE;
    StrCLASS scFile;
    pAsset->GetFileName(scFile);
    // Both preferences are tried whichever disc is in use, but the root path is that of the
    // present source and disc. No disc is requested here.
    for (ULONG ulDisc = 1; ulDisc <= 2; ++ulDisc) {
        const ULONG ulDirectory = pAsset->GetDirectoryPreference(ulDisc);
        // A directory number above 2 is passed over, and the other disc's preference still gets
        // its turn.
        if (ulDirectory > 2)
            continue;
        const StrCLASS scDirectory = SLAssetRefCLASS::GetAssetDirectory(ulDirectory);
        if (Exists(GetPath() + scDirectory + scFile) || Exists(GetRootPath() + scDirectory + scFile))
            return TRUE;
    }
    return FALSE;
}

Boolean AssetVolumeCLASS::Test()
{
    // Holds only for an object that has had no SetDisc yet, since HasDisc must still be FALSE.
    const Boolean fOk = MakeDiscLabel(3) == "SL3" && !HasDisc() && GetSource() <= 3;
    if (!fOk)
        AssertFailed("AssetVolumeCLASS disc labels", __FILE__, __LINE__);
    return fOk;
}
