#pragma once

#include <memory>

#include "host/movie/Movie.h"

#include "lib/containers/BitCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/BalanceCLASS.h"
#include "lib/core/FadeCLASS.h"
#include "lib/core/FixedPointCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/TimedMediaCLASS.h"
#include "lib/display/ZOrderCLASS.h"

class DDrawCLASS;
class DDrawSurfaceCLASS;
class GWorldCLASS;
class PictCLASS;

// The movie service's handle of a movie, and of one call-back at a time;
// None names none. Handles are never reused, so a stale one finds nothing.
using QtMovie = host::Movie;
using QtCallBack = host::QTCallBack;
inline constexpr QtCallBack QT_NO_CALLBACK = host::QTCallBack::None;

// One movie: loaded from a file on a virtual drive or from an address,
// drawn into a window or into a bit image's graphics world (the usual case:
// a view port that a layer of the draw surface shows), played on the host
// clock with selections, loops, rates, call-backs at times and a completion
// procedure; its tracks, text tracks and streaming preroll. Movie
// controllers are not made here: an object built to use one answers as one
// without a controller. Main thread only; the call-backs run inside this
// object's own calls (Idle, Task, Start, SetTime, Preroll) after the movie's
// state is updated, and they may stop, seek or unload the movie but must not
// destroy it.
class QtCLASS : public TimedMediaCLASS {
public:
    enum DeliveryMode : ULONG {
        DM_File = 0,
        DM_RTSP = 1,
        DM_HTTP = 2,
        DM_FTP = 3,
    };
    enum ScaleMode : ULONG {
        Scale_None = 0,
        Scale_Double = 1,
        Scale_Quad = 2,
    };
    enum QTSStatus : ULONG {
        QTSNone = 0,
        QTSLoaded = 1,
        QTSPrerolling = 2,
        QTSPrerolled = 3,
        QTSPlaying = 4,
        QTSCancelled = 5,
        QTSError = 6,
    };
    enum RamMode : ULONG {
        Ram_Unkeep = 0,
        Ram_Keep = 1,
        Ram_Flush = 2,
    };

    // A track of a kind this object does not map answers this type.
    static constexpr ULONG ulTRACK_TYPE_OTHER = 4;
    // The message NotifyMainWindow sends (user message 99).
    static constexpr UINT  uiNOTIFY_MESSAGE = 0x463;
    static constexpr ULONG ulDEFAULT_QT_SCALE = 600;
    static constexpr ULONG ulLOOP_FOREVER = 0xFFFFFFFF;
    // Play-hint bits: movie scrub mode and dynamic resize; media loop and
    // high quality.
    static constexpr ULONG ulHINT_SCRUB = 1UL << 0;
    static constexpr ULONG ulHINT_DYNAMIC_RESIZE = 1UL << 19;
    static constexpr ULONG ulHINT_LOOP = 1UL << 1;
    static constexpr ULONG ulHINT_HIGH_QUALITY = 1UL << 8;
    // GetNextInterestingTime: the step flag and the characteristic bits.
    static constexpr ULONG ulNEXT_TIME_STEP = 0x10;
    static constexpr ULONG ulCHAR_VISUAL = 1UL << 0;
    static constexpr ULONG ulCHAR_AUDIBLE = 1UL << 1;
    // Text-track qualities.
    static constexpr WORD wTEXT_QUALITY_HIGH = 192;
    static constexpr WORD wTEXT_QUALITY_NORMAL = 64;
    // How long a preroll waits for its stream before it gives up.
    static constexpr ULONG ulPREROLL_TIMEOUT_MS = 30000;
    // The sample movies Test plays: one movie at a streaming address of
    // each kind and at a local file address, and two movies of the current
    // folder (10 s with picture and sound; two video, one sound and two text
    // tracks).
    static constexpr const CHAR* pszTEST_RTSP_URL = "rtsp://movies.example.com/Cool.mov";
    static constexpr const CHAR* pszTEST_HTTP_URL = "http://movies.example.com/Cool.mov";
    static constexpr const CHAR* pszTEST_FILE_URL = "file:///Cool.mov";
    static constexpr const CHAR* pszTEST_LOCAL_MOVIE = "10SEC.MOV";
    static constexpr const CHAR* pszTEST_TRACKS_MOVIE = "TRACKSTEST.MOV";

    // The list of other movies a preroll keeps tasking.
    using MovieList = tLinkedList<QtMovie>;

