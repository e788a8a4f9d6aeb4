/*
 * Controls playback of one movie: starting and stopping, passes of a loop, position, selection,
 * rate, sound, and call-backs at given times. Start arms a host call-back at the point where play
 * should end; when it fires, m_MovieComplete either stops or rewinds for another pass and then
 * runs the user's completion procedure. m_ulLoops, m_bDone and m_bStopped carry the state between
 * these steps. Changing the selection, or reversing direction through SetRate, moves the end
 * point, so those methods arm the trigger again. Times are counted in the movie's own scale.
 */
#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/media/QtCLASS.h"

namespace {

// The order matters: GetNextInterestingTime takes entry 0 for audible and entry 1 for visual.
constexpr host::OSType aCharacteristics[] = {host::AudioMediaCharacteristic, host::VisualMediaCharacteristic};

}  // namespace

// Tests for an equal scale without converting, so callers must build their times with
// GetTimeScale; SetTime and the selection methods turn down others.
Boolean QtCLASS::m_InScale(const MediaTimeCLASS& mt) { return mt.GetScale() == GetTimeScale(); }

// Caps a time at the movie's length: with a duration of 3000, 3600 becomes 3000. An unknown length
// counts as 0 in GetDuration, so the result is then 0.
host::TimeValue QtCLASS::m_Limit(const MediaTimeCLASS& mt)
{
    const ULONG ulDuration = GetDuration().GetValue();
    return static_cast<host::TimeValue>(mt.GetValue() < ulDuration ? mt.GetValue() : ulDuration);
}

// ---- Playing --------------------------------------------------------------

void QtCLASS::m_StartCore()
{
    host::UpdateMovie(m_mMovie);
    // The flags are reset before the movie runs. If the end call-back came during the calls below,
    // clearing them later would wipe out what it had set.
    m_bDone = FALSE;
    m_bStopped = FALSE;
    Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
    m_Enlarge();
    host::StartMovie(m_mMovie);
    // The movie is tested again because a completion procedure may have unloaded it in the
    // meantime.
    if (!m_bUseController && m_mMovie != host::Movie::None)
        host::MoviesTask(m_mMovie, 0);
    m_bStarted = TRUE;
}

// With bAsync the call returns at once and the caller must keep servicing the movie through Idle
// or Task. Otherwise it blocks until the last pass ends, the movie is stopped or unloaded, or it
// no longer moves.
void QtCLASS::Start(Boolean bAsync)
{
    if (m_mMovie != host::Movie::None)
        m_StartCore();
    if (bAsync)
        return;
    // Playing to the end of an endless loop would never return.
    if (m_ulLoops == ulLOOP_FOREVER) {
        // The movie has already been started here, so after the report it plays on as if started
        // asynchronously.
        AssertFailed("a movie that loops for ever plays asynchronously", __FILE__, __LINE__);
        return;
    }
    // IsDone stays FALSE between the passes of a loop, so this waits for all of them. Servicing
    // the movie can run user procedures that stop or unload it, hence the same tests again after
    // the calls.
    while (m_mMovie != host::Movie::None && !IsDone() && !m_bStopped) {
        host::MoviesTask(m_mMovie, 0);
        host::GetWindowing().PresentChanged();  // no message loop runs meanwhile
        // A movie that stands at its end without having crossed it (started
        // there) or that stopped moving will not reach it: leave.
        if (m_mMovie == host::Movie::None || IsDone() || m_bStopped)
            break;
        if (host::GetMovieRate(m_mMovie) == 0 || host::IsMovieDone(m_mMovie))
            break;
        host::GetClock().Sleep(host::MovieTaskDueInMs(m_mMovie));  // until the next frame is due
    }
}

// The regular call for a movie started asynchronously: it services the movie and advances a fade
// by one step.
void QtCLASS::Idle(const MilliSecCLASS& ms)
{
    Task(ms);
    m_FadeStep();
}

