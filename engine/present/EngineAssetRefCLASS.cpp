#include "engine/present/EngineAssetRefCLASS.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/FileCLASS.h"

namespace {

AssetVolumeCLASS* s_pVolume = nullptr;
EnginePrefCLASS*  s_pPrefs = nullptr;

// Flags of the asset's style byte.
constexpr BYTE byFLAG_LOOP = 0x08;
constexpr BYTE byFLAG_KEEP_SELECTION = 0x40;

constexpr ULONG ulNO_DIRECTORY = 3;
constexpr ULONG ulSPACES_PER_TAB = 4;
// The most of a text asset's file that is read.
constexpr ULONG ulMAX_TEXT_FILE = 1u << 20;

// The sounds shown as closed captions.
struct CaptionEntry {
    QuorID      id;
    const CHAR* pszText;
};
constexpr CaptionEntry aCAPTIONS[] = {
    {75407, "(Knocking)"},
    {58626, "(Cell phone ringing)"},
    {67043, "(Phone ringing)"},
    {52289, "(Phone ringing)"},
};

Boolean Exists(const FileSpecCLASS& fs)
{
    return !fs.GetFullPath().IsEmpty() && FileCLASS::DoesExist(fs);
}

// The disc the asset is on when it is not installed on the hard disk, else -1.
LONG DiscOf(const SLAssetRefCLASS& asset)
{
    if (s_pVolume == nullptr || s_pVolume->IsInstalled() || !s_pVolume->HasDisc())
        return -1;
    const ULONG ulDisc = s_pVolume->GetDisc();
    return asset.IsOnDisc(ulDisc) ? static_cast<LONG>(ulDisc) : -1;
}

// The candidate files of the asset in search order: the volume's own place,
// the installed copy, then for each preferred folder the folder below the
// game folder and the file at the volume's root.
struct Candidate {
    FileSpecCLASS fs;
    ULONG         ulStart = 0;
    ULONG         ulEnd = 0;
};
std::vector<Candidate> Candidates(const SLAssetRefCLASS& asset)
{
    std::vector<Candidate> candidates;
    if (s_pVolume == nullptr)
        return candidates;
    Candidate c;
    if (s_pVolume->GetAssetFileSpec(&asset, &c.fs, &c.ulStart, &c.ulEnd))
        candidates.push_back(c);
    c = Candidate();
    if (s_pVolume->GetAssetFileSpecAlt(&asset, &c.fs, &c.ulStart, &c.ulEnd))
        candidates.push_back(c);
    StrCLASS scFile;
    asset.GetFileName(scFile);
    if (scFile.IsEmpty())
        return candidates;
    for (ULONG ulRank = 1; ulRank <= 2; ++ulRank) {
        const ULONG ulDirectory = asset.GetDirectoryPreference(ulRank);
        if (ulDirectory == ulNO_DIRECTORY)
            continue;
        const StrCLASS scDirectory = SLAssetRefCLASS::GetAssetDirectory(ulDirectory);
        candidates.push_back({FileSpecCLASS(s_pVolume->GetPath() + scDirectory + scFile), 0, 0});
        candidates.push_back({FileSpecCLASS(s_pVolume->GetRootPath() + scFile), 0, 0});
    }
    return candidates;
}

// The first preferred choice the asset offers, else the fallback rank's
// choice.
ULONG ChooseLocation(const SLAssetRefCLASS& asset)
{
    for (ULONG ulRank = 1; ulRank <= 2; ++ulRank) {
        const ULONG ulChoice = asset.GetDirectoryPreference(ulRank);
        if (ulChoice != ulNO_DIRECTORY && asset.IsInDirectory(ulChoice))
            return ulChoice;
    }
    const ULONG ulSecond = asset.GetDirectoryPreference(2);
    return ulSecond == ulNO_DIRECTORY ? 0 : ulSecond;
}

ULONG ChooseProtocol(const SLAssetRefCLASS& asset)
{
    for (ULONG ulRank = 1; ulRank <= 3; ++ulRank) {
        const ULONG ulChoice = asset.GetTransportPreference(ulRank);
        if (asset.HasTransport(ulChoice))
            return ulChoice;
    }
    return asset.GetTransportPreference(3);
}

Boolean IsMovieFormat(ULONG ulFormat)
{
    return ulFormat >= AssetFormatCLASS::AForm_QtAudio && ulFormat <= AssetFormatCLASS::AForm_QtMusic;
}

}  // namespace

