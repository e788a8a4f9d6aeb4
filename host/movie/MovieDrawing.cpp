#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "host/Host.h"
#include "host/movie/MovieSource.h"
#include "host/movie/MovieState.h"
#include "host/movie/MovieText.h"
#include "host/quickdraw/PictureRecorder.h"

// Drawing a movie's frames and text into its graphics world, and the calls
// that set where and how it draws.

namespace host::moviestate {
namespace {

// True for a video or text track that draws.
bool Draws(const MovieState& m, const TrackState& t)
{
    const movie::SourceTrack& s = SourceOf(m, t);
    return t.enabled && (s.kind == movie::TrackKind::Video || s.kind == movie::TrackKind::Text) && s.playable;
}

// The video and text tracks that draw, back (largest layer) to front; the
// list is the movie's, made again at each call.
const std::vector<TrackState*>& DrawOrder(MovieState& m)
{
    std::vector<TrackState*>& order = m.drawOrder;
    order.clear();
    for (TrackState& t : m.tracks) {
        if (Draws(m, t))
            order.push_back(&t);
    }
    const auto back = [](const TrackState* a, const TrackState* b) { return a->layer > b->layer; };
    if (!std::is_sorted(order.begin(), order.end(), back))
        std::stable_sort(order.begin(), order.end(), back);
    return order;
}

// The sample a track shows at a movie time, -1 for none.
std::int64_t DueSample(const MovieState& m, const TrackState& t, std::int64_t time)
{
    return m.source->SampleTimeAt(t.index, time - t.offset + t.sourceOffset);
}

// Copies src onto the destination at (x, y), inside the clip (destination
// coordinates; none for all) and the destination's bounds. Same format only.
void Place(const raster::PixelMap& src, raster::PixelMap& dst, std::int32_t x, std::int32_t y,
           const std::optional<Region>& clip)
{
    if (src.Format() != dst.Format() || src.Bits() % 8 != 0)
        return;
    Region area(RECT{x, y, x + src.Width(), y + src.Height()});
    area.Intersect(Region(RECT{0, 0, dst.Width(), dst.Height()}));
    if (clip)
        area.Intersect(*clip);
    const std::size_t bytesPerPixel = src.Bits() / 8;
    for (const RECT& r : area.Rects()) {
        const std::size_t n = static_cast<std::size_t>(r.right - r.left) * bytesPerPixel;
        for (std::int32_t row = r.top; row < r.bottom; ++row)
            std::memcpy(dst.Row(row) + static_cast<std::size_t>(r.left) * bytesPerPixel,
                        src.Row(row - y) + static_cast<std::size_t>(r.left - x) * bytesPerPixel, n);
    }
}

// True when the area lies inside the destination and the clip (none for
// all), so a frame drawn there shows whole.
bool Covers(const raster::PixelMap& dst, const RECT& area, const std::optional<Region>& clip)
{
    if (area.left < 0 || area.top < 0 || area.right > dst.Width() || area.bottom > dst.Height() || dst.Bits() % 8 != 0)
        return false;
    if (!clip)
        return true;
    Region inside(area);
    inside.Intersect(*clip);
    const std::vector<RECT> rects = inside.Rects();
    return rects.size() == 1 && rects[0].left == area.left && rects[0].top == area.top &&
           rects[0].right == area.right && rects[0].bottom == area.bottom;
}

// Sets an area of a map of whole-byte pixels to zero: black.
void Blank(raster::PixelMap& map, const RECT& area)
{
    const std::size_t bytesPerPixel = map.Bits() / 8;
    const std::size_t n = static_cast<std::size_t>(area.right - area.left) * bytesPerPixel;
    for (std::int32_t y = area.top; y < area.bottom; ++y)
        std::memset(map.Row(y) + static_cast<std::size_t>(area.left) * bytesPerPixel, 0, n);
}

// Draws a track's frame at source time at into the area of dst, or black
// where it shows nothing yet (shown is then negative). True when it drew.
bool DrawWhole(MovieState& m, const TrackState& t, std::int64_t at, raster::PixelMap& dst, const RECT& area,
               std::int64_t& shown, movie::AreaHolds holds)
{
    shown = -1;
    if (m.source->DrawFrame(t.index, at, dst, area, &shown, holds) != 0)
        return false;
    if (shown < 0)
        Blank(dst, area);
    return true;
}

// Text is drawn smooth at the best media quality or with the high-quality
// hint; otherwise with one-bit glyphs.
bool SmoothText(const TrackState& t, const movie::TextStyle& style)
{
    constexpr std::uint32_t kQualityBest = 3;  // the level in bits 6 and 7 of the quality word
    return (t.hints & hintsHighQuality) != 0 ||
           ((static_cast<std::uint16_t>(t.quality) >> 6) & 3u) == kQualityBest || style.antiAlias;
}

// Draws the text a text track shows at time over dst. Its box is the
// description's, else the track's size, else the whole movie, at the
// movie's origin; the box and the font scale as the frames do.
bool DrawTextTrack(MovieState& m, TrackState& t, raster::PixelMap& dst, const Rect& box, std::int64_t time,
                   const std::optional<Region>& clip, std::int32_t naturalW, std::int32_t naturalH)
{
    const std::string* text = TextAt(m, t, time);
    if (text == nullptr || text->empty())
        return false;
    const movie::TextStyle& d = SourceOf(m, t).boxes.text;
    RECT                    r{d.boxLeft, d.boxTop, d.boxRight, d.boxBottom};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, t.width >> 16, t.height >> 16};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, naturalW, naturalH};
    const std::int64_t   boxW = box.right - box.left;
    const std::int64_t   boxH = box.bottom - box.top;
    const auto           x = [&](std::int32_t v) { return static_cast<std::int32_t>(box.left + v * boxW / naturalW); };
    const auto           y = [&](std::int32_t v) { return static_cast<std::int32_t>(box.top + v * boxH / naturalH); };
    movie::TextPlacement at;
    at.box = RECT{x(r.left), y(r.top), x(r.right), y(r.bottom)};
    at.scaleNum = static_cast<std::int32_t>(boxH);
    at.scaleDen = naturalH;
    at.smooth = SmoothText(t, d);
    if (!t.painter)
        t.painter = std::make_shared<movie::TextPainter>();
    return t.painter->Draw(dst, movie::ToWesternText(*text), d, at, clip);
}