    QtCLASS(Boolean bUseController, DeliveryMode eDelivery, ScaleMode eScale, Boolean bAllowScale);
    QtCLASS();
    QtCLASS(const QtCLASS&) = delete;
    QtCLASS& operator=(const QtCLASS&) = delete;

    // Media interface, in slot order.
    Boolean Test() override;
    ~QtCLASS() override;
    using TimedMediaCLASS::Load;
    Boolean        Load(const FileSpecCLASS& fsFile) override;
    void           Unload() override;
    Boolean        IsLoaded() override;
    void           Start(Boolean bAsync) override;
    void           Stop() override;
    Boolean        LoadAndStart(const FileSpecCLASS& fsFile, Boolean bAsync) override;
    void           Idle(const MilliSecCLASS& ms) override;
    Boolean        IsPlaying() override;
    Boolean        IsDone() override;
    void           Invalidate(const RegionCLASS& rgn) override;
    void           Invalidate(const RectCLASS& rc) override;
    void           Invalidate() override;
    Boolean        IsDirty() override;
    void           Validate() override;
    RegionCLASS    GetDirtyRegion() override;
    ULONG          GetTimeScale() override;
    MediaTimeCLASS GetTime() override;
    MediaTimeCLASS GetDuration() override;
    void           SetTime(const MediaTimeCLASS& mt) override;
    Boolean        SupportsStep() override;
    void           StepForward() override;
    void           StepBackward() override;
    Boolean        SupportsSelection() override;
    Boolean        GetSelection(MediaTimeCLASS& mtStart, MediaTimeCLASS& mtEnd) override;
    Boolean        SetSelection(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd) override;
    Boolean        HasSelection() override;
    Boolean        ClearSelection() override;
    void           SetLoop(ULONG ulPasses) override;
    void           SetLoopForever() override;
    void           ClearLoop() override;
    Boolean        IsLooping() override;
    Boolean        SupportsDestination() override;
    using TimedMediaCLASS::SetDestination;
    Boolean          SetDestination(WindowCLASS& wnd) override;
    Boolean          SetDestination(BitImageCLASS& img) override;
    DirectionType    GetDirection() override;
    Boolean          SetDirection(DirectionType eDir) override;
    VolumeCLASS      GetVolume() override;
    Boolean          SetVolume(const VolumeCLASS& vol) override;
    RateCLASS        GetRate() override;
    Boolean          SetRate(const RateCLASS& rate) override;
    Boolean          SupportsRect() override;
    RectCLASS        GetRect() override;
    Boolean          SetRect(const RectCLASS& rc) override;
    Boolean          SupportsBpp() override;
    BppCLASS         GetBpp() override;
    Boolean          SetBpp(const BppCLASS& bpp) override;
    Boolean          HasBitSurface() override;
    BitSurfaceCLASS& GetBitSurface() override;
    Boolean          SupportsCompletion() override;
    Boolean          SetCompletionProc(MediaCompletionProc pfnProc, ULONG ulUserValue) override;
    Boolean          ClearCompletionProc() override;
    MediaType        GetMediaType() override;
    ULONG            GetKBytes() override;
    Boolean          GetImage(BitImageCLASS& imgDest, const MediaTimeCLASS& mt) override;
    Boolean          SupportsDraw() override;
    using TimedMediaCLASS::Draw;
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSrc, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override;
    void    SetActive(Boolean bActive) override;

    // Process-wide start and end of the movie service. Initialize answers 0
    // or the service's error code; a second call answers 0 at once. While
    // the service runs, a change of the screen's mode hands the display to
    // the two operations below.
    static SHORT   Initialize(const BitCLASS<32>& bitFlags);
    static void    Terminate();
    static Boolean IsInitialized();
    // Starts loading the movie libraries aside, for a caller that has time
    // to spare before its first movie.
    static void LoadLibrariesAside();
    // The display objects are recorded and otherwise unused: frames reach
    // the screen through the graphics worlds.
    static Boolean SetDDrawObject(const DDrawCLASS& dd);
    static Boolean SetDDrawPrimarySurface(const DDrawSurfaceCLASS& dds);