void EngineAssetRefCLASS::SetAssetVolume(AssetVolumeCLASS* pVolume)
{
    s_pVolume = pVolume;
}

void EngineAssetRefCLASS::SetPreferences(EnginePrefCLASS* pPrefs)
{
    s_pPrefs = pPrefs;
}

MediaCacheCLASS& EngineAssetRefCLASS::GetMovieCache()
{
    static MediaCacheCLASS s_cache;
    return s_cache;
}

void EngineAssetRefCLASS::ClearMovieCache()
{
    GetMovieCache().Purge();
}

EngineAssetRefCLASS::EngineAssetRefCLASS(SLAssetRefCLASS* pAsset, BitImageCLASS* pDestination)
    : m_ulFormat(AssetFormatCLASS::AForm_Unknown), m_pDestination(pDestination)
{
    SetData(pAsset, pAsset != nullptr ? pAsset->GetTriggerListDbId() : 0);
    if (pAsset != nullptr) {
        m_ulFormat = pAsset->GetLocationAssetFormat(DiscOf(*pAsset));
        if (m_ulFormat == AssetFormatCLASS::AForm_Unknown)
            m_ulFormat = pAsset->GetAssetFormat();
    }
}

EngineAssetRefCLASS::~EngineAssetRefCLASS()
{
    m_ReleaseMedia();
}

SLAssetRefCLASS* EngineAssetRefCLASS::GetAsset() const
{
    return static_cast<SLAssetRefCLASS*>(GetGameData());
}

void EngineAssetRefCLASS::Release()
{
    if (m_ulRefs > 0)
        --m_ulRefs;
    if (m_ulRefs == 0)
        delete this;
}

void EngineAssetRefCLASS::Update()
{
    if (m_pMedia != nullptr && m_pMedia->IsPlaying())
        m_pMedia->Idle(MilliSecCLASS(0));
}

void EngineAssetRefCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    if (m_ulPlays != 0)
        return;
    EngineObjectCLASS::Start(msg, list);
    m_pMedia = m_LoadAsset();
    m_ulPlays = 1;
}

void EngineAssetRefCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    if (m_ulPlays == 0)
        return;
    if (--m_ulPlays > 0)
        return;
    EngineObjectCLASS::Stop(msg, list);
    m_ReleaseMedia();
}

void EngineAssetRefCLASS::m_ReleaseMedia()
{
    if (m_pMedia == nullptr)
        return;
    if (m_bCached) {
        (void)GetMovieCache().Release(m_fsCached);
    } else {
        if (m_ulMediaKind == Media_Movie) {
            auto* pQt = dynamic_cast<QtCLASS*>(m_pMedia);
            if (pQt != nullptr)
                (void)pQt->UnloadAllTextTracksFromRam();
        }
        delete m_pMedia;
    }
    m_pMedia = nullptr;
    m_bCached = FALSE;
    m_ulMediaKind = Media_None;
}

Boolean EngineAssetRefCLASS::IsMediaCached() const
{
    return m_pMedia != nullptr && m_bCached;
}

MediaCLASS* EngineAssetRefCLASS::m_LoadAsset()
{
    m_ulMediaKind = Media_None;
    SLAssetRefCLASS* pAsset = GetAsset();
    if (pAsset == nullptr)
        return nullptr;
    // Music is not even loaded while it is muted.
    if (m_ulFormat == AssetFormatCLASS::AForm_QtMusic && s_pPrefs != nullptr && s_pPrefs->GetMusicVolume().Get() == 0)
        return nullptr;
    if (IsMovieFormat(m_ulFormat))
        return m_LoadMovie(*pAsset);
    return nullptr;
}

