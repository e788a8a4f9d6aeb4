/*
 * Gives the media interface its neutral behaviour, so that a kind overrides just what it can do
 * and a holder may call the rest without asking first. Some defaults are built on other virtual
 * methods and start to work once those are overridden: Pause and Resume on Stop and Start, the
 * plain Invalidate on its rectangle form, GetDirtyClip on IsDirty and GetDirtyRegion. SeekForward,
 * SeekBackward, GoToStart and GoToEnd pass through Seek, which works out one target time, holds it
 * inside the selection and hands it to SetTime.
 */
#include "lib/display/MediaCLASS.h"

#include "lib/core/qfClamp.h"
#include "lib/display/TransparencyCLASS.h"

// The defaults of the interface. Those that need the bit-surface and
// bit-image classes are in MediaCLASSSurface.cpp.

Boolean MediaCLASS::Test()
{
    return TRUE;
}

// Pure virtual in the class, yet it needs this body because the destructors of derived classes
// call it.
MediaCLASS::~MediaCLASS() = default;

Boolean MediaCLASS::LoadResource(ULONG /*ulResourceId*/, const ResourceTypeCLASS& /*rtType*/)
{
    return FALSE;
}

// The range is dropped, so a kind that can load part of a file has to override this form.
Boolean MediaCLASS::Load(const FileSpecCLASS& fsFile, ULONG /*ulFirst*/, ULONG /*ulLast*/)
{
    return Load(fsFile);
}

Boolean MediaCLASS::SupportsLoad()
{
    return FALSE;
}

Boolean MediaCLASS::SetLoaded()
{
    return FALSE;
}

Boolean MediaCLASS::SupportsPlay()
{
    return FALSE;
}

void MediaCLASS::Start(Boolean /*fReturnAtOnce*/) {}

void MediaCLASS::Stop() {}

void MediaCLASS::Pause()
{
    Stop();
}

// TRUE asks Start to return at once; FALSE would hold the caller until the media has played to its
// end.
void MediaCLASS::Resume()
{
    Start(TRUE);
}

// TRUE says that the file was loaded and Start was called. Start reports nothing, so a failure to
// play does not show here.
Boolean MediaCLASS::LoadAndStart(const FileSpecCLASS& fsFile, Boolean fReturnAtOnce)
{
    if (!Load(fsFile))
        return FALSE;
    Start(fReturnAtOnce);
    return TRUE;
}

void MediaCLASS::Idle(const MilliSecCLASS& /*msNow*/) {}

Boolean MediaCLASS::IsPlaying()
{
    return FALSE;
}

Boolean MediaCLASS::IsDone()
{
    return FALSE;
}

Boolean MediaCLASS::SupportsInvalidate()
{
    return FALSE;
}

void MediaCLASS::Invalidate(const RegionCLASS& /*rgn*/) {}

void MediaCLASS::Invalidate(const RectCLASS& /*rc*/) {}

// Goes through the virtual rectangle form, so a kind that overrides that one gets this one too.
// The area is the draw rectangle, relative to the media's place in a layer.
void MediaCLASS::Invalidate()
{
    Invalidate(GetDrawRect());
}

Boolean MediaCLASS::IsDirty()
{
    return FALSE;
}

void MediaCLASS::Validate() {}

RegionCLASS MediaCLASS::GetDirtyRegion()
{
    RegionCLASS rgn;
    rgn.MakeEmpty();
    return rgn;
}

Boolean MediaCLASS::GetDirtyClip(ClipCLASS& clip)
{
    if (!IsDirty())
        return FALSE;
    // Joined to the clip, not put in its place, so that a caller can collect the changes of
    // several media in one clip.
    clip |= ClipCLASS(GetDirtyRegion());
    return TRUE;
}

Boolean MediaCLASS::SupportsTime()
{
    return FALSE;
}

ULONG MediaCLASS::GetTimeScale()
{
    return ulDEFAULT_TIME_SCALE;
}

// The scale is the fixed default, not GetTimeScale(). A kind that overrides GetTimeScale must
// override this and GetDuration too, or its times are in different scales.
MediaTimeCLASS MediaCLASS::GetTime()
{
    return MediaTimeCLASS(ulDEFAULT_TIME_SCALE, 0);
}

MediaTimeCLASS MediaCLASS::GetDuration()
{
    return MediaTimeCLASS(ulDEFAULT_TIME_SCALE, 0);
}

void MediaCLASS::SetTime(const MediaTimeCLASS& /*mtTime*/) {}

