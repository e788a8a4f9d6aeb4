/*
 * Turns a game-data asset into playable or drawable media for an element and keeps it while the
 * element plays. Start calls m_LoadAsset, which picks a loader by format; the file loaders try the
 * places from Candidates in order and hand back a handle that owns the media or is a use of the
 * shared movie cache. m_ulMediaKind records what was loaded and guides the later casts. A failure
 * leaves its text in m_loadError, and one that names a file also fills m_unreadable, from which
 * Start tells the player. The final Stop, or the destructor, gives the media back through
 * m_ReleaseMedia.
 */
#include "engine/present/EngineAssetRefCLASS.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineMediaNotices.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/PicFlicCacheCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/display/SpriteFlicCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/TextResourceCLASS.h"

namespace {

// What the asset references of a context share, kept by the context for
// the run: the shared movies of flic assets, the open picture-flic files,
// the ids of the asset references that hold cursor images. A reference
// holding a shared movie holds a use of the movie cache, which must go
// before the cache: the elements go before the context's states at the
// exit, and a state that keeps a reference asks for the cache while it is
// made, so it goes first.
struct AssetRefsShared {
    MediaCacheCLASS   movies;
    PicFlicCacheCLASS picFlics;
    // GetTransparency gives these ids a fixed blue instead of the automatic transparency while
    // translucency is off.
    std::set<LONG>    cursors;
};

// The shared state is mutable even through a const context, which is how the static cache methods
// can change it.
AssetRefsShared& SharedOf(const EngineContextCLASS& context)
{
    return context.States().Get<AssetRefsShared>();
}

// Flags of the asset's style byte.
constexpr BYTE byFLAG_LOOP = 0x08;
constexpr BYTE byFLAG_HOT_SPOTS = 0x10;
// Keeps a selection set even when its start and end are equal.
constexpr BYTE byFLAG_KEEP_SELECTION = 0x40;
constexpr BYTE byFLAG_LOAD_INTO_RAM = 0x80;

// Stands for no preferred folder: Candidates skips such a rank, and m_LoadMovie uses location 0 in
// its place.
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
    // A specification without a path is refused before the disk is asked; Candidates checks
    // nothing itself.
    return !fs.GetFullPath().IsEmpty() && FileCLASS::DoesExist(fs);
}

// The disc the asset is on when it is not installed on the hard disk, else -1.
LONG DiscOf(const EngineContextCLASS& context, const SLAssetRefCLASS& asset)
{
    const AssetVolumeCLASS* pVolume = context.AssetVolume();
    return pVolume != nullptr ? pVolume->DiscOf(asset) : -1;
}

// The candidate files of the asset in search order: the volume's own place,
// the installed copy, then for each preferred folder the folder below the
// game folder and the file at the volume's root.
struct Candidate {
    FileSpecCLASS fs;
    // Milliseconds of the part to play within the file. Equal values, as in the default 0 and 0,
    // mean no selection unless the style byte keeps one.
    ULONG         ulStart = 0;
    ULONG         ulEnd = 0;
};
// Lists places without testing that the files exist; that is the callers' part. The two lookups
// and two files for each of two ranks give at most 6 entries, and without a volume there are none.
// Order matters, because the callers take the first that works.
std::vector<Candidate> Candidates(const EngineContextCLASS& context, const SLAssetRefCLASS& asset)
{
    std::vector<Candidate> candidates;
    AssetVolumeCLASS*      pVolume = context.AssetVolume();
    if (pVolume == nullptr)
        return candidates;
    Candidate c;
    if (pVolume->GetAssetFileSpec(&asset, &c.fs, &c.ulStart, &c.ulEnd))
        candidates.push_back(c);
    // Cleared so that nothing from the first lookup carries into the second.
    c = Candidate();
    if (pVolume->GetAssetFileSpecAlt(&asset, &c.fs, &c.ulStart, &c.ulEnd))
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
        candidates.push_back({FileSpecCLASS(pVolume->GetPath() + scDirectory + scFile), 0, 0});
        candidates.push_back({FileSpecCLASS(pVolume->GetRootPath() + scFile), 0, 0});
    }
    return candidates;
}

// Rests on the order of the enum: a format placed between AForm_QtAudio and AForm_QtMusic goes to
// m_LoadMovie.
Boolean IsMovieFormat(ULONG ulFormat)
{
    return ulFormat >= AssetFormatCLASS::AForm_QtAudio && ulFormat <= AssetFormatCLASS::AForm_QtMusic;
}

// A block of a movie with hot spots begins or ends: the application turns it
// into a moving hot spot at its next frame.
LONG OnHotBlockStart(QtHotCallBackCLASS* pRecord)
{
    // The callback gets no context, so it finds the application through the static accessor.
    // Without an application the block is dropped.
    if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
        pApp->QueueHotSpotBlockStart(pRecord);
    return 0;
}

LONG OnHotBlockEnd(QtHotCallBackCLASS* pRecord)
{
    if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
        pApp->QueueHotSpotBlockEnd(pRecord);
    return 0;
}

}  // namespace

MediaCacheCLASS& EngineAssetRefCLASS::GetMovieCache(const EngineContextCLASS& context)
{
    return SharedOf(context).movies;
}