Boolean EngineAssetRefCLASS::m_LoadFromFile(SLAssetRefCLASS& asset, QtCLASS& qt, FileSpecCLASS& fsFound,
                                            ULONG& ulStart, ULONG& ulEnd) const
{
    for (const Candidate& c : Candidates(asset)) {
        if (!Exists(c.fs))
            continue;
        const Boolean bLoaded = m_pDestination != nullptr ? qt.LoadFile(c.fs, *m_pDestination) : qt.Load(c.fs);
        if (bLoaded) {
            fsFound = c.fs;
            ulStart = c.ulStart;
            ulEnd = c.ulEnd;
            return TRUE;
        }
    }
    return FALSE;
}

MediaCLASS* EngineAssetRefCLASS::m_LoadMovie(SLAssetRefCLASS& asset)
{
    const ULONG ulLocation = ChooseLocation(asset);
    asset.SetRuntimeValue2(ulLocation);
    const ULONG ulProtocol = ChooseProtocol(asset);
    asset.SetRuntimeValue1(ulProtocol);

    if (ulProtocol != SLAssetRefCLASS::Transport_File) {
        auto           pQt = std::make_unique<QtCLASS>();
        const StrCLASS scAddress = MakeStreamAddress(&asset, ulProtocol, ulLocation);
        const Boolean  bLoaded =
            m_pDestination != nullptr ? pQt->LoadURL(scAddress, *m_pDestination) : pQt->LoadURL(scAddress);
        if (!bLoaded) {
            if (ulProtocol == SLAssetRefCLASS::Transport_Rtsp)
                QtCLASS::NotifyMainWindow();
            return nullptr;
        }
        m_PrepareMovie(*pQt);
        m_mtStart.Set(pQt->GetTimeScale(), 0);
        m_mtEnd.Set(pQt->GetTimeScale(), 0);
        m_ApplySelection(*pQt);
        m_ulMediaKind = Media_Movie;
        return pQt.release();
    }

    // Flic movies are shared by file.
    const Boolean bShared = m_ulFormat == AssetFormatCLASS::AForm_QtFlic;
    if (bShared) {
        for (const Candidate& c : Candidates(asset)) {
            ULONG       ulScale = 0;
            MediaCLASS* pMedia = GetMovieCache().Lookup(c.fs, ulScale);
            if (pMedia == nullptr)
                continue;
            m_bCached = TRUE;
            m_fsCached = c.fs;
            m_mtStart.Set(ulScale, MilliSecCLASS(c.ulStart));
            m_mtEnd.Set(ulScale, MilliSecCLASS(c.ulEnd));
            m_ApplySelection(*pMedia);
            m_ulMediaKind = Media_Movie;
            return pMedia;
        }
    }

    auto          pQt = std::make_unique<QtCLASS>();
    FileSpecCLASS fsFound;
    ULONG         ulStart = 0;
    ULONG         ulEnd = 0;
    if (!m_LoadFromFile(asset, *pQt, fsFound, ulStart, ulEnd))
        return nullptr;
    const ULONG ulScale = pQt->GetTimeScale();
    m_mtStart.Set(ulScale, MilliSecCLASS(ulStart));
    m_mtEnd.Set(ulScale, MilliSecCLASS(ulEnd));
    m_PrepareMovie(*pQt);
    // Movie assets carry their own times.
    if (m_ulFormat == AssetFormatCLASS::AForm_QtMovie) {
        MilliSecCLASS msStart(0);
        MilliSecCLASS msEnd(0);
        StrCLASS      scIgnored;
        asset.GetFileName(scIgnored, &msStart, &msEnd);
        m_mtStart.Set(ulScale, msStart);
        m_mtEnd.Set(ulScale, msEnd);
    }
    // A selection that is kept is never empty.
    if ((asset.GetStyleByte() & byFLAG_KEEP_SELECTION) != 0 && m_mtStart == m_mtEnd)
        m_mtEnd.Set(ulScale, m_mtStart.GetValue() + 1);
    m_ApplySelection(*pQt);
    m_ulMediaKind = Media_Movie;
    QtCLASS* pMovie = pQt.get();
    if (bShared) {
        GetMovieCache().Add(fsFound, std::move(pQt), ulScale);
        m_bCached = TRUE;
        m_fsCached = fsFound;
        return pMovie;
    }
    return pQt.release();
}