// Draws every enabled video track's frame at time into dst, each scaled by
// the box's size over the natural size, and over them the text of every
// enabled text track, in layer order, inside the clip (none for all).
// With record, each track remembers the sample it was asked for, so that
// the next task draws only when that changes. With a port to redraw, dst
// is its pixels got for a whole redraw (GWorldPixelsToRedraw): they are
// made to hold what is shown again before any draw that writes less than
// all of them, and the port is told when a frame wrote them all, so that
// its window can show them without a copy. With keeps, dst is a world's own
// pixels that nobody was asked to redraw since the last task: a track that
// alone draws there and drew its last frame whole writes only what its next
// frame changes. True when anything drew.
bool DrawInto(MovieState& m, raster::PixelMap& dst, const Rect& box, std::int64_t time,
              const std::optional<Region>& displayClip, bool record, GWorldPtr redraw = nullptr, bool keeps = false)
{
    std::int32_t naturalW = 0;
    std::int32_t naturalH = 0;
    NaturalSize(m, naturalW, naturalH);
    const std::int32_t boxW = box.right - box.left;
    const std::int32_t boxH = box.bottom - box.top;
    bool               stale = redraw != nullptr;  // dst may not hold what its window shows
    const auto         keepShown = [&stale, redraw] {
        if (std::exchange(stale, false))
            (void)SyncWindowPort(redraw);
    };
    if (naturalW <= 0 || naturalH <= 0 || boxW <= 0 || boxH <= 0) {
        keepShown();
        return false;
    }
    bool                            drew = false;
    bool                            whole = false;   // a frame wrote every pixel of dst
    bool                            opaque = false;  // and nothing drew over it since
    const std::vector<TrackState*>& order = DrawOrder(m);
    // A frame left in dst stays there untouched only when its track is the
    // one that draws, into pixels the world owns: a window port's pixels are
    // the window's, which others draw and show.
    const bool alone = record && order.size() == 1 && dst.IsOwner();
    for (TrackState* t : order) {
        if (record)
            t->holdsFrame = std::exchange(t->holdsFrame, false) && keeps && alone;
        std::optional<Region> clip = displayClip;
        if (t->clip) {
            Region trackClip = *t->clip;
            trackClip.Offset(box.left, box.top);
            if (clip)
                clip->Intersect(trackClip);
            else
                clip = trackClip;
        }
        if (SourceOf(m, *t).kind == movie::TrackKind::Text) {
            if (record)
                t->drawnSample = DueSample(m, *t, time);
            keepShown();
            if (DrawTextTrack(m, *t, dst, box, time, clip, naturalW, naturalH)) {
                drew = true;
                opaque = false;
            }
            continue;
        }
        const std::int64_t w = std::int64_t{t->width >> 16} * boxW / naturalW;
        const std::int64_t h = std::int64_t{t->height >> 16} * boxH / naturalH;
        if (record)
            t->drawnSample = DueSample(m, *t, time);
        if (w <= 0 || h <= 0 || w > raster::kMaxMapSide || h > raster::kMaxMapSide)
            continue;
        const std::int64_t at = time - t->offset + t->sourceOffset;
        const RECT         area{box.left, box.top, box.left + static_cast<std::int32_t>(w), box.top + static_cast<std::int32_t>(h)};
        if (Covers(dst, area, clip)) {
            // The whole frame shows: decoded straight into the destination.
            const bool all = area.left == 0 && area.top == 0 && area.right == dst.Width() && area.bottom == dst.Height();
            if (!all)
                keepShown();
            std::int64_t           shown = -1;
            const movie::AreaHolds holds = t->holdsFrame ? movie::AreaHolds::LastFrame : movie::AreaHolds::Anything;
            if (DrawWhole(m, *t, at, dst, area, shown, holds)) {
                t->holdsFrame = alone && shown >= 0;
                drew = true;
                stale = stale && !all;
                whole = whole || all;
                opaque = all && shown >= 0;  // black where nothing shows yet is not opaque
            }
            continue;
        }
        keepShown();
        opaque = false;
        raster::PixelMap& frame = t->frame;
        if (frame.Width() != w || frame.Height() != h || frame.Format() != dst.Format()) {
            frame.Reset();
            if (!frame.Create(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), dst.Format()))
                continue;
        }
        if (frame.Palette() != dst.Palette())
            frame.SetPalette(dst.Palette());
        std::int64_t shown = -1;
        if (m.source->DrawFrame(t->index, at, frame, &shown) != 0)
            continue;
        if (shown < 0)
            Blank(frame, frame.Bounds());  // nothing shown yet: black
        Place(frame, dst, box.left, box.top, clip);
        drew = true;
    }
    keepShown();
    if (whole)
        GWorldRedrawn(redraw, opaque);
    return drew;
}

}  // namespace