PicFlicCacheCLASS& EngineAssetRefCLASS::GetPicFlicCache(const EngineContextCLASS& context)
{
    return SharedOf(context).picFlics;
}

void EngineAssetRefCLASS::ClearMovieCache(const EngineContextCLASS& context)
{
    GetMovieCache(context).Purge();
}

void EngineAssetRefCLASS::ClearPicFlicCache(const EngineContextCLASS& context)
{
    GetPicFlicCache(context).Clear();
}

void EngineAssetRefCLASS::PreloadCursors(const EngineContextCLASS& context, LONG lAssetId)
{
    // Notes the id and loads nothing. A repeated id changes nothing in the set.
    SharedOf(context).cursors.insert(lAssetId);
}

Boolean EngineAssetRefCLASS::IsPreloadedCursor(const EngineContextCLASS& context, LONG lAssetId)
{
    return SharedOf(context).cursors.contains(lAssetId);
}

TransparencyCLASS EngineAssetRefCLASS::GetTransparency(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset)
{
    const EnginePrefCLASS* pPrefs = context.Preferences();
    // Missing preferences count as translucency off, so a noted cursor then gets the fixed blue.
    return GetTransparency(context, pAsset, pPrefs != nullptr && pPrefs->GetTranslucency() ? TRUE : FALSE);
}

TransparencyCLASS EngineAssetRefCLASS::GetTransparency(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset,
                                                       Boolean bTranslucent)
{
    if (pAsset != nullptr && !bTranslucent && IsPreloadedCursor(context, static_cast<LONG>(pAsset->getID())))
        return TransparencyCLASS(RgbColorCLASS(0, 0, 255));
    TransparencyCLASS tp;
    tp.LoadAuto();
    return tp;
}

EngineAssetRefCLASS::EngineAssetRefCLASS(EngineContextCLASS& context, SLAssetRefCLASS* pAsset,
                                         BitImageCLASS* pDestination)
    : EngineObjectCLASS(context), m_ulFormat(AssetFormatCLASS::AForm_Unknown), m_pDestination(pDestination)
{
    // Without an asset the trigger list id is 0 and the format stays unknown; m_LoadAsset later
    // reports the missing game-data asset.
    SetData(pAsset, pAsset != nullptr ? pAsset->GetTriggerListDbId() : 0);
    if (pAsset != nullptr) {
        // The format for the asset's actual place, a disc or the hard disk, goes first; the
        // general one stands in when that is unknown.
        m_ulFormat = pAsset->GetLocationAssetFormat(DiscOf(Context(), *pAsset));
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

// From 2 references the count drops to 1 and the object stays; from 1 or 0 the object deletes
// itself, so a caller must not use it afterwards.
void EngineAssetRefCLASS::Release()
{
    if (m_ulRefs > 0)
        --m_ulRefs;
    if (m_ulRefs == 0)
        delete this;
}

void EngineAssetRefCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    // The base class sees the first activation alone; later ones are counted, and Deactivate needs
    // as many calls before it passes one on.
    if (m_ulActivations == 0)
        EngineObjectCLASS::Activate(msg, list);
    ++m_ulActivations;
}

void EngineAssetRefCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    // Playing stops at every deactivation, even when other activations are still counted below.
    MediaCLASS* pMedia = m_media.Get();
    if (pMedia != nullptr && pMedia->IsPlaying())
        pMedia->Stop();
    if (m_ulActivations == 0)
        return;
    if (--m_ulActivations > 0)
        return;
    // A quietly finished movie leaves without its deactivation event.
    if (m_bQuietDeactivation)
        DeactivateWithoutEvent(msg, list);
    else
        EngineObjectCLASS::Deactivate(msg, list);
}

// Null for a text, sprite or movie and while nothing is loaded. The image belongs to m_media, so
// the pointer ends with m_ReleaseMedia.
BitImageCLASS* EngineAssetRefCLASS::GetBitImage() const
{
    return m_ulMediaKind == Media_Still ? dynamic_cast<BitImageCLASS*>(m_media.Get()) : nullptr;
}

void EngineAssetRefCLASS::m_Fail(const std::string& reason)
{
    m_loadError = "asset " + std::to_string(GetID()) + ": " + reason;
    // Cleared so that Start tells the player nothing about a file for a failure that names none.
    m_unreadable.clear();
    m_unreadableReason.clear();
}

void EngineAssetRefCLASS::m_FailFile(const char* pszWhat, const FileSpecCLASS& fs, const std::string& reason)
{
    const std::string file = EngineMediaNotices::HostPathOf(fs);
    const std::string told = EngineMediaNotices::Reason(pszWhat, fs, reason);
    // m_Fail must run first, because it clears the two fields set after it.
    m_Fail(told);
    m_unreadable = file;
    m_unreadableReason = told;
}

void EngineAssetRefCLASS::m_FailMissing(const SLAssetRefCLASS& asset, const char* pszWhat)
{
    // A file of a disc that is not in its drive is the disc request's
    // matter; one missing from an installed title is named where it
    // belongs.
    const std::vector<Candidate> candidates = Candidates(Context(), asset);
    if (candidates.empty() || DiscOf(Context(), asset) >= 0)
        m_Fail(std::string("no ") + pszWhat + " file found");
    else
        m_FailFile(pszWhat, candidates.front().fs, "is missing");
}