    // Loading; each releases a movie already held first.
    Boolean LoadFile(const FileSpecCLASS& fsFile, WindowCLASS& wnd);
    Boolean LoadFile(const FileSpecCLASS& fsFile, BitImageCLASS& img);
    Boolean PlayFile(const FileSpecCLASS& fsFile, WindowCLASS& wnd, Boolean bAsync);
    Boolean PlayFile(const FileSpecCLASS& fsFile, BitImageCLASS& img, Boolean bAsync);
    Boolean PlayFile(const FileSpecCLASS& fsFile, BitSurfaceCLASS& bsrf, Boolean bAsync);
    Boolean LoadURL(const StrCLASS& scURL);
    Boolean LoadURL(WindowCLASS& wnd, const StrCLASS& scURL);
    Boolean LoadURL(const StrCLASS& scURL, BitImageCLASS& img);

    // Pictures.
    Boolean GetFrame(GWorldCLASS& gwMovieFrame, const MediaTimeCLASS& mt);
    Boolean GetPict(PictCLASS& pict, const MediaTimeCLASS& mt);

    // SetMovie takes over a movie of the service (None: none) as this
    // object's movie. A movie already held is unloaded first; giving the
    // one held again changes nothing.
    QtMovie      GetMovie() const { return m_mMovie; }
    void         SetMovie(QtMovie movie);
    DeliveryMode GetDeliveryMode() const { return m_eiDeliveryMode; }
    void         SetDeliveryMode(DeliveryMode eMode);
    ScaleMode    GetScaleMode() const { return m_eiScaleMode; }
    void         SetScaleMode(ScaleMode eMode);
    Boolean      GetAllowScale() const { return m_bAllowScale; }
    void         SetAllowScale(Boolean bAllow) { m_bAllowScale = bAllow; }
    QTSStatus    GetQTSStatus() const { return m_eiQTSStatus; }
    void         SetQTSStatus(QTSStatus eStatus) { m_eiQTSStatus = eStatus; }
    Boolean      IsQTSError() const { return m_eiQTSStatus == QTSError; }
    // The error code of the last load that failed, 0 after one that worked;
    // an address that gives no movie for a reason of its own has this one.
    LONG                  GetLastError() const { return m_lLastError; }
    static constexpr LONG lNO_MOVIE_FOUND = -2048;
    // Whether an http address that fails to open shows its error text (on
    // at construction); a caller with another source to try turns it off
    // and tells the user itself when none is left.
    void    SetShowLoadErrors(Boolean bShow) { m_bShowLoadErrors = bShow; }
    Boolean GetShowLoadErrors() const { return m_bShowLoadErrors; }

    // Sends the notify message to the application's main window and waits
    // for it to be handled.
    static void NotifyMainWindow();

    // Playing.
    void        Task(const MilliSecCLASS& ms);
    void        TaskAll();
    static void m_PlayToEnd(QtMovie movie);

    // Time.
    Boolean GetNextInterestingTime(const BitCLASS<32>& bitFlags, const BitCLASS<32>& bitCharacteristics,
                                   const MediaTimeCLASS& mtFrom, Boolean bBackward, MediaTimeCLASS* pmtNext,
                                   MediaTimeCLASS* pmtDuration);

    // Rate: the preferred rate alone, and the rate the movie moves at now.
    void         SetPreferredRate(const RateCLASS& rate);
    Fixed16CLASS GetPlayRate();
    void         SetPlayRate(const Fixed16CLASS& fxRate);

    BalanceCLASS GetBalance();
    Boolean      SetBalance(const BalanceCLASS& bal);

    // Call-backs at movie times: each fires once when playing crosses its
    // time in either direction, never on a seek past it.
    QtCallBack CallBackAtTime(const MediaTimeCLASS& mt, MediaCompletionProc pfnProc, ULONG ulUserValue);
    Boolean    CancelCallBackAtTime(QtCallBack cb);
    void       CancelAllCallBacksAtTime();
    ULONG      GetCallBackAtTimeCount() const { return m_lsCallBackAtTime.GetCount(); }

    void SetScrubMode(Boolean bOn);
    void SetDynamicResize(Boolean bOn);
    // The movie's high-quality play hint.
    void    SetHighQuality(Boolean bOn);
    Boolean IsHighQuality();

