/*
 * Reads and changes single tracks of the loaded movie, along with its display clip and what it
 * keeps in memory. Callers name a track by an index from 0; m_Track turns it into a host handle,
 * and a missing one mostly leads to a neutral answer or no action. Values are converted on the way
 * between the host's signed and fixed-point forms and the class's own types. Fades are started by
 * EnableTrack, which queues them in m_lsFades, and carried on by m_FadeStep, which has to be
 * called repeatedly. Memory requests pass through m_ChangeRam, for one track or the whole movie.
 */
#include <array>

#include "lib/core/AssertFailed.h"
#include "lib/media/QtCLASS.h"

namespace {

// Packs four characters with the first in the highest byte: "sbtl" gives 0x7362746C. The array
// reference of size 5 makes a literal of any other length fail to compile. The casts to unsigned
// char keep a character above 0x7F from spreading its sign into the higher bytes.
constexpr host::OSType FourCc(const char (&sz)[5])
{
    return (static_cast<host::OSType>(static_cast<unsigned char>(sz[0])) << 24) |
           (static_cast<host::OSType>(static_cast<unsigned char>(sz[1])) << 16) |
           (static_cast<host::OSType>(static_cast<unsigned char>(sz[2])) << 8) |
           static_cast<host::OSType>(static_cast<unsigned char>(sz[3]));
}

// Kinds of track that take the movie's own media type.
constexpr std::array<host::OSType, 14> aMovieTypeKinds{
    FourCc("sprt"),
    FourCc("strm"),
    FourCc("tmcd"),
    FourCc("musi"),
    FourCc("qd3d"),
    FourCc("rsrc"),
    FourCc("hndl"),
    FourCc("hint"),
    FourCc("gnrc"),
    FourCc("MPEG"),
    FourCc("flsh"),
    FourCc("twen"),
    FourCc("url "),
    FourCc("wire"),
};

// Text samples in a movie file written as subtitles carry this handler.
constexpr host::OSType SubtitleMediaType = FourCc("sbtl");

// A track's layer as a z order and back: smaller layers are in front.
constexpr LONG lLAYER_TO_Z = 0x7FFF;

constexpr std::int32_t RamFlags(QtCLASS::RamMode eMode)
{
    switch (eMode) {
    case QtCLASS::Ram_Unkeep:
        return host::unkeepInRam;
    case QtCLASS::Ram_Keep:
        return host::keepInRam;
    case QtCLASS::Ram_Flush:
        return host::flushFromRam;
    }
    // Reached only by a value outside the three modes, for which no flag is set.
    return 0;
}

// Puts whole pixels in the upper 16 bits of a 16.16 number: 320 becomes 0x01400000. Anything above
// 0x7FFF is limited to it, since the shift would otherwise reach the sign bit.
host::Fixed ToFixed(ULONG ulValue)
{
    constexpr ULONG ulMAX = 0x7FFF;
    return static_cast<host::Fixed>((ulValue < ulMAX ? ulValue : ulMAX) << 16);
}

}  // namespace

host::Track QtCLASS::m_Track(ULONG ulTrack)
{
    if (m_mMovie == host::Movie::None || ulTrack >= GetTrackCount())
        return host::Track::None;
    // The host counts tracks from 1, so index 0 asks for track 1.
    return host::GetMovieIndTrack(m_mMovie, static_cast<std::int32_t>(ulTrack) + 1);
}

ULONG QtCLASS::GetTrackCount()
{
    const std::int32_t lCount = host::GetMovieTrackCount(m_mMovie);
    // A negative count becomes 0; cast to unsigned it would send the loops over the tracks far
    // past the end.
    return lCount > 0 ? static_cast<ULONG>(lCount) : 0;
}

ULONG QtCLASS::GetTrackMediaType(ULONG ulTrack)
{
    const host::Media media = host::GetTrackMedia(m_Track(ulTrack));
    if (media == host::Media::None)
        return ulTRACK_TYPE_OTHER;
    // Stays 0 if the host writes no type, which matches none of the kinds below and ends as
    // ulTRACK_TYPE_OTHER.
    host::OSType type = 0;
    host::GetMediaHandlerDescription(media, &type);
    if (type == host::VideoMediaType)
        return MType_Video;
    if (type == host::SoundMediaType)
        return MType_Audio;
    if (type == host::TextMediaType || type == SubtitleMediaType)
        return MType_Text;
    for (host::OSType kind : aMovieTypeKinds) {
        if (kind == type)
            return GetMediaType();
    }
    return ulTRACK_TYPE_OTHER;
}