void EngineAssetRefCLASS::Update()
{
    MediaCLASS* pMedia = m_media.Get();
    if (pMedia != nullptr && pMedia->IsPlaying())
        pMedia->Idle(MilliSecCLASS(0));
}

void EngineAssetRefCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    if (m_ulPlays != 0)
        return;
    EngineObjectCLASS::Start(msg, list);
    m_media = m_LoadAsset();
    // Set even after a failed load, so a second Start does not try the files again until Stop has
    // run.
    m_ulPlays = 1;
    // A file missing or unreadable is told here, where the engine plays it;
    // the loaders themselves say nothing, as their other callers report
    // in their own words.
    if (m_media.Get() == nullptr && !m_unreadable.empty())
        EngineMediaNotices::TellUnreadable(Context(), m_unreadable, m_unreadableReason);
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
    MediaCLASS* pMedia = m_media.Get();
    if (pMedia == nullptr)
        return;
    // Blocks of its hot spots still waiting would name a movie that is gone.
    if (auto* pHot = dynamic_cast<QtHotCLASS*>(pMedia)) {
        if (SLEngineAppCLASS* pApp = Context().App())
            pApp->CancelHotSpotRequests(pHot);
    }
    // A movie of its own is undone before it goes; a shared one stays as
    // the cache keeps it.
    if (!m_media.IsCacheUse() && m_ulMediaKind == Media_Movie) {
        // Has to come before Reset, which ends the movie. m_bInRam tells whether m_LoadMovie
        // loaded a part that must be unloaded again.
        if (auto* pQt = dynamic_cast<QtCLASS*>(pMedia)) {
            (void)pQt->UnloadAllTextTracksFromRam();
            if (m_bInRam)
                m_LoadIntoRam(FALSE, *pQt);
        }
    }
    m_media.Reset();
    m_bInRam = FALSE;
    m_ulMediaKind = Media_None;
}

Boolean EngineAssetRefCLASS::IsMediaCached() const
{
    return m_media.Get() != nullptr && m_media.IsCacheUse();
}

Boolean EngineAssetRefCLASS::IsPlaying() const
{
    auto* pMovie = m_ulMediaKind == Media_Movie ? dynamic_cast<QtCLASS*>(m_media.Get()) : nullptr;
    if (pMovie == nullptr || !pMovie->IsLoaded())
        return FALSE;
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return FALSE;
    EngineControllerCLASS::ElementList& live = pController->GetList(Kind_AssetRef);
    // The movie counts while some asset reference in the controller's live list holds it. For a
    // shared movie that may be another reference than this one.
    for (ULONG i = 0; i < live.GetCount(); ++i) {
        const auto* pRef = dynamic_cast<const EngineAssetRefCLASS*>(live.GetAt(i));
        if (pRef != nullptr && pRef->m_media.Get() == pMovie)
            return pMovie->IsPlaying();
    }
    return FALSE;
}

MediaHandleCLASS EngineAssetRefCLASS::m_LoadAsset()
{
    // The loaders set the kind on success alone, so after an empty handle it is still Media_None.
    m_ulMediaKind = Media_None;
    m_loadError.clear();
    m_unreadable.clear();
    m_unreadableReason.clear();
    SLAssetRefCLASS* pAsset = GetAsset();
    if (pAsset == nullptr) {
        m_Fail("no game-data asset");
        return {};
    }
    // Movies that already play go on while this one loads.
    Context().KernelHost().TaskPlayingMovies(TRUE);
    // Music is not even loaded while it is muted.
    const EnginePrefCLASS* pPrefs = Context().Preferences();
    // Raising the volume later does not bring the music back by itself: UpdateVolume acts on
    // loaded media, and loading waits for the next Start that follows a Stop.
    if (m_ulFormat == AssetFormatCLASS::AForm_QtMusic && pPrefs != nullptr && pPrefs->GetMusicVolume().Get() == 0) {
        m_Fail("music is muted");
        return {};
    }
    if (IsMovieFormat(m_ulFormat))
        return m_LoadMovie(*pAsset);
    switch (m_ulFormat) {
    case AssetFormatCLASS::AForm_ColorRect: return m_LoadColor(*pAsset);
    case AssetFormatCLASS::AForm_PicFlic: return m_LoadSpriteImage(*pAsset);
    case AssetFormatCLASS::AForm_PICT: return m_LoadPicture(*pAsset);
    case AssetFormatCLASS::AForm_StringColor:
    case AssetFormatCLASS::AForm_Text: return m_LoadText(*pAsset);
    default: m_Fail("format " + std::to_string(m_ulFormat) + " is not shown"); return {};
    }
}

MediaHandleCLASS EngineAssetRefCLASS::m_LoadColor(const SLAssetRefCLASS& asset)
{
    SLAssetRefCLASS::RgbBytes rgb;
    RectCLASS                 rc;
    asset.GetColor(rgb, rc);
    if (rc.IsEmpty()) {
        m_Fail("the colour rectangle is empty");
        return {};
    }
    auto pImage = std::make_unique<BitImageCLASS>();
    if (!pImage->LoadColor(RgbColorCLASS(rgb.red, rgb.green, rgb.blue), rc)) {
        m_Fail("the colour rectangle cannot be made");
        return {};
    }
    m_ulMediaKind = Media_Still;
    return MediaHandleCLASS(std::move(pImage));
}

