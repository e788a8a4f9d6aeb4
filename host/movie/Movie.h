#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/quickdraw/Handles.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/RegionHandles.h"

// The movie service: movies opened from files on the program's drives or
// from network addresses, each with its own time base on the host clock,
// tracks, call-backs at movie times and a destination graphics world that
// its frames are drawn into. Handles are numbers that are never reused: a
// disposed or foreign handle finds nothing, and every call then answers an
// error or a default and changes nothing. Times are in the movie's own time
// scale unless a call says otherwise; rates are 16.16 fixed point (0x10000
// is normal speed forward), volumes 8.8 (0x100 full).
//
// Call-backs (drawing complete, call-backs at times, preroll completion) run
// on the main thread inside MoviesTask and UpdateMovie: they are
// collected first and delivered after the movie's state is updated, each
// only while its movie and its call-back are still alive, so a call-back may
// stop, seek or dispose of its movie. Main thread only.

namespace host {

class AudioSink;
namespace movie {
class UrlPolicy;
}

using Fixed = std::int32_t;  // 16.16
using TimeValue = std::int32_t;
using TimeScale = std::int32_t;
using OSType = std::uint32_t;  // four characters, the first in the high byte

enum class Movie : std::uint32_t { None = 0 };
enum class Track : std::uint32_t { None = 0 };
enum class Media : std::uint32_t { None = 0 };  // the media of one track
enum class TimeBase : std::uint32_t { None = 0 };
enum class QTCallBack : std::uint32_t { None = 0 };
enum class MediaHandler : std::uint32_t { None = 0 };

inline constexpr Fixed        kFixedOne = 0x10000;
inline constexpr std::int16_t kFullVolume = 0x100;
// The duration a stream of unknown length reports.
inline constexpr TimeValue kUnknownDuration = 0x7FFFFFFF;

// Errors the movie object answers itself; errors of opening and reading
// come from the source (see the source's error mapping).
inline constexpr OSErr fnfErr = -43;              // no such file
inline constexpr OSErr invalidMovie = -2010;      // no such movie
inline constexpr OSErr invalidTrack = -2009;      // no such track or media
inline constexpr OSErr badCallBackErr = -2011;    // no such call-back, or not armable
inline constexpr OSErr badFileRefErr = -2012;     // no such open movie file
inline constexpr OSErr notSoundMediaErr = -2013;  // balance asked of a non-sound media

// ---- Start and end --------------------------------------------------------

// Sets up the service (the flags are recorded and otherwise unused). The
// answers are 0; a missing sound output does not make movies unavailable.
void  InitializeQTML(std::uint32_t flags);
OSErr InitializeQTS();
OSErr EnterMovies();
void  ExitMovies();
void  TerminateQTML();
// Starts loading the media libraries on a thread of their own, once: they
// are otherwise loaded when the first movie is opened, which then waits.
void LoadMovieLibrariesAside();
// The display objects handed over by the screen set-up: recorded, unused.
OSErr QTSetDDObject(const void* object);
OSErr QTSetDDPrimarySurface(const void* surface, std::uint32_t flags);

// What the service has been told so far (tests read it).
struct MovieServiceState {
    std::uint32_t qtmlFlags = 0;
    std::uint32_t enterCount = 0;  // EnterMovies calls since the last reset
    bool          entered = false;
    const void*   ddObject = nullptr;
    const void*   ddSurface = nullptr;
};
MovieServiceState GetMovieServiceState();
// Back to the start: every movie and call-back disposed, the state cleared,
// no sound output and the default address policy (streaming off).
void ResetMovieService();
// Where movie sound goes; none: movies play silently. Borrowed: it must
// stay alive until replaced.
void SetMovieAudioSink(AudioSink* sink);
// The policy addresses are opened under. Borrowed as the sink; null goes
// back to the default policy.
void SetMovieUrlPolicy(const movie::UrlPolicy* policy);
// The policy in force: the one set, else the default.
const movie::UrlPolicy& GetMovieUrlPolicy();

// ---- Files and addresses --------------------------------------------------

inline constexpr std::int8_t   fsRdPerm = 1;
inline constexpr std::uint16_t newMovieActive = 1;
inline constexpr OSType        URLDataHandlerSubType = 0x75726C20;  // 'url '

// Opens a movie file by its drive-letter path for reading; fnfErr when it
// cannot be found or read.
OSErr OpenMovieFile(const std::string& path, std::int16_t* fileRef, std::int8_t permission);
// A movie from an open file: time scale, duration, tracks and their
// settings as the file stores them; the movie is active when the flags hold
// newMovieActive. On an error *movie is Movie::None.
OSErr NewMovieFromFile(Movie* movie, std::int16_t fileRef, std::uint16_t flags);
OSErr CloseMovieFile(std::int16_t fileRef);
// A movie from a network address held in dataRef as NUL-terminated text
// (dataRefType 'url '), opened under the address policy.
OSErr NewMovieFromDataRef(Movie* movie, std::uint16_t flags, Handle dataRef, OSType dataRefType);
// Disposes of the movie, its tracks and every call-back of its time base;
// their handles then find nothing.
void DisposeMovie(Movie movie);
// How many movies are alive (tests find leaks with it).
std::size_t LiveMovies();

// ---- Playing --------------------------------------------------------------

void SetMovieActive(Movie movie, bool active);
bool GetMovieActive(Movie movie);
// Sets the rate to the preferred rate; the next task draws and fires.
void StartMovie(Movie movie);
void StopMovie(Movie movie);  // rate 0
// Gives the movie time: the time base moves to the clock's time, call-backs
// crossed on the way fire in time order, the frame due is drawn, sound is
// topped up, a pending preroll completes. Movie::None tasks every movie.
void MoviesTask(Movie movie, std::int32_t maxMilliseconds);
// Milliseconds on the host clock until a task of the movie has something to
// do: the next frame, a call-back's time, the end of play, sound to top up.
// 0 when something is due now or the movie does not play.
std::uint32_t MovieTaskDueInMs(Movie movie);
// Draws the current frame now (also when stopped) and calls the drawing-
// complete procedure.
OSErr UpdateMovie(Movie movie);
// The time stands at the end (rate >= 0) or the start (rate < 0) of the
// span that plays: the selection, or the whole movie without one.
bool IsMovieDone(Movie movie);

// Preroll: the procedure is called from a later MoviesTask with 0 or an
// error code once the first data of the stream is ready.
using MoviePrePrerollCompleteProc = void (*)(Movie movie, OSErr error, void* refCon);
OSErr PrePrerollMovie(Movie movie, TimeValue time, Fixed rate, MoviePrePrerollCompleteProc proc, void* refCon);
// For tests: the preroll of this movie completes with the given code
// instead of reading the stream.
void InjectPrerollResult(Movie movie, OSErr error);

// ---- Picture --------------------------------------------------------------

// The box the movie is drawn into in the destination's coordinates; the
// natural box (the tracks' size at the origin) until set.
void GetMovieBox(Movie movie, Rect* box);
void SetMovieBox(Movie movie, const Rect& box);
// The destination world; a null port draws nowhere.
void GetMovieGWorld(Movie movie, CGrafPtr* port, GDHandle* device);
void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle device);
// The display clip in the destination's coordinates: a new region the
// caller disposes, or RgnHandle::None when there is none (all shows).
RgnHandle GetMovieDisplayClipRgn(Movie movie);
// Copies the region; None removes the clip, an empty region hides the movie.
void  SetMovieDisplayClipRgn(Movie movie, RgnHandle clip);
OSErr InvalidateMovieRegion(Movie movie, RgnHandle region);  // the next task redraws
// Called once for every frame drawn into the destination; a null
// procedure removes it. The flags are unused.
using MovieDrawingCompleteProc = OSErr (*)(Movie movie, void* refCon);
void SetMovieDrawingCompleteProc(Movie movie, std::int32_t flags, MovieDrawingCompleteProc proc, void* refCon);

