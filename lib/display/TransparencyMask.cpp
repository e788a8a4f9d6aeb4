// The mask forms of a transparency: the mask surface shares the pixels of
// the surface it was loaded from until one side writes.
#include "lib/core/AssertFailed.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace {

// The mask surface with its owner: the surface is destroyed as a member,
// by its own class, never through a pointer to a base.
struct MaskHolder final {
    explicit MaskHolder(const BitSurfaceCLASS& bsrf) : bsrfMask(bsrf) {}
    BitSurfaceCLASS bsrfMask;
};

}  // namespace

TransparencyCLASS::TransparencyCLASS(const BitSurfaceCLASS& bsrfLoad, Boolean bMono)
{
    Check(Load(bsrfLoad, bMono) != FALSE, "Load(bsrfLoad,bMono)");
}

TransparencyCLASS::TransparencyCLASS(const BitSurfaceCLASS& bsrfLoad, const RgbColorCLASS& rgbTransparent,
                                     Boolean bMono)
{
    Check(Load(bsrfLoad, rgbTransparent, bMono) != FALSE, "Load(bsrfLoad,rgbTransparent,bMono)");
}

Boolean TransparencyCLASS::Load(const BitSurfaceCLASS& bsrfLoad, Boolean bMono)
{
    return m_LoadMask(bsrfLoad, nullptr, bMono);
}

Boolean TransparencyCLASS::Load(const BitSurfaceCLASS& bsrfLoad, const RgbColorCLASS& rgbTransparent, Boolean bMono)
{
    return m_LoadMask(bsrfLoad, &rgbTransparent, bMono);
}

Boolean TransparencyCLASS::m_LoadMask(const BitSurfaceCLASS& bsrfLoad, const RgbColorCLASS* pRgbTransparent,
                                      Boolean bMono)
{
    // The new mask shares the buffer before the old one goes, so a surface
    // that is this transparency's own mask can be loaded again.
    auto                             pHolder = std::make_shared<MaskHolder>(bsrfLoad);
    std::shared_ptr<BitSurfaceCLASS> pMask(pHolder, &pHolder->bsrfMask);
    Unload();
    m_eTrans = bMono ? Trans_MonoMask : Trans_Mask;
    m_pbsrfMask = std::move(pMask);
    if (!bMono)
        return TRUE;
    return pRgbTransparent != nullptr ? m_pbsrfMask->ConvertToMono(*pRgbTransparent) : m_pbsrfMask->ConvertToMono();
}

ULONG TransparencyCLASS::GetKBytes() const
{
    return m_pbsrfMask != nullptr ? m_pbsrfMask->GetKBytes() : 0;
}

RectCLASS TransparencyCLASS::GetRect() const
{
    return m_pbsrfMask != nullptr ? m_pbsrfMask->GetRect() : RectCLASS(0, 0, 0, 0);
}

Boolean TransparencyCLASS::BlastTo(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                   const ClipCLASS& clip) const
{
    if (m_pbsrfMask == nullptr)
        return FALSE;
    return m_pbsrfMask->BlastTo(bsrfDest, rcSource, rcDest, clip, TransparencyCLASS());
}