MediaHandleCLASS EngineAssetRefCLASS::m_LoadPicture(const SLAssetRefCLASS& asset)
{
    auto pImage = std::make_unique<BitImageCLASS>();
    for (const Candidate& c : Candidates(Context(), asset)) {
        if (!Exists(c.fs))
            continue;
        if (!pImage->Load(c.fs)) {
            m_FailFile("picture", c.fs, "cannot be read");
            continue;
        }
        (void)pImage->SetTransparency(GetTransparency(Context(), &asset));
        // Drops the error of an earlier candidate. m_unreadable may keep its name, which does not
        // matter since Start looks at it only without media.
        m_loadError.clear();
        m_ulMediaKind = Media_Still;
        return MediaHandleCLASS(std::move(pImage));
    }
    // An error already set names a file that exists but failed. The missing-file report is for the
    // case where no candidate existed.
    if (m_loadError.empty())
        m_FailMissing(asset, "picture");
    return {};
}

MediaHandleCLASS EngineAssetRefCLASS::m_LoadSpriteImage(const SLAssetRefCLASS& asset)
{
    PicFlicCacheCLASS& cache = GetPicFlicCache(Context());
    PicFlicFileCLASS*  pFile = nullptr;
    for (const Candidate& c : Candidates(Context(), asset)) {
        // A file that is already open in the cache is used without asking the disk.
        pFile = cache.Lookup(c.fs);
        if (pFile != nullptr)
            break;
        if (!Exists(c.fs))
            continue;
        // Only files whose index is sound are kept.
        auto pOpened = std::make_unique<PicFlicFileCLASS>();
        // A file without pictures is refused like one that does not open, and the search goes on.
        if (!pOpened->Open(c.fs, FileCLASS::Mode_Read) || pOpened->GetCount() == 0) {
            const std::string reason = pOpened->GetError();
            m_FailFile("picture-flic file", c.fs, "is refused" + (reason.empty() ? "" : ": " + reason));
            continue;
        }
        // The cache takes over the file; pFile is borrowed from it.
        pFile = cache.Add(c.fs, std::move(pOpened));
        break;
    }
    if (pFile == nullptr) {
        if (m_loadError.empty())
            m_FailMissing(asset, "picture-flic file");
        return {};
    }
    const TransparencyCLASS tp = GetTransparency(Context(), &asset);
    auto                    pSprite = std::make_unique<SpriteFlicCLASS>(tp);
    if (!pSprite->LoadFrames(*pFile) || pSprite->GetFrameCount() == 0) {
        m_Fail("the pictures of the picture-flic file cannot be read");
        return {};
    }
    m_loadError.clear();
    // Several frames stay a sprite; a single frame is drawn at time 0 into a still, which makes
    // GetBitImage answer for it.
    if (pSprite->GetFrameCount() > 1) {
        m_ulMediaKind = Media_Sprite;
        return MediaHandleCLASS(std::move(pSprite));
    }
    // A single picture is shown as a still.
    auto pImage = std::make_unique<BitImageCLASS>();
    if (!pSprite->GetImage(*pImage, MediaTimeCLASS(1000, 0))) {
        m_Fail("the picture of the picture-flic file cannot be drawn");
        return {};
    }
    (void)pImage->SetTransparency(tp);
    m_ulMediaKind = Media_Still;
    return MediaHandleCLASS(std::move(pImage));
}

MediaHandleCLASS EngineAssetRefCLASS::m_LoadText(const SLAssetRefCLASS& asset)
{
    const StrCLASS scText = GetAssetText(Context(), &asset);
    if (scText.IsEmpty()) {
        m_Fail("the text is empty or cannot be read");
        return {};
    }
    const FontCLASS fnt(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII);
    auto            pText = std::make_unique<TextImageCLASS>();
    Check(pText->Load(scText, fnt) != FALSE, "ptimText->Load(scText)");
    m_ulMediaKind = Media_Text;
    return MediaHandleCLASS(std::move(pText));
}

// Tries the candidates until one loads into qt; fsFound, ulStart and ulEnd are written on success
// alone. The caller uses fsFound as the cache key and the times as the selection.
Boolean EngineAssetRefCLASS::m_LoadFromFile(SLAssetRefCLASS& asset, QtCLASS& qt, FileSpecCLASS& fsFound,
                                            ULONG& ulStart, ULONG& ulEnd)
{
    auto* pHot = dynamic_cast<QtHotCLASS*>(&qt);
    for (const Candidate& c : Candidates(Context(), asset)) {
        if (!Exists(c.fs))
            continue;
        Boolean bLoaded = FALSE;
        // Called through the QtHotCLASS pointer so that the loaders declared there are the ones
        // chosen. A destination image, when given, is passed along.
        if (pHot != nullptr)
            bLoaded = m_pDestination != nullptr ? pHot->LoadFile(c.fs, *m_pDestination) : pHot->Load(c.fs);
        else
            bLoaded = m_pDestination != nullptr ? qt.LoadFile(c.fs, *m_pDestination) : qt.Load(c.fs);
        if (!bLoaded) {
            m_FailFile("movie", c.fs, "cannot be played: " + qfToStd(QtCLASS::GetErrorText(qt.GetLastError())));
            continue;
        }
        // A damaged hot-spot file would leave the scene without its targets.
        if (pHot != nullptr && !pHot->GetHotSpotError().empty()) {
            m_FailFile("hot spots of the movie", c.fs, "are refused: " + pHot->GetHotSpotError());
            qt.Unload();
            continue;
        }
        fsFound = c.fs;
        ulStart = c.ulStart;
        ulEnd = c.ulEnd;
        m_loadError.clear();
        return TRUE;
    }
    if (m_loadError.empty())
        m_FailMissing(asset, "movie");
    return FALSE;
}