void QtCLASS::Task(const MilliSecCLASS& ms)
{
    if (m_bUseController)
        return;
    host::MoviesTask(m_mMovie, static_cast<std::int32_t>(ms.Get()));
}

void QtCLASS::TaskAll()
{
    // No movie is named, so the servicing is not tied to this object's movie; the fade step below
    // still belongs to this object.
    host::MoviesTask(host::Movie::None, 0);
    m_FadeStep();
}

// Blocks on the movie passed in, not on m_mMovie, and leaves the loop count and the done and
// stopped flags alone.
void QtCLASS::m_PlayToEnd(QtMovie movie)
{
    while (!host::IsMovieDone(movie)) {
        if (host::GetMovieTimeScale(movie) == 0 || host::GetMovieRate(movie) == 0)
            return;  // gone, or standing still: it would never get there
        host::MoviesTask(movie, 0);
        host::GetClock().Sleep(host::MovieTaskDueInMs(movie));
    }
}

void QtCLASS::Stop()
{
    if (m_bUseController || m_mMovie == host::Movie::None)
        return;
    host::StopMovie(m_mMovie);
    // A movie that supports selection halts where it stands and is marked stopped. Any other is
    // rewound and marked done, and uses up one remaining pass.
    if (SupportsSelection()) {
        m_bStopped = TRUE;
        m_eiQTSStatus = QTSNone;
        return;
    }
    // For example, after SetLoop(3) m_ulLoops is 2 and stopping here makes it 1. The endless
    // marker is not a count and must not be decremented.
    GoToStart();
    if (m_ulLoops > 0 && m_ulLoops != ulLOOP_FOREVER)
        --m_ulLoops;
    m_bDone = TRUE;
    m_eiQTSStatus = QTSNone;
}

Boolean QtCLASS::IsDone()
{
    if (m_mMovie == host::Movie::None)
        return TRUE;
    // Both parts are needed: m_bDone is set at the end of every pass, and the play is over only
    // when no further pass remains.
    return m_ulLoops == 0 && m_bDone;
}

// Judged by the flags, not by the current rate, so a movie slowed to zero with SetPlayRate still
// counts as playing.
Boolean QtCLASS::IsPlaying() { return m_mMovie != host::Movie::None && !m_bStopped && m_bStarted && !IsDone(); }

// ---- End of play ------------------------------------------------------------

Boolean QtCLASS::m_ScheduleCompleteProc()
{
    if (m_mMovie == host::Movie::None)
        return FALSE;
    // One call-back is created on first use and kept for later rounds. A pending trigger is
    // cancelled before it is armed again, since it may stand at an outdated time.
    if (m_cbComplete == QT_NO_CALLBACK) {
        m_cbComplete = host::NewCallBack(host::GetMovieTimeBase(m_mMovie), host::callBackAtTime);
        if (m_cbComplete == QT_NO_CALLBACK)
            return FALSE;
    } else {
        host::CancelCallBack(m_cbComplete);
    }
    // GetRate gives the preferred rate, so the direction is known even before the movie moves.
    const Boolean   bBackward = GetRate().Get() < 0;
    const ULONG     ulScale = GetTimeScale();
    host::TimeValue tvTrigger = 0;
    if (HasSelection()) {
        // GetSelection rejects times in another scale, so both are created in the movie's own.
        MediaTimeCLASS mtStart(ulScale, 0);
        MediaTimeCLASS mtEnd(ulScale, 0);
        Check(GetSelection(mtStart, mtEnd), "GetSelection(mtStartSelect,mtEndSelect)");
        // Play ends at the edge it runs towards: for a selection from 600 to 1800, that is 1800
        // going forward and 600 going backward. Without a selection it is the duration or 0.
        tvTrigger = static_cast<host::TimeValue>(bBackward ? mtStart.GetValue() : mtEnd.GetValue());
    } else if (!bBackward) {
        // A stream of unknown length has no end to watch.
        if (host::GetMovieDuration(m_mMovie) == host::kUnknownDuration)
            return TRUE;
        tvTrigger = static_cast<host::TimeValue>(GetDuration().GetValue());
    }
    // The trigger reacts to crossing the time in the play direction only, so a change of direction
    // needs a new call to this method.
    return host::CallMeWhen(m_cbComplete, &QtCLASS::m_CompleteProc, this,
                            bBackward ? host::triggerTimeBwd : host::triggerTimeFwd, tvTrigger,
                            static_cast<host::TimeScale>(ulScale)) == 0;
}

