/*
 * Works out a track's volume from the share of the fade's duration that its stop-watch shows as
 * elapsed. Nothing is updated while a fade runs: each query reads the watch afresh, so a changed
 * duration or kind takes effect at the next one.
 */
#include "lib/core/FadeCLASS.h"

#include "lib/core/AssertFailed.h"

FadeCLASS::FadeCLASS(const FadeCLASS& fade)
    : RootCLASS(), m_ulTrack(fade.m_ulTrack), m_msDuration(fade.m_msDuration), m_swTimer(fade.m_swTimer),
      m_eFadeKind(fade.m_eFadeKind)
{
}

FadeCLASS& FadeCLASS::operator=(const FadeCLASS& fade)
{
    if (this != &fade) {
        m_ulTrack = fade.m_ulTrack;
        m_msDuration = fade.m_msDuration;
        m_swTimer = fade.m_swTimer;
        m_eFadeKind = fade.m_eFadeKind;
    }
    return *this;
}

Boolean FadeCLASS::IsFadeOver() const
{
    return m_msDuration <= GetElapsed();
}

VolumeCLASS FadeCLASS::GetVolume() const
{
    // Read once, so that the test and the fraction use the same time; a later second reading could
    // exceed the duration and push the level past its range.
    const MilliSecCLASS msElapsed = GetElapsed();
    // Being strict, this also keeps a duration of 0 away from the division.
    if (m_msDuration > msElapsed) {
        const DOUBLE dFraction = static_cast<DOUBLE>(msElapsed.Get()) / m_msDuration.Get();
        // 1,000 ms of 4,000 give 0.25 and level 25: volume 25 fading in, 75 fading out.
        const auto   lLevel = static_cast<LONG>(VolumeCLASS::lMAX_VOLUME * dFraction);
        return VolumeCLASS(m_eFadeKind == Fade_In ? lLevel : VolumeCLASS::lMAX_VOLUME - lLevel);
    }
    return VolumeCLASS(m_eFadeKind == Fade_In ? VolumeCLASS::lMAX_VOLUME : VolumeCLASS::lMIN_VOLUME);
}

Boolean FadeCLASS::operator==(const FadeCLASS& fade) const
{
    return m_ulTrack == fade.m_ulTrack && m_msDuration == fade.m_msDuration && m_swTimer == fade.m_swTimer &&
           m_eFadeKind == fade.m_eFadeKind;
}

// Waits on the host clock, which the tests step at every reading.
Boolean FadeCLASS::Test()
{
    FadeCLASS fade;
    fade.SetTrack(1);
    fade.SetDuration(4000);
    fade.SetFadeKind(Fade_In);
    FadeCLASS fadeCopy(fade);
    SL_ASSERT(fadeCopy == fade);
    FadeCLASS fadeOut(fade);
    fadeOut.SetFadeKind(Fade_Out);
    SL_ASSERT(fadeOut != fade);

    fade.Start();
    qfWait(2000);
    SL_ASSERT(!fade.IsFadeOver());
    qfWait(3000);
    SL_ASSERT(fade.IsFadeOver());
    return TRUE;
}
