/*
 * Exercises the movie class against sample movies and gathers the outcomes in one SelfCheckCLASS,
 * which is passed by reference through the helpers and answers the overall result. Test first
 * checks an unloaded object and the error texts, then opens the parent window that the three movie
 * checks share. Each check makes its own QtCLASS objects, so no movie state passes from one to the
 * next. Within a check the steps do depend on each other: a seek, rate or volume left by one step
 * is where the following one starts.
 */
#include "lib/core/AssertFailed.h"
#include "lib/core/StopWatchCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// The pop-up window style of the parent window the movies play in.
constexpr DWORD dwSTYLE_POPUP = 0x80000000;

// How long a movie is given to move (or to stand still) between checks.
constexpr ULONG ulPLAY_WAIT_MS = 500;

// What the completion procedure was called with, and how often.
ULONG gulCompletions = 0;
ULONG gulCompletionValue = 0;

// The callback gets a number and no object pointer, so what it saw has to go into file-level
// variables.
void RecordCompletion(ULONG ulUserValue)
{
    ++gulCompletions;
    gulCompletionValue = ulUserValue;
}

// A number of milliseconds in the movie's time scale.
MediaTimeCLASS At(QtCLASS& qt, ULONG ulMs)
{
    // Expected times are built in the movie's own scale so that they compare exactly: at 600 units
    // a second, 5000 ms is 3000 units.
    return MediaTimeCLASS(MilliSecCLASS(ulMs), qt.GetTimeScale());
}

// Gives the movie time for a while, as the engine's frame loop does.
void PlayFor(QtCLASS& qt, ULONG ulMs)
{
    StopWatchCLASS sw(TRUE);
    // Spins without sleeping, so Idle is called as often as possible until ulMs have passed.
    while (sw.GetElapsed() < MilliSecCLASS(ulMs))
        qt.Idle(MilliSecCLASS(0));
}

// The index of the first track of a media type, or the track count.
ULONG FirstTrackOf(QtCLASS& qt, ULONG ulType)
{
    ULONG ulTrack = 0;
    // The count is tested first, so no type is asked for past the last track. A result equal to
    // the count means that nothing was found.
    while (ulTrack < qt.GetTrackCount() && qt.GetTrackMediaType(ulTrack) != ulType)
        ++ulTrack;
    return ulTrack;
}

// "Cool.mov" from each streaming address plays to its end in the parent
// window; the rtsp one is prerolled first, and played twice. A local file
// address is refused: only the streaming schemes are opened.
void CheckStreamedMovies(SelfCheckCLASS& check, WindowCLASS& wndParent)
{
    // Each pass loads into a new object. A failed load is recorded and ends only its own pass, so
    // the second one is still tried.
    for (int iPass = 0; iPass < 2; ++iPass) {
        QtCLASS qt(FALSE, QtCLASS::DM_RTSP, QtCLASS::Scale_None, FALSE);
        if (!qt.LoadURL(wndParent, StrCLASS(QtCLASS::pszTEST_RTSP_URL))) {
            check(FALSE, "LoadURL(rtsp://.../Cool.mov)");
            continue;
        }
        check(qt.GetQTSStatus() == QtCLASS::QTSLoaded, "GetQTSStatus() == QTSLoaded");
        // Preroll returns with the movie already started by its completion procedure, hence
        // QTSPlaying rather than QTSPrerolled. Start(FALSE) below is then expected to come back at
        // the end.
        check(qt.Preroll() == QtCLASS::QTSPlaying, "Preroll() == QTSPlaying");
        qt.Start(FALSE);
        check(qt.IsDone() && !qt.IsPlaying(), "the rtsp movie plays to its end");
    }
    {
        QtCLASS qt(FALSE, QtCLASS::DM_HTTP, QtCLASS::Scale_None, FALSE);
        if (qt.LoadURL(wndParent, StrCLASS(QtCLASS::pszTEST_HTTP_URL))) {
            check(qt.GetQTSStatus() == QtCLASS::QTSLoaded, "GetQTSStatus() == QTSLoaded");
            // There is no Preroll here: m_Preroll accepts only DM_RTSP and would return the status
            // unchanged.
            qt.Start(FALSE);
            check(qt.IsDone() && !qt.IsPlaying(), "the http movie plays to its end");
        } else {
            check(FALSE, "LoadURL(http://.../Cool.mov)");
        }
    }
    QtCLASS qt;
    // Tests the state as well as the answer, since a refused address must leave the object
    // unloaded.
    check(!qt.LoadURL(wndParent, StrCLASS(QtCLASS::pszTEST_FILE_URL)) && !qt.IsLoaded(), "a file address is refused");
}