// Static entry point for the host. pRefCon is the object handed to CallMeWhen, so the object must
// outlive its armed call-back.
void QtCLASS::m_CompleteProc(QtCallBack /*cb*/, void* pRefCon)
{
    auto* pThis = static_cast<QtCLASS*>(pRefCon);
    pThis->m_eiQTSStatus = QTSNone;
    pThis->m_MovieComplete();
}

// Runs at the end of each pass. After SetLoop(3), m_ulLoops goes from 2 to 1 at the first end and
// to 0 at the second; the third end finds 0 and stops. The completion procedure is called at all
// three ends, not just the last.
void QtCLASS::m_MovieComplete()
{
    m_bDone = TRUE;
    if (m_ulLoops == 0) {
        Stop();
    } else {
        // The sign tells which end the next pass starts from. With a preferred rate of zero no new
        // pass begins and the count stays.
        const LONG lRate = GetRate().Get();
        if (lRate != 0) {
            if (lRate > 0)
                GoToStart();
            else
                GoToEnd();
            if (m_ulLoops != ulLOOP_FOREVER)
                --m_ulLoops;
            // The next pass is under way, so the end noted above no longer holds; the trigger is
            // armed again for it.
            m_bDone = FALSE;
            Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
            // The actual rate is set from the preferred one, so the pass runs even if reaching the
            // end left the movie standing still.
            if (!m_bStopped && m_mMovie != host::Movie::None)
                host::SetMovieRate(m_mMovie, host::GetMoviePreferredRate(m_mMovie));
        }
    }
    if (m_pCompletion) {
        // Copied first because the procedure may clear or replace the completion record while it
        // runs. Nothing in this object is touched after the call.
        const CompletionRecord rec = *m_pCompletion;
        if (rec.pfnProc != nullptr)
            rec.pfnProc(rec.ulUserValue);
    }
}

// ---- Loops ------------------------------------------------------------------

void QtCLASS::SetLoop(ULONG ulPasses)
{
    // Zero would wrap round in the subtraction below, and the endless marker has its own method.
    if (ulPasses == 0 || ulPasses == ulLOOP_FOREVER)
        return;
    // Counts the repeats after the first pass: 3 passes store 2, and 1 pass stores 0, which
    // IsLooping reports as not looping.
    m_ulLoops = ulPasses - 1;
    m_SetVisualLoopHints(TRUE);
    m_KeepSelectionInRam(TRUE);
}

void QtCLASS::SetLoopForever()
{
    m_ulLoops = ulLOOP_FOREVER;
    m_SetVisualLoopHints(TRUE);
    m_KeepSelectionInRam(TRUE);
}

// If the movie is playing, the current pass becomes its last, because the next end finds a count
// of zero.
void QtCLASS::ClearLoop()
{
    m_ulLoops = 0;
    m_SetVisualLoopHints(FALSE);
    m_KeepSelectionInRam(FALSE);
}

Boolean QtCLASS::IsLooping() { return m_ulLoops != 0; }

// ---- Time -------------------------------------------------------------------

ULONG QtCLASS::GetTimeScale()
{
    const host::TimeScale scale = host::GetMovieTimeScale(m_mMovie);
    // Without a usable scale the default stands in, so times built from this do not carry a zero
    // scale.
    return scale > 0 ? static_cast<ULONG>(scale) : ulDEFAULT_QT_SCALE;
}

