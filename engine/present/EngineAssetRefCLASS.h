#pragma once

#include <memory>
#include <string>

#include "engine/app/MediaHandleCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/kernel/EnginePlayCountCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

class AssetVolumeCLASS;
class BitImageCLASS;
class EnginePrefCLASS;
class MediaCLASS;
class MediaCacheCLASS;
class PicFlicCacheCLASS;
class QtCLASS;
class SLAssetRefCLASS;
class TextResourceCLASS;
class TransparencyCLASS;

// The engine's live form of one game-data asset reference (kind 28): finds
// the asset's file and loads it when it is started (a movie, a still, a
// sprite of a picture-flic file or a text picture), keeps it while it is
// played and lets it go at the last stop. Movies of flic assets are shared
// by file through the movie cache, picture-flic files through theirs. The
// creator gives the picture the media is to be drawn into; this class never
// draws into it itself. Counted: AddRef and Release; the creator holds the
// first reference. Main thread only.
class EngineAssetRefCLASS final : public EngineObjectCLASS, public EnginePlayCountCLASS {
public:
    // What the media is.
    enum MediaKind : ULONG {
        Media_Movie = 0,
        Media_Still = 1,
        Media_Sprite = 2,
        Media_Text = 3,
        Media_None = 4,
    };

    // The shared movies of flic assets and the open picture-flic files of
    // the context, which keeps them for the run.
    static MediaCacheCLASS&   GetMovieCache(const EngineContextCLASS& context);
    static PicFlicCacheCLASS& GetPicFlicCache(const EngineContextCLASS& context);

    EngineAssetRefCLASS(EngineContextCLASS& context, SLAssetRefCLASS* pAsset, BitImageCLASS* pDestination);
    EngineAssetRefCLASS(const EngineAssetRefCLASS&) = delete;
    EngineAssetRefCLASS& operator=(const EngineAssetRefCLASS&) = delete;
    // Lets go of media still loaded, as the last Stop would.
    ~EngineAssetRefCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_AssetRef; }
    // One idle step of a playing movie.
    void Update() override;
    void AddRef() { ++m_ulRefs; }
    // One reference less; the last deletes the object.
    void Release() override;
    // Activations are counted: the first fires the activation triggers.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // Stops a playing movie; the last of the counted deactivations fires the
    // deactivation triggers, unless the movie was finished quietly.
    void  Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    ULONG GetActivationCount() const { return m_ulActivations; }

    // Loads the media at the first start; a started reference stays as it is.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // One start less; the last unloads the media (a shared movie only has
    // its use count lowered).
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // One more start without loading anything (also when a live reference
    // is asked to play once more).
    void  AddPlay() { ++m_ulPlays; }
    void  AddPlayCount() override { AddPlay(); }
    ULONG GetPlayCount() const { return m_ulPlays; }

    SLAssetRefCLASS* GetAsset() const;
    MediaCLASS*      GetMedia() const { return m_media.Get(); }
    BitImageCLASS*   GetDestination() const { return m_pDestination; }
    ULONG            GetMediaType() const { return m_ulMediaKind; }
    // The media when it is a still image, else null.
    BitImageCLASS* GetBitImage() const;
    // Why the last load gave no media; empty after a load that gave some.
    const std::string& GetLoadError() const { return m_loadError; }
    ULONG              GetAssetFormat() const { return m_ulFormat; }
    MediaTimeCLASS     GetStart() const { return m_mtStart; }
    MediaTimeCLASS     GetEnd() const { return m_mtEnd; }
    Boolean            IsMediaCached() const;
    // Whether the movie plays: it is open and a live reference holding that
    // same movie (a shared one may be held by several) reports it playing.
    Boolean IsPlaying() const;
    // Applies the asset's loop flag and selection to the movie again.
    void RestoreSelection();
    // Ends a loaded movie's play: looping off, back to the start of its
    // selection (of the movie without one); the flag is kept as whether a
    // later deactivation goes without its event.
    void    FinishMovie(Boolean bQuiet);
    Boolean IsQuietDeactivation() const { return m_bQuietDeactivation; }
    // Plays at most the duration from the asset's start: the selection
    // becomes start .. start + the smaller of the duration and the asset's
    // own length (the movie's without one), and one time unit at least, as
    // an empty selection would play the whole movie; the loop flag, when
    // given, sets the looping. FALSE without a loaded movie.
    [[nodiscard]] Boolean SetDuration(const MilliSecCLASS& msDuration, const Boolean* pbLoop);
    // The movie's volume from the preference of the asset's format; flic
    // movies and other formats keep theirs.
    void UpdateVolume();
    // A loaded movie's caption tracks are shown or hidden; FALSE when it has
    // none (or is no movie).
    Boolean ShowCaptionTracks(Boolean bOn);
    // A loaded movie's text tracks are drawn at the high or normal quality.
    void SetTextTrackQuality(Boolean bHigh);

    // Whether the asset is one of the sounds shown as a closed caption, and
    // its caption ("" for others).
    Boolean         IsCaptioned() const;
    static StrCLASS GetCaptionText(const EngineAssetRefCLASS& aref);
    // The caption of the asset with the id.
    static StrCLASS CaptionOf(QuorID idAsset);

    // The first existing file of the asset along the three searches (the
    // volume's own place, the installed copy, the discs' folders), with its
    // start and end in milliseconds; an empty file name when there is none.
    // The context's asset volume is searched; without one, nothing is found.
    static FileSpecCLASS FindAssetFile(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset,
                                       ULONG* pulStart, ULONG* pulEnd);
    // The text of a text asset with tabs as four blanks and lone carriage
    // returns as line feeds, numbered texts from the context's game texts;
    // "" for other assets.
    static StrCLASS GetAssetText(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset);
    // Tabs to four blanks; a carriage return beside a line feed is dropped,
    // a lone one becomes a line feed.
    static StrCLASS NormaliseText(const StrCLASS& scText);
    // The asset's media loaded for the caller alone, outside the engine's
    // lists and caches (the dialog graphics); null, with the reason in
    // error when given, when none can be loaded. A movie the movie cache
    // would share is not handed out.
    static std::unique_ptr<MediaCLASS> LoadAssetSimple(EngineContextCLASS& context, SLAssetRefCLASS* pAsset,
                                                       std::string* pError = nullptr);
    // Stops and deletes the context's shared movies no reference uses.
    static void ClearMovieCache(const EngineContextCLASS& context);
    // Closes and deletes every open picture-flic file of the context.
    static void ClearPicFlicCache(const EngineContextCLASS& context);

    // The asset references of the context that hold cursor images: each id
    // once.
    static void    PreloadCursors(const EngineContextCLASS& context, LONG lAssetId);
    static Boolean IsPreloadedCursor(const EngineContextCLASS& context, LONG lAssetId);
    // How a picture of the asset is drawn: a pure-blue key for a preloaded
    // cursor while the context's translucency is off, else the picture's
    // own choice.
    static TransparencyCLASS GetTransparency(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset);
    static TransparencyCLASS GetTransparency(const EngineContextCLASS& context, const SLAssetRefCLASS* pAsset,
                                             Boolean bTranslucent);