MediaTimeCLASS QtCLASS::GetTrackOffset(ULONG ulTrack)
{
    const host::Track track = m_Track(ulTrack);
    if (track == host::Track::None)
        return MediaTimeCLASS(ulDEFAULT_TIME_SCALE, 0);
    const host::TimeValue tv = host::GetTrackOffset(track);
    // MediaTimeCLASS is given an unsigned value here, so a negative offset is answered as 0
    // instead of a huge time.
    return MediaTimeCLASS(GetTimeScale(), tv > 0 ? static_cast<ULONG>(tv) : 0);
}

void QtCLASS::SetTrackOffset(ULONG ulTrack, const MediaTimeCLASS& mt)
{
    const host::Track track = m_Track(ulTrack);
    // The host's time value is signed, so anything above 0x7FFFFFFF would turn negative. An
    // unusable time is ignored without a report.
    if (track != host::Track::None && m_InScale(mt) && mt.GetValue() <= 0x7FFFFFFF)
        host::SetTrackOffset(track, static_cast<host::TimeValue>(mt.GetValue()));
}

MediaTimeCLASS QtCLASS::GetTotalTrackTime(ULONG ulTrack)
{
    const host::Track     track = m_Track(ulTrack);
    const host::TimeValue tv = track != host::Track::None ? host::GetTrackDuration(track) : 0;
    return MediaTimeCLASS(GetTimeScale(), tv > 0 ? static_cast<ULONG>(tv) : 0);
}

VolumeCLASS QtCLASS::GetTrackVolume(ULONG ulTrack)
{
    // Remains the answer when there is no such track, so a missing track reads as silent.
    VolumeCLASS       vol(0);
    const host::Track track = m_Track(ulTrack);
    if (track != host::Track::None)
        vol.QtSet(host::GetTrackVolume(track));
    return vol;
}

void QtCLASS::SetTrackVolume(ULONG ulTrack, const VolumeCLASS& vol)
{
    const host::Track track = m_Track(ulTrack);
    if (track != host::Track::None)
        host::SetTrackVolume(track, vol.QtGet());
}

// Answers the track's size only, placed at 0,0; its position within the movie is not included.
RectCLASS QtCLASS::GetTrackRect(ULONG ulTrack)
{
    const host::Track track = m_Track(ulTrack);
    if (track == host::Track::None)
        return RectCLASS();
    host::Fixed fxWidth = 0;
    host::Fixed fxHeight = 0;
    host::GetTrackDimensions(track, &fxWidth, &fxHeight);
    // Drops the fraction of the 16.16 number: 0x01408000, which is 320.5, gives 320.
    return RectCLASS(0, 0, fxWidth / 0x10000, fxHeight / 0x10000);
}

// Only the width and height of rc are used; its position has no effect.
void QtCLASS::SetTrackRect(ULONG ulTrack, const RectCLASS& rc)
{
    const host::Track track = m_Track(ulTrack);
    if (track != host::Track::None)
        host::SetTrackDimensions(track, ToFixed(rc.GetWidth()), ToFixed(rc.GetHeight()));
}

RegionCLASS QtCLASS::GetTrackDisplayClip(ULONG ulTrack)
{
    const host::Track track = m_Track(ulTrack);
    if (track == host::Track::None)
        return RegionCLASS();
    const RgnHandle hRgn = host::GetTrackClipRgn(track);
    return hRgn != RgnHandle::None ? RegionCLASS(hRgn, TRUE) : RegionCLASS();
}

void QtCLASS::SetTrackDisplayClip(ULONG ulTrack, const RegionCLASS& rgn)
{
    const host::Track track = m_Track(ulTrack);
    if (track != host::Track::None)
        host::SetTrackClipRgn(track, rgn.GetQtmlRgn());
}