// Makes a plain QtCLASS from an address: the stream is not put into the movie cache, gets no hot
// spots and is not loaded into memory. m_lStreamError keeps the reason for m_LoadMovie to report.
MediaHandleCLASS EngineAssetRefCLASS::m_LoadStream(SLAssetRefCLASS& asset, ULONG ulProtocol, ULONG ulLocation)
{
    m_lStreamError = 0;
    auto pQt =
        std::make_unique<QtCLASS>(FALSE, static_cast<QtCLASS::DeliveryMode>(ulProtocol), QtCLASS::Scale_None, FALSE);
    // Whoever has no other source to try tells the player.
    pQt->SetShowLoadErrors(FALSE);
    const StrCLASS scAddress = SLEngineAppCLASS::MakeAssetAddress(asset, ulProtocol, ulLocation);
    const Boolean  bLoaded = m_pDestination != nullptr ? pQt->LoadURL(scAddress, *m_pDestination) : pQt->LoadURL(scAddress);
    if (!bLoaded) {
        if (ulProtocol == SLAssetRefCLASS::Transport_Rtsp)
            QtCLASS::NotifyMainWindow();
        m_lStreamError = pQt->GetLastError();
        // A failure without an error number gets the text for no movie found; m_lStreamError
        // itself stays 0.
        m_Fail("the address " + qfToStd(scAddress) + " cannot be opened: " +
               qfToStd(QtCLASS::GetErrorText(m_lStreamError != 0 ? m_lStreamError : QtCLASS::lNO_MOVIE_FOUND)));
        return {};
    }
    m_PrepareMovie(*pQt);
    m_mtStart.Set(pQt->GetTimeScale(), 0);
    m_mtEnd.Set(pQt->GetTimeScale(), 0);
    m_ApplySelection(*pQt);
    m_ulMediaKind = Media_Movie;
    return MediaHandleCLASS(std::move(pQt));
}