// Starting, stopping and pausing; times after a rewind and seeks;
// completion; the direction under each rate; a selection; the rate, volume
// and balance round trips; the movie rectangle and the tracks.
void CheckLocalMovie(SelfCheckCLASS& check, WindowCLASS& wndParent)
{
    QtCLASS qt;
    if (!qt.LoadFile(FileSpecCLASS(QtCLASS::pszTEST_LOCAL_MOVIE), wndParent)) {
        check(FALSE, "LoadFile(10sec.mov)");
        return;
    }
    // The later steps rely on this length: the seeks to 5000 and 8000 ms and the selection have to
    // lie inside the movie.
    check(qt.GetDuration() == At(qt, 10000), "the movie lasts 10 s");
    check(qt.GetTime() == At(qt, 0) && !qt.IsPlaying(), "a loaded movie stands at its start");

    qt.Start(TRUE);
    check(qt.IsPlaying() && qt.GetDirection() == Dir_Forward, "Start(TRUE) plays forward");
    PlayFor(qt, ulPLAY_WAIT_MS);
    const MediaTimeCLASS mtPlayed = qt.GetTime();
    // Only the bounds are tested, because the exact time reached after about 500 ms depends on the
    // machine.
    check(mtPlayed > At(qt, 0) && mtPlayed < qt.GetDuration(), "the time moves while playing");
    qt.Stop();
    // Read after Stop(), so movement between the last Idle and the stop is not mistaken for
    // movement while stopped.
    const MediaTimeCLASS mtStopped = qt.GetTime();
    check(!qt.IsPlaying() && qt.GetDirection() == Dir_None, "Stop() stops");
    PlayFor(qt, ulPLAY_WAIT_MS);
    check(qt.GetTime() == mtStopped, "a stopped movie stands still");
    qt.Start(TRUE);
    PlayFor(qt, ulPLAY_WAIT_MS);
    check(qt.IsPlaying() && qt.GetTime() > mtStopped, "a paused movie goes on from where it stopped");
    qt.Stop();

    qt.SetTime(At(qt, 0));
    check(qt.GetTime() == At(qt, 0), "GetTime() after a rewind");
    qt.SetTime(At(qt, 5000));
    check(qt.GetTime() == At(qt, 5000), "GetTime() after a seek to 5000 ms");
    qt.SetTime(At(qt, 8000));
    check(qt.GetTime() == At(qt, 8000), "GetTime() after a seek to 8000 ms");

    // The counter is cleared first, so the check below counts only this run. The 7 is an arbitrary
    // value that has to come back unchanged.
    gulCompletions = 0;
    check(qt.SetCompletionProc(RecordCompletion, 7), "SetCompletionProc(proc,7)");
    // Plays on from the seek to 8000 ms, so the end of the 10 s movie is about two seconds away.
    qt.Start(FALSE);
    check(qt.IsDone() && qt.GetTime() == qt.GetDuration(), "Start(FALSE) returns at the end");
    check(gulCompletions == 1 && gulCompletionValue == 7, "the completion procedure is called once");
    // Removed here so that the selection played below does not reach the procedure.
    check(qt.ClearCompletionProc(), "ClearCompletionProc()");

    // The movie stands at its end after the last run. The middle leaves room to play both forward
    // and backward.
    qt.SetTime(At(qt, 5000));
    check(qt.SetRate(RateCLASS(100)), "SetRate(100)");
    qt.Start(TRUE);
    check(qt.GetDirection() == Dir_Forward, "rate 100 plays forward");
    check(qt.SetRate(RateCLASS(-100)) && qt.GetDirection() == Dir_Reverse, "rate -100 plays backward");
    // A refused rate must leave the former one in force, so -100 is read back.
    check(!qt.SetRate(RateCLASS(0)) && qt.GetRate().Get() == -100, "rate 0 is refused");
    check(qt.SetRate(RateCLASS(100)) && qt.GetDirection() == Dir_Forward, "rate 100 plays forward again");
    qt.Stop();

    // Both are filled in by GetSelection() below; until then they only need a valid time in the
    // movie's scale.
    MediaTimeCLASS mtStart = At(qt, 0);
    MediaTimeCLASS mtEnd = At(qt, 0);
    check(!qt.HasSelection() && !qt.GetSelection(mtStart, mtEnd), "no selection after loading");
    check(qt.SetSelection(At(qt, 5000), At(qt, 8000)), "SetSelection(5000 ms,8000 ms)");
    // No SetTime comes in between: setting the selection is itself expected to move the movie to
    // 5000 ms.
    check(qt.GetTime() == At(qt, 5000), "a selection starts at its start");
    check(qt.GetSelection(mtStart, mtEnd) && mtStart == At(qt, 5000) && mtEnd == At(qt, 8000),
          "GetSelection() answers the selection");
    qt.Start(FALSE);
    // The movie lasts 10 s, so standing at 8000 ms shows that the selection ended the run, not the
    // movie.
    check(qt.IsDone() && qt.GetTime() == At(qt, 8000), "a selection plays to its end");
    check(qt.ClearSelection() && !qt.HasSelection(), "ClearSelection()");

    check(qt.SetRate(RateCLASS(50)) && qt.GetRate().Get() == 50, "the rate round trip");
    // Puts back the rate after the round trip; the volume below is treated the same way.
    check(qt.SetRate(RateCLASS(100)), "SetRate(100)");
    check(qt.SetVolume(VolumeCLASS(50)) && qt.GetVolume().Get() == 50, "the volume round trip");
    check(qt.SetVolume(VolumeCLASS(100)), "SetVolume(100)");
    // Tries both extremes and ends on 0, so the balance is not left at one side.
    for (LONG lBalance : {-100L, 100L, 0L})
        check(qt.SetBalance(BalanceCLASS(lBalance)) && qt.GetBalance().Get() == lBalance, "the balance round trip");

    const RectCLASS rcNatural = qt.GetRect();
    check(rcNatural.GetWidth() > 0 && rcNatural.GetHeight() > 0, "the movie has a picture");
    // Twice the natural size, for example 320 by 240 becoming 640 by 480. The natural box is put
    // back afterwards.
    const RectCLASS rcDouble(0, 0, static_cast<LONG>(rcNatural.GetWidth() * 2),
                             static_cast<LONG>(rcNatural.GetHeight() * 2));
    check(qt.SetRect(rcDouble) && qt.GetRect() == rcDouble, "the movie rectangle round trip");
    check(qt.SetRect(rcNatural), "SetRect(natural box)");

    check(qt.GetTrackCount() > 0, "the movie has tracks");
    for (ULONG ulTrack = 0; ulTrack < qt.GetTrackCount(); ++ulTrack) {
        // This holds for the sample movie; tracks can in general start later, which is what
        // SetTrackOffset is for.
        check(qt.GetTrackOffset(ulTrack) == At(qt, 0), "each track starts with the movie");
        const MediaTimeCLASS mtLength = qt.GetTotalTrackTime(ulTrack);
        check(mtLength > At(qt, 0) && mtLength <= qt.GetDuration(), "each track lasts at most the movie");
    }
    // Without a sound track this is the track count. GetTrackVolume answers a volume of 0 for such
    // an index, so the volume checks fail as well.
    const ULONG ulSound = FirstTrackOf(qt, MType_Audio);
    check(ulSound < qt.GetTrackCount(), "the movie has a sound track");
    check(qt.GetTrackVolume(ulSound).Get() == 100, "a sound track plays at full volume");
    qt.SetTrackVolume(ulSound, VolumeCLASS(50));
    check(qt.GetTrackVolume(ulSound).Get() == 50, "the track volume round trip");
    qt.SetTrackVolume(ulSound, VolumeCLASS(100));
}