MediaTimeCLASS QtCLASS::GetTime()
{
    if (m_mMovie == host::Movie::None)
        return MediaTimeCLASS(ulDEFAULT_QT_SCALE, 0);
    const host::TimeValue tv = host::GetMovieTime(m_mMovie, nullptr);
    // Media times are unsigned, so a negative position is reported as 0 instead of wrapping to a
    // huge value.
    return MediaTimeCLASS(GetTimeScale(), tv > 0 ? static_cast<ULONG>(tv) : 0);
}

MediaTimeCLASS QtCLASS::GetDuration()
{
    if (m_mMovie == host::Movie::None)
        return MediaTimeCLASS(ulDEFAULT_QT_SCALE, 0);
    const host::TimeValue tv = host::GetMovieDuration(m_mMovie);
    // No movie, an empty one and a stream of unknown length all give 0. Code that must tell them
    // apart has to ask the host, as m_ScheduleCompleteProc does.
    const bool            bKnown = tv > 0 && tv != host::kUnknownDuration;
    return MediaTimeCLASS(GetTimeScale(), bKnown ? static_cast<ULONG>(tv) : 0);
}

void QtCLASS::SetTime(const MediaTimeCLASS& mt)
{
    // A time in another scale is ignored silently, since there is no result to report it.
    if (!m_InScale(mt) || m_bUseController || m_mMovie == host::Movie::None)
        return;
    host::SetMovieTimeValue(m_mMovie, m_Limit(mt));
    Invalidate();
}

void QtCLASS::StepForward() { m_Step(FALSE); }

void QtCLASS::StepBackward() { m_Step(TRUE); }

void QtCLASS::m_Step(Boolean bBackward)
{
    // Video steps along its visual samples; any other media type steps along the audible ones.
    const ULONG    ulChar = GetMediaType() == MType_Video ? ulCHAR_VISUAL : ulCHAR_AUDIBLE;
    MediaTimeCLASS mtNext(GetTimeScale(), 0);
    // If nothing lies in that direction the call fails and the position stays put.
    if (GetNextInterestingTime(BitCLASS<32>(static_cast<DWORD>(ulNEXT_TIME_STEP)),
                               BitCLASS<32>(static_cast<DWORD>(ulChar)), GetTime(), bBackward, &mtNext, nullptr))
        SetTime(mtNext);
}

Boolean QtCLASS::GetNextInterestingTime(const BitCLASS<32>& bitFlags, const BitCLASS<32>& bitCharacteristics,
                                        const MediaTimeCLASS& mtFrom, Boolean bBackward, MediaTimeCLASS* pmtNext,
                                        MediaTimeCLASS* pmtDuration)
{
    if (!m_InScale(mtFrom) || m_mMovie == host::Movie::None)
        return FALSE;
    const DWORD  dwChar = bitCharacteristics.GetDWORD();
    // Filled from the front, so nCount is both the next free slot and the number passed on; with
    // neither flag set it is 0.
    host::OSType aTypes[2] = {};
    std::int16_t nCount = 0;
    if ((dwChar & ulCHAR_AUDIBLE) != 0)
        aTypes[nCount++] = aCharacteristics[0];
    if ((dwChar & ulCHAR_VISUAL) != 0)
        aTypes[nCount++] = aCharacteristics[1];
    // Times found are not negative, so -1 still standing after the call means there was no answer.
    host::TimeValue tvNext = -1;
    host::TimeValue tvDuration = -1;
    // The sign of the rate argument gives the search direction. Results the caller did not ask for
    // are passed as null.
    host::GetMovieNextInterestingTime(
        m_mMovie, static_cast<std::int16_t>(bitFlags.GetDWORD()), nCount, aTypes,
        static_cast<host::TimeValue>(mtFrom.GetValue()), bBackward ? -host::kFixedOne : host::kFixedOne,
        pmtNext != nullptr ? &tvNext : nullptr, pmtDuration != nullptr ? &tvDuration : nullptr);
    const ULONG ulScale = GetTimeScale();
    // On failure the next time is set to the starting time and *pmtDuration is left alone. A
    // caller that passes no pmtNext does not learn of a miss, as this test is then skipped.
    if (pmtNext != nullptr && tvNext < 0) {
        pmtNext->Set(ulScale, mtFrom.GetValue());
        return FALSE;
    }
    if (pmtNext != nullptr)
        pmtNext->Set(ulScale, static_cast<ULONG>(tvNext));
    if (pmtDuration != nullptr)
        pmtDuration->Set(ulScale, tvDuration > 0 ? static_cast<ULONG>(tvDuration) : 0);
    return TRUE;
}