// Tries three sources in turn: a stream if the delivery asks for one, a shared flic movie already
// in the cache, then the files. The choice is written into the asset as its runtime values.
MediaHandleCLASS EngineAssetRefCLASS::m_LoadMovie(SLAssetRefCLASS& asset)
{
    // The application's streaming answer, or the asset's own choices; a
    // location without any choice is the first.
    const SLEngineAppCLASS::AssetSourceCLASS source =
        SLEngineAppCLASS::ChooseAssetSourceOf(asset, Context().App());
    const ULONG ulLocation = source.ulDirectory == ulNO_DIRECTORY ? 0 : source.ulDirectory;
    asset.SetRuntimeValue2(ulLocation);
    const ULONG ulProtocol = source.ulDelivery;
    asset.SetRuntimeValue1(ulProtocol);
    const BYTE byFlags = asset.GetStyleByte();

    if (ulProtocol != SLAssetRefCLASS::Transport_File) {
        if (MediaHandleCLASS stream = m_LoadStream(asset, ulProtocol, ulLocation); stream.Get() != nullptr)
            return stream;
        // A refused or failed stream gives way to the installed copy; without
        // one the player is told (once per address) and play goes on without
        // this movie.
        const std::vector<Candidate> candidates = Candidates(Context(), asset);
        if (std::none_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return Exists(c.fs); })) {
            if (SLEngineAppCLASS* pApp = Context().App())
                pApp->ReportStreamFailure(SLEngineAppCLASS::MakeAssetAddress(asset, ulProtocol, ulLocation),
                                          m_lStreamError);
            return {};
        }
        asset.SetRuntimeValue1(SLAssetRefCLASS::Transport_File);
    }

    // Flic movies are shared by file.
    const Boolean bShared = m_ulFormat == AssetFormatCLASS::AForm_QtFlic;
    if (bShared) {
        // The candidates are looked up in the same order as for loading. A cached movie may carry
        // the times, loop and hot-spot state of its last use, so these are set again for this one.
        for (const Candidate& c : Candidates(Context(), asset)) {
            ULONG            ulScale = 0;
            MediaHandleCLASS use = GetMovieCache(Context()).Lookup(c.fs, ulScale);
            MediaCLASS*      pMedia = use.Get();
            if (pMedia == nullptr)
                continue;
            m_mtStart.Set(ulScale, MilliSecCLASS(c.ulStart));
            m_mtEnd.Set(ulScale, MilliSecCLASS(c.ulEnd));
            m_ApplySelection(*pMedia);
            if (auto* pHot = dynamic_cast<QtHotCLASS*>(pMedia))
                pHot->ResetHotSpots();
            m_ulMediaKind = Media_Movie;
            return use;
        }
    }

    const Boolean            bHot = (byFlags & byFLAG_HOT_SPOTS) != 0;
    std::unique_ptr<QtCLASS> pQt = bHot ? std::make_unique<QtHotCLASS>() : std::make_unique<QtCLASS>();
    FileSpecCLASS            fsFound;
    ULONG                    ulStart = 0;
    ULONG                    ulEnd = 0;
    if (!m_LoadFromFile(asset, *pQt, fsFound, ulStart, ulEnd))
        return {};
    auto* pHot = dynamic_cast<QtHotCLASS*>(pQt.get());
    if (pHot != nullptr) {
        // The movie hands its own block list to the callbacks. This happens once for a new movie;
        // one found in the cache still has these handlers.
        pHot->SetStartData(&pHot->GetRectBlockList());
        pHot->SetEndData(&pHot->GetRectBlockList());
        pHot->SetStartHandler(OnHotBlockStart);
        pHot->SetEndHandler(OnHotBlockEnd);
    }
    // Times come in milliseconds and are kept in the movie's units: at a scale of 600, 2000 ms
    // becomes 1200.
    const ULONG ulScale = pQt->GetTimeScale();
    m_mtStart.Set(ulScale, MilliSecCLASS(ulStart));
    m_mtEnd.Set(ulScale, MilliSecCLASS(ulEnd));
    m_PrepareMovie(*pQt);
    // Movie assets carry their own times.
    if (m_ulFormat == AssetFormatCLASS::AForm_QtMovie) {
        MilliSecCLASS msStart(0);
        MilliSecCLASS msEnd(0);
        StrCLASS      scIgnored;
        // These times replace the candidate's; the file name is asked for again just because the
        // same call gives them.
        asset.GetFileName(scIgnored, &msStart, &msEnd);
        m_mtStart.Set(ulScale, msStart);
        m_mtEnd.Set(ulScale, msEnd);
    }
    // A selection that is kept is never empty.
    if ((byFlags & byFLAG_KEEP_SELECTION) != 0 && m_mtStart == m_mtEnd)
        m_mtEnd.Set(ulScale, m_mtStart.GetValue() + 1);
    // The times must be final here. A kept selection with both ends at 1200 has become 1200 to
    // 1201 by now.
    m_ApplySelection(*pQt);
    // Only the selection is kept in memory, so it is loaded once it is set.
    if ((byFlags & byFLAG_LOAD_INTO_RAM) != 0) {
        m_LoadIntoRam(TRUE, *pQt);
        m_bInRam = TRUE;
    }
    if (pHot != nullptr)
        pHot->ResetHotSpots();
    m_ulMediaKind = Media_Movie;
    // The cache takes the movie under the file it came from, and the handle is then a use that
    // m_ReleaseMedia gives back without undoing the movie.
    if (bShared)
        return GetMovieCache(Context()).Add(fsFound, std::move(pQt), ulScale);
    return MediaHandleCLASS(std::move(pQt));
}

// Loads or unloads the selected part, or the whole movie when there is no selection or it cannot
// be read.
void EngineAssetRefCLASS::m_LoadIntoRam(Boolean bLoad, QtCLASS& qt)
{
    const ULONG    ulScale = qt.GetTimeScale();
    MediaTimeCLASS mtStart(ulScale, 0);
    MediaTimeCLASS mtEnd = qt.GetDuration();
    if (qt.HasSelection() && !qt.GetSelection(mtStart, mtEnd)) {
        mtStart.Set(ulScale, 0);
        mtEnd = qt.GetDuration();
    }
    if (bLoad)
        Check(qt.LoadIntoRam(mtStart, mtEnd, QtCLASS::Ram_Keep) != FALSE, "m_LoadIntoRam(((Boolean)1),(QtCLASS *)pMedia)");
    else
        Check(qt.UnloadFromRam(mtStart, mtEnd) != FALSE, "m_LoadIntoRam(((Boolean)0),(QtCLASS *)m_pMedia)");
}

// Plays msDuration from the asset's start, cut to its own length. At a scale of 600 with times 600
// to 2400, a duration of 2000 ms (1200 units) selects 600 to 1800, 10000 ms selects 600 to 2400,
// and 0 ms selects 600 to 601. A null pbLoop leaves looping as it is.
Boolean EngineAssetRefCLASS::SetDuration(const MilliSecCLASS& msDuration, const Boolean* pbLoop)
{
    MediaCLASS* pMedia = m_media.Get();
    if (pMedia == nullptr || m_ulMediaKind != Media_Movie || GetAsset() == nullptr)
        return FALSE;
    // Every time in the movie's scale.
    const ULONG ulScale = pMedia->GetTimeScale();
    const LLONG llStart = MediaTimeCLASS(m_mtStart.GetMilliSeconds(), ulScale).GetValue();
    const LLONG llEnd = MediaTimeCLASS(m_mtEnd.GetMilliSeconds(), ulScale).GetValue();
    const LLONG llDuration = MediaTimeCLASS(msDuration, ulScale).GetValue();
    // Equal times mean the asset has no part of its own, so the movie's full duration is the
    // limit.
    const LLONG llOwn = llStart != llEnd ? llEnd - llStart : LLONG{pMedia->GetDuration().GetValue()};
    // An empty selection would play the whole movie: one unit at least.
    const LLONG llLength = std::max<LLONG>(1, std::min(llDuration, llOwn));
    if (pbLoop != nullptr) {
        if (*pbLoop)
            pMedia->SetLoopForever();
        else
            pMedia->ClearLoop();
    }
    // m_mtStart and m_mtEnd stay as they were, which lets RestoreSelection bring the asset's own
    // part back.
    return pMedia->SetSelection(MediaTimeCLASS(ulScale, static_cast<ULONG>(llStart)),
                                MediaTimeCLASS(ulScale, static_cast<ULONG>(llStart + llLength)));
}

