#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StopWatchCLASS.h"
#include "lib/core/VolumeCLASS.h"

// One volume fade of a movie track: from silence to full volume (in) or from
// full to silence (out) over a duration, timed by a stop-watch on the host
// clock from Start. The movie wrapper keeps a list of them, ordered by track
// (operator>). A plain value; main thread only.
class FadeCLASS : public RootCLASS {
public:
    enum FadeKind : ULONG {
        Fade_In = 0,
        Fade_Out = 1,
    };

    FadeCLASS() = default;
    FadeCLASS(const FadeCLASS& fade);

    Boolean Test() override;
    virtual ~FadeCLASS() = default;

    FadeCLASS& operator=(const FadeCLASS& fade);

    ULONG         GetTrack() const { return m_ulTrack; }
    void          SetTrack(ULONG ulTrack) { m_ulTrack = ulTrack; }
    MilliSecCLASS GetDuration() const { return m_msDuration; }
    void          SetDuration(const MilliSecCLASS& msDuration) { m_msDuration = msDuration; }
    FadeKind      GetFadeKind() const { return m_eFadeKind; }
    void          SetFadeKind(FadeKind eKind) { m_eFadeKind = eKind; }

    void          Start() { m_swTimer.Start(); }
    MilliSecCLASS GetElapsed() const { return m_swTimer.GetElapsed(); }
    // TRUE once the elapsed time has reached the duration.
    Boolean IsFadeOver() const;
    // The track's volume now: the elapsed share of the duration in whole per
    // cent (in), or 100 less that (out); 100 (in) or 0 (out) once over.
    VolumeCLASS GetVolume() const;

    // Equal in track, duration, stop-watch state and kind.
    Boolean operator==(const FadeCLASS& fade) const;
    Boolean operator!=(const FadeCLASS& fade) const { return !(*this == fade); }
    // By track number alone.
    Boolean operator>(const FadeCLASS& fade) const { return m_ulTrack > fade.m_ulTrack; }

private:
    ULONG          m_ulTrack = 0;
    MilliSecCLASS  m_msDuration;
    StopWatchCLASS m_swTimer;
    FadeKind       m_eFadeKind = Fade_In;
};
