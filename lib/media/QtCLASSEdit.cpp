/*
 * Moves movie material between QtCLASS objects and writes it to disk through the host's movie
 * calls. Cut and Copy turn the selection into a new movie held by the clip object, while Paste and
 * InsertSegment bring material in from another object. An edit that changes this movie re-arms an
 * existing end-of-play trigger, since the end may have moved.
 */
#include <string>

#include "lib/core/AssertFailed.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

namespace {

// A time in a movie's scale; the value as it is when the scales agree.
host::TimeValue InScale(const MediaTimeCLASS& mt, ULONG ulScale)
{
    const ULONG ulFrom = mt.GetScale();
    if (ulFrom == ulScale || ulFrom == 0)
        return static_cast<host::TimeValue>(mt.GetValue() < 0x7FFFFFFF ? mt.GetValue() : 0x7FFFFFFF);
    // Widened to 64 bits before multiplying, and rounded to nearest by adding half the divisor:
    // 100 at scale 600 becomes (100 * 1000 + 300) / 600 = 167 at scale 1000.
    const std::uint64_t ullValue = (static_cast<std::uint64_t>(mt.GetValue()) * ulScale + ulFrom / 2) / ulFrom;
    return static_cast<host::TimeValue>(ullValue < 0x7FFFFFFF ? ullValue : 0x7FFFFFFF);
}

}  // namespace

// ---- Editing and saving ---------------------------------------------------

Boolean QtCLASS::Cut(QtCLASS& qtClip)
{
    if (m_mMovie == host::Movie::None || !HasSelection() || &qtClip == this)
        return FALSE;
    const host::Movie movie = host::CutMovieSelection(m_mMovie);
    if (movie == host::Movie::None)
        return FALSE;
    // Reached only once the cut has succeeded, so a failure leaves the clip as it was. Unloading
    // must come before the clip's handle is overwritten.
    qtClip.Unload();
    qtClip.m_mMovie = movie;
    host::SetMovieActive(movie, false);
    // The end of play moved with the cut.
    if (m_cbComplete != QT_NO_CALLBACK)
        Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
    return TRUE;
}

Boolean QtCLASS::Copy(QtCLASS& qtClip)
{
    if (m_mMovie == host::Movie::None || !HasSelection() || &qtClip == this)
        return FALSE;
    const host::Movie movie = host::CopyMovieSelection(m_mMovie);
    if (movie == host::Movie::None)
        return FALSE;
    qtClip.Unload();
    qtClip.m_mMovie = movie;
    host::SetMovieActive(movie, false);
    return TRUE;
}

Boolean QtCLASS::Paste(const QtCLASS& qtClip)
{
    if (m_mMovie == host::Movie::None || qtClip.m_mMovie == host::Movie::None)
        return FALSE;
    // The call gives no result, so failure is read from the host's error state straight
    // afterwards.
    host::PasteMovieSelection(m_mMovie, qtClip.m_mMovie);
    if (host::GetMoviesError() != 0)
        return FALSE;
    if (m_cbComplete != QT_NO_CALLBACK)
        Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
    return TRUE;
}

Boolean QtCLASS::InsertSegment(const QtCLASS& qtSrc, const MediaTimeCLASS& mtSrcIn,
                               const MediaTimeCLASS& mtSrcDuration, const MediaTimeCLASS& mtDstIn)
{
    if (m_mMovie == host::Movie::None || qtSrc.m_mMovie == host::Movie::None)
        return FALSE;
    // In point and duration are measured in the source's scale, the insertion point in this
    // movie's.
    const auto ulSrcScale = static_cast<ULONG>(host::GetMovieTimeScale(qtSrc.m_mMovie));
    if (host::InsertMovieSegment(qtSrc.m_mMovie, m_mMovie, InScale(mtSrcIn, ulSrcScale),
                                 InScale(mtSrcDuration, ulSrcScale), InScale(mtDstIn, GetTimeScale())) != 0)
        return FALSE;
    if (m_cbComplete != QT_NO_CALLBACK)
        Check(m_ScheduleCompleteProc(), "m_ScheduleCompleteProc()");
    return TRUE;
}

Boolean QtCLASS::Save(const FileSpecCLASS& fsFile)
{
    if (m_mMovie == host::Movie::None)
        return FALSE;
    const StrCLASS scPath = fsFile.GetFullPath();
    const CHAR*    pszPath = scPath;
    // A null path becomes an empty string, because a std::string must not be built from a null
    // pointer.
    return host::FlattenMovieToFile(m_mMovie, pszPath != nullptr ? std::string(pszPath) : std::string()) == 0;
}

// A written file always holds the movie's data itself, so the data-only
// form is the same file.
Boolean QtCLASS::Flatten(const FileSpecCLASS& fsFile, Boolean /*bDataOnly*/) { return Save(fsFile); }