// Two video tracks (the second in front of the first), a sound track and
// two text tracks: their rectangles, display clips, layers, qualities and
// media types.
void CheckTracks(SelfCheckCLASS& check, WindowCLASS& wndParent)
{
    QtCLASS qt;
    if (!qt.LoadFile(FileSpecCLASS(QtCLASS::pszTEST_TRACKS_MOVIE), wndParent)) {
        check(FALSE, "LoadFile(Trackstest.mov)");
        return;
    }
    ULONG aulVideo[2] = {};
    ULONG ulVideos = 0;
    ULONG ulSounds = 0;
    ULONG ulTexts = 0;
    for (ULONG ulTrack = 0; ulTrack < qt.GetTrackCount(); ++ulTrack) {
        switch (qt.GetTrackMediaType(ulTrack)) {
        case MType_Video:
            // Only two indices fit, but the counting goes on. A third video track therefore shows
            // up as a wrong count and not as a write past the array.
            if (ulVideos < 2)
                aulVideo[ulVideos] = ulTrack;
            ++ulVideos;
            break;
        case MType_Audio: ++ulSounds; break;
        case MType_Text: ++ulTexts; break;
        default: check(FALSE, "each track is video, sound or text"); break;
        }
    }
    check(ulVideos == 2 && ulSounds == 1 && ulTexts == 2, "two video, one sound and two text tracks");
    // Indices start at 0, so the count itself is the first one without a track.
    check(qt.GetTrackMediaType(qt.GetTrackCount()) == QtCLASS::ulTRACK_TYPE_OTHER, "no track past the last");
    // With fewer than two video tracks, unused entries of aulVideo would still be 0 and name the
    // first track, whatever its type.
    if (ulVideos != 2)
        return;

    for (ULONG ulVideo : aulVideo) {
        const RectCLASS rcTrack = qt.GetTrackRect(ulVideo);
        check(rcTrack.GetWidth() > 0 && rcTrack.GetHeight() > 0, "a video track has a rectangle");
        // The box has to start at 0,0, because GetTrackRect answers only a size placed there. An
        // odd size is halved downwards, so whole pixels are compared.
        const RectCLASS rcHalf(0, 0, static_cast<LONG>(rcTrack.GetWidth() / 2),
                               static_cast<LONG>(rcTrack.GetHeight() / 2));
        qt.SetTrackRect(ulVideo, rcHalf);
        check(qt.GetTrackRect(ulVideo) == rcHalf, "the track rectangle round trip");
        qt.SetTrackRect(ulVideo, rcTrack);

        const RegionCLASS rgnClip(RectCLASS(0, 0, 8, 6));
        qt.SetTrackDisplayClip(ulVideo, rgnClip);
        check(qt.GetTrackDisplayClip(ulVideo) == rgnClip, "the track display clip round trip");
    }
    qt.SetDisplayClip(RectCLASS(0, 0, 10, 10));
    check(qt.GetDisplayClip() == RectCLASS(0, 0, 10, 10), "the movie display clip round trip");
    qt.ClearDisplayClip();
    // Clearing hands the host no region at all, which has to read back as an empty one.
    check(qt.GetDisplayClip().IsEmpty(), "ClearDisplayClip()");

    // Smaller z orders are in front.
    const ZOrderCLASS zFirst = qt.GetTrackLayer(aulVideo[0]);
    const ZOrderCLASS zSecond = qt.GetTrackLayer(aulVideo[1]);
    check(zSecond.GetValue() < zFirst.GetValue(), "the second video track is in front of the first");
    // One more than the first track's z order is just behind it. With layers 0 and -1 the z orders
    // are 32767 and 32766; the second track then gets 32768, which is layer 1.
    qt.SetTrackLayer(aulVideo[1], ZOrderCLASS(zFirst.GetValue() + 1));
    check(qt.GetTrackLayer(aulVideo[1]).GetValue() > qt.GetTrackLayer(aulVideo[0]).GetValue(),
          "a track moved behind another is behind it");
    qt.SetTrackLayer(aulVideo[1], zSecond);

    // High comes first and normal last, so the text tracks are left at normal quality.
    const struct {
        Boolean bHigh;
        WORD    wQuality;
    } aQualities[] = {{TRUE, QtCLASS::wTEXT_QUALITY_HIGH}, {FALSE, QtCLASS::wTEXT_QUALITY_NORMAL}};
    for (const auto& q : aQualities) {
        qt.SetTextTrackQuality(q.bHigh);
        for (ULONG ulTrack = 0; ulTrack < qt.GetTrackCount(); ++ulTrack) {
            if (qt.GetTrackMediaType(ulTrack) == MType_Text)
                check(qt.GetTrackQuality(ulTrack).GetDWORD() == q.wQuality, "the text track quality");
        }
    }
    const ULONG ulSound = FirstTrackOf(qt, MType_Audio);
    qt.SetTrackQuality(ulSound, BitCLASS<16>(static_cast<WORD>(QtCLASS::ulHINT_HIGH_QUALITY)));
    check(qt.GetTrackQuality(ulSound).GetDWORD() == QtCLASS::ulHINT_HIGH_QUALITY, "the track quality round trip");
}

}  // namespace