private:
    // The loaders answer the media owned, or a shared movie as a use of
    // the movie cache; an empty handle when there is none.
    MediaHandleCLASS m_LoadAsset();
    MediaHandleCLASS m_LoadMovie(SLAssetRefCLASS& asset);
    // The movie of the asset's address for the protocol and location;
    // empty, with the movie service's error code kept, when it cannot be
    // opened.
    MediaHandleCLASS m_LoadStream(SLAssetRefCLASS& asset, ULONG ulProtocol, ULONG ulLocation);
    Boolean          m_LoadFromFile(SLAssetRefCLASS& asset, QtCLASS& qt, FileSpecCLASS& fsFound, ULONG& ulStart,
                                    ULONG& ulEnd);
    // The still of a PICT asset, the sprite (or still) of a picture-flic
    // asset, a colour rectangle and a text picture; empty, with the reason
    // kept, when there is none.
    MediaHandleCLASS m_LoadPicture(const SLAssetRefCLASS& asset);
    MediaHandleCLASS m_LoadSpriteImage(const SLAssetRefCLASS& asset);
    MediaHandleCLASS m_LoadColor(const SLAssetRefCLASS& asset);
    MediaHandleCLASS m_LoadText(const SLAssetRefCLASS& asset);
    // Keeps the movie's selection (the whole movie without one) in memory,
    // or lets it go.
    static void m_LoadIntoRam(Boolean bLoad, QtCLASS& qt);
    void        m_Fail(const std::string& reason);
    // The same for a file of the asset that cannot be read, named by its
    // host path ("the <what> '<file>' <reason>"), which Start tells; a
    // missing file is named at the first place it is looked for.
    void           m_FailFile(const char* pszWhat, const FileSpecCLASS& fs, const std::string& reason);
    void           m_FailMissing(const SLAssetRefCLASS& asset, const char* pszWhat);
    void           m_PrepareMovie(QtCLASS& qt);
    static Boolean m_ShowCaptionTracks(QtCLASS& qt, Boolean bOn, const EnginePrefCLASS* pPrefs);
    void           m_ApplySelection(MediaCLASS& media) const;
    void           m_UpdateVolume(MediaCLASS& media) const;
    // Lets go of the media: the cache's use, or the media itself.
    void m_ReleaseMedia();

    ULONG            m_ulRefs = 1;
    ULONG            m_ulPlays = 0;
    ULONG            m_ulActivations = 0;
    ULONG            m_ulFormat;
    MediaHandleCLASS m_media;  // the media loaded, owned or a use of the movie cache
    BitImageCLASS*   m_pDestination;
    ULONG            m_ulMediaKind = Media_None;
    MediaTimeCLASS   m_mtStart{1000, 0};
    MediaTimeCLASS   m_mtEnd{1000, 0};
    Boolean          m_bQuietDeactivation = FALSE;
    Boolean          m_bInRam = FALSE;  // the movie's selection is kept in memory
    std::string      m_loadError;
    std::string      m_unreadable;        // the file the last load failed to read, else empty
    std::string      m_unreadableReason;  // and why, naming it
    LONG             m_lStreamError = 0;  // why the last stream gave no movie
};