// ---- Selection --------------------------------------------------------------

Boolean QtCLASS::GetSelection(MediaTimeCLASS& mtStart, MediaTimeCLASS& mtEnd)
{
    // The arguments are input too: their scales must match the movie's before they are filled in.
    // On a mismatch they keep their values; on later failures both are 0.
    if (!m_InScale(mtStart) || !m_InScale(mtEnd))
        return FALSE;
    mtStart.Set(mtStart.GetScale(), 0);
    mtEnd.Set(mtEnd.GetScale(), 0);
    if (m_mMovie == host::Movie::None)
        return FALSE;
    host::TimeValue tvStart = 0;
    host::TimeValue tvDuration = 0;
    host::GetMovieSelection(m_mMovie, &tvStart, &tvDuration);
    if (tvDuration <= 0 || tvStart < 0)
        return FALSE;
    mtStart.Set(mtStart.GetScale(), static_cast<ULONG>(tvStart));
    // The host keeps a start and a length, so a start of 600 with a length of 1200 gives an end of
    // 1800.
    mtEnd.Set(mtEnd.GetScale(), static_cast<ULONG>(tvStart) + static_cast<ULONG>(tvDuration));
    return TRUE;
}

Boolean QtCLASS::m_SetSelection(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd)
{
    // Equal times are accepted and give an empty selection; only an end before the start is
    // refused.
    if (!m_InScale(mtStart) || !m_InScale(mtEnd) || mtEnd.GetValue() < mtStart.GetValue())
        return FALSE;
    if (m_bUseController || m_mMovie == host::Movie::None)
        return FALSE;
    // Both edges are capped by the same duration, so the length cannot turn negative. In a movie
    // of 3000, a selection from 2400 to 3600 becomes start 2400, length 600.
    const host::TimeValue tvStart = m_Limit(mtStart);
    const host::TimeValue tvEnd = m_Limit(mtEnd);
    host::SetMovieSelection(m_mMovie, tvStart, tvEnd - tvStart);
    return TRUE;
}

Boolean QtCLASS::SetSelection(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd)
{
    // The trigger is armed again and the position moved even if the selection was refused; the
    // result tells of the selection alone. SetTime makes its own checks.
    const Boolean bSet = m_SetSelection(mtStart, mtEnd);
    if (m_mMovie != host::Movie::None)
        Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
    SetTime(mtStart);
    return bSet;
}

Boolean QtCLASS::HasSelection()
{
    if (m_mMovie == host::Movie::None)
        return FALSE;
    host::TimeValue tvStart = 0;
    host::TimeValue tvDuration = 0;
    host::GetMovieSelection(m_mMovie, &tvStart, &tvDuration);
    return tvDuration != 0;
}

Boolean QtCLASS::m_ClearSelection()
{
    if (m_bUseController || m_mMovie == host::Movie::None)
        return FALSE;
    host::SetMovieSelection(m_mMovie, 0, 0);
    return TRUE;
}

Boolean QtCLASS::ClearSelection()
{
    const Boolean bCleared = m_ClearSelection();
    // Without this the trigger would stay at the edge of the old selection. Movies delivered by
    // RTSP are left out.
    if (m_eiDeliveryMode != DM_RTSP && m_mMovie != host::Movie::None)
        Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
    return bCleared;
}

// ---- Rate and direction -----------------------------------------------------

RateCLASS QtCLASS::GetRate()
{
    // This is the preferred rate, used when play starts, not the current speed; GetPlayRate gives
    // that.
    RateCLASS rate;
    if (m_mMovie != host::Movie::None)
        rate.QtSet(static_cast<LONG>(host::GetMoviePreferredRate(m_mMovie)));
    return rate;
}

