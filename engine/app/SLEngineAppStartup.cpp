#include <algorithm>
#include <string>

#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineMainWindowCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/NavCursorTable.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/platform/CdRomCLASS.h"
#include "lib/platform/DriveCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/MachineCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/qfDiskFiles.h"

namespace {

// The program's own font-smoothing setting; the desktop's is never read or
// changed.
Boolean g_bFontSmoothing = TRUE;

// The streaming answer's delivery and directory words: Yes takes RTSP, then
// the local file, then HTTP; No leaves each asset its own; both try the
// directories 0, 1 and 2 in turn.
constexpr ULONG ulSTREAM_YES_SET = 0x412;
constexpr ULONG ulSTREAM_YES_CLEAR = 0x8000;
constexpr ULONG ulSTREAM_NO = 0x10;
constexpr ULONG ulDIRECTORY_TRIES = 0x421;
constexpr ULONG ulNO_DIRECTORY = 3;

constexpr LONG lGAME_WIDTH = 640;
constexpr LONG lGAME_HEIGHT = 480;

// The first choice of a try in a word of 4 bits per try: the lowest set bit
// below ulChoices, else ulNone.
ULONG ChoiceOfTry(ULONG ulWord, ULONG ulTry, ULONG ulChoices, ULONG ulNone)
{
    if (ulTry == 0 || ulTry > 8)
        return ulNone;
    const ULONG ulBits = (ulWord >> (4 * (ulTry - 1))) & 0xF;
    for (ULONG i = 0; i < ulChoices; ++i) {
        if ((ulBits & (1u << i)) != 0)
            return i;
    }
    return ulNone;
}

}  // namespace

void NavCursorTableCLASS::Load()
{
    LoadNavCursorTable();
}

Boolean SLEngineAppCLASS::GetFontSmoothing()
{
    return g_bFontSmoothing;
}

void SLEngineAppCLASS::SetFontSmoothing(Boolean bOn)
{
    g_bFontSmoothing = bOn;
}

StrCLASS SLEngineAppCLASS::GetFontsFolder() const
{
    return FileSpecCLASS::WithSeparator(m_scDataFolder) + StrCLASS("Fonts\\");
}

Boolean SLEngineAppCLASS::InitInstance()
{
    // A game file that cannot be read, met anywhere in start-up, fails it
    // with the message naming the file.
    try {
        return Init();
    } catch (const CQuorError& error) {
        StopPlay(error);
        return FALSE;
    }
}

Boolean SLEngineAppCLASS::m_InitBare()
{
    if (!CreateMembers())
        return FALSE;
    m_apMainWindow.Reset(new EngineMainWindowCLASS(m_Context), FALSE);
    WindowCLASS* pWindow = m_apMainWindow.GetPtr();
    if (!pWindow->Register(m_scModuleTitle) || !pWindow->Create())
        return FALSE;
    if (!m_pEngineGraphics->Create(pWindow))
        return FALSE;
    m_Startup.bGraphicsCreated = TRUE;
    pWindow->Show(host::SW_SHOWNORMAL);
    return TRUE;
}

