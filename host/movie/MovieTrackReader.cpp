/*
 * Opens, reads and seeks a demuxer and decoder that belong to one track, made when the track is
 * first asked for and then kept. Packets of the track's stream go to the decoder until a frame
 * comes out; on the way the colour table is saved or handed back, and what run-length packets
 * change is recorded. A seek resets everything tied to the old position. A newly opened reader
 * must be seeked before it decodes, because opening a video track uses up a packet. Failures
 * travel as negative FFmpeg codes, which MovieSource::Reader maps to movie errors when opening
 * fails.
 */
#include "host/movie/MovieTrackReader.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "host/movie/AvLibrary.h"
#include "host/movie/MovieErrors.h"
#include "host/movie/MovieServices.h"

namespace host::movie {
namespace detail {

// May leave the caller's packet blank, since its reference is moved here. Only a packet that owns
// a counted buffer can be kept, as other data might not outlive the call. When something is
// already held, the older packet is read first, then this one.
void KeptChanges::Add(AVPacket& packet, const RunLengthFrame& frame)
{
    if (m_unread && !HasUnread() && m_spans.None() && packet.buf != nullptr && packet.data != nullptr) {
        Av().av_packet_move_ref(m_unread.get(), &packet);
        return;
    }
    Read(frame);
    AddRunLengthChanges(packet.data, static_cast<std::size_t>(std::max(packet.size, 0)), frame.width, frame.height, frame.depth, m_spans);
}

// Releases the packet once read, so a second call does nothing.
void KeptChanges::Read(const RunLengthFrame& frame)
{
    if (!HasUnread())
        return;
    AddRunLengthChanges(m_unread->data, static_cast<std::size_t>(std::max(m_unread->size, 0)), frame.width, frame.height, frame.depth, m_spans);
    Av().av_packet_unref(m_unread.get());
}

// When nothing is held here, the other's unread packet changes hands without being read. Otherwise
// both are read into spans before merging, as there is room for just one unread packet. Either way
// the other ends up with none.
void KeptChanges::Take(KeptChanges& other, std::int32_t rows, const RunLengthFrame& frame)
{
    if (m_unread && !HasUnread() && m_spans.None()) {
        m_spans.Take(other.m_spans, rows);
        if (other.HasUnread())
            Av().av_packet_move_ref(m_unread.get(), other.m_unread.get());
        return;
    }
    Read(frame);
    other.Read(frame);
    m_spans.Take(other.m_spans, rows);
}

// The counts behind WorkDone, kept by the movie layer's services.
SourceWork& Work()
{
    return GetMovieServices().sourceWork;
}

namespace {

// Keeps the colour table the packet carries, or gives it the kept one when
// the decoder needs it. The demuxer hands an 8-bit stream's table only to
// the first packet it reads after opening, and a seek drops that packet.
void CarryPalette(TrackReader& reader, AVPacket& packet)
{
    std::size_t         size = 0;
    const std::uint8_t* own = Av().av_packet_get_side_data(&packet, AV_PKT_DATA_PALETTE, &size);
    // A table in the packet replaces the kept one, and the decoder gets it from the packet itself.
    // Only without one is the kept table attached, once after each seek.
    if (own != nullptr && size == AVPALETTE_SIZE) {
        reader.palette.assign(own, own + size);
    } else if (reader.paletteDue && reader.palette.size() == AVPALETTE_SIZE) {
        std::uint8_t* side = Av().av_packet_new_side_data(&packet, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
        if (side == nullptr) {
            return;  // out of memory: the next packet tries again
        }
        std::copy(reader.palette.begin(), reader.palette.end(), side);
    }
    // Also reached when no table is kept, so streams without a palette do not stay marked as
    // waiting for one.
    reader.paletteDue = false;
}

}  // namespace

int NextPacket(TrackReader& reader, std::uint32_t timeoutMs)
{
    for (int i = 0; i < kMaxPacketsPerCall; ++i) {
        // Armed anew for each packet, so the timeout bounds a single read, not the whole call.
        reader.demuxer.deadline->Arm(timeoutMs);
        // Releases the previous packet, whose reference the next read would otherwise overwrite.
        Av().av_packet_unref(reader.packet.get());
        const int result = Av().av_read_frame(reader.demuxer.ctx.get(), reader.packet.get());
        if (result < 0) {
            return result;
        }
        if (reader.packet->stream_index == reader.stream) {
            return 0;
        }
    }
    // Not AVERROR_EOF, so that giving up is not mistaken for the end of the stream.
    return AVERROR_INVALIDDATA;
}

int OpenReader(const Opener& opener, int stream, TrackKind kind, const AVCodecParameters& par, TrackReader& reader)
{
    int result = OpenDemuxer(opener, reader.demuxer, kind == TrackKind::Text);
    if (result < 0) {
        return result;
    }
    AVFormatContext* ctx = reader.demuxer.ctx.get();
    // The index was found by an earlier opening, so it is checked against the streams of this one.
    if (stream < 0 || static_cast<unsigned>(stream) >= ctx->nb_streams) {
        return AVERROR_STREAM_NOT_FOUND;
    }
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        ctx->streams[i]->discard = static_cast<int>(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    reader.stream = stream;
    reader.packet.reset(Av().av_packet_alloc());
    if (!reader.packet) {
        return AVERROR(ENOMEM);
    }
    if (kind == TrackKind::Text) {
        return 0;  // text is read from the packets themselves
    }
    const AVCodec* decoder = Av().avcodec_find_decoder(par.codec_id);
    if (decoder == nullptr) {
        return AVERROR_DECODER_NOT_FOUND;
    }
    reader.codec.reset(Av().avcodec_alloc_context3(decoder));
    reader.frame.reset(Av().av_frame_alloc());
    reader.shown.reset(Av().av_frame_alloc());
    if (!reader.codec || !reader.frame || !reader.shown) {
        return AVERROR(ENOMEM);
    }
    if ((result = Av().avcodec_parameters_to_context(reader.codec.get(), &par)) < 0) {
        return result;
    }
    reader.codec->thread_count = 1;              // the same frames on every machine
    reader.codec->max_pixels = kMaxVideoPixels;  // also for sizes changed inside the stream
    reader.codec->pkt_timebase = ctx->streams[stream]->time_base;
    if ((result = Av().avcodec_open2(reader.codec.get(), decoder, nullptr)) < 0) {
        return result;
    }
    ++detail::Work().decodersOpened;
    reader.inPlace = par.codec_id == AV_CODEC_ID_QTRLE;
    // Other depths leave runLengthDepth at 0, and DecodeNext then counts the whole picture as
    // changed.
    if (par.codec_id == AV_CODEC_ID_QTRLE && (par.bits_per_coded_sample == 16 || par.bits_per_coded_sample == 24 || par.bits_per_coded_sample == 32)) {
        reader.runLengthDepth = par.bits_per_coded_sample;
    }
    // The first packet holds the colour table of an 8-bit stream. Every use
    // of the reader seeks before it decodes, so the packet is not lost.
    if (par.codec_type == AVMEDIA_TYPE_VIDEO && NextPacket(reader, opener.timeoutMs) == 0) {
        CarryPalette(reader, *reader.packet);
    }
    Av().av_packet_unref(reader.packet.get());
    return 0;
}

// Takes the next decoded frame into reader.frame, feeding the decoder packets
// as it asks: 0, AVERROR_EOF after the last frame, or an error.
int DecodeNext(TrackReader& reader, std::uint32_t timeoutMs)
{
    for (int packets = 0; packets < kMaxPacketsPerCall; ++packets) {
        // The decoder is asked before any packet is read, since one packet may yield several
        // frames, or none. EAGAIN is the only answer that means it needs more input.
        int result = Av().avcodec_receive_frame(reader.codec.get(), reader.frame.get());
        if (result != AVERROR(EAGAIN)) {
            return result;
        }
        result = NextPacket(reader, timeoutMs);
        if (result == AVERROR_EOF) {
            // After this the decoder hands out the frames it still holds and then reports
            // AVERROR_EOF, which ends the loop above.
            Av().avcodec_send_packet(reader.codec.get(), nullptr);  // drains the decoder
            continue;
        }
        if (result < 0) {
            return result;
        }
        CarryPalette(reader, *reader.packet);
        result = Av().avcodec_send_packet(reader.codec.get(), reader.packet.get());
        // Must follow the send: Add may move the packet's reference away and leave nothing to
        // decode.
        if (reader.runLengthDepth != 0) {
            reader.sent.Add(*reader.packet, reader.RunLength());
        } else {
            reader.sent.MarkAll();
        }
        // Invalid data in one packet is passed over, and decoding goes on with the next; other
        // errors end the call.
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
            return result;
        }
    }
    return AVERROR_INVALIDDATA;
}

void SeekReader(TrackReader& reader, std::int64_t streamTs)
{
    // Comes before the seek, so that the seek and the reads after it do not use stale bytes.
    ReadAgainIfChanged(reader.demuxer);
    // Lands at or before the wanted time, so callers decode forward from there to the exact frame.
    Av().av_seek_frame(reader.demuxer.ctx.get(), reader.stream, streamTs, AVSEEK_FLAG_BACKWARD);
    if (reader.codec) {
        // Drops frames from the old position and also ends draining, so a reader that reached its
        // end can decode again.
        Av().avcodec_flush_buffers(reader.codec.get());
    }
    reader.ended = false;
    reader.decodedTime = -1;
    reader.paletteDue = true;
    // After a jump the next picture may differ anywhere from the last one, so recorded spans no
    // longer describe the change.
    reader.sent.MarkAll();
    reader.afterShown.MarkAll();
    reader.convertedInto = {};
}

std::int64_t FrameTs(const AVFrame& frame)
{
    // The fallback may itself be AV_NOPTS_VALUE, so callers can receive a frame without a time.
    return frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
}

}  // namespace detail

detail::TrackReader* MovieSource::Reader(std::size_t track, std::int32_t& code)
{
    code = err::kNone;
    if (track >= m_tracks.size() || m_impl->streamOf[track] < 0 || !m_tracks[track].playable) {
        code = err::kNoHandler;
        return nullptr;
    }
    auto& reader = m_impl->readers[track];
    if (!reader) {
        // Opened outside the slot, so a failure leaves the slot empty and the next call tries
        // again. The returned pointer stays owned by the movie source.
        auto      opened = std::make_unique<detail::TrackReader>();
        const int result = detail::OpenReader(m_impl->opener, m_impl->streamOf[track], m_tracks[track].kind, *m_impl->params[track], *opened);
        if (result < 0) {
            m_lastError = AvErrorText(result);
            code = MapAvError(result, ErrorPhase::Connect, m_impl->opener.Source());
            return nullptr;
        }
        reader = std::move(opened);
    }
    return reader.get();
}

}  // namespace host::movie