// The target is kept in the media's own time scale. Sums and differences
// with an offset in another scale, and differences that would go below 0,
// leave it as it was (the MediaTimeCLASS arithmetic), so a seek never lands
// before the start.
void MediaCLASS::Seek(const MediaTimeCLASS& mtOffset, ULONG ulOrigin, ULONG ulSign)
{
    // Time 0 stands for the cases not handled below: an unknown origin, or going backwards from
    // the start.
    MediaTimeCLASS mtTarget = m_TimeZero();
    switch (ulOrigin) {
    case ulSEEK_START:
        if (ulSign == ulSEEK_FORWARD)
            mtTarget = mtOffset;
        break;
    // At 2500, going back 1000 gives 1500, but going back 3000 would pass the start and leaves the
    // target at 2500.
    case ulSEEK_CURRENT:
        mtTarget = GetTime();
        if (ulSign == ulSEEK_FORWARD)
            mtTarget = mtTarget + mtOffset;
        else if (ulSign == ulSEEK_BACKWARD)
            mtTarget = mtTarget - mtOffset;
        break;
    // Going forwards from the end adds nothing, so the target stays at the duration.
    case ulSEEK_END:
        mtTarget = GetDuration();
        if (ulSign == ulSEEK_BACKWARD)
            mtTarget = mtTarget - mtOffset;
        break;
    default:
        break;
    }
    // With a selection from 1000 to 4000, a target of 6000 becomes 4000 and one of 500 becomes
    // 1000.
    if (SupportsSelection() && HasSelection()) {
        MediaTimeCLASS mtStart = m_TimeZero();
        MediaTimeCLASS mtEnd = m_TimeZero();
        GetSelection(mtStart, mtEnd);
        mtTarget = qfClamp(mtTarget, mtStart, mtEnd);
    }
    SetTime(mtTarget);
}

void MediaCLASS::SeekForward(const MediaTimeCLASS& mtOffset, ULONG ulOrigin)
{
    Seek(mtOffset, ulOrigin, ulSEEK_FORWARD);
}

void MediaCLASS::SeekBackward(const MediaTimeCLASS& mtOffset, ULONG ulOrigin)
{
    Seek(mtOffset, ulOrigin, ulSEEK_BACKWARD);
}

void MediaCLASS::GoToStart()
{
    MediaTimeCLASS mtStart = m_TimeZero();
    // Without a selection mtStart is still 0, so the same Seek serves both cases.
    if (SupportsSelection() && HasSelection()) {
        MediaTimeCLASS mtEnd = m_TimeZero();
        GetSelection(mtStart, mtEnd);
    }
    Seek(mtStart, ulSEEK_START, ulSEEK_FORWARD);
}

void MediaCLASS::GoToEnd()
{
    // The selection's end is a time counted from the start of the media, so it is sought from
    // there and not from the end.
    if (SupportsSelection() && HasSelection()) {
        MediaTimeCLASS mtStart = m_TimeZero();
        MediaTimeCLASS mtEnd = m_TimeZero();
        GetSelection(mtStart, mtEnd);
        Seek(mtEnd, ulSEEK_START, ulSEEK_FORWARD);
        return;
    }
    // Nothing taken back from the end lands on the end.
    Seek(m_TimeZero(), ulSEEK_END, ulSEEK_BACKWARD);
}

Boolean MediaCLASS::SupportsStep()
{
    return FALSE;
}

void MediaCLASS::StepForward() {}

void MediaCLASS::StepBackward() {}

Boolean MediaCLASS::SupportsSelection()
{
    return FALSE;
}

Boolean MediaCLASS::GetSelection(MediaTimeCLASS& mtStart, MediaTimeCLASS& mtEnd)
{
    mtStart.Set(mtStart.GetScale(), 0);
    mtEnd.Set(mtEnd.GetScale(), 0);
    return FALSE;
}

Boolean MediaCLASS::SetSelection(const MediaTimeCLASS& /*mtStart*/, const MediaTimeCLASS& /*mtEnd*/)
{
    return FALSE;
}

Boolean MediaCLASS::HasSelection()
{
    return FALSE;
}

Boolean MediaCLASS::ClearSelection()
{
    return FALSE;
}

Boolean MediaCLASS::SupportsLoop()
{
    return FALSE;
}

void MediaCLASS::SetLoop(ULONG /*ulCount*/) {}

void MediaCLASS::SetLoopForever() {}

void MediaCLASS::ClearLoop() {}