Boolean SLEngineAppCLASS::Init()
{
    if (m_scGameFolder.IsEmpty())
        return m_InitBare();
    EngineStartupRecord& record = m_Startup;
    const StrCLASS       scEngine(pszENGINE_NAME);

    // 1. One copy: a second one brings the first to the front and ends
    // without a word, touching nothing of the first one's.
    record.ulLastStep = 1;
    if (IsOtherInstanceRunning(m_scModuleTitle)) {
        record.bOtherInstance = TRUE;
        return FALSE;
    }
    // 2. The game folder stands for the program's folder.
    record.ulLastStep = 2;
    (void)SetWorkingFolder(m_scGameFolder);
    // 3. The font smoothing, which the exit puts back.
    record.ulLastStep = 3;
    record.bFontSmoothing = GetFontSmoothing();
    record.bFontSmoothingSaved = TRUE;
    // 4. The game fonts, for this run: installed after the memory and disk
    // checks (step 15), so that a full disk is said alone, before any font
    // is named or any file of a font made on it.
    record.ulLastStep = 4;
    // 5. The modules.
    record.ulLastStep = 5;
    if (!CreateMembers()) {
        m_ShowStartupText(qfFormatText(StrCLASS(pszNO_MEMORY_TEXT), scEngine));
        return FALSE;
    }
    auto* pGame = dynamic_cast<EngineGameCLASS*>(m_pGame.get());
    if (pGame != nullptr)
        pGame->SetFolders(m_scGameFolder, m_scDataFolder);
    // 6. The asset volume. The game folder is only read (the static file
    // opens read-only, the working copy lives in the data folder), so a
    // game whose files cannot be written, as copied from a disc, plays
    // where it is: nothing of it is copied out.
    record.ulLastStep = 6;
    m_pAssetVolume->Init();
    // 7. Nothing blocked yet.
    record.ulLastStep = 7;
    ClearMessageBlocks();
    // 8. The main window.
    record.ulLastStep = 8;
    if (!CreateMainWindow())
        return FALSE;
    // 9. The first game disc found in a drive.
    record.ulLastStep = 9;
    for (ULONG ulDisc = 1; ulDisc <= ulHIGHEST_PROBED_DISC; ++ulDisc) {
        if (IsDiscPresent(AssetVolumeCLASS::MakeDiscLabel(ulDisc))) {
            m_pAssetVolume->SetDisc(ulDisc);
            break;
        }
    }
    // 10. The text libraries.
    record.ulLastStep = 10;
    if (!LoadErrorTextDll() || !LoadGameTextDll())
        return FALSE;
    // 11. The movie layer.
    record.ulLastStep = 11;
    BitCLASS<32> bitFlags;
    bitFlags.Set(1);
    if (QtCLASS::Initialize(bitFlags) != 0) {
        m_ShowStartupText(qfLibraryText(m_pGameErrorText.get(), ErrText_MovieLayer));
        return FALSE;
    }
    // 12. The game, and the title's preference registrations.
    record.ulLastStep = 12;
    if (pGame == nullptr || !pGame->Open())
        return FALSE;
    record.bGameOpened = TRUE;
    m_bGameOpen = TRUE;
    (void)RegPreferences(m_pGamePref.get(), 0);
    // 13. The operating system.
    record.ulLastStep = 13;
    MachineCLASS machine;
    if (machine.GetOSPlatform() == MachineCLASS::OS_Win32s) {
        m_ShowStartupText(qfLibraryText(m_pGameErrorText.get(), ErrText_SystemRefused, scEngine));
        return FALSE;
    }
    // 14. Memory.
    record.ulLastStep = 14;
    if (GetPhysicalMemoryKB() < ulMIN_MEMORY_KB) {
        m_ShowStartupText(qfLibraryText(m_pGameErrorText.get(), ErrText_LowMemory, scEngine, scEngine));
        return FALSE;
    }
    // 15. Free space on the asset volume's drive.
    record.ulLastStep = 15;
    const StrCLASS scAssetPath = m_pAssetVolume->GetPath();
    StrCLASS       scRoot;
    if (scAssetPath.GetLength() >= 2) {
        scRoot += scAssetPath[0];
        scRoot += ":\\";
    }
    if (DriveCLASS::GetFreeKBytes(scRoot) < ulMIN_DISK_KB) {
        m_ShowStartupText(
            qfLibraryText(m_pGameErrorText.get(), ErrText_LowDiskSpace, scEngine, ulMIN_DISK_KB, scAssetPath));
        return FALSE;
    }
    // The game fonts (step 4). One that could not be installed is named
    // once; the default face stands in for it.
    (void)m_InstallGameFonts();
    for (std::size_t i = 0; i < apszGAME_FONTS.size(); ++i) {
        if (record.aeFonts[i] == EngineStartupRecord::FontSource::None)
            m_ShowStartupText(
                qfLibraryText(m_pGameErrorText.get(), ErrText_FileMissing, StrCLASS(apszGAME_FONTS[i]), scEngine));
    }
    // 16. The display.
    record.ulLastStep = 16;
    if (!SetUpDisplay())
        return FALSE;
    // 17. Streaming, asked at every start. The movie libraries load while
    // the player answers, ready for the first movie after the answer.
    record.ulLastStep = 17;
    QtCLASS::LoadLibrariesAside();
    if (m_AskStartupQuestion(StrCLASS("Run Streaming Version"))) {
        m_ulDeliveryOrder = (m_ulDeliveryOrder & ~ulSTREAM_YES_CLEAR) | ulSTREAM_YES_SET;
        m_bUseAssetDelivery = FALSE;
    } else {
        m_ulDeliveryOrder = ulSTREAM_NO;
        m_bUseAssetDelivery = TRUE;
    }
    m_ulDirectoryOrder |= ulDIRECTORY_TRIES;
    // 18. The graphics over the main window (they tell the player
    // themselves when they cannot be made).
    record.ulLastStep = 18;
    if (!m_pEngineGraphics->Create(MainWindowPtr()))
        return FALSE;
    record.bGraphicsCreated = TRUE;
    // 19. The cursors, the first message pass, the layers, the start
    // movies and the title's start actions, which the first Idle performs.
    record.ulLastStep = 19;
    SetCursor(usGAME_CURSOR);
    (void)CursorCLASS::Show(TRUE);
    CreateEngineCursors();
    NavCursorTableCLASS::Load();
    m_pEngineController->ProcessMessages();
    m_pEngineGraphics->InsertLayers();
    PlayStartMovie();
    FireTitleActivationTriggers();
    return TRUE;
}