Boolean QtCLASS::SetRate(const RateCLASS& rate)
{
    // Zero has no direction for the end trigger to follow; halting is the task of Stop.
    if (rate.Get() == 0)
        return FALSE;
    // Read before the new rate is stored, or a change of sign could not be seen.
    const LONG    lPreferred = GetRate().Get();
    const Boolean bFlip = (lPreferred > 0 && rate.Get() < 0) || (lPreferred < 0 && rate.Get() > 0);
    if (m_mMovie == host::Movie::None)
        return TRUE;
    // Must come before the trigger is armed, because m_ScheduleCompleteProc reads the direction
    // from the preferred rate.
    host::SetMoviePreferredRate(m_mMovie, rate.QtGetRaw());
    if (bFlip)
        Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
    // A moving movie changes speed at once; one standing still stays so and uses the new rate when
    // started.
    if (host::GetMovieRate(m_mMovie) != 0)
        host::SetMovieRate(m_mMovie, rate.QtGetRaw());
    return TRUE;
}

// Stores the preferred rate alone. The current speed and the end trigger stay as they are, whereas
// SetRate takes care of both.
void QtCLASS::SetPreferredRate(const RateCLASS& rate)
{
    if (m_mMovie != host::Movie::None)
        host::SetMoviePreferredRate(m_mMovie, rate.QtGetRaw());
}

Fixed16CLASS QtCLASS::GetPlayRate()
{
    Fixed16CLASS fx;
    if (!m_bUseController && m_mMovie != host::Movie::None)
        fx.SetRaw(host::GetMovieRate(m_mMovie));
    return fx;
}

// Changes the current speed without the preferred rate, so the next pass of a loop goes back to
// the preferred one.
void QtCLASS::SetPlayRate(const Fixed16CLASS& fxRate)
{
    if (!m_bUseController && m_mMovie != host::Movie::None)
        host::SetMovieRate(m_mMovie, fxRate.GetRaw());
}

namespace {

DirectionType DirectionOf(host::Fixed fxRate)
{
    if (fxRate > 0)
        return Dir_Forward;
    return fxRate < 0 ? Dir_Reverse : Dir_None;
}

}  // namespace

DirectionType QtCLASS::GetDirection()
{
    if (m_mMovie == host::Movie::None)
        return Dir_None;
    return DirectionOf(host::GetMovieRate(m_mMovie));
}

DirectionType QtCLASS::m_GetPreferredDirection()
{
    if (m_mMovie == host::Movie::None)
        return Dir_None;
    return DirectionOf(host::GetMoviePreferredRate(m_mMovie));
}

Boolean QtCLASS::SetDirection(DirectionType eDir)
{
    if (eDir == Dir_None) {
        Stop();
        return TRUE;
    }
    if (m_mMovie == host::Movie::None)
        return TRUE;
    // A movie standing still plays in its preferred direction when started.
    const DirectionType eNow = GetDirection() == Dir_None ? m_GetPreferredDirection() : GetDirection();
    // Reversing keeps the speed and flips its sign, for example 1.0 to -1.0; SetRate then moves
    // the end trigger to the other side.
    if (eNow != eDir)
        Check(SetRate(-GetRate()), "SetRate(-GetRate())");
    return TRUE;
}

// ---- Volume and balance -----------------------------------------------------

VolumeCLASS QtCLASS::GetVolume()
{
    // Zero is also the answer when there is no movie or a controller is in use, so it need not
    // mean silence.
    VolumeCLASS vol(0);
    if (!m_bUseController && m_mMovie != host::Movie::None)
        vol.QtSet(host::GetMovieVolume(m_mMovie));
    return vol;
}

Boolean QtCLASS::SetVolume(const VolumeCLASS& vol)
{
    if (m_bUseController || m_mMovie == host::Movie::None)
        return FALSE;
    host::SetMovieVolume(m_mMovie, vol.QtGet());
    return TRUE;
}

