#include "host/movie/MovieSource.h"

#include <algorithm>
#include <array>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include "host/movie/AvLibrary.h"
#include "host/movie/FrameConvert.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieTrackReader.h"

namespace host::movie {
namespace {

using detail::DecodeNext;
using detail::FrameTs;
using detail::kDecodeAheadSamples;
using detail::KeptChanges;
using detail::kMaxPacketsPerCall;
using detail::MovieBase;
using detail::NearestColours;
using detail::SeekReader;
using detail::ToMovie;
using detail::TrackReader;

// The library's layout for a pixel map format; NONE for those converted by
// way of 32-bit pixels (indexed and sub-byte formats). The 16-bit formats
// are stored as little-endian words whatever their name says.
AVPixelFormat AvFormatOf(raster::PixelFormat format)
{
    using raster::PixelFormat;
    switch (format) {
    case PixelFormat::Gray_8: return AV_PIX_FMT_GRAY8;
    case PixelFormat::RGB_555_BE:
    case PixelFormat::RGB_555_LE: return AV_PIX_FMT_RGB555LE;
    case PixelFormat::RGB_565_BE:
    case PixelFormat::RGB_565_LE: return AV_PIX_FMT_RGB565LE;
    case PixelFormat::RGB_24: return AV_PIX_FMT_RGB24;
    case PixelFormat::BGR_24: return AV_PIX_FMT_BGR24;
    case PixelFormat::ARGB_32: return AV_PIX_FMT_ARGB;
    case PixelFormat::ABGR_32: return AV_PIX_FMT_ABGR;
    case PixelFormat::BGRA_32: return AV_PIX_FMT_BGRA;
    case PixelFormat::RGBA_32: return AV_PIX_FMT_RGBA;
    default: return AV_PIX_FMT_NONE;
    }
}

// Encodes the 32-bit pixels of src into the area of out, an indexed or grey
// map of at most 8 bits a pixel, a row at a time; encode takes red, green
// and blue and answers the stored value.
template <typename Encode>
void EncodeRows(const raster::PixelMap& src, raster::PixelMap& out, const RECT& area, Encode encode)
{
    const std::uint32_t bits = out.Bits();
    const std::uint32_t mask = (1u << bits) - 1;
    const std::uint32_t perByte = 8 / bits;
    for (std::int32_t y = 0; y < src.Height(); ++y) {
        const std::uint8_t* in = src.Row(y);
        std::uint8_t*       row = out.Row(area.top + y);
        for (std::int32_t x = 0; x < src.Width(); ++x, in += 4) {
            const std::uint32_t value = encode(in[2], in[1], in[0]) & mask;
            const auto          at = static_cast<std::uint32_t>(area.left + x);
            if (bits == 8) {
                row[at] = static_cast<std::uint8_t>(value);
                continue;
            }
            // Sub-byte pixels: the leftmost in the high bits.
            const std::uint32_t shift = (perByte - 1 - at % perByte) * bits;
            std::uint8_t&       byte = row[at / perByte];
            byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | (value << shift));
        }
    }
}

}  // namespace

std::int32_t MovieSource::DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, std::int64_t* frameTime)
{
    return DrawFrame(track, time, out, out.Bounds(), frameTime);
}

