#pragma once

#include "lib/display/BitImageCLASS.h"
#include "lib/display/FxCLASS.h"

// Shows a media magnified about the centre of the drawn area, through a
// mask image, inside the 600 by 240 view. Owns its scaled image; the mask
// image is only read at construction. Never done by itself. Main thread
// only.
class MagnifyFxCLASS final : public FxCLASS {
public:
    MagnifyFxCLASS(const RectCLASS& rcFx, const RectCLASS& rcView, LONG iFactor, BitImageCLASS& bimMask);
    ~MagnifyFxCLASS() override = default;

    Boolean IsDone() override { return FALSE; }
    using FxCLASS::Apply;
    Boolean Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip) override;

    // The part of the view that rcSource shows magnified by iFactor about
    // the centre of the mask-sized area at rcSource (kept inside the view).
    static RectCLASS ZoomRect(const RectCLASS& rcSource, const RectCLASS& rcMask, LONG iFactor);

private:
    LONG          m_iFactor;
    BitImageCLASS m_bimScaled;
    RectCLASS     m_rcView;
    RectCLASS     m_rcMask;
};