// Finds the first audio track that has a handler. Balance is read from and written to that track
// alone, even if the movie has several.
host::MediaHandler QtCLASS::m_FirstSoundHandler()
{
    const ULONG ulCount = GetTrackCount();
    for (ULONG ul = 0; ul < ulCount; ++ul) {
        if (GetTrackMediaType(ul) != MType_Audio)
            continue;
        const host::MediaHandler handler = host::GetMediaHandler(host::GetTrackMedia(m_Track(ul)));
        if (handler != host::MediaHandler::None)
            return handler;
    }
    return host::MediaHandler::None;
}

BalanceCLASS QtCLASS::GetBalance()
{
    BalanceCLASS bal(0);
    const auto   handler = m_FirstSoundHandler();
    std::int16_t nBalance = 0;
    if (handler != host::MediaHandler::None && host::MediaGetSoundBalance(handler, &nBalance) == 0)
        bal.QtSet(nBalance);
    return bal;
}

Boolean QtCLASS::SetBalance(const BalanceCLASS& bal)
{
    const auto handler = m_FirstSoundHandler();
    if (handler == host::MediaHandler::None)
        return FALSE;
    host::MediaSetSoundBalance(handler, bal.QtGet());
    return TRUE;
}

// ---- Completion and call-backs at times -------------------------------------

Boolean QtCLASS::SetCompletionProc(MediaCompletionProc pfnProc, ULONG ulUserValue)
{
    // The record is created once and then overwritten in place. A null procedure is accepted and
    // simply not called.
    if (!m_pCompletion)
        m_pCompletion = std::make_unique<CompletionRecord>();
    m_pCompletion->pfnProc = pfnProc;
    m_pCompletion->ulUserValue = ulUserValue;
    return TRUE;
}

Boolean QtCLASS::ClearCompletionProc()
{
    m_pCompletion.reset();
    return TRUE;
}

QtCallBack QtCLASS::CallBackAtTime(const MediaTimeCLASS& mt, MediaCompletionProc pfnProc, ULONG ulUserValue)
{
    // The host's time value is signed, so anything above its 32-bit maximum would turn negative in
    // the cast.
    if (m_mMovie == host::Movie::None || mt.GetValue() > 0x7FFFFFFF)
        return QT_NO_CALLBACK;
    const QtCallBack cb = host::NewCallBack(host::GetMovieTimeBase(m_mMovie), host::callBackAtTime);
    if (cb == QT_NO_CALLBACK)
        return QT_NO_CALLBACK;
    const ULONG ulScale = GetTimeScale();
    if (host::CallMeWhen(cb, &QtCLASS::m_CallBackAtTimeProc, this, host::triggerTimeEither,
                         static_cast<host::TimeValue>(mt.GetValue()), static_cast<host::TimeScale>(ulScale)) != 0) {
        host::DisposeCallBack(cb);
        return QT_NO_CALLBACK;
    }
    auto rec = std::make_unique<CallBackAtTimeRecord>(CallBackAtTimeRecord{cb, mt.GetValue(), ulScale, pfnProc, ulUserValue});
    // The unique_ptr still owns the record here, so a failed insertion frees it on return; only
    // the host's call-back needs disposing by hand.
    if (!m_lsCallBackAtTime.InsertLast(rec.get())) {
        host::DisposeCallBack(cb);
        return QT_NO_CALLBACK;
    }
    static_cast<void>(rec.release());  // now held by the list, freed by this object
    return cb;
}

void QtCLASS::m_CallBackAtTimeProc(QtCallBack cb, void* pRefCon) { static_cast<QtCLASS*>(pRefCon)->m_FireCallBackAtTime(cb); }