void EngineAssetRefCLASS::m_PrepareMovie(QtCLASS& qt)
{
    m_pMedia = &qt;
    UpdateVolume();
    m_pMedia = nullptr;
    if (s_pPrefs == nullptr)
        return;
    if (s_pPrefs->GetOption(EnginePrefCLASS::Opt_ClosedCaptioning) != 0) {
        (void)qt.LoadAllTextTracksIntoRam();
        qt.SetTextTrackHighQuality(s_pPrefs->GetOption(EnginePrefCLASS::Opt_SmoothText) != 0);
    }
}

void EngineAssetRefCLASS::m_ApplySelection(MediaCLASS& media) const
{
    const SLAssetRefCLASS* pAsset = GetAsset();
    if (pAsset == nullptr)
        return;
    const BYTE byFlags = pAsset->GetStyleByte();
    if ((byFlags & byFLAG_LOOP) != 0)
        media.SetLoopForever();
    else
        media.ClearLoop();
    if (m_mtStart != m_mtEnd || (byFlags & byFLAG_KEEP_SELECTION) != 0)
        (void)media.SetSelection(m_mtStart, m_mtEnd);
    else
        (void)media.ClearSelection();
}

void EngineAssetRefCLASS::RestoreSelection()
{
    if (m_pMedia != nullptr && m_ulMediaKind == Media_Movie)
        m_ApplySelection(*m_pMedia);
}

void EngineAssetRefCLASS::FinishMovie(Boolean bQuiet)
{
    if (m_pMedia == nullptr || m_ulMediaKind != Media_Movie)
        return;
    m_pMedia->ClearLoop();
    const ULONG    ulScale = m_pMedia->GetTimeScale();
    MediaTimeCLASS mtStart(ulScale, 0);
    MediaTimeCLASS mtEnd(ulScale, 0);
    if (!m_pMedia->HasSelection() || !m_pMedia->GetSelection(mtStart, mtEnd))
        mtStart.Set(ulScale, 0);
    m_pMedia->SetTime(mtStart);
    m_bQuietDeactivation = bQuiet;
}

void EngineAssetRefCLASS::UpdateVolume()
{
    if (m_pMedia == nullptr || s_pPrefs == nullptr)
        return;
    switch (m_ulFormat) {
    case AssetFormatCLASS::AForm_QtAudio:
        (void)m_pMedia->SetVolume(s_pPrefs->GetEffectVolume());
        break;
    case AssetFormatCLASS::AForm_QtDialog:
    case AssetFormatCLASS::AForm_QtMovie:
        (void)m_pMedia->SetVolume(s_pPrefs->GetDialogVolume());
        break;
    case AssetFormatCLASS::AForm_QtMusic:
        (void)m_pMedia->SetVolume(s_pPrefs->GetMusicVolume());
        break;
    default:
        break;
    }
}

Boolean EngineAssetRefCLASS::IsCaptioned() const
{
    return !GetCaptionText(*this).IsEmpty();
}

StrCLASS EngineAssetRefCLASS::GetCaptionText(const EngineAssetRefCLASS& aref)
{
    if (aref.GetAsset() == nullptr)
        return StrCLASS();
    return CaptionOf(aref.GetID());
}

