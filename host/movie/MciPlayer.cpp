/*
 * Plays a device's element as a movie of the movie service, turning milliseconds into the movie's
 * own time units and back. OpenPlayer opens the file, makes the movie and hands it to a
 * MoviePlayer, which owns it and disposes of it when destroyed. The span of a play is stored as
 * the movie's selection, so the movie service itself finds the end, and a pause needs to remember
 * nothing more.
 */
#include "host/movie/MciPlayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "host/movie/Mci.h"
#include "host/movie/Movie.h"
#include "host/quickdraw/QuickDraw.h"

namespace host::mci {
namespace {

constexpr std::array<OSType, 1> VIDEO{VisualMediaCharacteristic};

bool HasVideo(Movie movie)
{
    TimeValue next = -1;
    TimeValue duration = -1;
    GetMovieNextInterestingTime(movie, nextTimeMediaSample, 1, VIDEO.data(), 0, kFixedOne, &next, &duration);
    return next >= 0;
}

// A movie of the movie service timed in milliseconds. Plays through its own
// selection, so a play to a position stops there.
class MoviePlayer final : public Player {
public:
    // Takes over the movie. Its scale and duration are read once here, so a later edit of the
    // movie would not show in LengthMs or in the conversions.
    explicit MoviePlayer(Movie movie)
        : m_movie(movie), m_scale(GetMovieTimeScale(movie)), m_duration(GetMovieDuration(movie))
    {
    }
    ~MoviePlayer() override { DisposeMovie(m_movie); }
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    std::uint32_t LengthMs() const override { return ToMs(m_duration); }
    std::uint32_t PositionMs() const override { return ToMs(GetMovieTime(m_movie, nullptr)); }
    bool          IsPlaying() const override { return GetMovieRate(m_movie) != 0 && !IsMovieDone(m_movie); }

    void Play(std::uint32_t fromMs, std::uint32_t toMs) override
    {
        const TimeValue from = ToValue(fromMs);
        const TimeValue to = ToValue(toMs);
        // Stopping first matters most when both positions are equal: that case only sets the time
        // and returns, and a movie still running would play on.
        StopMovie(m_movie);
        if (from < to) {
            SetMovieSelection(m_movie, from, to - from);
            SetMovieTimeValue(m_movie, from);
            SetMoviePreferredRate(m_movie, kFixedOne);
        } else if (from > to) {
            // Backwards, the selection still starts at its lower end while the time is set to the
            // upper one. From 4000 to 1000 this selects 3000 ms starting at 1000 and runs down to
            // 1000 at the negative rate.
            SetMovieSelection(m_movie, to, from - to);
            SetMovieTimeValue(m_movie, from);
            SetMoviePreferredRate(m_movie, -kFixedOne);
        } else {
            SetMovieTimeValue(m_movie, from);
            return;
        }
        StartMovie(m_movie);
    }
    void Stop() override { StopMovie(m_movie); }
    void Pause() override { StopMovie(m_movie); }
    // StartMovie uses the preferred rate and the selection that Play left behind, so a backward
    // play resumes backwards and stops where it was going to.
    void Resume() override { StartMovie(m_movie); }
    void Seek(std::uint32_t ms) override
    {
        // An empty selection stands for the whole movie, so the bounds of an earlier play no
        // longer apply after a seek.
        SetMovieSelection(m_movie, 0, 0);
        SetMovieTimeValue(m_movie, ToValue(ms));
    }
    bool Step(std::int64_t frames) override
    {
        if (!HasVideo(m_movie)) {
            return false;
        }
        const Fixed rate = frames < 0 ? -kFixedOne : kFixedOne;
        TimeValue   time = GetMovieTime(m_movie, nullptr);
        for (std::int64_t i = 0; i < std::llabs(frames); ++i) {
            TimeValue next = -1;
            TimeValue duration = -1;
            GetMovieNextInterestingTime(m_movie, nextTimeStep, 1, VIDEO.data(), time, rate, &next, &duration);
            // No frame is left in this direction. The steps already made are kept, so stepping 10
            // frames when only 3 remain ends on the last one and still succeeds.
            if (next < 0) {
                break;
            }
            time = next;
        }
        SetMovieSelection(m_movie, 0, 0);
        SetMovieTimeValue(m_movie, time);
        return true;
    }

    void Show(std::uintptr_t window, const RECT& rect) override
    {
        if (window == 0) {
            SetMovieGWorld(m_movie, nullptr, nullptr);
            return;
        }
        // The rectangle holds width and height in right and bottom: left 10 with right 320 gives a
        // box from 10 to 330. An empty rectangle leaves the box as it is, which for a new movie is
        // its natural size.
        if (rect.right > 0 && rect.bottom > 0) {
            Rect box;
            box.left = Coordinate(rect.left);
            box.top = Coordinate(rect.top);
            box.right = Coordinate(std::int64_t{rect.left} + rect.right);
            box.bottom = Coordinate(std::int64_t{rect.top} + rect.bottom);
            SetMovieBox(m_movie, box);
        }
        // The box is set before the window, so the redraw that follows already lands in the right
        // place.
        SetMovieGWorld(m_movie, GetWindowPort(window), nullptr);
        UpdateMovie(m_movie);
    }

private:
    static std::int16_t Coordinate(std::int64_t value)
    {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
    }
    std::uint32_t ToMs(TimeValue value) const
    {
        if (m_scale <= 0 || value <= 0) {
            return 0;
        }
        // Half the scale is added to round to the nearest millisecond: at 600 units a second, 301
        // units give 502 ms, and ToValue(502) gives 301 again.
        return static_cast<std::uint32_t>((std::int64_t{value} * 1000 + m_scale / 2) / m_scale);
    }
    TimeValue ToValue(std::uint32_t ms) const
    {
        const std::int64_t value = (std::int64_t{ms} * m_scale + 500) / 1000;
        // Rounding can lead past the end. At 44100 units a second a length of 44130 reads as 1001
        // ms, which converts back to 44144 and is held to 44130.
        return value > m_duration ? m_duration : static_cast<TimeValue>(value);
    }

    Movie     m_movie;
    TimeScale m_scale;
    TimeValue m_duration;
};

}  // namespace

std::unique_ptr<Player> OpenPlayer(const std::string& fileName, bool video, std::uint32_t& error)
{
    std::int16_t fileRef = 0;
    const OSErr  opened = OpenMovieFile(fileName, &fileRef, fsRdPerm);
    if (opened != 0) {
        error = opened == fnfErr ? ERR_FILE_NOT_FOUND : ERR_CANNOT_LOAD;
        return nullptr;
    }
    Movie       movie = Movie::None;
    const OSErr made = NewMovieFromFile(&movie, fileRef, newMovieActive);
    // The reference is needed only while the movie is being made, so it is closed whether or not
    // that worked.
    CloseMovieFile(fileRef);
    if (made != 0 || movie == Movie::None) {
        DisposeMovie(movie);
        error = ERR_CANNOT_LOAD;
        return nullptr;
    }
    // From here the player owns the movie, so the early return below disposes of it without a call
    // of its own.
    auto player = std::make_unique<MoviePlayer>(movie);
    // A video device needs a picture to show.
    if (video && !HasVideo(movie)) {
        error = ERR_CANNOT_LOAD;
        return nullptr;
    }
    error = NO_ERROR;
    return player;
}

}  // namespace host::mci