// Play hints: stored (bits under mask take the flags' values) and otherwise
// without effect.
inline constexpr std::uint32_t hintsScrubMode = 0x1;
inline constexpr std::uint32_t hintsLoop = 0x2;
inline constexpr std::uint32_t hintsHighQuality = 0x100;
inline constexpr std::uint32_t hintsAllowDynamicResize = 0x80000;
void                           SetMoviePlayHints(Movie movie, std::uint32_t flags, std::uint32_t mask);
std::uint32_t                  GetMoviePlayHints(Movie movie);
void                           SetMediaPlayHints(Media media, std::uint32_t flags, std::uint32_t mask);
std::uint32_t                  GetMediaPlayHints(Media media);

// A picture (the stored picture format) of the frame at a time, the size of
// the movie box at the origin; empty when there is none.
std::vector<std::byte> GetMoviePict(Movie movie, TimeValue time);

// ---- Time -----------------------------------------------------------------

struct TimeRecord {
    std::int64_t value = 0;
    TimeScale    scale = 0;
    TimeBase     base = TimeBase::None;
};

TimeScale GetMovieTimeScale(Movie movie);  // 0 for no movie
TimeValue GetMovieDuration(Movie movie);   // kUnknownDuration for a stream of unknown length
// The current time; also into *now when given.
TimeValue GetMovieTime(Movie movie, TimeRecord* now);
// Jumps to a time (limited to 0..duration): no call-back fires, the frame
// there is drawn at the next task.
void SetMovieTimeValue(Movie movie, TimeValue time);
void GetMovieSelection(Movie movie, TimeValue* start, TimeValue* duration);
// A selection of duration 0 is none. With one, playing stops at its ends.
void SetMovieSelection(Movie movie, TimeValue start, TimeValue duration);

