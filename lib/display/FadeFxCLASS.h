#pragma once

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/FxCLASS.h"
#include "lib/display/FxTimingCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// A stepped fade between a media's picture and a colour: step 0 to N, one
// per drawn frame, each drawing the picture mixed with the colour at the
// step's grey level; done after step N. Owns its fader surface; main
// thread only.
class FadeFxCLASS final : public FxCLASS, public FxTimingCLASS {
public:
    FadeFxCLASS(const RectCLASS& rcFx, Boolean bFadeIn, const MilliSecCLASS& msDuration1,
                const MilliSecCLASS& msDuration2, ULONG ulSteps, const RgbColorCLASS& rgbFade, ULONG ulPercent);
    ~FadeFxCLASS() override = default;

    Boolean IsDone() override { return m_ulSteps < m_ulStep; }
    // Marks the whole effect dirty until the fade is done; the step itself
    // advances in Apply, once per drawn frame.
    void Step(const MilliSecCLASS& msNow) override;
    using FxCLASS::Apply;
    // FALSE (and no advance) when a blit fails.
    Boolean Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip) override;

    // The grey level of the current step: the weight of the picture.
    BYTE  GetLevel() const { return m_byLevel; }
    ULONG GetStep() const { return m_ulStep; }

    // The level of step ulStep of ulSteps at ulPercent, fading in or out.
    static BYTE Level(Boolean bFadeIn, ULONG ulPercent, ULONG ulSteps, ULONG ulStep);

private:
    void m_SetLevel();

    Boolean           m_bFadeIn;
    RgbColorCLASS     m_rgbFade;
    ULONG             m_ulPercent;
    ULONG             m_ulSteps;
    ULONG             m_ulStep = 0;
    BitSurfaceCLASS   m_bsrfFader;
    TransparencyCLASS m_transFade;
    BYTE              m_byLevel = 0;
};