std::int32_t MovieSource::DrawFrame(std::size_t track, std::int64_t time, raster::PixelMap& out, const RECT& area, std::int64_t* frameTime,
                                    AreaHolds holds)
{
    if (frameTime != nullptr) {
        *frameTime = -1;
    }
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Video || out.IsEmpty() || area.left < 0 || area.top < 0 ||
        area.right > out.Width() || area.bottom > out.Height() || area.left >= area.right || area.top >= area.bottom) {
        return err::kNoHandler;
    }
    const std::int64_t wanted = SampleTimeAt(track, time);
    if (wanted < 0) {
        if (m_impl->readers[track]) {
            m_impl->readers[track]->convertedInto = {};  // the caller blanks the area
        }
        return err::kNone;  // nothing shown yet at this time
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    const AVRational    base = m_impl->timeBases[track];
    const std::uint32_t scale = TimeScale();
    if (reader->shownTime != wanted) {
        // Decoding on from the current place serves when the wanted frame is
        // a few samples ahead, or further with no key frame between;
        // otherwise seek back to the key frame before it.
        const auto& samples = m_tracks[track].samples;
        const auto  byTime = [](std::int64_t t, const SampleEntry& s) { return t < s.time; };
        const auto  from = std::upper_bound(samples.begin(), samples.end(), reader->decodedTime, byTime);
        const auto  to = std::upper_bound(samples.begin(), samples.end(), wanted, byTime);
        const bool  far = from < to && to - from > kDecodeAheadSamples && std::any_of(from, to, [](const SampleEntry& s) { return s.key; });
        bool        seek = reader->decodedTime < 0 || wanted < reader->decodedTime || far || reader->ended;
        // A decoder that writes each frame over the last in its own buffer
        // must copy that buffer first while the shown frame still refers to
        // it: decoding on, the shown frame is let go, and found again by a
        // seek in the rare case that no frame up to the wanted one comes.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (seek) {
                // The frame shown before is let go with its place: held, it
                // would make a decoder that writes in place copy its buffer.
                SeekReader(*reader, Av().av_rescale_q(wanted, MovieBase(scale), base));
                Av().av_frame_unref(reader->shown.get());
                reader->shownTime = -1;
            }
            const bool dropped = !seek && reader->inPlace && reader->shownTime >= 0;
            if (dropped) {
                Av().av_frame_unref(reader->shown.get());
                reader->shownTime = -1;
            }
            bool found = false;
            for (int frames = 0; !found && frames < kMaxPacketsPerCall; ++frames) {
                const int result = DecodeNext(*reader, m_impl->opener.timeoutMs);
                if (result == AVERROR_EOF) {
                    reader->ended = true;
                    break;
                }
                if (result < 0) {
                    m_lastError = AvErrorText(result);
                    return MapAvError(result, ErrorPhase::Read, m_impl->opener.Source());
                }
                const std::int64_t at = ToMovie(FrameTs(*reader->frame), base, scale);
                const std::int32_t rows = reader->frame->height;
                reader->decodedTime = at;
                if (at <= wanted) {
                    Av().av_frame_unref(reader->shown.get());
                    Av().av_frame_move_ref(reader->shown.get(), reader->frame.get());
                    reader->shownTime = at;
                    found = at == wanted;
                    reader->sinceConverted.Take(reader->afterShown, rows, reader->RunLength());
                    reader->sinceConverted.Take(reader->sent, rows, reader->RunLength());
                } else {
                    found = reader->shownTime >= 0 || dropped;  // the wanted sample gave no frame of its own
                    reader->afterShown.Take(reader->sent, rows, reader->RunLength());
                }
            }
            if (reader->shownTime >= 0 || !dropped) {
                break;
            }
            seek = true;
        }
        if (reader->shownTime < 0) {
            return m_isStream ? err::kLostConnection : err::kCorrupt;
        }
    }
    if (frameTime != nullptr) {
        *frameTime = reader->shownTime;
    }
    return Convert(*reader, out, area, holds);
}