inline constexpr OSType       VisualMediaCharacteristic = 0x65796573;  // 'eyes'
inline constexpr OSType       AudioMediaCharacteristic = 0x65617273;   // 'ears'
inline constexpr std::int16_t nextTimeMediaSample = 0x1;
inline constexpr std::int16_t nextTimeStep = 0x10;
// The first sample time after (rate > 0) or before (rate < 0) the given
// time among the enabled tracks of the listed characteristics ('eyes'
// video, 'ears' sound), with that sample's duration; -1 for both when there
// is none.
void GetMovieNextInterestingTime(Movie movie, std::int16_t flags, std::int16_t count, const OSType* types,
                                 TimeValue from, Fixed rate, TimeValue* next, TimeValue* duration);

// Call-backs at times: made for a movie's time base, armed by CallMeWhen,
// fired once when playing crosses the time in the armed direction (a
// forward trigger at T when the previous task's time < T <= now; backward
// when previous > T >= now; the first task after the rate leaves 0 counts
// its start time as crossed), never by a jump. A fired call-back stays made
// and may be armed again.
inline constexpr std::int16_t callBackAtTime = 1;
inline constexpr std::int32_t triggerTimeFwd = 1;
inline constexpr std::int32_t triggerTimeBwd = 2;
inline constexpr std::int32_t triggerTimeEither = 3;
using QTCallBackProc = void (*)(QTCallBack callBack, void* refCon);
TimeBase   GetMovieTimeBase(Movie movie);
QTCallBack NewCallBack(TimeBase base, std::int16_t type);  // None for an unknown base or type
// Arms (or re-arms) the call-back at time / scale, rounded to the movie's
// scale.
OSErr       CallMeWhen(QTCallBack callBack, QTCallBackProc proc, void* refCon, std::int32_t flags, TimeValue time,
                       TimeScale scale);
OSErr       CancelCallBack(QTCallBack callBack);   // disarms; it stays made
OSErr       DisposeCallBack(QTCallBack callBack);  // its handle then finds nothing
std::size_t LiveCallBacks();                       // tests find leaks with it

// ---- Rate and sound -------------------------------------------------------

Fixed GetMovieRate(Movie movie);  // the rate it moves at now, 0 stopped
void  SetMovieRate(Movie movie, Fixed rate);
Fixed GetMoviePreferredRate(Movie movie);  // the rate StartMovie applies
void  SetMoviePreferredRate(Movie movie, Fixed rate);
// Sound is mixed from the movie volume, each sound track's volume and
// balance, and the program's master gain; it plays at rate 0x10000 only.
std::int16_t GetMovieVolume(Movie movie);
void         SetMovieVolume(Movie movie, std::int16_t volume);
MediaHandler GetMediaHandler(Media media);
// Balance -128 (left) .. 128 (right), of sound media only.
OSErr MediaGetSoundBalance(MediaHandler handler, std::int16_t* balance);
OSErr MediaSetSoundBalance(MediaHandler handler, std::int16_t balance);

// ---- Tracks and media -----------------------------------------------------

inline constexpr OSType VideoMediaType = 0x76696465;  // 'vide'
inline constexpr OSType SoundMediaType = 0x736F756E;  // 'soun'
inline constexpr OSType TextMediaType = 0x74657874;   // 'text'