ZOrderCLASS QtCLASS::GetTrackLayer(ULONG ulTrack)
{
    const host::Track track = m_Track(ulTrack);
    if (track == host::Track::None)
        return ZOrderCLASS();
    // Moves signed layers up so that they can be held as unsigned z orders without changing their
    // order: layer -1 becomes 32766 and layer 0 becomes 32767.
    return ZOrderCLASS(static_cast<ULONG>(static_cast<LONG>(host::GetTrackLayer(track)) + lLAYER_TO_Z));
}

void QtCLASS::SetTrackLayer(ULONG ulTrack, const ZOrderCLASS& z)
{
    const host::Track track = m_Track(ulTrack);
    // Undoes the shift in GetTrackLayer: z order 32768 is layer 1. The largest z order whose layer
    // fits 16 bits is 0xFFFE.
    if (track != host::Track::None)
        host::SetTrackLayer(track, static_cast<std::int16_t>(static_cast<LONG>(z.GetValue()) - lLAYER_TO_Z));
}

BitCLASS<16> QtCLASS::GetTrackQuality(ULONG ulTrack)
{
    const host::Media media = host::GetTrackMedia(m_Track(ulTrack));
    if (media == host::Media::None)
        return BitCLASS<16>();
    return BitCLASS<16>(static_cast<WORD>(host::GetMediaQuality(media)));
}

void QtCLASS::SetTrackQuality(ULONG ulTrack, const BitCLASS<16>& bitQuality)
{
    const host::Media media = host::GetTrackMedia(m_Track(ulTrack));
    if (media != host::Media::None)
        host::SetMediaQuality(media, static_cast<std::int16_t>(bitQuality.GetDWORD() & 0xFFFF));
}

void QtCLASS::SetTrackPlayHints(ULONG ulTrack, const BitCLASS<32>& bitHints)
{
    const host::Media media = host::GetTrackMedia(m_Track(ulTrack));
    // The same bits serve as values and as mask, so these hints are turned on and the others keep
    // their state.
    if (media != host::Media::None)
        host::SetMediaPlayHints(media, bitHints.GetDWORD(), bitHints.GetDWORD());
}

void QtCLASS::ClearTrackPlayHints(ULONG ulTrack, const BitCLASS<32>& bitHints)
{
    const host::Media media = host::GetTrackMedia(m_Track(ulTrack));
    // Zero values under the mask turn off just the hints named in bitHints.
    if (media != host::Media::None)
        host::SetMediaPlayHints(media, 0, bitHints.GetDWORD());
}

// Touches video tracks alone, and the mask limits the change to the loop hint, so hints set
// through SetTrackPlayHints stay.
void QtCLASS::m_SetVisualLoopHints(Boolean bLoop)
{
    const ULONG ulCount = GetTrackCount();
    for (ULONG ul = 0; ul < ulCount; ++ul) {
        if (GetTrackMediaType(ul) == MType_Video)
            host::SetMediaPlayHints(host::GetTrackMedia(m_Track(ul)), bLoop ? ulHINT_LOOP : 0, ulHINT_LOOP);
    }
}

// ---- Enabling with fades ------------------------------------------------------

void QtCLASS::EnableTrack(ULONG ulTrack, Boolean bEnable, Boolean bFade, const MediaTimeCLASS& mtFade)
{
    const host::Track track = m_Track(ulTrack);
    // The fade time has to be in scale even when bFade is FALSE; otherwise the track is left as it
    // is.
    if (!m_InScale(mtFade) || track == host::Track::None)
        return;
    if (bFade) {
        // A track has at most one fade. An older one left in the list would go on setting the
        // volume against the new one. Deleting already moves to the next entry, so GoNext is
        // called only for entries that stay.
        for (m_lsFades.GoFirst(); m_lsFades.HaveCurr();) {
            if (m_lsFades.GetCurr().GetTrack() == ulTrack)
                m_lsFades.DeleteCurrToNext();
            else
                m_lsFades.GoNext();
        }
        FadeCLASS fade;
        fade.SetTrack(ulTrack);
        fade.SetFadeKind(bEnable ? FadeCLASS::Fade_In : FadeCLASS::Fade_Out);
        fade.SetDuration(mtFade.GetMilliSeconds());
        // Applied before the track is enabled below, so a fade in is not heard at the old volume
        // first.
        SetTrackVolume(ulTrack, fade.GetVolume());
        fade.Start();
        m_lsFades.InsertLast(fade);
    }
    // A track fading out stays enabled here, because disabling it now would cut off the fade.
    // m_FadeStep disables it once the fade is over.
    if (bEnable)
        host::SetTrackEnabled(track, true);
    else if (!bFade)
        host::SetTrackEnabled(track, false);
}