std::int32_t MovieSource::Convert(TrackReader& reader, raster::PixelMap& out, const RECT& area, AreaHolds holds)
{
    const AVFrame&            frame = *reader.shown;
    TrackReader::Target&      into = reader.convertedInto;
    const TrackReader::Target here{out.Row(area.top) + static_cast<std::ptrdiff_t>(area.left) * (out.Bits() / 8),
                                   area.bottom - area.top > 1 ? out.Row(area.top + 1) - out.Row(area.top) : 0, area.right - area.left,
                                   area.bottom - area.top, out.Format()};
    // Only what changed since the frame there is written, when the caller
    // says the area still holds the frame this track drew last and that
    // frame went there by the direct conversion.
    const bool changesOnly = holds == AreaHolds::LastFrame && into.first != nullptr && into == here;
    into = {};
    if (frame.width <= 0 || frame.height <= 0 || frame.format < 0) {
        return err::kCorrupt;
    }
    const std::int32_t width = area.right - area.left;
    const std::int32_t height = area.bottom - area.top;
    // The scaler takes an 8-bit frame to 16- and 24-bit pixels through YUV,
    // which moves its colours far from the table's: those pixels are made
    // from 32-bit ones, and at the frame's own size straight from the table.
    const bool viaTable = frame.format == AV_PIX_FMT_PAL8 && raster::IsDirect(out.Format()) && out.Bits() < 32;
    if (viaTable && width == frame.width && height == frame.height && frame.data[1] != nullptr) {
        std::array<std::uint32_t, 256> raw{};
        for (std::size_t i = 0; i < raw.size(); ++i) {
            std::uint32_t entry = 0;  // native-endian 0xAARRGGBB
            std::memcpy(&entry, frame.data[1] + i * 4, 4);
            raw[i] = out.Encode(entry | 0xFF000000u);
        }
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* in = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
            for (std::int32_t x = 0; x < width; ++x) {
                out.SetRawAt(area.left + x, area.top + y, raw[in[x]]);
            }
        }
        return err::kNone;
    }
    KeptChanges&        since = reader.sinceConverted;
    const FrameChanges* changes = nullptr;
    if (changesOnly && !viaTable && since.Spans().None() && since.HasUnread()) {
        // The one packet since that frame, read and converted in one pass;
        // the whole frame when it cannot be.
        const AVPacket& packet = since.Unread();
        if (ConvertRunLengthChanges(frame, out, area, packet.data, static_cast<std::size_t>(std::max(packet.size, 0)), reader.runLengthDepth)) {
            into = here;
            since.Clear(frame.height);
            return err::kNone;
        }
    } else if (changesOnly) {
        since.Read(reader.RunLength());
        changes = &since.Spans();
    }
    if (!viaTable && ConvertFrame(frame, out, area, changes, reader.scratch)) {
        into = here;
        since.Clear(frame.height);
        return err::kNone;
    }
    const AVPixelFormat direct = viaTable ? AV_PIX_FMT_NONE : AvFormatOf(out.Format());
    // Otherwise the scaler, made again only when what it converts changes.
    // Its fast YUV path, taken without accurate rounding, leaves the last
    // columns of rows whose width is not a multiple of 8 unwritten; its
    // conversions between RGB layouts cost the same either way.
    const AVPixelFormat      target = direct == AV_PIX_FMT_NONE ? AV_PIX_FMT_BGRA : direct;
    constexpr int            kFlags = SWS_BILINEAR | SWS_ACCURATE_RND;
    const std::array<int, 6> wanted{frame.width, frame.height, frame.format, width, height, target};
    if (!reader.sws || reader.swsFor != wanted) {
        reader.sws.reset(Av().sws_getCachedContext(reader.sws.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width, height,
                                                   target, kFlags, nullptr, nullptr, nullptr));
        reader.swsFor = wanted;
    }
    if (!reader.sws) {
        return err::kNoHandler;
    }
    if (direct != AV_PIX_FMT_NONE && !out.IsBottomUp() && area.left == 0 && area.right == out.Width()) {
        // Straight into the rows of the area. The scaler may write past the
        // end of a row into the next, which it writes afterwards, so only
        // whole top-down rows are written this way.
        std::uint8_t* planes[4] = {out.Row(area.top), nullptr, nullptr, nullptr};
        int           strides[4] = {static_cast<int>(out.RowBytes()), 0, 0, 0};
        Av().sws_scale(reader.sws.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
        return err::kNone;
    }
    // Otherwise through top-down pixels the reader keeps: in the map's own
    // format, then copied row by row; or 32-bit for formats the scaler does
    // not write, then encoded a row at a time.
    const raster::PixelFormat kept = direct == AV_PIX_FMT_NONE ? raster::PixelFormat::BGRA_32 : out.Format();
    if (reader.scratch.Width() != width || reader.scratch.Height() != height || reader.scratch.Format() != kept) {
        reader.scratch.Reset();
        if (!reader.scratch.Create(width, height, kept)) {
            return err::kNoHandler;
        }
    }
    std::uint8_t* planes[4] = {reader.scratch.Data(), nullptr, nullptr, nullptr};
    int           strides[4] = {static_cast<int>(reader.scratch.RowBytes()), 0, 0, 0};
    Av().sws_scale(reader.sws.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    if (direct != AV_PIX_FMT_NONE) {
        const std::size_t offset = static_cast<std::size_t>(area.left) * (out.Bits() / 8);
        const std::size_t bytes = static_cast<std::size_t>(width) * (out.Bits() / 8);
        for (std::int32_t y = 0; y < height; ++y) {
            std::copy_n(reader.scratch.Row(y), bytes, out.Row(area.top + y) + offset);
        }
        return err::kNone;
    }
    const raster::PixelFormat format = out.Format();
    if (raster::IsDirect(format)) {
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* in = reader.scratch.Row(y);
            for (std::int32_t x = 0; x < width; ++x, in += 4) {
                out.SetRawAt(area.left + x, area.top + y, out.Encode(raster::MakeArgb(0xFF, in[2], in[1], in[0])));
            }
        }
    } else if (format == raster::PixelFormat::Indexed_1 && out.Palette().empty()) {
        EncodeRows(reader.scratch, out, area, [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r + g + b >= 384 ? 1u : 0u; });
    } else if (raster::IsIndexed(format)) {
        reader.nearest.Use(out.Palette());
        NearestColours& nearest = reader.nearest;
        EncodeRows(reader.scratch, out, area, [&nearest](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return nearest.Nearest(raster::MakeArgb(0, r, g, b)); });
    } else {
        const std::uint32_t top = (1u << out.Bits()) - 1;
        EncodeRows(reader.scratch, out, area, [top](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
            const std::uint32_t luma = (r * 30 + g * 59 + b * 11) / 100;
            return (luma * top + 127) / 255;
        });
    }
    return err::kNone;
}

}  // namespace host::movie
