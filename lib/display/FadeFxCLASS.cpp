/*
 * Mixes a media's picture with one colour at a grey level that moves once per drawn frame. The
 * constructor sizes an off-screen fader to the effect rectangle, fills it with the colour and sets
 * the first level. Step marks the area dirty; Apply blends the picture onto the fader, copies the
 * result out, advances the step and refills the fader, because the blend has overwritten the plain
 * colour.
 */
#include "lib/display/FadeFxCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/MediaCLASS.h"

FadeFxCLASS::FadeFxCLASS(const RectCLASS& rcFx, Boolean bFadeIn, const MilliSecCLASS& msDuration1,
                         const MilliSecCLASS& msDuration2, ULONG ulSteps, const RgbColorCLASS& rgbFade,
                         ULONG ulPercent)
    : FxCLASS(rcFx),
      FxTimingCLASS(msDuration1, msDuration2),
      m_bFadeIn(bFadeIn),
      m_rgbFade(rgbFade),
      m_ulPercent(ulPercent),
      m_ulSteps(ulSteps)
{
    RectCLASS rcFader(rcFx);
    rcFader.MoveToOrigin();
    Check(m_bsrfFader.Create(rcFader, PixBuf_Default, BppCLASS(BppCLASS::Bits_UseScreenDepth)),
          "m_bsrfFader.Create(rcFader)");
    Check(m_bsrfFader.Color(m_rgbFade), "m_bsrfFader.Color(rgbFade)");
    m_SetLevel();
}

// At 50 percent over 10 steps the span and the floor are both 127, so a fade in gives 127 at step
// 0, 190 at step 5 and 254 at step 10; a fade out runs the same values backwards.
BYTE FadeFxCLASS::Level(Boolean bFadeIn, ULONG ulPercent, ULONG ulSteps, ULONG ulStep)
{
    // Unsigned and truncating throughout; the sum is kept in 8 bits. The
    // span and floor are done in 64 bits so that no percentage overflows.
    const std::uint64_t ullSpan = std::uint64_t{ulPercent} * 255 / 100;
    const std::uint64_t ullFloor = (25500 - std::uint64_t{255} * ulPercent) / 100;
    std::uint64_t       ullRamp = 0;
    if (bFadeIn) {
        ullRamp = ulSteps == 0 ? 255 : std::uint64_t{ulStep} * ullSpan / ulSteps;
    } else {
        ullRamp = ulSteps == 0 ? 0 : static_cast<std::uint64_t>(ULONG(ulSteps - ulStep)) * ullSpan / ulSteps;
    }
    return static_cast<BYTE>((ullFloor + ullRamp) & 0xFF);
}

void FadeFxCLASS::m_SetLevel()
{
    m_byLevel = Level(m_bFadeIn, m_ulPercent, m_ulSteps, m_ulStep);
    m_transFade.LoadColor(RgbColorCLASS(m_byLevel, m_byLevel, m_byLevel, 0));
}

void FadeFxCLASS::Step(const MilliSecCLASS& msNow)
{
    (void)msNow;
    if (!IsDone()) {
        Invalidate();
    }
}

Boolean FadeFxCLASS::Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                           const RectCLASS& rcDest, const ClipCLASS& clip)
{
    (void)rcSource;
    const RectCLASS rcFx = GetRect();
    RectCLASS       rcFader(rcFx);
    rcFader.MoveToOrigin();
    RectCLASS rcPlace(rcFx);
    rcPlace.Offset(PointCLASS(rcDest.Left(), rcDest.Top()));

    if (!media.GetBitSurface().BlastTo(m_bsrfFader, rcFx, rcFader, ClipCLASS(), m_transFade)) {
        return FALSE;
    }
    if (!m_bsrfFader.BlastTo(bsrfDest, rcFader, rcPlace, clip, media.GetTransparency())) {
        return FALSE;
    }
    // With m_ulSteps at 10, eleven successful calls draw steps 0 to 10; the last leaves m_ulStep
    // at 11, which is when IsDone turns TRUE.
    ++m_ulStep;
    m_SetLevel();
    return m_bsrfFader.Color(m_rgbFade);
}