// Brings each queued fade up to date. The volume is set before the test for the end, so a finished
// fade still gets its last value.
void QtCLASS::m_FadeStep()
{
    for (m_lsFades.GoFirst(); m_lsFades.HaveCurr();) {
        const FadeCLASS& fade = m_lsFades.GetCurr();
        SetTrackVolume(fade.GetTrack(), fade.GetVolume());
        if (!fade.IsFadeOver()) {
            m_lsFades.GoNext();
            continue;
        }
        // A finished fade in needs nothing more, since EnableTrack has already enabled its track.
        if (fade.GetFadeKind() == FadeCLASS::Fade_Out)
            host::SetTrackEnabled(m_Track(fade.GetTrack()), false);
        // Has to come last: fade refers to the current entry, which is gone after this.
        m_lsFades.DeleteCurrToNext();
    }
}

// ---- Display clip -------------------------------------------------------------

RegionCLASS QtCLASS::GetDisplayClip()
{
    if (m_mMovie == host::Movie::None)
        return RegionCLASS();
    const RgnHandle hRgn = host::GetMovieDisplayClipRgn(m_mMovie);
    return hRgn != RgnHandle::None ? RegionCLASS(hRgn, TRUE) : RegionCLASS();
}

void QtCLASS::SetDisplayClip(const RectCLASS& rc) { SetDisplayClip(RegionCLASS(rc)); }

void QtCLASS::SetDisplayClip(const RegionCLASS& rgn)
{
    if (m_mMovie != host::Movie::None)
        host::SetMovieDisplayClipRgn(m_mMovie, rgn.GetQtmlRgn());
}

// Passes no region at all, which takes the clip away instead of setting a new one.
void QtCLASS::ClearDisplayClip()
{
    if (m_mMovie != host::Movie::None)
        host::SetMovieDisplayClipRgn(m_mMovie, RgnHandle::None);
}

// ---- Text tracks ------------------------------------------------------------

Boolean QtCLASS::m_ChangeTextTracks(RamMode eMode)
{
    // One failure does not end the loop, so the remaining text tracks are still tried. A movie
    // without text tracks answers TRUE.
    Boolean     bAll = TRUE;
    const ULONG ulCount = GetTrackCount();
    for (ULONG ul = 0; ul < ulCount; ++ul) {
        if (GetTrackMediaType(ul) != MType_Text)
            continue;
        const MediaTimeCLASS mtStart = GetTrackOffset(ul);
        // The range covers the track's place in the movie: an offset of 1200 and a length of 3000
        // end at 4200.
        const MediaTimeCLASS mtEnd(mtStart.GetScale(), mtStart.GetValue() + GetTotalTrackTime(ul).GetValue());
        if (!m_ChangeRam(mtStart, mtEnd, eMode, static_cast<LONG>(ul)))
            bAll = FALSE;
    }
    return bAll;
}

Boolean QtCLASS::LoadAllTextTracksIntoRam() { return m_ChangeTextTracks(Ram_Keep); }

Boolean QtCLASS::UnloadAllTextTracksFromRam() { return m_ChangeTextTracks(Ram_Flush); }

void QtCLASS::SetTextTrackQuality(Boolean bHigh)
{
    const ULONG ulCount = GetTrackCount();
    for (ULONG ul = 0; ul < ulCount; ++ul) {
        if (GetTrackMediaType(ul) == MType_Text)
            host::SetMediaQuality(host::GetTrackMedia(m_Track(ul)),
                                  static_cast<std::int16_t>(bHigh ? wTEXT_QUALITY_HIGH : wTEXT_QUALITY_NORMAL));
    }
}

// Switches a play hint, whereas SetTextTrackQuality sets the media's quality value; neither
// changes the other's setting.
void QtCLASS::SetTextTrackHighQuality(Boolean bOn)
{
    const ULONG ulCount = GetTrackCount();
    for (ULONG ul = 0; ul < ulCount; ++ul) {
        if (GetTrackMediaType(ul) == MType_Text)
            host::SetMediaPlayHints(host::GetTrackMedia(m_Track(ul)), bOn ? ulHINT_HIGH_QUALITY : 0,
                                    ulHINT_HIGH_QUALITY);
    }
}