StrCLASS EngineAssetRefCLASS::CaptionOf(QuorID id)
{
    for (const CaptionEntry& entry : aCAPTIONS) {
        if (entry.id == id)
            return StrCLASS(entry.pszText);
    }
    return StrCLASS();
}

FileSpecCLASS EngineAssetRefCLASS::FindAssetFile(const SLAssetRefCLASS* pAsset, ULONG* pulStart, ULONG* pulEnd)
{
    if (pAsset != nullptr) {
        for (const Candidate& c : Candidates(*pAsset)) {
            if (Exists(c.fs)) {
                if (pulStart != nullptr)
                    *pulStart = c.ulStart;
                if (pulEnd != nullptr)
                    *pulEnd = c.ulEnd;
                return c.fs;
            }
        }
    }
    return FileSpecCLASS();
}

StrCLASS EngineAssetRefCLASS::NormaliseText(const StrCLASS& scText)
{
    const ULONG ulLength = scText.GetLength();
    StrCLASS    scOut;
    for (ULONG i = 0; i < ulLength; ++i) {
        const CHAR ch = scText[i];
        if (ch == '\t') {
            for (ULONG n = 0; n < ulSPACES_PER_TAB; ++n)
                scOut += ' ';
        } else if (ch == '\r') {
            const Boolean bFeedBefore = i > 0 && scText[i - 1] == '\n';
            const Boolean bFeedAfter = i + 1 < ulLength && scText[i + 1] == '\n';
            if (!bFeedBefore && !bFeedAfter)
                scOut += '\n';
        } else {
            scOut += ch;
        }
    }
    return scOut;
}

StrCLASS EngineAssetRefCLASS::GetAssetText(const SLAssetRefCLASS* pAsset)
{
    if (pAsset == nullptr || pAsset->GetAssetFormat() != AssetFormatCLASS::AForm_Text)
        return StrCLASS();
    if (pAsset->GetStyle() == SLAssetRefCLASS::AStyle_String) {
        StrCLASS                  scText;
        SLAssetRefCLASS::RgbBytes rgb;
        RectCLASS                 rc;
        pAsset->GetString(scText, rgb, rc);
        return NormaliseText(scText);
    }
    if (pAsset->GetStyle() != SLAssetRefCLASS::AStyle_File)
        return StrCLASS();
    // A text file: up to its first NUL or its end, and never more than the cap.
    const FileSpecCLASS fsFile = FindAssetFile(pAsset, nullptr, nullptr);
    if (fsFile.GetFullPath().IsEmpty())
        return StrCLASS();
    FileCLASS file;
    if (!file.Open(fsFile, FileCLASS::Mode_Read))
        return StrCLASS();
    const ULONG       ulLength = std::min(file.GetLength(), ulMAX_TEXT_FILE);
    std::vector<CHAR> buffer(ulLength + 1, '\0');
    ULONG             ulRead = 0;
    if (ulLength > 0 && !file.Read(buffer.data(), ulLength, &ulRead))
        ulRead = 0;
    file.Close();
    buffer[std::min(ulRead, ulLength)] = '\0';
    return NormaliseText(StrCLASS(buffer.data()));
}

StrCLASS EngineAssetRefCLASS::MakeStreamAddress(const SLAssetRefCLASS* pAsset, ULONG ulProtocol, ULONG ulLocation)
{
    if (pAsset == nullptr)
        return StrCLASS();
    StrCLASS scFile;
    pAsset->GetFileName(scFile);
    StrCLASS scAddress = SLAssetRefCLASS::GetTransportPrefix(ulProtocol);
    scAddress += SLAssetRefCLASS::GetTransportServer(ulProtocol);
    scAddress += SLAssetRefCLASS::GetAssetDirectory(ulLocation);
    scAddress += scFile;
    const ULONG ulLength = scAddress.GetLength();
    StrCLASS    scOut;
    for (ULONG i = 0; i < ulLength; ++i)
        scOut += scAddress[i] == '\\' ? '/' : scAddress[i];
    return scOut;
}