Boolean SLEngineAppCLASS::IsOtherInstanceRunning(const StrCLASS& scClassName)
{
    // A copy of another process is kept out by the lock before start-up;
    // the copy that holds it is the one.
    if (m_Startup.pLock != nullptr && m_Startup.pLock->IsHeld())
        return FALSE;
    // Another copy in this process: its main window comes to the front.
    host::Windowing&  wm = host::GetWindowing();
    const std::string className = qfToStd(scClassName);
    for (host::HWND hwnd : wm.Windows()) {
        if (wm.GetClassName(hwnd) == className) {
            (void)wm.BringWindowToTop(hwnd);
            return TRUE;
        }
    }
    return FALSE;
}

Boolean SLEngineAppCLASS::SetWorkingFolder(const StrCLASS& scFolder)
{
    return host::GetDrives().SetCurrentDir(qfToStd(scFolder)) ? TRUE : FALSE;
}

Boolean SLEngineAppCLASS::m_InstallGameFonts()
{
    Boolean bAll = TRUE;
    Boolean bMadeFolder = FALSE;
    for (std::size_t i = 0; i < apszGAME_FONTS.size(); ++i) {
        const StrCLASS scName(apszGAME_FONTS[i]);
        if (FontCLASS::Install(FileSpecCLASS(FileSpecCLASS::WithSeparator(m_scGameFolder) + scName), m_scDataFolder)) {
            m_Startup.aeFonts[i] = EngineStartupRecord::FontSource::GameFolder;
            continue;
        }
        // The game folder is only read (the font's companion is made in
        // the data folder): a font that cannot be used from there is
        // copied into the data folder's fonts folder. A font missing or
        // damaged in the title is the title's fault, not the program's: it
        // stays uninstalled (None), and start-up names it once its error
        // texts are open.
        const StrCLASS    scFonts = GetFontsFolder();
        const std::string fontsFolder = qfToStd(scFonts.Left(scFonts.GetLength() - 1));  // without the separator
        if (host::GetDrives().GetAttributes(fontsFolder) == host::kAttrInvalid) {
            if (!host::GetDrives().CreateDirectory(fontsFolder)) {
                bAll = FALSE;
                continue;
            }
            bMadeFolder = TRUE;
        }
        const StrCLASS scCopy = scFonts + scName;
        if (!qfCopyDiskFiles(FileSpecCLASS::WithSeparator(m_scGameFolder) + scName, scCopy, FALSE, FALSE, FALSE) ||
            !FontCLASS::Install(FileSpecCLASS(scCopy))) {
            // A copy that cannot be used is not kept.
            (void)FileCLASS::Delete(FileSpecCLASS(scCopy));
            bAll = FALSE;
            continue;
        }
        m_Startup.aeFonts[i] = EngineStartupRecord::FontSource::FontsFolder;
    }
    // A fonts folder made for copies none of which could be used goes too
    // (it is removed only when empty).
    if (bMadeFolder) {
        const StrCLASS scFonts = GetFontsFolder();
        (void)host::GetDrives().RemoveDirectory(qfToStd(scFonts.Left(scFonts.GetLength() - 1)));
    }
    return bAll;
}

