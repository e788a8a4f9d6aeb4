#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/display/FxBaseCLASS.h"
#include "lib/platform/RegionCLASS.h"

class BitSurfaceCLASS;
class MediaCLASS;
class PixelBufferCLASS;
class WindowCLASS;

// An image effect: draws one media in place of the media's own Draw while
// it is attached to an image layer and not done, and collects the area it
// wants redrawn. The effect rectangle is in the media's (source)
// coordinates. The caller owns the effect and keeps it alive while a layer
// holds it; the media and destinations are borrowed for one call. Main
// thread only.
class FxCLASS : public FxBaseCLASS {
public:
    explicit FxCLASS(const RectCLASS& rcFx) : m_rcFx(rcFx) {}
    FxCLASS(const FxCLASS&) = delete;
    FxCLASS& operator=(const FxCLASS&) = delete;

    // Operations in slot order (after those of the base).
    ~FxCLASS() override = default;
    virtual RectCLASS GetRect() { return m_rcFx; }
    virtual Boolean   SetRect(const RectCLASS& rc);
    virtual Boolean   IsValid() { return TRUE; }
    // A region or rectangle with no area adds nothing.
    virtual Boolean     AddDirty(const RegionCLASS& rgn);
    virtual Boolean     AddDirty(const RectCLASS& rc);
    virtual void        Invalidate() { (void)AddDirty(GetRect()); }
    virtual Boolean     IsDirty() { return !m_clipDirty.IsEmpty(); }
    virtual void        Validate() { m_clipDirty.Clear(); }
    virtual RegionCLASS GetDirtyRegion() { return m_clipDirty.GetRegion(); }
    // When dirty, unites the dirty area into clip and answers TRUE; else
    // FALSE and clip is untouched.
    virtual Boolean GetDirtyClip(ClipCLASS& clip);
    // The bit-surface Apply over a temporary surface that borrows the
    // buffer (or the window's device context).
    virtual Boolean Apply(MediaCLASS& media, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                          const RectCLASS& rcDest, const ClipCLASS& clip);
    virtual Boolean Apply(MediaCLASS& media, WindowCLASS& wnd, const RectCLASS& rcSource,
                          const RectCLASS& rcDest, const ClipCLASS& clip);
    // Base: the media's own Draw when it supports drawing, else FALSE.
    virtual Boolean Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                          const RectCLASS& rcDest, const ClipCLASS& clip);

    SizeCLASS GetSize() const { return m_rcFx.GetSize(); }
    // The same operations under the compositor's other names.
    void    ClearDirty() { Validate(); }
    Boolean GetDirty(ClipCLASS& clip) { return GetDirtyClip(clip); }

private:
    RectCLASS m_rcFx;
    ClipCLASS m_clipDirty;
};
