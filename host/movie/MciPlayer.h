#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/WinDefs.h"

namespace host::mci {

// What a media control device plays its element with: one movie of the movie
// service, timed in milliseconds. Owned by the device's table entry.
class Player {
public:
    virtual ~Player() = default;

    virtual std::uint32_t LengthMs() const = 0;
    virtual std::uint32_t PositionMs() const = 0;
    virtual bool          IsPlaying() const = 0;

    // Plays from one position to another (both within the length).
    virtual void Play(std::uint32_t fromMs, std::uint32_t toMs) = 0;
    virtual void Stop() = 0;
    // Stops, keeping the end of the play for Resume.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Seek(std::uint32_t ms) = 0;
    // Moves by frames (negative: back); FALSE when the element has no frames.
    virtual bool Step(std::int64_t frames) = 0;
    // Draws the picture into a window (0: nowhere) at a rectangle (left, top,
    // width, height; empty: the movie's own size at the origin).
    virtual void Show(std::uintptr_t window, const RECT& rect) = 0;
};

// Opens a file as a device's element: a movie with a picture for a video
// device, any movie with sound for a wave device. Null, with the device error
// code set, when the file is missing or cannot be played.
std::unique_ptr<Player> OpenPlayer(const std::string& fileName, bool video, std::uint32_t& error);

}  // namespace host::mci