// Runs for a newly made movie, streamed or from a file, and not for one found in the cache.
void EngineAssetRefCLASS::m_PrepareMovie(QtCLASS& qt)
{
    m_UpdateVolume(qt);
    const EnginePrefCLASS* pPrefs = Context().Preferences();
    if (pPrefs == nullptr)
        return;
    // Only a 16-bit screen leaves the choice of quality to the player.
    if (ScreenCLASS().GetBpp() == BppCLASS(BppCLASS::Bits_16))
        qt.SetHighQuality(pPrefs->GetHighQualityVideo());
    m_ShowCaptionTracks(qt, pPrefs->GetOption(EnginePrefCLASS::Opt_ClosedCaptioning) != 0 ? TRUE : FALSE, pPrefs);
}

Boolean EngineAssetRefCLASS::m_ShowCaptionTracks(QtCLASS& qt, Boolean bOn, const EnginePrefCLASS* pPrefs)
{
    // The caption tracks are the text tracks; a text movie counts its other
    // tracks that are neither sound nor picture as captions too.
    const Boolean bTextMovie = qt.GetMediaType() == MType_Text ? TRUE : FALSE;
    Boolean       bFound = FALSE;
    for (ULONG ulTrack = 0; ulTrack < qt.GetTrackCount(); ++ulTrack) {
        const ULONG ulType = qt.GetTrackMediaType(ulTrack);
        const bool  bCaption =
            ulType == MType_Text || (bTextMovie && (ulType == MType_Image || ulType == MType_Text));
        if (bCaption) {
            qt.EnableTrack(ulTrack, bOn, FALSE, MediaTimeCLASS(600, 0));
            bFound = TRUE;
        }
    }
    // Text is brought into memory when captions go on and a caption track exists. Switching off
    // just disables the tracks; for a movie that is not shared, m_ReleaseMedia unloads the text.
    if (bFound && bOn) {
        (void)qt.LoadAllTextTracksIntoRam();
        qt.SetTextTrackHighQuality(pPrefs != nullptr && pPrefs->GetOption(EnginePrefCLASS::Opt_SmoothText) != 0);
    }
    // Answers whether the movie has caption tracks, not whether they are on.
    return bFound;
}

Boolean EngineAssetRefCLASS::ShowCaptionTracks(Boolean bOn)
{
    auto* pMovie = m_ulMediaKind == Media_Movie ? dynamic_cast<QtCLASS*>(m_media.Get()) : nullptr;
    return pMovie != nullptr && m_ShowCaptionTracks(*pMovie, bOn, Context().Preferences());
}

void EngineAssetRefCLASS::SetTextTrackQuality(Boolean bHigh)
{
    if (auto* pMovie = m_ulMediaKind == Media_Movie ? dynamic_cast<QtCLASS*>(m_media.Get()) : nullptr)
        pMovie->SetTextTrackQuality(bHigh);
}

void EngineAssetRefCLASS::m_ApplySelection(MediaCLASS& media) const
{
    const SLAssetRefCLASS* pAsset = GetAsset();
    if (pAsset == nullptr)
        return;
    const BYTE byFlags = pAsset->GetStyleByte();
    // Both branches act, so that a shared movie does not keep the loop or selection of its
    // previous use.
    if ((byFlags & byFLAG_LOOP) != 0)
        media.SetLoopForever();
    else
        media.ClearLoop();
    if (m_mtStart != m_mtEnd || (byFlags & byFLAG_KEEP_SELECTION) != 0)
        (void)media.SetSelection(m_mtStart, m_mtEnd);
    else
        (void)media.ClearSelection();
}

// Loads through a temporary reference and hands the media to the caller, who owns it. Start does
// not run, so an unreadable file is not told to the player; the reason is in *pError, which is
// empty after a success.
std::unique_ptr<MediaCLASS> EngineAssetRefCLASS::LoadAssetSimple(EngineContextCLASS& context, SLAssetRefCLASS* pAsset,
                                                                 std::string* pError)
{
    EngineAssetRefCLASS         aref(context, pAsset, nullptr);
    MediaHandleCLASS            media = aref.m_LoadAsset();
    std::unique_ptr<MediaCLASS> pOwned;
    if (media.IsCacheUse()) {
        // The cache's use goes back when the reference goes.
        aref.m_media = std::move(media);
        aref.m_Fail("a shared movie is not loaded alone");
    } else {
        // aref.m_media was not filled, so the destructor of aref has nothing to undo in the media
        // given away.
        pOwned = media.TakeOwned();
    }
    if (pError != nullptr)
        *pError = aref.GetLoadError();
    return pOwned;
}

