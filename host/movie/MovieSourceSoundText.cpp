/*
 * Turns a track's packets into sound for a sink or into text samples. A sound seek is only noted
 * when asked for; the next read carries it out, then decodes frame by frame, resamples each into
 * 16-bit interleaved sound, trims what lies before the sought time and queues the rest in the
 * track reader. Reads take from that queue, so what one call decodes beyond its need serves the
 * next. Text bypasses the decoder: its packets are parsed directly in one pass, after which the
 * reader is released.
 */
#include "host/movie/MovieSource.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "host/movie/AvLibrary.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieTrackReader.h"

namespace host::movie {
namespace {

using detail::DecodeNext;
using detail::FrameTs;
using detail::kMaxPacketsPerCall;
using detail::kMaxSampleRate;
using detail::kMaxSoundFramesPerRead;
using detail::kMaxTextBytes;
using detail::kMinSampleRate;
using detail::MovieBase;
using detail::NextPacket;
using detail::SeekReader;
using detail::ToMovie;
using detail::TrackReader;

// Resamples the decoded frame into the reader's pending sound, dropping what
// lies before a seek's time. The resampler is rebuilt whenever the frame's
// layout, rate or sample format differs from the one it was made for, as the
// resampler reads its input by that description.
std::int32_t AppendSound(TrackReader& reader, const AudioFormat& format, std::int64_t from, AVRational base, std::uint32_t scale)
{
    AVFrame& frame = *reader.frame;
    // An empty frame counts as success, so the caller's loop simply goes on to the next one.
    if (frame.nb_samples <= 0 || frame.ch_layout.nb_channels <= 0) {
        Av().av_frame_unref(&frame);
        return err::kNone;
    }
    // The lower bound matters most: 1024 samples claimed to be at 1 Hz would become about 45
    // million frames at 44100 Hz.
    if (frame.sample_rate < kMinSampleRate || frame.sample_rate > kMaxSampleRate) {
        Av().av_frame_unref(&frame);
        return err::kCorrupt;  // one such frame would resample into an absurd amount of sound
    }
    // The comparison answers 0 only for equal layouts, so an error from it also leads to a
    // rebuild.
    const bool same = reader.swr && reader.inRate == frame.sample_rate && reader.inFormat == frame.format &&
                      Av().av_channel_layout_compare(&reader.inLayout, &frame.ch_layout) == 0;
    if (!same) {
        reader.swr.reset();
        Av().av_channel_layout_uninit(&reader.inLayout);
        AVChannelLayout outLayout;
        Av().av_channel_layout_default(&outLayout, format.channels);
        SwrContext* swr = nullptr;
        // The new context stays in the local pointer until every step has succeeded. On failure
        // the reader is left without a resampler, so the next frame tries again instead of
        // matching a half-made one.
        const bool  made = Av().swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, format.sampleRate, &frame.ch_layout,
                                                    static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) >= 0 &&
                          Av().swr_init(swr) >= 0 && Av().av_channel_layout_copy(&reader.inLayout, &frame.ch_layout) >= 0;
        Av().av_channel_layout_uninit(&outLayout);
        if (!made) {
            Av().swr_free(&swr);
            return err::kNoHandler;
        }
        reader.swr.reset(swr);
        reader.inRate = frame.sample_rate;
        reader.inFormat = frame.format;
    }
    // A negative dropFrames means not yet measured, and from is negative unless this read began
    // with a seek. The count is therefore taken once, at the first frame after the seek.
    if (reader.dropFrames < 0 && from >= 0) {
        // Frames of the first decoded block that lie before the seek, counted
        // in output samples: rounding the block's start to the time scale
        // first would misplace it by many samples.
        const std::int64_t start = Av().av_rescale_q(FrameTs(frame), base, AVRational{1, format.sampleRate});
        // With a time scale of 600 and 44100 Hz output, a seek to 900 is output frame 66150; a
        // block starting at 65536 then has 614 frames to drop. A block that starts later drops
        // none.
        const std::int64_t wanted = Av().av_rescale(from, format.sampleRate, std::max<std::uint32_t>(scale, 1));
        reader.dropFrames = std::max<std::int64_t>(wanted - start, 0);
    }
    // An upper bound that includes input the resampler still holds from earlier frames, so the
    // buffer sized from it can take all the output.
    const int room = Av().swr_get_out_samples(reader.swr.get(), frame.nb_samples);
    if (room <= 0 || static_cast<std::size_t>(room) > kMaxSoundFramesPerRead) {
        Av().av_frame_unref(&frame);
        return room <= 0 ? err::kNone : err::kCorrupt;
    }
    const auto        channels = static_cast<std::ptrdiff_t>(format.channels);
    const std::size_t needed = static_cast<std::size_t>(room) * static_cast<std::size_t>(channels);
    if (reader.converted.size() < needed)
        reader.converted.resize(needed);
    // Interleaved output has a single plane, so the address of one pointer is enough. The room
    // passed below counts frames, not single values.
    auto*     plane = reinterpret_cast<std::uint8_t*>(reader.converted.data());
    const int made = Av().swr_convert(reader.swr.get(), &plane, room, const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    Av().av_frame_unref(&frame);
    if (made < 0) {
        return err::kCorrupt;
    }
    // The drop may span several blocks: with 1500 to drop and blocks of 1024, the first is
    // discarded whole and the second loses 476 and keeps 548.
    const std::int64_t drop = std::min<std::int64_t>(std::max<std::int64_t>(reader.dropFrames, 0), made);
    reader.dropFrames -= drop;
    reader.pending.Push(reader.converted.data() + drop * channels, static_cast<std::size_t>((made - drop) * channels));
    return err::kNone;
}

}  // namespace

// Notes the place without moving the demuxer, so of several seeks in a row only the last costs
// anything. Queued sound is discarded at once, and a negative time counts as 0.
std::int32_t MovieSource::SeekSound(std::size_t track, std::int64_t time)
{
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Sound) {
        return err::kNoHandler;
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    reader->soundFrom = std::max<std::int64_t>(time, 0);
    reader->pending.Clear();
    return err::kNone;
}

std::int32_t MovieSource::ReadSound(std::size_t track, const AudioFormat& format, std::size_t maxFrames, std::vector<std::int16_t>& out, std::size_t& frames)
{
    frames = 0;
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Sound || format.channels < 1 || format.channels > 8 || format.sampleRate < 1) {
        return err::kNoHandler;
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    // Capped before it is multiplied by the channel count, which also limits how much one call can
    // queue.
    maxFrames = std::min(maxFrames, kMaxSoundFramesPerRead);
    const AVRational    base = m_impl->timeBases[track];
    const std::uint32_t scale = TimeScale();
    const auto          channels = static_cast<std::size_t>(format.channels);
    // Queued sound is in the old format and cannot be kept. With no seek waiting, a change of
    // format starts the track again from time 0.
    if (reader->swrFormat.sampleRate != format.sampleRate || reader->swrFormat.channels != format.channels) {
        reader->swr.reset();
        reader->pending.Clear();
        reader->swrFormat = format;
        if (reader->soundFrom < 0) {
            reader->soundFrom = 0;
        }
    }
    // The seek may land before the wanted time; the frames in between are dropped after
    // resampling. The resampler goes too, since it may hold sound from the old place.
    if (reader->soundFrom >= 0) {
        SeekReader(*reader, Av().av_rescale_q(reader->soundFrom, MovieBase(scale), base));
        reader->swr.reset();
        reader->pending.Clear();
        reader->dropFrames = -1;  // measured at the first decoded frame
    }
    // Taken and cleared, so that the next read goes on from here instead of seeking again.
    const std::int64_t from = reader->soundFrom;
    reader->soundFrom = -1;
    // The queue counts single values, not frames: 1024 stereo frames need 2048. The cap on decodes
    // ends the loop even when frames yield no sound, and the call then answers with fewer frames.
    for (int decoded = 0; reader->pending.Size() < maxFrames * channels && decoded < kMaxPacketsPerCall; ++decoded) {
        const int result = DecodeNext(*reader, m_impl->opener.timeoutMs);
        if (result == AVERROR_EOF) {
            break;
        }
        if (result < 0) {
            m_lastError = AvErrorText(result);
            return MapAvError(result, ErrorPhase::Read, m_impl->opener.Source());
        }
        if (const std::int32_t converted = AppendSound(*reader, format, from, base, scale); converted != err::kNone) {
            return converted;
        }
    }
    frames = std::min(maxFrames, reader->pending.Size() / channels);
    reader->pending.PopInto(out, frames * channels);
    return err::kNone;
}

// A text sample: a 16-bit big-endian length, then that many bytes of text,
// then optional style boxes, which are not read.
std::int32_t MovieSource::ReadText(std::size_t track, std::vector<TextSample>& samples)
{
    // Emptied before any check, so a refused call leaves no old samples; a read that fails midway
    // keeps those gathered so far.
    samples.clear();
    if (track >= m_tracks.size() || m_tracks[track].kind != TrackKind::Text) {
        return err::kNoHandler;
    }
    std::int32_t code = err::kNone;
    TrackReader* reader = Reader(track, code);
    if (reader == nullptr) {
        return code;
    }
    SeekReader(*reader, 0);
    const AVRational    base = m_impl->timeBases[track];
    const std::uint32_t scale = TimeScale();
    // The index gives the expected number of packets; the fixed allowance on top tolerates extra
    // ones but still ends the loop.
    for (std::size_t i = 0; i < m_tracks[track].samples.size() + kMaxPacketsPerCall; ++i) {
        const int result = NextPacket(*reader, m_impl->opener.timeoutMs);
        if (result == AVERROR_EOF) {
            break;
        }
        if (result < 0) {
            m_lastError = AvErrorText(result);
            // Leaves the loop rather than the method, so that the reader is still released below.
            code = MapAvError(result, ErrorPhase::Read, m_impl->opener.Source());
            break;
        }
        const AVPacket& packet = *reader->packet;
        if (packet.pts == AV_NOPTS_VALUE) {
            continue;
        }
        // A sample too short for the length reads as empty text.
        const std::size_t length = packet.size < 2 ? 0 : (static_cast<std::size_t>(packet.data[0]) << 8) | packet.data[1];
        // A nonzero length implies at least 2 bytes, so the subtraction cannot wrap. A 10-byte
        // packet may claim up to 8 bytes of text.
        if (length > 0 && length > static_cast<std::size_t>(packet.size) - 2) {
            continue;  // a length past the sample: not text we can read
        }
        TextSample sample;
        sample.time = ToMovie(packet.pts, base, scale);
        sample.duration = ToMovie(packet.duration, base, scale);
        if (length > 0) {
            // Overlong text is cut at the limit, not refused, and the bytes are copied as stored,
            // without conversion.
            sample.text.assign(reinterpret_cast<const char*>(packet.data + 2), std::min(length, kMaxTextBytes));
        }
        samples.push_back(std::move(sample));
    }
    // The text is read whole and kept by the caller: the demuxer is let go.
    m_impl->readers[track].reset();
    return code;
}

}  // namespace host::movie
