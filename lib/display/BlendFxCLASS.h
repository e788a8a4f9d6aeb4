#pragma once

#include "lib/display/FxCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// Draws a media translucent at a fixed blend colour: an opaque picture
// shows at the colour's weight over black; a picture with a transparency
// of its own is mixed into what lies under it, within its own shape.
// Never done by itself: it draws as long as it is attached. Main thread
// only.
class BlendFxCLASS final : public FxCLASS {
public:
    BlendFxCLASS(const RectCLASS& rcFx, const RgbColorCLASS& rgbBlend);
    ~BlendFxCLASS() override = default;

    Boolean IsDone() override { return FALSE; }
    using FxCLASS::Apply;
    // FALSE when the clip misses the media (nothing is drawn).
    Boolean Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip) override;

    void SetBlendColor(const RgbColorCLASS& rgbBlend) { m_transBlend.LoadColor(rgbBlend); }

private:
    // Whether the media drawn is opaque, decided by the first Apply.
    enum class SourceKind { Unknown,
                            Masked,
                            Opaque };

    Boolean m_ApplyOpaque(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                          const RectCLASS& rcDest, const ClipCLASS& clip);
    Boolean m_ApplyMasked(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                          const RectCLASS& rcDest, const ClipCLASS& clip, const ClipCLASS& clipWork);

    TransparencyCLASS m_transBlend;
    SourceKind        m_eSource = SourceKind::Unknown;
};