void EngineAssetRefCLASS::RestoreSelection()
{
    // Undoes SetDuration, the loop included, from the stored times and the style byte.
    if (m_media.Get() != nullptr && m_ulMediaKind == Media_Movie)
        m_ApplySelection(*m_media.Get());
}

// Sets the movie back to the start of its selection, or to 0 without one, and ends looping. It
// does not stop the movie; bQuiet decides whether the last Deactivate goes without its event.
void EngineAssetRefCLASS::FinishMovie(Boolean bQuiet)
{
    MediaCLASS* pMedia = m_media.Get();
    if (pMedia == nullptr || m_ulMediaKind != Media_Movie)
        return;
    pMedia->ClearLoop();
    const ULONG    ulScale = pMedia->GetTimeScale();
    MediaTimeCLASS mtStart(ulScale, 0);
    MediaTimeCLASS mtEnd(ulScale, 0);
    if (!pMedia->HasSelection() || !pMedia->GetSelection(mtStart, mtEnd))
        mtStart.Set(ulScale, 0);
    pMedia->SetTime(mtStart);
    m_bQuietDeactivation = bQuiet;
}

void EngineAssetRefCLASS::UpdateVolume()
{
    if (MediaCLASS* pMedia = m_media.Get())
        m_UpdateVolume(*pMedia);
}

void EngineAssetRefCLASS::m_UpdateVolume(MediaCLASS& media) const
{
    const EnginePrefCLASS* pPrefs = Context().Preferences();
    if (pPrefs == nullptr)
        return;
    // Dialogue and movies share one volume. A format outside these cases, such as AForm_QtFlic,
    // keeps the volume it has.
    switch (m_ulFormat) {
    case AssetFormatCLASS::AForm_QtAudio:
        (void)media.SetVolume(pPrefs->GetEffectVolume());
        break;
    case AssetFormatCLASS::AForm_QtDialog:
    case AssetFormatCLASS::AForm_QtMovie:
        (void)media.SetVolume(pPrefs->GetDialogVolume());
        break;
    case AssetFormatCLASS::AForm_QtMusic:
        (void)media.SetVolume(pPrefs->GetMusicVolume());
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

// An id outside the table gives an empty text, which IsCaptioned reads as no caption. 67043 and
// 52289 both give "(Phone ringing)".
StrCLASS EngineAssetRefCLASS::CaptionOf(QuorID id)
{
    for (const CaptionEntry& entry : aCAPTIONS) {
        if (entry.id == id)
            return StrCLASS(entry.pszText);
    }
    return StrCLASS();
}

// Takes the first candidate that exists, without opening it, while the loaders go on past a file
// they cannot read. When none exists the result is empty and the two outputs are left untouched.
FileSpecCLASS EngineAssetRefCLASS::FindAssetFile(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset,
                                                 ULONG* pulStart, ULONG* pulEnd)
{
    if (pAsset != nullptr) {
        for (const Candidate& c : Candidates(context, *pAsset)) {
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

// Makes line ends a single feed and a tab four spaces, whatever the column. "A\r\nB" and "A\rB"
// both become "A\nB".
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
            // The neighbours are taken from the input, so in "\r\n\r\n" both returns are dropped
            // and the two feeds remain.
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

// Reads from one of three sources by format and style: a numbered game text, a string held in the
// asset, or a file. Failure and an unsuitable asset both give an empty text. The asset's general
// format decides here, not m_ulFormat.
StrCLASS EngineAssetRefCLASS::GetAssetText(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset)
{
    if (pAsset == nullptr)
        return StrCLASS();
    // A numbered string of the game texts.
    if (pAsset->GetAssetFormat() == AssetFormatCLASS::AForm_StringColor) {
        TextResourceCLASS* pTexts = context.GameText();
        ResourceTypeCLASS  rtType(ULONG{0});
        const ULONG        ulNumber = pAsset->GetResource(rtType);
        StrCLASS           scText;
        if (pTexts == nullptr || !pTexts->ReadText(ulNumber, scText))
            return StrCLASS();
        return NormaliseText(scText);
    }
    if (pAsset->GetAssetFormat() != AssetFormatCLASS::AForm_Text)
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
    const FileSpecCLASS fsFile = FindAssetFile(context, pAsset, nullptr, nullptr);
    if (fsFile.GetFullPath().IsEmpty())
        return StrCLASS();
    FileCLASS file;
    if (!file.Open(fsFile, FileCLASS::Mode_Read))
        return StrCLASS();
    // A file of 3000000 bytes is read up to 1048576, and the buffer has one more place for the
    // closing NUL.
    const ULONG       ulLength = std::min(file.GetLength(), ulMAX_TEXT_FILE);
    std::vector<CHAR> buffer(ulLength + 1, '\0');
    ULONG             ulRead = 0;
    // A failed read counts as nothing read, which gives an empty text.
    if (ulLength > 0 && !file.Read(buffer.data(), ulLength, &ulRead))
        ulRead = 0;
    file.Close();
    // After a short read, say 10 of 20 bytes, the text ends at 10. The limit at ulLength keeps the
    // index on the extra place at most.
    buffer[std::min(ulRead, ulLength)] = '\0';
    return NormaliseText(StrCLASS(buffer.data()));
}