void SLEngineAppCLASS::m_ShowStartupText(const StrCLASS& scText)
{
    host::MessageBoxRequest request;
    request.text = qfToStd(scText);
    request.caption = qfToStd(m_scAppName);
    request.style = host::Box::OK;
    if (MainWindowPtr() == nullptr)
        request.style |= host::Box::SYSTEMMODAL;
    else
        request.owner = static_cast<std::uintptr_t>(GetMainWindowHandle());
    (void)host::GetDialogs().ShowMessageBox(request);
    SetCursor(usGAME_CURSOR);
}

Boolean SLEngineAppCLASS::m_AskStartupQuestion(const StrCLASS& scText)
{
    host::MessageBoxRequest request;
    request.text = qfToStd(scText) + "?";
    request.caption = qfToStd(m_scAppName);
    request.style = host::Box::YESNO | host::Box::ICONQUESTION;
    if (MainWindowPtr() == nullptr)
        request.style |= host::Box::SYSTEMMODAL;
    else
        request.owner = static_cast<std::uintptr_t>(GetMainWindowHandle());
    const int iAnswer = host::GetDialogs().ShowMessageBox(request);
    SetCursor(usGAME_CURSOR);
    return iAnswer == host::Box::IDYES ? TRUE : FALSE;
}

Boolean SLEngineAppCLASS::CreateMainWindow()
{
    m_apMainWindow.Reset(new EngineMainWindowCLASS(m_Context), FALSE);
    WindowCLASS* pWindow = m_apMainWindow.GetPtr();
    if (pWindow == nullptr || !pWindow->Register(m_scModuleTitle) || !pWindow->Create()) {
        // The error texts are not open yet: the library text when it is,
        // else the built-in words.
        StrCLASS                scText = qfLibraryText(m_pGameErrorText.get(), ErrText_NoWindow, StrCLASS(pszENGINE_NAME));
        host::MessageBoxRequest request;
        request.text = qfToStd(scText);
        request.caption = qfToStd(m_scAppName);
        request.style = host::Box::OK | host::Box::SYSTEMMODAL;
        (void)host::GetDialogs().ShowMessageBox(request);
        return FALSE;
    }
    host::Windowing& wm = host::GetWindowing();
    (void)wm.MoveWindow(pWindow->GetHWND(), 0, 0, wm.GetSystemMetrics(host::SM_CXSCREEN),
                        wm.GetSystemMetrics(host::SM_CYSCREEN), true);
    pWindow->Show(host::SW_SHOWNORMAL);
    return TRUE;
}

Boolean SLEngineAppCLASS::IsDiscPresent(const StrCLASS& scLabel)
{
    return CdRomCLASS::GetCDDriveLetter(scLabel, StrCLASS("")) != 0 ? TRUE : FALSE;
}

Boolean SLEngineAppCLASS::LoadErrorTextDll()
{
    if (m_pGameErrorText == nullptr)
        return FALSE;
    StrCLASS scError;
    if (qfOpenTextLibrary(*m_pGameErrorText, FileSpecCLASS(FileSpecCLASS::WithSeparator(m_scGameFolder) + pszERROR_TEXT_LIBRARY),
                          scError))
        return TRUE;
    m_ShowStartupText(scError);
    return FALSE;
}

Boolean SLEngineAppCLASS::LoadGameTextDll()
{
    if (m_pGameText == nullptr)
        return FALSE;
    if (m_pGameText->Open(FileSpecCLASS(FileSpecCLASS::WithSeparator(m_scGameFolder) + pszGAME_TEXT_LIBRARY)))
        return TRUE;
    m_ShowStartupText(qfLibraryText(m_pGameErrorText.get(), ErrText_FileMissing, StrCLASS(pszGAME_TEXT_LIBRARY),
                                    StrCLASS(pszENGINE_NAME)));
    return FALSE;
}

ULONG SLEngineAppCLASS::GetPhysicalMemoryKB()
{
    host::MemoryInfo memory;
    if (!host::GetMachine().GetMemory(memory))
        return 0;
    return static_cast<ULONG>(std::min<std::uint64_t>(memory.totalPhys >> 10, 0xFFFFFFFFu));
}