// The natural size of the movie: the largest track dimensions.
void NaturalSize(const MovieState& m, std::int32_t& width, std::int32_t& height)
{
    width = 0;
    height = 0;
    for (const TrackState& t : m.tracks) {
        width = std::max(width, t.width >> 16);
        height = std::max(height, t.height >> 16);
    }
}

// The text a text track shows at a movie time, or null; the samples are
// read at first use.
const std::string* TextAt(const MovieState& m, TrackState& t, std::int64_t time)
{
    if (!t.text) {
        std::vector<movie::TextSample> samples;
        if (m.source->ReadText(t.index, samples) != 0)
            samples.clear();
        t.text = std::move(samples);
    }
    const std::int64_t at = time - t.offset + t.sourceOffset;
    for (const movie::TextSample& s : *t.text)
        if (s.time <= at && at < s.time + s.duration)
            return &s.text;
    return nullptr;
}

// Draws the frame due when it changed or a redraw is asked for. True when
// it drew into the destination.
bool DrawDue(MovieState& m, std::int64_t time)
{
    if (m.port == nullptr)
        return false;
    bool changed = m.needsRedraw;
    for (const TrackState& t : m.tracks)
        changed = changed || (Draws(m, t) && DueSample(m, t, time) != t.drawnSample);
    if (!changed)
        return false;
    // A window's port follows the window's pixels; a closed window's shows
    // nothing.
    raster::PixelMap* dst = GWorldPixelsToRedraw(m.port);
    if (dst == nullptr || dst->IsEmpty())
        return false;
    const bool hidden = m.displayClip && m.displayClip->IsEmpty();
    const bool asked = std::exchange(m.needsRedraw, false);
    if (hidden) {
        (void)SyncWindowPort(m.port);  // drawing nothing, it keeps what is shown
        return false;
    }
    return DrawInto(m, *dst, m.box, time, m.displayClip, true, m.port, !asked);
}

