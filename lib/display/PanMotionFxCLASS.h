#pragma once

#include "lib/display/BitImageCLASS.h"
#include "lib/display/FxCLASS.h"
#include "lib/display/FxTimingCLASS.h"
#include "lib/display/TransparencyCLASS.h"

// A sideways pan from one view picture to the next: the new picture slides
// in from the left (or the right) behind a soft 100-pixel seam while the
// old one slides out, both slightly smeared; the last frame is the sharp
// new picture. Advances by set widths per frame. Owns copies of both
// pictures (sharing their pixels until written); main thread only.
class PanMotionFxCLASS final : public FxCLASS, public FxTimingCLASS {
public:
    PanMotionFxCLASS(const RectCLASS& rcFx, const BitImageCLASS& bimFrom, const BitImageCLASS& bimTo,
                     Boolean bFromRight, const MilliSecCLASS& msDuration1, const MilliSecCLASS& msDuration2,
                     const TransparencyCLASS& tpBlend);
    ~PanMotionFxCLASS() override = default;

    Boolean IsDone() override { return m_bDone; }
    void    Step(const MilliSecCLASS& msNow) override;
    using FxCLASS::Apply;
    // Draws the current frame; the media itself is not drawn. TRUE when any
    // draw succeeded.
    Boolean Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip) override;

    // Where the three parts are drawn now, in picture coordinates.
    const RectCLASS& GetToDst() const { return m_rcToDst; }
    const RectCLASS& GetFromDst() const { return m_rcFromDst; }
    const RectCLASS& GetBlendDst() const { return m_rcBlendDst; }
    LONG             GetDelta() const { return m_iDelta; }

private:
    void m_StepFromLeft(LONG lWidthTo, LONG lWidthFrom);
    void m_StepFromRight(LONG lWidthTo);

    Boolean       m_bFromRight;
    RectCLASS     m_rcToSrc;
    RectCLASS     m_rcToDst;
    RectCLASS     m_rcFromSrc;
    RectCLASS     m_rcFromDst;
    RectCLASS     m_rcBlendSrc;
    RectCLASS     m_rcBlendDst;
    BitImageCLASS m_bimFrom;
    BitImageCLASS m_bimTo;
    BitImageCLASS m_bimBlend;
    BitImageCLASS m_bimToBlur;
    BitImageCLASS m_bimFromBlur;
    Boolean       m_bFinished = FALSE;
    Boolean       m_bDone = FALSE;
    LONG          m_iStep = 0;
    LONG          m_iDelta;
};