Boolean SLEngineAppCLASS::SetUpDisplay()
{
    host::Windowing& wm = host::GetWindowing();
    const LONG       lWidth = wm.GetSystemMetrics(host::SM_CXSCREEN);
    const LONG       lHeight = wm.GetSystemMetrics(host::SM_CYSCREEN);
    const CHAR       chRes = m_pGamePref != nullptr ? m_pGamePref->GetAutoSetResolution() : 'N';
    const CHAR       chDepth = m_pGamePref != nullptr ? m_pGamePref->GetAutoSetDepth() : 'N';
    const ULONG      ulBpp = m_Screen.GetBpp().GetBits();
    const bool       bAskRes = chRes == 'A' && (lWidth != lGAME_WIDTH || lHeight != lGAME_HEIGHT);
    const bool       bForceRes = chRes == 'Y';
    const bool       bAskDepth = chDepth == 'A' && ulBpp != 32;
    const bool       bForceDepth = chDepth == 'H' || chDepth == 'L';
    bool             bYes = false;
    if (bAskRes || bAskDepth) {
        const ULONG ulText = bAskRes && bAskDepth ? ErrText_AskSizeAndDepth
                             : bAskRes            ? ErrText_AskSize
                                                  : ErrText_AskDepth;
        bYes = m_AskStartupQuestion(qfLibraryText(m_pGameErrorText.get(), ulText, StrCLASS(pszENGINE_NAME))) != FALSE;
    }
    // The window stays 640 by 480 logical and is scaled: a resolution
    // change only asks for that mode, which the display "sets" when its
    // mode list has it.
    const bool bToGameSize = bForceRes || (bAskRes && bYes);
    const bool bToDepth = bForceDepth || (bAskDepth && bYes);
    SizeCLASS  sizMode = bToGameSize ? SizeCLASS(lGAME_WIDTH, lGAME_HEIGHT) : SizeCLASS(lWidth, lHeight);
    BppCLASS   bppMode = bToDepth ? BppCLASS(chDepth == 'H' ? 32 : 16) : m_Screen.GetBpp();
    // The present size is kept before the game's when a question was asked
    // or the depth alone is forced; with nothing asked or forced, and with
    // the size forced, the game's size comes right after the exact mode.
    const bool bConstrainRes = !bForceRes && (bAskRes || bAskDepth || bForceDepth);
    // A second set-up finds the display made: the change is refused and
    // reported, and the mode stays.
    if (!m_Screen.ChangeScreenMode(sizMode, bppMode, SizeCLASS(lGAME_WIDTH, lGAME_HEIGHT), BppCLASS(16),
                                   bConstrainRes ? TRUE : FALSE, ScreenCLASS::ScreenMode_Exclusive))
        AssertFailed("m_Screen.ChangeScreenMode(...)", __FILE__, __LINE__);
    const LONG lScreenWidth = wm.GetSystemMetrics(host::SM_CXSCREEN);
    const LONG lScreenHeight = wm.GetSystemMetrics(host::SM_CYSCREEN);
    if (WindowCLASS* pWindow = MainWindowPtr())
        (void)wm.MoveWindow(pWindow->GetHWND(), 0, 0, lScreenWidth, lScreenHeight, true);
    m_iViewOriginX = lScreenWidth > lGAME_WIDTH ? (lScreenWidth - lGAME_WIDTH) / 2 : 0;
    m_iViewOriginY = lScreenHeight > lGAME_HEIGHT ? (lScreenHeight - lGAME_HEIGHT) / 2 : 0;
    const ULONG ulDepth = m_Screen.GetBpp().GetBits();
    if (ulDepth != 16 && ulDepth != 24 && ulDepth != 32) {
        m_ShowStartupText(qfLibraryText(m_pGameErrorText.get(), ErrText_ScreenDepth, StrCLASS(pszENGINE_NAME)));
        return FALSE;
    }
    if (lScreenWidth < lGAME_WIDTH && lScreenHeight < lGAME_HEIGHT) {
        m_ShowStartupText(qfLibraryText(m_pGameErrorText.get(), ErrText_ScreenSize, StrCLASS(pszENGINE_NAME)));
        return FALSE;
    }
    return TRUE;
}

SLGameDataCLASS* SLEngineAppCLASS::m_GetGameData()
{
    auto* pGame = dynamic_cast<EngineGameCLASS*>(m_pGame.get());
    return pGame != nullptr && m_bGameOpen ? pGame->GetGameData() : nullptr;
}

