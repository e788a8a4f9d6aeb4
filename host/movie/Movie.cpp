#include "host/movie/Movie.h"

// Stubs: every call answers its default until the movie object lands.

namespace host {

void                   InitializeQTML(std::uint32_t) {}
OSErr                  InitializeQTS() { return invalidMovie; }
OSErr                  EnterMovies() { return invalidMovie; }
void                   ExitMovies() {}
void                   TerminateQTML() {}
OSErr                  QTSetDDObject(const void*) { return invalidMovie; }
OSErr                  QTSetDDPrimarySurface(const void*, std::uint32_t) { return invalidMovie; }
MovieServiceState      GetMovieServiceState() { return {}; }
void                   ResetMovieService() {}
OSErr                  OpenMovieFile(const std::string&, std::int16_t*, std::int8_t) { return invalidMovie; }
OSErr                  NewMovieFromFile(Movie*, std::int16_t, std::uint16_t) { return invalidMovie; }
OSErr                  CloseMovieFile(std::int16_t) { return invalidMovie; }
OSErr                  NewMovieFromDataRef(Movie*, std::uint16_t, Handle, OSType) { return invalidMovie; }
void                   DisposeMovie(Movie) {}
std::size_t            LiveMovies() { return 0; }
void                   SetMovieActive(Movie, bool) {}
bool                   GetMovieActive(Movie) { return false; }
void                   StartMovie(Movie) {}
void                   StopMovie(Movie) {}
void                   MoviesTask(Movie, std::int32_t) {}
OSErr                  UpdateMovie(Movie) { return invalidMovie; }
bool                   IsMovieDone(Movie) { return false; }
OSErr                  PrePrerollMovie(Movie, TimeValue, Fixed, MoviePrePrerollCompleteProc, void*) { return invalidMovie; }
void                   InjectPrerollResult(Movie, OSErr) {}
void                   GetMovieBox(Movie, Rect*) {}
void                   SetMovieBox(Movie, const Rect&) {}
void                   GetMovieGWorld(Movie, CGrafPtr*, GDHandle*) {}
void                   SetMovieGWorld(Movie, CGrafPtr, GDHandle) {}
RgnHandle              GetMovieDisplayClipRgn(Movie) { return RgnHandle::None; }
void                   SetMovieDisplayClipRgn(Movie, RgnHandle) {}
OSErr                  InvalidateMovieRegion(Movie, RgnHandle) { return invalidMovie; }
void                   SetMovieDrawingCompleteProc(Movie, std::int32_t, MovieDrawingCompleteProc, void*) {}
void                   SetMoviePlayHints(Movie, std::uint32_t, std::uint32_t) {}
std::uint32_t          GetMoviePlayHints(Movie) { return 0; }
void                   SetMediaPlayHints(Media, std::uint32_t, std::uint32_t) {}
std::uint32_t          GetMediaPlayHints(Media) { return 0; }
std::vector<std::byte> GetMoviePict(Movie, TimeValue) { return {}; }
TimeScale              GetMovieTimeScale(Movie) { return 0; }
TimeValue              GetMovieDuration(Movie) { return 0; }
TimeValue              GetMovieTime(Movie, TimeRecord*) { return 0; }
void                   SetMovieTimeValue(Movie, TimeValue) {}
void                   GetMovieSelection(Movie, TimeValue*, TimeValue*) {}
void                   SetMovieSelection(Movie, TimeValue, TimeValue) {}
void                   GetMovieNextInterestingTime(Movie, std::int16_t, std::int16_t, const OSType*, TimeValue, Fixed, TimeValue*, TimeValue*) {}
TimeBase               GetMovieTimeBase(Movie) { return TimeBase::None; }
QTCallBack             NewCallBack(TimeBase, std::int16_t) { return QTCallBack::None; }
OSErr                  CallMeWhen(QTCallBack, QTCallBackProc, void*, std::int32_t, TimeValue, TimeScale) { return invalidMovie; }
OSErr                  CancelCallBack(QTCallBack) { return invalidMovie; }
OSErr                  DisposeCallBack(QTCallBack) { return invalidMovie; }
std::size_t            LiveCallBacks() { return 0; }
Fixed                  GetMovieRate(Movie) { return 0; }
void                   SetMovieRate(Movie, Fixed) {}
Fixed                  GetMoviePreferredRate(Movie) { return 0; }
void                   SetMoviePreferredRate(Movie, Fixed) {}
std::int16_t           GetMovieVolume(Movie) { return 0; }
void                   SetMovieVolume(Movie, std::int16_t) {}
MediaHandler           GetMediaHandler(Media) { return MediaHandler::None; }
OSErr                  MediaGetSoundBalance(MediaHandler, std::int16_t*) { return invalidMovie; }
OSErr                  MediaSetSoundBalance(MediaHandler, std::int16_t) { return invalidMovie; }
std::int32_t           GetMovieTrackCount(Movie) { return 0; }
Track                  GetMovieIndTrack(Movie, std::int32_t) { return Track::None; }
Media                  GetTrackMedia(Track) { return Media::None; }
void                   GetMediaHandlerDescription(Media, OSType*) {}
TimeValue              GetTrackOffset(Track) { return 0; }
void                   SetTrackOffset(Track, TimeValue) {}
TimeValue              GetTrackDuration(Track) { return 0; }
std::int16_t           GetTrackVolume(Track) { return 0; }
void                   SetTrackVolume(Track, std::int16_t) {}
void                   GetTrackDimensions(Track, Fixed*, Fixed*) {}
void                   SetTrackDimensions(Track, Fixed, Fixed) {}
RgnHandle              GetTrackClipRgn(Track) { return RgnHandle::None; }
void                   SetTrackClipRgn(Track, RgnHandle) {}
std::int16_t           GetTrackLayer(Track) { return 0; }
void                   SetTrackLayer(Track, std::int16_t) {}
bool                   GetTrackEnabled(Track) { return false; }
void                   SetTrackEnabled(Track, bool) {}
std::int16_t           GetMediaQuality(Media) { return 0; }
void                   SetMediaQuality(Media, std::int16_t) {}
void                   GetMediaSampleDescription(Media, std::int32_t, Handle) {}
std::string            GetTrackText(Track, TimeValue) { return {}; }
OSErr                  LoadMovieIntoRam(Movie, TimeValue, TimeValue, std::int32_t) { return invalidMovie; }
OSErr                  LoadTrackIntoRam(Track, TimeValue, TimeValue, std::int32_t) { return invalidMovie; }
std::int64_t           GetMovieDataSize(Movie, TimeValue, TimeValue) { return 0; }
std::string            QTSGetErrorString(std::int32_t) { return {}; }

}  // namespace host