// Starts the movie layer, opens a pop-up parent window of the class "qt
// parent" and plays the sample movies into it: "Cool.mov" from the
// streaming addresses (they need the network, or an address policy that
// maps them), then 10SEC.MOV and TRACKSTEST.MOV of the current folder.
// Each failed check is reported.
Boolean QtCLASS::Test()
{
    SelfCheckCLASS check;
    check(Initialize(BitCLASS<32>()) == 0, "Initialize(bitEmpty) == 0");
    {
        QtCLASS qt;
        check(!qt.IsLoaded() && qt.IsDone() && !qt.IsPlaying(), "a new movie object is unloaded and done");
        check(qt.GetTimeScale() == ulDEFAULT_QT_SCALE, "GetTimeScale() == 600");
        check(qt.GetRect() == RectCLASS(), "GetRect() is empty");
    }
    // 404 has a text of its own, while the unknown code falls back to its number.
    check(GetErrorText(404) == StrCLASS("QTS Error: Specified movie not found on the server"), "the text of 404");
    check(GetErrorText(-9999) == StrCLASS("QTS Error: -9999"), "the text of an unknown code");

    WindowCLASS      wndParent;
    WinCreationCLASS creation;
    creation.SetStyle(dwSTYLE_POPUP);
    creation.SetRect(RectCLASS(0, 0, 320, 240));
    // No movie can be loaded without the parent window, so the failure is recorded and the
    // remaining checks are left out.
    if (!wndParent.Register(StrCLASS("qt parent")) || !wndParent.Create(creation)) {
        check(FALSE, "the qt parent window");
        return check.Ok();
    }
    CheckStreamedMovies(check, wndParent);
    CheckLocalMovie(check, wndParent);
    CheckTracks(check, wndParent);
    // The movie objects are local to the checks above, so none is left when their window goes.
    wndParent.Destroy();
    return check.Ok();
}