void SLEngineAppCLASS::CreateEngineCursors()
{
    PresentationMemberFactoryCLASS* pPresentation = m_pFactory != nullptr ? m_pFactory->GetPresentation() : nullptr;
    if (SLGameDataCLASS* pgd = m_GetGameData(); pgd != nullptr && pPresentation != nullptr) {
        try {
            SLObjectLoaderCLASS loader(kSLCursorClass, pgd);
            for (loader.First(); loader.IsLoaded(); loader.Next()) {
                tPersistentRef<CQuorPersist> object(loader.GetObject());
                auto*                        pCursor = dynamic_cast<SLCursorCLASS*>(object.m_pObject);
                if (pCursor == nullptr)
                    continue;
                tPersistentRef<SLAssetRefListCLASS> list(pCursor->GetAssetRefList(pgd));
                if (list.m_pObject == nullptr)
                    continue;
                tDbListIterator<SLAssetRefCLASS> it(&list->GetStashList());
                tPersistentRef<SLAssetRefCLASS>  ref(it.First());
                if (ref.m_pObject != nullptr && ref->GetAssetFormat() != 0)
                    pPresentation->PreloadCursors(static_cast<LONG>(ref->getID()));
            }
        } catch (const CQuorError&) {
            // A damaged file leaves the cursors read so far.
        }
    }
    if (m_pEngineController == nullptr)
        return;
    MessageListCLASS posts;
    if (EngineElementCLASS* pCursor = pPresentation != nullptr ? pPresentation->CreateStandingCursor() : nullptr)
        posts.PostObjectMessage(pCursor);
    posts.PostType17Message(1, PointCLASS(0, 0), nullptr);
    m_pEngineController->AppendMessages(posts);
}

Boolean SLEngineAppCLASS::IsObjectEnabled(LONG lClassID, QuorID id)
{
    if (id == 0)
        return FALSE;
    return m_pVarEnAssoc == nullptr || m_pVarEnAssoc->IsEnabledByClass(lClassID, id);
}

ULONG SLEngineAppCLASS::GetDeliveryChoice(ULONG ulTry) const
{
    return ChoiceOfTry(m_ulDeliveryOrder, ulTry, 4, 0);
}

ULONG SLEngineAppCLASS::GetDirectoryChoice(ULONG ulTry) const
{
    return ChoiceOfTry(m_ulDirectoryOrder, ulTry, 3, ulNO_DIRECTORY);
}

SLEngineAppCLASS::AssetSourceCLASS SLEngineAppCLASS::ChooseAssetSourceOf(const SLAssetRefCLASS&  asset,
                                                                         const SLEngineAppCLASS* pApp)
{
    const Boolean    bOwn = pApp == nullptr || pApp->m_bUseAssetDelivery;
    AssetSourceCLASS source;
    for (ULONG ulTry = 1; ulTry <= 3; ++ulTry) {
        source.ulDelivery = bOwn ? asset.GetTransportPreference(ulTry) : pApp->GetDeliveryChoice(ulTry);
        if (asset.HasTransport(source.ulDelivery))
            break;
    }
    source.ulDirectory = ulNO_DIRECTORY;
    for (ULONG ulTry = 1; ulTry <= 2; ++ulTry) {
        source.ulDirectory = bOwn ? asset.GetDirectoryPreference(ulTry) : pApp->GetDirectoryChoice(ulTry);
        if (source.ulDirectory != ulNO_DIRECTORY && asset.IsInDirectory(source.ulDirectory))
            break;
    }
    return source;
}

void SLEngineAppCLASS::ChooseAssetSource(SLAssetRefCLASS& asset) const
{
    const AssetSourceCLASS source = ChooseAssetSourceOf(asset, this);
    asset.SetRuntimeValue1(source.ulDelivery);
    asset.SetRuntimeValue2(source.ulDirectory);
}

StrCLASS SLEngineAppCLASS::MakeAssetAddress(const SLAssetRefCLASS& asset, ULONG ulDelivery, ULONG ulDirectory)
{
    StrCLASS scFile;
    asset.GetFileName(scFile);
    StrCLASS scAddress = SLAssetRefCLASS::GetTransportPrefix(ulDelivery);
    scAddress += SLAssetRefCLASS::GetTransportServer(ulDelivery);
    scAddress += SLAssetRefCLASS::GetAssetDirectory(ulDirectory);
    scAddress += scFile;
    std::string address = qfToStd(scAddress);
    std::replace(address.begin(), address.end(), '\\', '/');
    return StrCLASS(address.c_str());
}