StrCLASS QtCLASS::GetTrackText(ULONG ulTrack)
{
    const host::Track track = m_Track(ulTrack);
    if (track == host::Track::None)
        return StrCLASS();
    // Looks up the text at the movie's current time, so the answer can change while it plays.
    return StrCLASS(host::GetTrackText(track, host::GetMovieTime(m_mMovie, nullptr)).c_str());
}

// ---- Memory residence ---------------------------------------------------------

Boolean QtCLASS::m_ChangeRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, RamMode eMode, LONG lTrack)
{
    // A reversed range is refused, but an empty one is passed on with length 0.
    if (!m_InScale(mtStart) || !m_InScale(mtEnd) || mtEnd.GetValue() < mtStart.GetValue())
        return FALSE;
    const host::TimeValue tvStart = m_Limit(mtStart);
    // The host takes a start and a length, not an end: 3000 to 4800 is a length of 1800.
    const host::TimeValue tvLength = m_Limit(mtEnd) - tvStart;
    // A negative track number stands for the whole movie.
    if (lTrack < 0) {
        if (m_mMovie == host::Movie::None)
            return FALSE;
        return host::LoadMovieIntoRam(m_mMovie, tvStart, tvLength, RamFlags(eMode)) == 0;
    }
    const host::Track track = m_Track(static_cast<ULONG>(lTrack));
    if (track == host::Track::None)
        return FALSE;
    return host::LoadTrackIntoRam(track, tvStart, tvLength, RamFlags(eMode)) == 0;
}

void QtCLASS::m_KeepSelectionInRam(Boolean bKeep)
{
    // Goes on only when the state changes and the movie's rectangle is empty, so a movie with a
    // picture is left alone.
    if (m_bSelectionInRam == bKeep || m_mMovie == host::Movie::None || GetRect() != RectCLASS())
        return;
    // The whole selection, or the whole movie without one.
    const ULONG    ulScale = GetTimeScale();
    MediaTimeCLASS mtStart(ulScale, 0);
    MediaTimeCLASS mtEnd(ulScale, 0);
    if (!GetSelection(mtStart, mtEnd))
        mtEnd = GetDuration();
    if (bKeep) {
        // The result is not looked at: the flag records that keeping was asked for, and a later
        // call with FALSE then flushes the range.
        m_ChangeRam(mtStart, mtEnd, Ram_Keep, -1);
        m_bSelectionInRam = TRUE;
    } else {
        Check(m_ChangeRam(mtStart, mtEnd, Ram_Flush, -1), "UnloadFromRam(mtStart,mtDuration)");
        m_bSelectionInRam = FALSE;
    }
}

Boolean QtCLASS::LoadIntoRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, RamMode eMode)
{
    return m_ChangeRam(mtStart, mtEnd, eMode, -1);
}

Boolean QtCLASS::LoadIntoRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, RamMode eMode,
                             ULONG ulTrack)
{
    // A larger index would turn negative in the cast and be taken for the whole movie.
    return ulTrack <= 0x7FFFFFFF && m_ChangeRam(mtStart, mtEnd, eMode, static_cast<LONG>(ulTrack));
}

Boolean QtCLASS::UnloadFromRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd)
{
    return m_ChangeRam(mtStart, mtEnd, Ram_Flush, -1);
}

Boolean QtCLASS::UnloadFromRam(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd, ULONG ulTrack)
{
    return LoadIntoRam(mtStart, mtEnd, Ram_Flush, ulTrack);
}

ULONG QtCLASS::GetKBytes()
{
    if (m_mMovie == host::Movie::None)
        return 0;
    const std::int64_t llBytes = host::GetMovieDataSize(
        m_mMovie, 0, static_cast<host::TimeValue>(GetDuration().GetValue()));
    // Rounds down to whole kilobytes, so 1535 bytes count as 1, and a negative size counts as 0.
    const std::int64_t llKBytes = llBytes > 0 ? llBytes >> 10 : 0;
    // A size too large for the result is answered as the highest value instead of being cut to its
    // low 32 bits.
    return llKBytes < 0xFFFFFFFF ? static_cast<ULONG>(llKBytes) : 0xFFFFFFFF;
}