// Unlinks the record and hands its ownership to the caller, or returns null if the call-back is
// not listed. The search moves the list's current position, so it must not be called from within
// another walk over this list.
std::unique_ptr<QtCLASS::CallBackAtTimeRecord> QtCLASS::m_TakeCallBackAtTime(QtCallBack cb)
{
    for (m_lsCallBackAtTime.GoFirst(); m_lsCallBackAtTime.HaveCurr(); m_lsCallBackAtTime.GoNext()) {
        CallBackAtTimeRecord* rec = m_lsCallBackAtTime.GetCurr();
        if (rec->cb == cb) {
            m_lsCallBackAtTime.DeleteCurr();
            return std::unique_ptr<CallBackAtTimeRecord>(rec);
        }
    }
    return nullptr;
}

void QtCLASS::m_FireCallBackAtTime(QtCallBack cb)
{
    // Unlinked before the procedure runs, so that it may cancel any
    // call-back (this one included) or unload the movie.
    const std::unique_ptr<CallBackAtTimeRecord> rec = m_TakeCallBackAtTime(cb);
    // Nothing is listed when the call-back was cancelled before it fired.
    if (rec == nullptr)
        return;
    host::DisposeCallBack(rec->cb);
    if (rec->pfnProc != nullptr)
        rec->pfnProc(rec->ulUserValue);
}

// Returns FALSE for a call-back that has already fired or been cancelled, since either one takes
// the record off the list.
Boolean QtCLASS::CancelCallBackAtTime(QtCallBack cb)
{
    const std::unique_ptr<CallBackAtTimeRecord> rec = m_TakeCallBackAtTime(cb);
    if (rec == nullptr)
        return FALSE;
    host::DisposeCallBack(rec->cb);
    return TRUE;
}

void QtCLASS::CancelAllCallBacksAtTime()
{
    while (!m_lsCallBackAtTime.IsEmpty()) {
        // The record is taken over before its entry is deleted, then freed at the end of each
        // round.
        const std::unique_ptr<CallBackAtTimeRecord> rec(m_lsCallBackAtTime.GetFirst());
        m_lsCallBackAtTime.DeleteFirst();
        host::DisposeCallBack(rec->cb);
    }
}

// ---- Enlargement and play hints ---------------------------------------------

void QtCLASS::m_Enlarge()
{
    // m_bScaled lets the enlargement happen once; otherwise each start would enlarge the picture
    // again.
    if (m_eiScaleMode == Scale_None || !m_bAllowScale || m_bScaled)
        return;
    RectCLASS   rc = GetRect();
    // The factor applies to each side: 320 by 240 becomes 640 by 480 when doubled and 1280 by 960
    // with Scale_Quad.
    const ULONG ulFactor = m_eiScaleMode == Scale_Double ? 2 : (m_eiScaleMode == Scale_Quad ? 4 : 1);
    rc.SetWidth(rc.GetWidth() * ulFactor);
    rc.SetHeight(rc.GetHeight() * ulFactor);
    if (m_mMovie != host::Movie::None)
        m_PlaceMovie(rc);
    m_bScaled = TRUE;
}

void QtCLASS::SetScrubMode(Boolean bOn)
{
    // The last argument is a mask: it confines the change to this one hint, and a value of 0 under
    // it switches the hint off. The two setters below work the same way.
    if (m_mMovie != host::Movie::None)
        host::SetMoviePlayHints(m_mMovie, bOn ? ulHINT_SCRUB : 0, ulHINT_SCRUB);
}

void QtCLASS::SetDynamicResize(Boolean bOn)
{
    if (m_mMovie != host::Movie::None)
        host::SetMoviePlayHints(m_mMovie, bOn ? ulHINT_DYNAMIC_RESIZE : 0, ulHINT_DYNAMIC_RESIZE);
}

void QtCLASS::SetHighQuality(Boolean bOn)
{
    if (m_mMovie != host::Movie::None)
        host::SetMoviePlayHints(m_mMovie, bOn ? ulHINT_HIGH_QUALITY : 0, ulHINT_HIGH_QUALITY);
}

Boolean QtCLASS::IsHighQuality()
{
    return m_mMovie != host::Movie::None && (host::GetMoviePlayHints(m_mMovie) & ulHINT_HIGH_QUALITY) != 0;
}