    // Tracks, by zero-based index.
    ULONG          GetTrackCount();
    ULONG          GetTrackMediaType(ULONG ulTrack);
    MediaTimeCLASS GetTrackOffset(ULONG ulTrack);
    void           SetTrackOffset(ULONG ulTrack, const MediaTimeCLASS& mt);
    MediaTimeCLASS GetTotalTrackTime(ULONG ulTrack);
    VolumeCLASS    GetTrackVolume(ULONG ulTrack);
    void           SetTrackVolume(ULONG ulTrack, const VolumeCLASS& vol);
    RectCLASS      GetTrackRect(ULONG ulTrack);
    void           SetTrackRect(ULONG ulTrack, const RectCLASS& rc);
    RegionCLASS    GetTrackDisplayClip(ULONG ulTrack);
    void           SetTrackDisplayClip(ULONG ulTrack, const RegionCLASS& rgn);
    ZOrderCLASS    GetTrackLayer(ULONG ulTrack);
    void           SetTrackLayer(ULONG ulTrack, const ZOrderCLASS& z);
    BitCLASS<16>   GetTrackQuality(ULONG ulTrack);
    void           SetTrackQuality(ULONG ulTrack, const BitCLASS<16>& bitQuality);
    void           SetTrackPlayHints(ULONG ulTrack, const BitCLASS<32>& bitHints);
    void           ClearTrackPlayHints(ULONG ulTrack, const BitCLASS<32>& bitHints);
    // Enables or disables a track, at once or with a volume fade of mtFade.
    void EnableTrack(ULONG ulTrack, Boolean bEnable, Boolean bFade, const MediaTimeCLASS& mtFade);

    // Display clip of the whole movie; cleared, the whole movie shows.
    RegionCLASS GetDisplayClip();
    void        SetDisplayClip(const RectCLASS& rc);
    void        SetDisplayClip(const RegionCLASS& rgn);
    void        ClearDisplayClip();

    // Text tracks.
    Boolean LoadAllTextTracksIntoRam();
    Boolean UnloadAllTextTracksFromRam();
    void    SetTextTrackQuality(Boolean bHigh);
    void    SetTextTrackHighQuality(Boolean bOn);
    // The text sample showing at the movie's current time in a text track
    // (empty when none).
    StrCLASS GetTrackText(ULONG ulTrack);

    // Memory residence of time ranges.
    Boolean LoadIntoRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, RamMode eMode);
    Boolean LoadIntoRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, RamMode eMode, ULONG ulTrack);
    Boolean UnloadFromRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd);
    Boolean UnloadFromRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, ULONG ulTrack);

    // Editing between movies of files: the clip of Cut and Copy holds a new
    // movie of this one's selection (a movie it held before is unloaded);
    // Paste replaces the selection with the clip's whole movie. Save and
    // Flatten write the movie as it plays into a self-contained movie file.
    // Each answers FALSE, changing nothing, without a movie or selection to
    // work on, for a time range outside a movie, a streamed movie, a source
    // file that will not open or a file that cannot be written; the movie
    // service's GetMoviesErrorText says which.
    Boolean Cut(QtCLASS& qtClip);
    Boolean Copy(QtCLASS& qtClip);
    Boolean Paste(const QtCLASS& qtClip);
    Boolean InsertSegment(const QtCLASS& qtSrc, const MediaTimeCLASS& mtSrcIn, const MediaTimeCLASS& mtSrcDuration,
                          const MediaTimeCLASS& mtDstIn);
    Boolean Save(const FileSpecCLASS& fsFile);
    Boolean Flatten(const FileSpecCLASS& fsFile, Boolean bDataOnly);

    // Shows the "QTS Error: " text of a streaming error code; FALSE unless
    // the code is 0, which shows nothing.
    static Boolean ShowError(LONG lError);
    // The text ShowError shows for a code.
    static StrCLASS GetErrorText(LONG lError);

    // Streaming preroll of an rtsp:// movie opened by LoadURL.
    QTSStatus Preroll();
    QTSStatus Preroll(const RectCLASS& rcMovie);
    QTSStatus Preroll(const MovieList& lsOthers);
    QTSStatus Preroll(const RectCLASS& rcMovie, const MovieList& lsOthers);

protected:
    // Sets the object up again with the four set-up values, as the
    // constructor does. Whatever it holds (the movie, the call-backs, the
    // completion record, the fades) is released first, so nothing is lost.
    void m_Init(Boolean bUseController, DeliveryMode eDelivery, ScaleMode eScale, Boolean bAllowScale);
    // Runs the end-of-play steps (done, loop step, completion procedure) as
    // reaching the end does.
    void m_MovieComplete();
    // Fires a call-back at a time as if play had crossed it.
    void m_FireCallBackAtTime(QtCallBack cb);
    // One step of the preroll's message pump: FALSE when a cancelling
    // message waits.
    Boolean m_PumpMessage();

