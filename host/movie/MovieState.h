#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/movie/Movie.h"
#include "host/movie/MovieEdit.h"
#include "host/movie/MovieText.h"
#include "host/raster/PixelMap.h"
#include "host/raster/Region.h"

// The state the movie service's parts share: the movies, their tracks and
// call-backs, and the helpers the drawing, sound and call-back parts call
// into one another. Private to the movie service; main thread only.

namespace host {

class AudioSink;

namespace moviestate {

struct TrackState {
    std::size_t                                   index = 0;  // in the source
    bool                                          enabled = true;
    std::int16_t                                  layer = 0;
    std::int16_t                                  volume = 0;
    std::int16_t                                  balance = 0;
    Fixed                                         width = 0;
    Fixed                                         height = 0;
    TimeValue                                     offset = 0;  // the source's samples sit at sourceOffset
    TimeValue                                     sourceOffset = 0;
    std::int16_t                                  quality = 0;
    std::uint32_t                                 hints = 0;
    std::optional<Region>                         clip;
    std::optional<std::vector<movie::TextSample>> text;                // read on first use
    std::int64_t                                  drawnSample = -2;    // sample time last drawn
    std::shared_ptr<movie::TextPainter>           painter;             // a text track's, made on first use
    raster::PixelMap                              frame;               // a clipped frame before it is placed, kept
    bool                                          holdsFrame = false;  // the destination holds the frame drawn last, whole, nothing over it
};

struct CallBackState {
    Movie          movie = Movie::None;
    bool           armed = false;
    std::uint64_t  generation = 0;  // bumped on every arming and disarming
    QTCallBackProc proc = nullptr;
    void*          refCon = nullptr;
    std::int32_t   flags = 0;
    std::int64_t   time = 0;  // movie scale
};

struct MovieState {
    std::unique_ptr<movie::MovieEdit> source;  // its segments of one or more files
    TimeScale                         scale = 600;
    std::int64_t                      duration = 0;
    bool                              active = false;
    Fixed                             rate = 0;
    Fixed                             preferredRate = kFixedOne;
    std::int16_t                      volume = kFullVolume;
    // The time base: time = anchorTime + (clock - anchorMs) * rate.
    std::int64_t                anchorTime = 0;
    std::uint32_t               anchorMs = 0;
    std::int64_t                taskedTime = 0;  // the time of the last task or jump
    bool                        startInclusive = false;
    TimeValue                   selectionStart = 0;
    TimeValue                   selectionDuration = 0;
    Rect                        box;
    CGrafPtr                    port = nullptr;
    GDHandle                    device = nullptr;
    std::optional<Region>       displayClip;
    bool                        needsRedraw = true;
    MovieDrawingCompleteProc    drawProc = nullptr;
    void*                       drawRefCon = nullptr;
    std::uint32_t               hints = 0;
    bool                        prerollPending = false;
    MoviePrePrerollCompleteProc prerollProc = nullptr;
    void*                       prerollRefCon = nullptr;
    std::optional<OSErr>        injectedPreroll;
    std::vector<TrackState>     tracks;
    bool                        audioRunning = false;
    std::vector<std::int16_t>   mix;
    std::vector<TrackState*>    drawOrder;  // the tracks a draw visits, kept so that a frame does not allocate
};

// What the last edit call answered, with its text.
struct EditResult {
    OSErr       code = noErr;
    std::string text;
};

struct Service {
    std::map<std::uint32_t, std::unique_ptr<MovieState>>   movies;
    std::map<std::uint32_t, CallBackState>                 callBacks;
    std::map<std::uint32_t, std::pair<Movie, std::size_t>> tracks;  // track id -> movie, index
    std::map<std::int16_t, std::string>                    files;
    std::uint32_t                                          nextId = 1;
    std::int16_t                                           nextFile = 1;
    MovieServiceState                                      state;
    AudioSink*                                             sink = nullptr;
    const movie::UrlPolicy*                                policy = nullptr;
    EditResult                                             lastEdit;
    std::vector<std::int32_t>                              mixSum;  // the sound being mixed, kept between tasks
    std::vector<std::int16_t>                              mixOut;
};

// The service's state, kept by the movie layer's services
// (MovieServices.h); emptied by ResetMovieService.
Service&                            Svc();
const movie::UrlPolicy&             Policy();
std::uint32_t                       NewId();
MovieState*                         Find(Movie movie);
std::pair<MovieState*, TrackState*> FindTrack(std::uint32_t id);
const movie::SourceTrack&           SourceOf(const MovieState& m, const TrackState& t);
std::uint32_t                       NowMs();
std::int64_t                        PlayStart(const MovieState& m);
std::int64_t                        PlayEnd(const MovieState& m);
std::int64_t                        CurrentTime(const MovieState& m);
void                                Reanchor(MovieState& m);
std::int64_t                        ClampToMovie(const MovieState& m, std::int64_t t);
std::optional<Region>               RegionOf(RgnHandle handle);
RgnHandle                           NewRegionOf(const std::optional<Region>& region);

// Drawing.
void               NaturalSize(const MovieState& m, std::int32_t& width, std::int32_t& height);
const std::string* TextAt(const MovieState& m, TrackState& t, std::int64_t time);
bool               DrawDue(MovieState& m, std::int64_t time);
void               DeliverDrawn(Movie movie);

// Sound.
void StopSound(MovieState& m);
void TopUpSound();

}  // namespace moviestate
}  // namespace host
