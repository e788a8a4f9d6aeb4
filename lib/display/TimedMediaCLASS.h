#pragma once

#include "lib/display/MediaCLASS.h"

// Time-based media (movies, sprites): they play, have a time, loop, have a
// direction, a volume and a rate, and leave all of that to the kind. Holds
// no data. Main thread only.
class TimedMediaCLASS : public MediaCLASS {
public:
    Boolean Test() override;
    ~TimedMediaCLASS() override = 0;

    Boolean SupportsPlay() override;
    void    Start(Boolean fReturnAtOnce) override = 0;
    void    Stop() override = 0;
    void    Idle(const MilliSecCLASS& msNow) override = 0;
    Boolean IsPlaying() override = 0;
    Boolean IsDone() override = 0;

    Boolean        SupportsTime() override;
    MediaTimeCLASS GetTime() override = 0;
    MediaTimeCLASS GetDuration() override = 0;
    void           SetTime(const MediaTimeCLASS& mtTime) override = 0;

    Boolean SupportsLoop() override;
    void    SetLoop(ULONG ulCount) override = 0;
    void    SetLoopForever() override = 0;
    void    ClearLoop() override = 0;
    Boolean IsLooping() override = 0;

    Boolean       SupportsDirection() override;
    DirectionType GetDirection() override = 0;
    Boolean       SetDirection(DirectionType eDirection) override = 0;

    Boolean     SupportsVolume() override;
    VolumeCLASS GetVolume() override = 0;
    Boolean     SetVolume(const VolumeCLASS& vol) override = 0;

    Boolean   SupportsRate() override;
    RateCLASS GetRate() override = 0;
    Boolean   SetRate(const RateCLASS& rate) override = 0;

protected:
    TimedMediaCLASS() = default;
    TimedMediaCLASS(const TimedMediaCLASS&) = default;
    TimedMediaCLASS& operator=(const TimedMediaCLASS&) = default;
};
