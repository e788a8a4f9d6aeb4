/*
 * Gets a streamed movie playing by holding the caller in a loop that pumps window messages and
 * gives the movie time until its status leaves QTSPrerolling. The public overloads fill in an
 * empty rectangle or list and forward to m_Preroll. The completion procedure, the message pump and
 * the timeout report their outcome through m_eiQTSStatus, which the loop tests on each round. The
 * movie must be loaded, delivered over RTSP and in state QTSLoaded; otherwise the status is
 * returned unchanged.
 */
#include "host/Clock.h"
#include "host/Host.h"
#include "host/WinDefs.h"
#include "host/Windowing.h"
#include "lib/core/AssertFailed.h"
#include "lib/media/QtCLASS.h"

QtCLASS::QTSStatus QtCLASS::Preroll() { return m_Preroll(RectCLASS(), MovieList()); }

QtCLASS::QTSStatus QtCLASS::Preroll(const RectCLASS& rcMovie) { return m_Preroll(rcMovie, MovieList()); }

QtCLASS::QTSStatus QtCLASS::Preroll(const MovieList& lsOthers) { return m_Preroll(RectCLASS(), lsOthers); }

QtCLASS::QTSStatus QtCLASS::Preroll(const RectCLASS& rcMovie, const MovieList& lsOthers)
{
    return m_Preroll(rcMovie, lsOthers);
}

QtCLASS::QTSStatus QtCLASS::m_Preroll(const RectCLASS& rcMovie, const MovieList& lsOthers)
{
    const Boolean bMovie = m_mMovie != host::Movie::None;
    Check(bMovie, "m_mMovie != 0");
    Check(m_eiDeliveryMode == DM_RTSP, "m_eiDeliveryMode == DM_RTSP");
    Check(m_eiQTSStatus == QTSLoaded, "m_eiQTSStatus == QTSLoaded");
    if (!bMovie || m_eiDeliveryMode != DM_RTSP || m_eiQTSStatus != QTSLoaded)
        return m_eiQTSStatus;

    m_bStopped = FALSE;
    m_bStarted = FALSE;
    host::UpdateMovie(m_mMovie);
    const host::Fixed fxRate = host::GetMoviePreferredRate(m_mMovie);
    // Set before the host call, because the completion procedure overwrites it. Set afterwards, it
    // would wipe out a completion that came during the call.
    m_eiQTSStatus = QTSPrerolling;
    SetDisplayClip(RegionCLASS());  // hidden until it plays
    const host::OSErr err = host::PrePrerollMovie(m_mMovie, 0, fxRate, &QtCLASS::m_PrerollCompleteProc, this);
    if (err != 0) {
        m_eiQTSStatus = QTSError;
        ShowError(err);
        return m_eiQTSStatus;
    }

    host::Clock&        clock = host::GetClock();
    const std::uint32_t ulStart = clock.MultimediaMs();
    while (m_eiQTSStatus == QTSPrerolling) {
        if (!m_PumpMessage())
            break;
        if (m_mMovie == host::Movie::None) {
            m_eiQTSStatus = QTSError;  // unloaded by a message handler
            break;
        }
        host::MoviesTask(m_mMovie, 0);
        // The caller's own loop is held up here, so the other movies get their time from this one.
        for (SeqPos pos = lsOthers.GetFirstPos(); pos != lsOthers.NullPos(); pos = lsOthers.GetNextPos(pos))
            host::MoviesTask(lsOthers.GetAtPos(pos), 0);
        // A stream that neither starts nor fails gives up in the end.
        if (m_eiQTSStatus == QTSPrerolling && clock.MultimediaMs() - ulStart >= ulPREROLL_TIMEOUT_MS) {
            Stop();
            m_eiQTSStatus = QTSError;
            ShowError(lTIMEOUT);
        }
    }

    // A cancel, a timeout or an error skips this block and is returned as it stands.
    if (m_eiQTSStatus == QTSPrerolled) {
        m_eiQTSStatus = QTSPlaying;
        m_bStarted = TRUE;
        m_bDone = FALSE;
        Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
        if (rcMovie != RectCLASS()) {
            SetDisplayClip(rcMovie);
            SetRect(rcMovie);
        } else {
            m_Enlarge();
            SetDisplayClip(GetRect());
        }
    }
    return m_eiQTSStatus;
}

// pRefCon is the object m_Preroll passed as this. An error code and a null movie both end in
// QTSError.
void QtCLASS::m_PrerollCompleteProc(host::Movie movie, host::OSErr err, void* pRefCon)
{
    auto* pThis = static_cast<QtCLASS*>(pRefCon);
    if (err == 0 && movie != host::Movie::None) {
        host::StartMovie(movie);
        pThis->m_eiQTSStatus = QTSPrerolled;
        const RectCLASS rc = pThis->GetRect();
        pThis->m_Enlarge();
        pThis->SetDisplayClip(rc);
        return;
    }
    pThis->m_eiQTSStatus = QTSError;
    ShowError(err);
}

// Handles at most one message; FALSE ends the preroll. The first peek removes nothing, so a
// cancelling message stays queued for the next reader, while others are removed and dispatched.
Boolean QtCLASS::m_PumpMessage()
{
    host::Windowing& win = host::GetWindowing();
    host::MSG        msg;
    if (!win.PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE))
        return TRUE;
    switch (msg.message) {
    case host::WM_QUIT:
    case uiNOTIFY_MESSAGE:
    case host::WM_RBUTTONDOWN:
    case host::WM_LBUTTONDOWN:
        // Stop marks a stream's status as none: the cancel is recorded after.
        Stop();
        m_eiQTSStatus = QTSCancelled;
        return FALSE;
    default:
        break;
    }
    win.PeekMessage(msg, 0, 0, 0, host::PM_REMOVE);
    win.TranslateMessage(msg);
    win.DispatchMessage(msg);
    return TRUE;
}