void DeliverDrawn(Movie movie)
{
    MovieState* m = Find(movie);
    if (m != nullptr && m->drawProc != nullptr)
        m->drawProc(movie, m->drawRefCon);
}

}  // namespace host::moviestate

namespace host {
using namespace moviestate;

void GetMovieBox(Movie movie, Rect* box)
{
    if (box == nullptr)
        return;
    const MovieState* m = Find(movie);
    *box = m != nullptr ? m->box : Rect{};
}

void SetMovieBox(Movie movie, const Rect& box)
{
    if (MovieState* m = Find(movie)) {
        m->box = box;
        m->needsRedraw = true;
    }
}

void GetMovieGWorld(Movie movie, CGrafPtr* port, GDHandle* device)
{
    const MovieState* m = Find(movie);
    if (port != nullptr)
        *port = m != nullptr ? m->port : nullptr;
    if (device != nullptr)
        *device = m != nullptr ? m->device : nullptr;
}

void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle device)
{
    if (MovieState* m = Find(movie)) {
        m->port = port;
        m->device = device;
        m->needsRedraw = true;
    }
}

RgnHandle GetMovieDisplayClipRgn(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? NewRegionOf(m->displayClip) : RgnHandle::None;
}

void SetMovieDisplayClipRgn(Movie movie, RgnHandle clip)
{
    if (MovieState* m = Find(movie)) {
        m->displayClip = RegionOf(clip);
        m->needsRedraw = true;
    }
}

OSErr InvalidateMovieRegion(Movie movie, RgnHandle /*region*/)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return invalidMovie;
    m->needsRedraw = true;
    return noErr;
}

void SetMovieDrawingCompleteProc(Movie movie, std::int32_t /*flags*/, MovieDrawingCompleteProc proc, void* refCon)
{
    if (MovieState* m = Find(movie)) {
        m->drawProc = proc;
        m->drawRefCon = proc != nullptr ? refCon : nullptr;
    }
}

void SetMoviePlayHints(Movie movie, std::uint32_t flags, std::uint32_t mask)
{
    if (MovieState* m = Find(movie))
        m->hints = (m->hints & ~mask) | (flags & mask);
}

std::uint32_t GetMoviePlayHints(Movie movie)
{
    const MovieState* m = Find(movie);
    return m != nullptr ? m->hints : 0;
}

void SetMediaPlayHints(Media media, std::uint32_t flags, std::uint32_t mask)
{
    const auto [m, t] = FindTrack(static_cast<std::uint32_t>(media));
    if (t != nullptr) {
        t->hints = (t->hints & ~mask) | (flags & mask);
        m->needsRedraw = true;  // text draws by the high-quality hint
    }
}

std::uint32_t GetMediaPlayHints(Media media)
{
    const TrackState* t = FindTrack(static_cast<std::uint32_t>(media)).second;
    return t != nullptr ? t->hints : 0;
}

std::vector<std::byte> GetMoviePict(Movie movie, TimeValue time)
{
    MovieState* m = Find(movie);
    if (m == nullptr)
        return {};
    const std::int32_t w = m->box.right - m->box.left;
    const std::int32_t h = m->box.bottom - m->box.top;
    raster::PixelMap   frame;
    if (w <= 0 || h <= 0 || !frame.Create(w, h, raster::PixelFormat::BGRA_32))
        return {};
    if (!DrawInto(*m, frame, Rect{0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)},
                  ClampToMovie(*m, time), std::nullopt, false))
        return {};
    const RECT      area{0, 0, w, h};
    PictureRecorder recorder(area);
    if (!recorder.DirectBits(frame, area, area))
        return {};
    return recorder.Close();
}
}  // namespace host