Boolean MediaCLASS::IsLooping()
{
    return FALSE;
}

Boolean MediaCLASS::SupportsDestination()
{
    return FALSE;
}

Boolean MediaCLASS::SetDestination(BitImageCLASS& /*bimg*/)
{
    return FALSE;
}

Boolean MediaCLASS::SupportsDirection()
{
    return FALSE;
}

DirectionType MediaCLASS::GetDirection()
{
    return Dir_None;
}

Boolean MediaCLASS::SetDirection(DirectionType /*eDirection*/)
{
    return FALSE;
}

Boolean MediaCLASS::SupportsVolume()
{
    return FALSE;
}

VolumeCLASS MediaCLASS::GetVolume()
{
    return VolumeCLASS(0);
}

Boolean MediaCLASS::SetVolume(const VolumeCLASS& /*vol*/)
{
    return FALSE;
}

Boolean MediaCLASS::SupportsRate()
{
    return FALSE;
}

RateCLASS MediaCLASS::GetRate()
{
    return RateCLASS(0);
}

Boolean MediaCLASS::SetRate(const RateCLASS& /*rate*/)
{
    return FALSE;
}

Boolean MediaCLASS::SupportsRect()
{
    return FALSE;
}

RectCLASS MediaCLASS::GetRect()
{
    return RectCLASS(0, 0, 0, 0);
}

Boolean MediaCLASS::SetRect(const RectCLASS& /*rc*/)
{
    return FALSE;
}

// Keeps the size and drops the place: (30, 40, 130, 90) becomes (0, 0, 100, 50). The layer item
// adds its own position afterwards.
RectCLASS MediaCLASS::GetDrawRect()
{
    RectCLASS rc = GetRect();
    return rc.MoveToOrigin();
}

// The place in rc goes to SetRect unchanged, but the default GetDrawRect does not give it back.
Boolean MediaCLASS::SetDrawRect(const RectCLASS& rc)
{
    return SetRect(rc);
}

Boolean MediaCLASS::SupportsViewPort()
{
    return FALSE;
}

RectCLASS MediaCLASS::GetViewPort()
{
    return RectCLASS(0, 0, 0, 0);
}

RectCLASS MediaCLASS::GetFullRect()
{
    return GetRect();
}

Boolean MediaCLASS::SupportsBpp()
{
    return FALSE;
}

BppCLASS MediaCLASS::GetBpp()
{
    return BppCLASS(0);
}

Boolean MediaCLASS::SetBpp(const BppCLASS& /*bpp*/)
{
    return FALSE;
}

Boolean MediaCLASS::HasBitSurface()
{
    return FALSE;
}

Boolean MediaCLASS::SupportsTransparency()
{
    return FALSE;
}

TransparencyCLASS MediaCLASS::GetTransparency()
{
    return TransparencyCLASS();
}

Boolean MediaCLASS::SetTransparency(const TransparencyCLASS& /*trans*/)
{
    return FALSE;
}

Boolean MediaCLASS::SupportsCompletion()
{
    return FALSE;
}

// The procedure is not stored and will not be called, so a caller that waits for it must check the
// answer.
Boolean MediaCLASS::SetCompletionProc(MediaCompletionProc /*pfnProc*/, ULONG /*ulUserValue*/)
{
    return FALSE;
}

Boolean MediaCLASS::ClearCompletionProc()
{
    return FALSE;
}

Boolean MediaCLASS::GetImage(BitImageCLASS& /*bimgDest*/, const MediaTimeCLASS& /*mtTime*/)
{
    return FALSE;
}

Boolean MediaCLASS::HasAlphaChannel()
{
    return FALSE;
}

Boolean MediaCLASS::SupportsDraw()
{
    return FALSE;
}

Boolean MediaCLASS::Draw(BitSurfaceCLASS& /*bsrfDest*/, const RectCLASS& /*rcSource*/, const RectCLASS& /*rcDest*/,
                         const ClipCLASS& /*clip*/)
{
    return FALSE;
}

void MediaCLASS::SetActive(Boolean /*fActive*/) {}

// A media that does not report playing is resumed, which by default calls Start.
void MediaCLASS::TogglePause()
{
    if (IsPlaying())
        Pause();
    else
        Resume();
}

// Seek needs its zero in the media's own scale, since arithmetic between different scales leaves a
// value unchanged.
MediaTimeCLASS MediaCLASS::m_TimeZero()
{
    return MediaTimeCLASS(GetTimeScale(), 0);
}
