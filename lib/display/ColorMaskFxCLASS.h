#pragma once

#include "lib/display/BitImageCLASS.h"
#include "lib/display/FxCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// Shows a flat colour in the shape of a mask in place of the media, inside
// the 600 by 240 view. Owns its colour image; the mask image is only read
// at construction. Never done by itself. Main thread only.
class ColorMaskFxCLASS final : public FxCLASS {
public:
    ColorMaskFxCLASS(const RectCLASS& rcFx, const RectCLASS& rcView, BitImageCLASS& bimMask,
                     const RgbColorCLASS& rgbEffect);
    ~ColorMaskFxCLASS() override = default;

    Boolean IsDone() override { return FALSE; }
    using FxCLASS::Apply;
    Boolean Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip) override;

private:
    BitImageCLASS m_bimEffect;
    RectCLASS     m_rcView;
};
