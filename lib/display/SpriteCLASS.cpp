/*
 * Plays a sequence of frames, each a media item with an offset, and shows one of them at the
 * sprite's position. Frames and durations sit in two parallel lists that must keep the same length
 * and the same current index, so moves go through m_Move and change both. Idle drives playback: it
 * lets the sprite follow the cursor, then AdvanceFrame compares the elapsed time with m_FrameTime
 * and steps through m_StepLooped, which also counts loops. Changes collect in m_clipDirty, which
 * is reported together with the current frame's own dirty area until Validate clears both.
 */
#include "lib/display/SpriteCLASS.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>

#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/platform/CursorCLASS.h"

namespace {

ULONG SaturateULong(std::uint64_t ullValue)
{
    // Sums are built in 64 bits and capped here instead of wrapping: two durations of 3000000000
    // add up to 6000000000 and are reported as 4294967295.
    return static_cast<ULONG>(std::min<std::uint64_t>(ullValue, std::numeric_limits<ULONG>::max()));
}

LONG SaturateLong(std::int64_t llValue)
{
    return static_cast<LONG>(
        std::clamp<std::int64_t>(llValue, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

}  // namespace

SpriteCLASS::SpriteCLASS(ULONG ulTimeScale) : m_ulTimeScale(ulTimeScale) {}

SpriteCLASS::~SpriteCLASS() = default;

Boolean SpriteCLASS::Load(const FileSpecCLASS& /*fsFile*/)
{
    // A plain sprite has no file format of its own; its frames come in through the add and insert
    // methods.
    return FALSE;
}

void SpriteCLASS::Unload()
{
    m_UnloadSprite();
}

void SpriteCLASS::m_UnloadSprite()
{
    // Comes before the lists are emptied, because without a current frame GetDrawRect is empty and
    // the old picture's area could no longer be marked.
    Invalidate();
    m_lsFrames.DeleteAll();
    m_lsDurations.DeleteAll();
    Reset(ulDEFAULT_TIME_SCALE);
}

Boolean SpriteCLASS::IsLoaded()
{
    for (SeqPos pos = m_lsFrames.GetFirstPos(); pos; pos = m_lsFrames.GetNextPos(pos)) {
        MediaCLASS* pMedia = m_lsFrames.GetAtPos(pos).GetMedia();
        // One loaded frame is enough; frames without media are passed over.
        if (pMedia && pMedia->IsLoaded())
            return TRUE;
    }
    return FALSE;
}

void SpriteCLASS::Start(Boolean /*fReturnAtOnce*/)
{
    m_bPlaying = TRUE;
    Invalidate();
}

void SpriteCLASS::Stop()
{
    m_bPlaying = FALSE;
}

void SpriteCLASS::Idle(const MilliSecCLASS& msNow)
{
    // A still sprite that does not follow the cursor costs nothing.
    if (!IsFollowingCursor() && m_lsFrames.GetCount() <= 1)
        return;
    // The cursor is read once, so that following and frame advance work from the same point.
    const PointCLASS ptCursor = CursorCLASS::GetPos();
    static_cast<void>(FollowCursor(msNow, ptCursor));
    static_cast<void>(AdvanceFrame(msNow, ptCursor));
}

Boolean SpriteCLASS::IsPlaying()
{
    return m_bPlaying;
}

Boolean SpriteCLASS::IsDone()
{
    // Passes still to come mean the sprite is not done, even while it stands on its last frame.
    if (m_ulLoops != 0)
        return FALSE;
    // Positions compare equal for an empty sprite, which is done.
    if (m_rate.Get() > 0)
        return m_lsFrames.GetCurrPos() == m_lsFrames.GetLastPos();
    // Reverse playback ends on the first frame. A rate of zero is judged the same way.
    return m_lsFrames.GetCurrPos() == m_lsFrames.GetFirstPos();
}

Boolean SpriteCLASS::SupportsInvalidate()
{
    return TRUE;
}

void SpriteCLASS::Invalidate(const RegionCLASS& rgn)
{
    m_clipDirty.GetRegion().Add(rgn);
}

void SpriteCLASS::Invalidate(const RectCLASS& rc)
{
    if (!rc.IsEmpty())
        m_clipDirty.Add(rc);
}

Boolean SpriteCLASS::IsDirty()
{
    if (!m_clipDirty.IsEmpty())
        return TRUE;
    // Only the current frame counts; changes in hidden frames do not make the sprite dirty.
    return m_lsFrames.HaveCurr() && m_lsFrames.GetCurr().IsDirty();
}

void SpriteCLASS::Validate()
{
    m_clipDirty.MakeEmpty();
    if (m_lsFrames.HaveCurr())
        m_lsFrames.GetCurr().Validate();
}

RegionCLASS SpriteCLASS::GetDirtyRegion()
{
    RegionCLASS rgn(RectCLASS{});
    if (!m_clipDirty.IsEmpty())
        rgn = m_clipDirty.GetRegion();
    if (m_lsFrames.HaveCurr() && m_lsFrames.GetCurr().IsDirty()) {
        RegionCLASS rgnFrame = m_lsFrames.GetCurr().GetDirtyRegion();
        // m_clipDirty already includes the sprite's position, while the frame reports its area
        // relative to the sprite, so only the frame's part is shifted.
        rgnFrame.Offset(m_ptPos);
        rgn.Add(rgnFrame);
    }
    return rgn;
}

Boolean SpriteCLASS::GetDirtyClip(ClipCLASS& clip)
{
    Boolean bAdded = FALSE;
    if (!m_clipDirty.IsEmpty()) {
        clip.Add(m_clipDirty);
        bAdded = TRUE;
    }
    if (!m_lsFrames.HaveCurr() || !m_lsFrames.GetCurr().IsDirty())
        return bAdded;
    const LayerItemCLASS& frame = m_lsFrames.GetCurr();
    // The frame's own dirty area is in frame coordinates.
    if (m_ptPos == PointCLASS())
        return frame.GetDirtyClip(clip) || bAdded;
    // The clip may already hold areas from elsewhere, so it cannot be shifted as a whole. The
    // frame's region is taken separately, moved to the sprite's position and then added.
    RegionCLASS rgnFrame = frame.GetDirtyRegion();
    if (rgnFrame.IsEmpty())
        return bAdded;
    rgnFrame.Offset(m_ptPos);
    clip.Add(ClipCLASS(rgnFrame));
    return TRUE;
}

ULONG SpriteCLASS::GetTimeScale()
{
    return m_ulTimeScale;
}

MediaTimeCLASS SpriteCLASS::GetTime()
{
    const SeqPos  posCurr = m_lsDurations.GetCurrPos();
    std::uint64_t ullSum = 0;
    for (SeqPos pos = m_lsDurations.GetFirstPos(); pos; pos = m_lsDurations.GetNextPos(pos)) {
        // The current frame's own duration is included, so the result is the time at which that
        // frame ends. With durations 10, 20 and 30 and the second frame current, it is 30. Without
        // a current frame the loop runs through and gives the full duration.
        ullSum += m_lsDurations.GetAtPos(pos);
        if (pos == posCurr)
            break;
    }
    return {m_ulTimeScale, SaturateULong(ullSum)};
}

MediaTimeCLASS SpriteCLASS::GetDuration()
{
    std::uint64_t ullSum = 0;
    for (SeqPos pos = m_lsDurations.GetFirstPos(); pos; pos = m_lsDurations.GetNextPos(pos))
        ullSum += m_lsDurations.GetAtPos(pos);
    return {m_ulTimeScale, SaturateULong(ullSum)};
}

void SpriteCLASS::SetTime(const MediaTimeCLASS& mtTime)
{
    const ULONG ulCount = m_lsDurations.GetCount();
    if (ulCount == 0)
        return;
    // The frame before the first one that ends after the time.
    const std::uint64_t ullTime = mtTime.GetValue();
    std::uint64_t       ullEnd = 0;
    // Stays on the last frame when no frame ends after the given time.
    ULONG               ulChosen = ulCount - 1;
    ULONG               ulIndex = 0;
    for (SeqPos pos = m_lsDurations.GetFirstPos(); pos; pos = m_lsDurations.GetNextPos(pos), ++ulIndex) {
        ullEnd += m_lsDurations.GetAtPos(pos);
        if (ullEnd > ullTime) {
            // This is the counterpart of GetTime, which reports the end of a frame. With durations
            // 10, 20 and 30 the ends are 10, 30 and 60; time 30 is first passed by the third
            // frame, so the second is chosen. Times before the first end stay on the first frame.
            ulChosen = ulIndex == 0 ? 0 : ulIndex - 1;
            break;
        }
    }
    m_Move([this, ulChosen] {
        m_lsFrames.GoTo(ulChosen);
        m_lsDurations.GoTo(ulChosen);
    });
}

Boolean SpriteCLASS::SupportsStep()
{
    return TRUE;
}

void SpriteCLASS::StepForward()
{
    // Stops at the last frame and leaves the loop count alone, unlike m_StepLooped.
    if (m_lsFrames.HaveCurr() && m_lsFrames.GetCurrPos() != m_lsFrames.GetLastPos())
        GoNextFrame();
}

void SpriteCLASS::StepBackward()
{
    if (m_lsFrames.HaveCurr() && m_lsFrames.GetCurrPos() != m_lsFrames.GetFirstPos())
        GoPrevFrame();
}

void SpriteCLASS::SetLoop(ULONG ulCount)
{
    // m_ulLoops holds the passes left after the present one, so a count of 3 is stored as 2 and a
    // count of 1 as 0. Zero and the forever marker are ignored; SetLoopForever and ClearLoop cover
    // those cases.
    if (ulCount != 0 && ulCount != ulLOOP_FOREVER)
        m_ulLoops = ulCount - 1;
}

void SpriteCLASS::SetLoopForever()
{
    m_ulLoops = ulLOOP_FOREVER;
}

void SpriteCLASS::ClearLoop()
{
    m_ulLoops = 0;
}

Boolean SpriteCLASS::IsLooping()
{
    return m_ulLoops != 0;
}

DirectionType SpriteCLASS::GetDirection()
{
    if (m_rate.Get() > 0)
        return Dir_Forward;
    if (m_rate.Get() < 0)
        return Dir_Reverse;
    return Dir_None;
}

Boolean SpriteCLASS::SetDirection(DirectionType eDirection)
{
    // The speed is kept and only its sign changes: a rate of 200 becomes -200 for reverse.
    // Dir_None changes nothing, and a zero rate stays zero.
    const LONG lMagnitude = std::abs(m_rate.Get());
    if (eDirection == Dir_Forward)
        m_rate = RateCLASS(lMagnitude);
    else if (eDirection == Dir_Reverse)
        m_rate = RateCLASS(-lMagnitude);
    return TRUE;
}

Boolean SpriteCLASS::SupportsVolume()
{
    return FALSE;
}

VolumeCLASS SpriteCLASS::GetVolume()
{
    return VolumeCLASS();
}

Boolean SpriteCLASS::SetVolume(const VolumeCLASS& /*vol*/)
{
    return FALSE;
}

RateCLASS SpriteCLASS::GetRate()
{
    return m_rate;
}

Boolean SpriteCLASS::SetRate(const RateCLASS& rate)
{
    m_rate = RateCLASS(rate.Get());
    return TRUE;
}

Boolean SpriteCLASS::SupportsRect()
{
    return TRUE;
}

RectCLASS SpriteCLASS::GetRect()
{
    return m_lsFrames.HaveCurr() ? m_lsFrames.GetCurr().GetSrcRect() : RectCLASS();
}

RectCLASS SpriteCLASS::GetDrawRect()
{
    if (!m_lsFrames.HaveCurr())
        return RectCLASS();
    // The frame's rectangle includes its offset in the sprite; adding the position gives the place
    // on the layer.
    RectCLASS rc = m_lsFrames.GetCurr().GetRect();
    rc.Offset(m_ptPos);
    return rc;
}

Boolean SpriteCLASS::SetDrawRect(const RectCLASS& rc)
{
    // Only the upper left corner is used, as the new position; the size is ignored and nothing is
    // scaled.
    SetPosition(rc.GetUpperLeft());
    return TRUE;
}

Boolean SpriteCLASS::SupportsBpp()
{
    return TRUE;
}

BppCLASS SpriteCLASS::GetBpp()
{
    MediaCLASS* pMedia = m_CurrMedia();
    return pMedia ? pMedia->GetBpp() : BppCLASS();
}

Boolean SpriteCLASS::HasBitSurface()
{
    MediaCLASS* pMedia = m_CurrMedia();
    return pMedia ? pMedia->HasBitSurface() : FALSE;
}

BitSurfaceCLASS& SpriteCLASS::GetBitSurface()
{
    MediaCLASS* pMedia = m_CurrMedia();
    // A reference has to be returned even without a current frame, hence the shared empty surface.
    return pMedia ? pMedia->GetBitSurface() : GetEmptyBitSurface();
}

Boolean SpriteCLASS::SupportsTransparency()
{
    MediaCLASS* pMedia = m_CurrMedia();
    return pMedia ? pMedia->SupportsTransparency() : FALSE;
}

TransparencyCLASS SpriteCLASS::GetTransparency()
{
    MediaCLASS* pMedia = m_CurrMedia();
    return pMedia ? pMedia->GetTransparency() : TransparencyCLASS();
}

Boolean SpriteCLASS::SetTransparency(const TransparencyCLASS& trans)
{
    Boolean bAll = TRUE;
    for (SeqPos pos = m_lsFrames.GetFirstPos(); pos; pos = m_lsFrames.GetNextPos(pos)) {
        MediaCLASS* pMedia = m_lsFrames.GetAtPos(pos).GetMedia();
        // A refusal does not end the loop, so the remaining frames still get the new setting. A
        // sprite without frames answers TRUE.
        if (pMedia && !pMedia->SetTransparency(trans))
            bAll = FALSE;
    }
    return bAll;
}

MediaType SpriteCLASS::GetMediaType()
{
    return m_lsFrames.GetCount() > 1 ? MType_Video : MType_Image;
}

ULONG SpriteCLASS::GetKBytes()
{
    std::uint64_t ullSum = 0;
    // Media used by several frames is counted once for each of them.
    for (SeqPos pos = m_lsFrames.GetFirstPos(); pos; pos = m_lsFrames.GetNextPos(pos))
        ullSum += m_lsFrames.GetAtPos(pos).GetKBytes();
    return SaturateULong(ullSum);
}

Boolean SpriteCLASS::GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime)
{
    if (m_lsFrames.IsEmpty())
        return FALSE;
    // Rendering another time moves the current frame, so the present time is kept and set again at
    // the end. Both moves go through m_Move and therefore invalidate the sprite.
    const MediaTimeCLASS mtSave = GetTime();
    SetTime(mtTime);
    MediaCLASS* pMedia = m_CurrMedia();
    Boolean     bDone = FALSE;
    if (!pMedia) {
        // Nothing to render; fall through to restoring the frame.
    } else if (pMedia->HasBitSurface()) {
        // Share the frame's pixels instead of copying them.
        static_cast<void>(bimgDest.Load(pMedia->GetBitSurface()));
        if (pMedia->SupportsTransparency())
            SL_ASSERT(bimgDest.SetTransparency(pMedia->GetTransparency()));
        bDone = TRUE;
    } else {
        // Draw the frame untouched by its transparency into a new world,
        // then give the transparency to the media and the image.
        const TransparencyCLASS tpSave = pMedia->GetTransparency();
        // With transparency switched off, key-coloured pixels are drawn too, so the image gets the
        // complete picture. The saved setting is given back to the media whether or not the
        // drawing succeeded.
        static_cast<void>(pMedia->SetTransparency(TransparencyCLASS()));
        BitSurfaceCLASS bsrfFrame;
        if (bsrfFrame.Create(pMedia->GetRect(), PixBuf_None, pMedia->GetBpp()) &&
            pMedia->Draw(bsrfFrame, RectCLASS(), RectCLASS(), ClipCLASS())) {
            static_cast<void>(bimgDest.Load(bsrfFrame));
            bDone = TRUE;
        }
        SL_ASSERT(pMedia->SetTransparency(tpSave));
        SL_ASSERT(bimgDest.SetTransparency(tpSave));
    }
    SetTime(mtSave);
    return bDone;
}

Boolean SpriteCLASS::SupportsDraw()
{
    return TRUE;
}

Boolean SpriteCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                          const ClipCLASS& clip)
{
    if (!m_lsFrames.HaveCurr())
        return FALSE;
    // The frame's own result is dropped: TRUE only says that there was a current frame. The
    // rectangles are passed on without adding the sprite's position.
    static_cast<void>(m_lsFrames.GetCurr().Draw(bsrfDest, rcSource, rcDest, clip));
    return TRUE;
}

Boolean SpriteCLASS::IsFollowingCursor()
{
    return FALSE;
}

Boolean SpriteCLASS::AdvanceFrame(const MilliSecCLASS& msNow, const PointCLASS& /*ptCursor*/)
{
    if (!m_lsFrames.HaveCurr() || !m_lsDurations.HaveCurr() || !m_bPlaying || GetDirection() == Dir_None)
        return FALSE;
    // Not due yet. The wait is the current frame's duration after rate and time scale have been
    // applied.
    if (msNow - m_msLastStep < m_FrameTime())
        return FALSE;
    // However late the call is, it takes one step. TRUE means that a step was due, even if
    // m_StepLooped stayed on the end frame.
    m_StepLooped(m_rate.Get() > 0);
    // Lateness is not carried over: the next frame counts from now.
    m_msLastStep = msNow;
    return TRUE;
}

Boolean SpriteCLASS::FollowCursor(const MilliSecCLASS& /*msNow*/, const PointCLASS& /*ptCursor*/)
{
    static_cast<void>(IsFollowingCursor());
    return FALSE;
}

void SpriteCLASS::Reset(ULONG ulTimeScale)
{
    m_ulTimeScale = ulTimeScale;
    ClearLoop();
    // A rate of 100 is normal speed; m_FrameTime leaves durations unscaled at this value.
    static_cast<void>(SetRate(RateCLASS(100)));
    m_bPlaying = FALSE;
    m_msLastStep = 0;
}

ULONG SpriteCLASS::GetCurrFrameIndex() const
{
    // Zero can mean the first frame or no current frame; GetCurrFramePtr tells the two apart.
    return m_lsFrames.HaveCurr() ? m_lsFrames.GetCurrIndex() : 0;
}

ULONG SpriteCLASS::GetLastFrameIndex() const
{
    return m_lsFrames.IsEmpty() ? ulNO_FRAME_INDEX : m_lsFrames.GetCount() - 1;
}

LayerItemCLASS SpriteCLASS::GetCurrFrame() const
{
    return m_lsFrames.HaveCurr() ? m_lsFrames.GetCurr() : LayerItemCLASS();
}

const LayerItemCLASS* SpriteCLASS::GetCurrFramePtr() const
{
    // Points into the frame list, so it must not be kept beyond the deletion of that frame.
    return m_lsFrames.HaveCurr() ? &m_lsFrames.GetCurr() : nullptr;
}

void SpriteCLASS::AddFrame(MediaCLASS* pMedia, ULONG ulDuration, const PointCLASS& ptOffset)
{
    if (pMedia)
        AppendFrame(LayerItemCLASS(pMedia, ptOffset), ulDuration);
}

void SpriteCLASS::InsertFirstFrame(MediaCLASS* pMedia, ULONG ulDuration, const PointCLASS& ptOffset)
{
    if (pMedia)
        InsertFirstFrame(LayerItemCLASS(pMedia, ptOffset), ulDuration);
}

void SpriteCLASS::InsertFrameAt(ULONG ulIndex, MediaCLASS* pMedia, ULONG ulDuration, const PointCLASS& ptOffset)
{
    if (pMedia)
        InsertFrameAt(ulIndex, LayerItemCLASS(pMedia, ptOffset), ulDuration);
}

void SpriteCLASS::AppendFrame(const LayerItemCLASS& item, ULONG ulDuration)
{
    // An index equal to the count means the end; the insert overloads all lead to InsertFrameAt,
    // which keeps the two lists in step.
    InsertFrameAt(m_lsFrames.GetCount(), item, ulDuration);
}

void SpriteCLASS::InsertFirstFrame(const LayerItemCLASS& item, ULONG ulDuration)
{
    InsertFrameAt(0, item, ulDuration);
}

void SpriteCLASS::InsertFrameAt(ULONG ulIndex, const LayerItemCLASS& item, ULONG ulDuration)
{
    // An index past the end is lowered to the count: index 9 in a sprite of 3 frames appends at 3.
    const ULONG ulAt = std::min(ulIndex, m_lsFrames.GetCount());
    // Capturing item by reference works because m_Move runs the lambda before it returns.
    m_Move([this, ulAt, &item, ulDuration] {
        if (!m_lsFrames.InsertAt(ulAt, item))
            return;
        // Both lists keep one length; a frame without its duration goes.
        if (!m_lsDurations.InsertAt(ulAt, ulDuration))
            m_lsFrames.DeleteCurr();
    });
}

Boolean SpriteCLASS::DeleteFrame(MediaCLASS* pMedia)
{
    return m_DeleteMatching(pMedia, nullptr);
}

Boolean SpriteCLASS::DeleteFrame(MediaCLASS* pMedia, const PointCLASS& ptOffset)
{
    return m_DeleteMatching(pMedia, &ptOffset);
}

void SpriteCLASS::DeleteFrameAt(ULONG ulIndex)
{
    if (ulIndex >= m_lsFrames.GetCount())
        return;
    // Steps off the frame while it still exists, so that m_Move can mark the area it covered
    // before the entry goes.
    if (m_lsFrames.HaveCurr() && m_lsFrames.GetCurrIndex() == ulIndex)
        GoNextFrame();
    m_lsFrames.DeleteAt(ulIndex);
    m_lsDurations.DeleteAt(ulIndex);
}

void SpriteCLASS::DeleteFirstFrame()
{
    if (m_lsFrames.IsEmpty())
        return;
    if (m_lsFrames.HaveCurr() && m_lsFrames.GetCurrPos() == m_lsFrames.GetFirstPos())
        GoNextFrame();
    m_lsFrames.DeleteFirst();
    m_lsDurations.DeleteFirst();
}

void SpriteCLASS::DeleteLastFrame()
{
    if (m_lsFrames.IsEmpty())
        return;
    // The last frame has no successor, so the step goes backward here.
    if (m_lsFrames.HaveCurr() && m_lsFrames.GetCurrPos() == m_lsFrames.GetLastPos())
        GoPrevFrame();
    m_lsFrames.DeleteLast();
    m_lsDurations.DeleteLast();
}

void SpriteCLASS::DeleteAllFrames()
{
    // Must precede the deletion, while the draw rectangle is still known. Unlike Unload, this
    // keeps time scale, rate, loops and play state.
    Invalidate();
    m_lsFrames.DeleteAll();
    m_lsDurations.DeleteAll();
}

void SpriteCLASS::GoFirstFrame()
{
    m_Move([this] {
        m_lsFrames.GoFirst();
        m_lsDurations.GoFirst();
    });
}

void SpriteCLASS::GoLastFrame()
{
    m_Move([this] {
        m_lsFrames.GoLast();
        m_lsDurations.GoLast();
    });
}

void SpriteCLASS::GoNextFrame()
{
    m_Move([this] {
        m_lsFrames.GoNext();
        m_lsDurations.GoNext();
    });
}

void SpriteCLASS::GoPrevFrame()
{
    m_Move([this] {
        m_lsFrames.GoPrev();
        m_lsDurations.GoPrev();
    });
}

void SpriteCLASS::GoToFrame(ULONG ulIndex)
{
    m_Move([this, ulIndex] {
        m_lsFrames.GoTo(ulIndex);
        m_lsDurations.GoTo(ulIndex);
    });
}

void SpriteCLASS::SetCurrFramePos(SeqPos pos)
{
    m_Move([this, pos] {
        // The position belongs to the duration list and means nothing in the frame list, so the
        // matching frame is found by index. If no duration is current afterwards, the frame list
        // is left without a current entry too.
        m_lsDurations.SetCurrPos(pos);
        if (m_lsDurations.HaveCurr())
            m_lsFrames.GoTo(m_lsDurations.GetCurrIndex());
        else
            m_lsFrames.SetCurrPos(m_lsFrames.NullPos());
    });
}

void SpriteCLASS::Rewind()
{
    // Does nothing when already on the first frame, which avoids a needless redraw. With frames
    // but no current one, it selects the first.
    if (!m_lsFrames.IsEmpty() && m_lsFrames.GetCurrPos() != m_lsFrames.GetFirstPos())
        GoFirstFrame();
}

void SpriteCLASS::SkipToEnd()
{
    if (!m_lsFrames.IsEmpty() && m_lsFrames.GetCurrPos() != m_lsFrames.GetLastPos())
        GoLastFrame();
}

void SpriteCLASS::PrevFrameLooped()
{
    if (m_lsFrames.HaveCurr())
        m_StepLooped(FALSE);
}

void SpriteCLASS::SetAllFrameDurations(ULONG ulDuration)
{
    for (SeqPos pos = m_lsDurations.GetFirstPos(); pos; pos = m_lsDurations.GetNextPos(pos))
        m_lsDurations.GetAtPosRef(pos) = ulDuration;
}

void SpriteCLASS::SetCurrFrameDuration(ULONG ulDuration)
{
    if (m_lsDurations.HaveCurr())
        m_lsDurations.GetCurrRef() = ulDuration;
}

RectCLASS SpriteCLASS::GetFramesRect() const
{
    if (m_lsFrames.IsEmpty())
        return RectCLASS();
    // Starting from the smallest value lets the first frame set the extent, even where its right
    // or bottom edge is negative.
    std::int64_t llRight = std::numeric_limits<std::int64_t>::min();
    std::int64_t llBottom = std::numeric_limits<std::int64_t>::min();
    for (SeqPos pos = m_lsFrames.GetFirstPos(); pos; pos = m_lsFrames.GetNextPos(pos)) {
        const LayerItemCLASS& frame = m_lsFrames.GetAtPos(pos);
        const RectCLASS       rcSrc = frame.GetSrcRect();
        // The sum is made in 64 bits because offset plus width can exceed a LONG. A frame at x 10
        // with width 50 reaches 60; left and top of the result are fixed at 0.
        llRight = std::max<std::int64_t>(llRight, std::int64_t{frame.GetX()} + rcSrc.GetWidth());
        llBottom = std::max<std::int64_t>(llBottom, std::int64_t{frame.GetY()} + rcSrc.GetHeight());
    }
    return {0, 0, SaturateLong(llRight), SaturateLong(llBottom)};
}

void SpriteCLASS::SetPosition(const PointCLASS& pt)
{
    // The first call marks the place being left and the second the new one; with either missing, a
    // stale or undrawn picture would remain.
    Invalidate();
    m_ptPos = pt;
    Invalidate();
}

Boolean SpriteCLASS::HasFrameEffect(const MediaCLASS* pMedia) const
{
    for (SeqPos pos = m_lsFrames.GetFirstPos(); pos; pos = m_lsFrames.GetNextPos(pos)) {
        const LayerItemCLASS& frame = m_lsFrames.GetAtPos(pos);
        // The same media may stand in several frames, so the search goes on past entries without
        // an effect.
        if (frame.GetMedia() == pMedia && frame.GetFx())
            return TRUE;
    }
    return FALSE;
}

MediaCLASS* SpriteCLASS::m_CurrMedia() const
{
    return m_lsFrames.HaveCurr() ? m_lsFrames.GetCurr().GetMedia() : nullptr;
}

template <typename F>
void SpriteCLASS::m_Move(F moveBoth)
{
    // The draw area depends on the current frame, so it is marked both before and after the move.
    // The callable must move both lists alike.
    Invalidate();
    moveBoth();
    Invalidate();
}

void SpriteCLASS::m_StepLooped(Boolean bForward)
{
    // Start and end swap with the direction, so one routine serves playback both ways.
    const SeqPos posEnd = bForward ? m_lsFrames.GetLastPos() : m_lsFrames.GetFirstPos();
    const SeqPos posStart = bForward ? m_lsFrames.GetFirstPos() : m_lsFrames.GetLastPos();
    const SeqPos posCurr = m_lsFrames.GetCurrPos();
    if (posCurr != posEnd) {
        if (bForward)
            GoNextFrame();
        else
            GoPrevFrame();
        return;
    }
    // At the end of a pass: wrap when passes are left, else rest here.
    if (m_ulLoops == 0)
        return;
    // With a single frame, start and end coincide: there is nothing to move to, but the pass is
    // still counted below.
    if (posCurr != posStart) {
        if (bForward)
            GoFirstFrame();
        else
            GoLastFrame();
    }
    // After SetLoop(3) the stored 2 allows two wraps, making three passes; the sprite then rests
    // on the end frame. The forever marker is not counted down.
    if (m_ulLoops != ulLOOP_FOREVER)
        --m_ulLoops;
}

MilliSecCLASS SpriteCLASS::m_FrameTime() const
{
    // 64 bits: a long duration at a slow rate outgrows 32.
    std::uint64_t  ullTime = m_lsDurations.GetCurr();
    const unsigned uMagnitude = static_cast<unsigned>(std::abs(m_rate.Get()));
    // The rate is a percentage and its sign does not matter here: a duration of 100 lasts 50 at
    // rate 200 or -200, and 200 at rate 50. Zero is left out to avoid dividing by it.
    if (uMagnitude != 100 && uMagnitude != 0)
        ullTime = ullTime * 100 / uMagnitude;
    if (m_ulTimeScale == ulDEFAULT_TIME_SCALE)
        return MilliSecCLASS(SaturateULong(ullTime));
    // Other scales give units per second: 30 units at a scale of 600 are 50 ms. A scale of zero is
    // treated as 1.
    const double dMs = std::round(static_cast<double>(ullTime) * 1000.0 / std::max<ULONG>(m_ulTimeScale, 1));
    // Converting a double that does not fit is undefined in C++, so large values are capped before
    // the cast.
    return MilliSecCLASS(dMs >= 4294967295.0 ? std::numeric_limits<ULONG>::max() : static_cast<ULONG>(dMs));
}

Boolean SpriteCLASS::m_DeleteMatching(const MediaCLASS* pMedia, const PointCLASS* pOffset)
{
    if (!pMedia)
        return FALSE;
    Boolean bRemoved = FALSE;
    // Walks the durations alongside the frames; both positions must advance or be deleted
    // together, or frames would end up with their neighbours' durations.
    SeqPos  posDuration = m_lsDurations.GetFirstPos();
    for (SeqPos pos = m_lsFrames.GetFirstPos(); pos;) {
        const LayerItemCLASS& frame = m_lsFrames.GetAtPos(pos);
        // A null pOffset matches any offset. The loop does not stop at the first hit, so all
        // matching frames are removed.
        if (frame.GetMedia() != pMedia || (pOffset && frame.GetPos() != *pOffset)) {
            pos = m_lsFrames.GetNextPos(pos);
            posDuration = m_lsDurations.GetNextPos(posDuration);
            continue;
        }
        if (pos == m_lsFrames.GetCurrPos())
            Invalidate();
        // DeleteAtPos gives the position to continue from, so the loop header has no step of its
        // own. The frame reference must not be used after this.
        pos = m_lsFrames.DeleteAtPos(pos);
        posDuration = m_lsDurations.DeleteAtPos(posDuration);
        bRemoved = TRUE;
    }
    // If the current frame was among those removed, the first remaining one takes its place, which
    // also brings both lists back to the same index.
    if (!m_lsFrames.IsEmpty() && !m_lsFrames.HaveCurr())
        GoFirstFrame();
    return bRemoved;
}