private:
    struct CompletionRecord {
        MediaCompletionProc pfnProc = nullptr;
        ULONG               ulUserValue = 0;
    };
    struct CallBackAtTimeRecord {
        QtCallBack          cb = QT_NO_CALLBACK;
        ULONG               ulTimeValue = 0;
        ULONG               ulTimeScale = 0;
        MediaCompletionProc pfnProc = nullptr;
        ULONG               ulUserValue = 0;
    };
    // Unlinks and answers the record of a call-back; null when none has it.
    std::unique_ptr<CallBackAtTimeRecord> m_TakeCallBackAtTime(QtCallBack cb);

    // The code of a stream that neither starts nor fails.
    static constexpr LONG lTIMEOUT = -5408;

    static RectCLASS  m_FromQdRect(const host::Rect& rc);
    static host::Rect m_ToQdRect(const RectCLASS& rc);

    // Loading.
    Boolean m_OpenFile(const FileSpecCLASS& fsFile);
    Boolean m_SchemeAllowed(const StrCLASS& scURL) const;
    Boolean m_OpenURL(const StrCLASS& scURL);
    Boolean m_OpenURLOnly(const StrCLASS& scURL);
    template <class Dest>
    Boolean m_LoadInto(const FileSpecCLASS& fsFile, Dest& dest);
    void    m_PlaceMovie(const RectCLASS& rc);
    void    m_Reset();

    // Destinations.
    void               m_SetFrameProc(BitImageCLASS& img);
    void               m_ClearFrameProc();
    static host::OSErr m_FrameProc(host::Movie movie, void* pRefCon);
    void               m_FrameDrawn(BitImageCLASS* pimg);

    // Playing and time.
    Boolean            m_InScale(const MediaTimeCLASS& mt);
    host::TimeValue    m_Limit(const MediaTimeCLASS& mt);
    void               m_StartCore();
    void               m_Step(Boolean bBackward);
    void               m_Enlarge();
    Boolean            m_ScheduleCompleteProc();
    static void        m_CompleteProc(QtCallBack cb, void* pRefCon);
    static void        m_CallBackAtTimeProc(QtCallBack cb, void* pRefCon);
    Boolean            m_SetSelection(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd);
    Boolean            m_ClearSelection();
    DirectionType      m_GetPreferredDirection();
    host::MediaHandler m_FirstSoundHandler();

    // Tracks and memory.
    host::Track m_Track(ULONG ulTrack);
    void        m_SetVisualLoopHints(Boolean bLoop);
    void        m_FadeStep();
    Boolean     m_ChangeRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, RamMode eMode, LONG lTrack);
    Boolean     m_ChangeTextTracks(RamMode eMode);
    void        m_KeepSelectionInRam(Boolean bKeep);

    // Preroll.
    QTSStatus   m_Preroll(const RectCLASS& rcMovie, const MovieList& lsOthers);
    static void m_PrerollCompleteProc(host::Movie movie, host::OSErr err, void* pRefCon);

    Boolean m_bUseController = FALSE;
    QtMovie m_mMovie = QtMovie::None;
    ULONG   m_ulLoops = 0;
    Boolean m_bStopped = FALSE;
    Boolean m_bStarted = FALSE;
    // The destination image, borrowed: it must outlive its role as the
    // destination, which ends with another SetDestination or Unload. Its
    // surface is shared through m_bsrfDest.
    BitImageCLASS*                    m_pimgDest = nullptr;
    Boolean                           m_bFrameLoaded = FALSE;
    BitSurfaceCLASS                   m_bsrfDest;
    tLinkedList<FadeCLASS>            m_lsFades;
    Boolean                           m_bDone = FALSE;
    QtCallBack                        m_cbComplete = QT_NO_CALLBACK;
    std::unique_ptr<CompletionRecord> m_pCompletion;
    // Records this object allocates and frees; the list only holds them.
    tLinkedList<CallBackAtTimeRecord*> m_lsCallBackAtTime;
    Boolean                            m_bSelectionInRam = FALSE;
    DeliveryMode                       m_eiDeliveryMode = DM_File;
    ScaleMode                          m_eiScaleMode = Scale_None;
    QTSStatus                          m_eiQTSStatus = QTSNone;
    Boolean                            m_bAllowScale = FALSE;
    Boolean                            m_bScaled = FALSE;
    // The error code of the last failed load (0 after a good one).
    LONG    m_lLastError = 0;
    Boolean m_bShowLoadErrors = TRUE;
};