std::int32_t GetMovieTrackCount(Movie movie);
Track        GetMovieIndTrack(Movie movie, std::int32_t index);  // one-based
Media        GetTrackMedia(Track track);
// The media's handler type ('vide', 'soun', 'text', 'tmcd', ...); 0 for none.
// Kinds that carry executable or interactive content are listed but never
// played.
void GetMediaHandlerDescription(Media media, OSType* mediaType);
// The track's start in the movie, and its length; movie scale.
TimeValue    GetTrackOffset(Track track);
void         SetTrackOffset(Track track, TimeValue offset);
TimeValue    GetTrackDuration(Track track);
std::int16_t GetTrackVolume(Track track);
void         SetTrackVolume(Track track, std::int16_t volume);
void         GetTrackDimensions(Track track, Fixed* width, Fixed* height);
void         SetTrackDimensions(Track track, Fixed width, Fixed height);
// The track's clip in its own coordinates (as GetMovieDisplayClipRgn).
RgnHandle GetTrackClipRgn(Track track);
void      SetTrackClipRgn(Track track, RgnHandle clip);
// Smaller layers are drawn in front.
std::int16_t GetTrackLayer(Track track);
void         SetTrackLayer(Track track, std::int16_t layer);
bool         GetTrackEnabled(Track track);
void         SetTrackEnabled(Track track, bool enabled);
std::int16_t GetMediaQuality(Media media);
void         SetMediaQuality(Media media, std::int16_t quality);
// The image description (stored form, depth at byte 82) of a video
// media's sample description index (one-based) into the handle, resized to
// fit; the handle is left empty for other media.
void GetMediaSampleDescription(Media media, std::int32_t index, Handle description);
// The text of a text track's sample showing at a movie time; empty when none.
std::string GetTrackText(Track track, TimeValue time);

inline constexpr std::int32_t keepInRam = 1;
inline constexpr std::int32_t unkeepInRam = 2;
inline constexpr std::int32_t flushFromRam = 4;
// Memory residence: the service reads from the file as it plays, so these
// only check their arguments.
OSErr LoadMovieIntoRam(Movie movie, TimeValue time, TimeValue duration, std::int32_t flags);
OSErr LoadTrackIntoRam(Track track, TimeValue time, TimeValue duration, std::int32_t flags);
// Bytes of the samples of every track within the time range.
std::int64_t GetMovieDataSize(Movie movie, TimeValue start, TimeValue duration);

// ---- Editing and saving ---------------------------------------------------

// A movie of a file is edited as a list of segments of movie files, each
// played from its own file; a streamed movie cannot be edited. Times are in
// each movie's own scale. An edit that fails changes nothing.
inline constexpr OSErr editRangeErr = -2014;    // a time range outside its movie
inline constexpr OSErr movieWriteErr = -2015;   // a movie file that could not be written
inline constexpr OSErr notEditableErr = -2016;  // a streamed movie

// The result of the last editing or saving call, and its wording (empty
// after success).
OSErr       GetMoviesError();
std::string GetMoviesErrorText();
// A new movie of the selection's segments, with the same tracks, its
// selection none; Movie::None when there is no selection or it fails.
Movie CopyMovieSelection(Movie movie);
// As CopyMovieSelection, and the selection is then taken out of the movie,
// leaving an empty selection where it was.
Movie CutMovieSelection(Movie movie);
// Replaces the movie's selection (or inserts at its start when it is empty)
// with the whole of clip; the selection becomes empty after what was put in.
void PasteMovieSelection(Movie movie, Movie clip);
// Puts [srcIn, srcIn + srcDuration) of src (src's scale) into dst at dstIn
// (dst's scale); src may be dst. editRangeErr for a range outside either.
OSErr InsertMovieSegment(Movie src, Movie dst, TimeValue srcIn, TimeValue srcDuration, TimeValue dstIn);
// Writes the movie as it plays now (its video and sound tracks, without
// the track settings made in memory) as a self-contained movie file at the
// drive-letter path, replacing a file there only once the new one is whole.
OSErr FlattenMovieToFile(Movie movie, const std::string& path);

// ---- Streaming ------------------------------------------------------------

// Extra text for a streaming error code: always empty, as the codes are
// mapped from the libraries' errors and keep no wording of their own.
std::string QTSGetErrorString(std::int32_t error);

}  // namespace host
