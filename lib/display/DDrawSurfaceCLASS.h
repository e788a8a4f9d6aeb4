#pragma once

#include <memory>

#include "host/raster/DirectDraw.h"
#include "lib/containers/BitCLASS.h"
#include "lib/display/DDSurfaceDescCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"
#include "lib/platform/RegionCLASS.h"

class DcCLASS;
class DDrawCLASS;

// A display-interface surface as a pixel buffer: the primary surface the
// screen holds, filled and copied to like any other store of pixels. It
// registers with the display-interface object it was made from and may own
// that object. Main thread only.
class DDrawSurfaceCLASS : public PixelBufferCLASS {
public:
    DDrawSurfaceCLASS() = default;
    // Holds an existing surface with no parent; bDestroy says whether this
    // object deletes the surface when it lets go of it.
    DDrawSurfaceCLASS(host::raster::DirectDrawSurface* pSurface, Boolean bDestroy);
    DDrawSurfaceCLASS(const DDrawSurfaceCLASS&) = delete;
    DDrawSurfaceCLASS& operator=(const DDrawSurfaceCLASS&) = delete;
    ~DDrawSurfaceCLASS() override;

    // Pixel buffer.
    Boolean Test() override { return TRUE; }
    Boolean IsCreated() override { return m_pIDDSurface != nullptr; }
    Boolean CanCreate() override { return TRUE; }
    // Makes its own display-interface object in exclusive full-screen mode
    // at the bounds and depth, and the primary surface on it.
    Boolean Create(const RectCLASS& rcBounds, const BppCLASS& bppInit, const PixelFormatCLASS& pf,
                   ULONG ulExtra) override;
    void    Unload() override { Destroy(); }
    Boolean IsLoaded() override { return m_bLoaded; }
    Boolean Load(ULONG, const ResourceTypeCLASS&) override { return FALSE; }
    Boolean Load(FileCLASS&, ULONG) override { return FALSE; }
    Boolean Load(const FileSpecCLASS&) override { return FALSE; }
    Boolean Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip) override;
    using PixelBufferCLASS::Color;
    BppCLASS   GetBpp() override;
    Boolean    CanSetBpp() override { return FALSE; }
    RectCLASS  GetRect() override;
    Boolean    CanSetRect() override { return FALSE; }
    ULONG      GetKBytes() override;
    Boolean    HasAlphaChannel() override { return FALSE; }
    PixBufType GetSurfaceType() override { return PixBuf_DDrawSurface; }
    Boolean    ConvertToMono(const RgbColorCLASS*) override { return FALSE; }

    // Copies to another surface: the target is the destination rectangle
    // cut by the clip's box, the source rectangle is stretched into it.
    Boolean BlastTo(DDrawSurfaceCLASS& ddsDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                    const ClipCLASS& clip);
    // Copies to a device context through a context on this surface.
    Boolean BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip);

    Boolean                          Create(DDrawCLASS* pDDParent, const DDSurfaceDescCLASS& ddsd, Boolean bOwnParent);
    void                             Destroy();
    Boolean                          m_Destroy();
    Boolean                          Flip(DDrawSurfaceCLASS* pOverride, const BitCLASS<32>& bitFlags);
    Boolean                          Lock(const RectCLASS& rc, const BitCLASS<32>& bitFlags, DDSurfaceDescCLASS* pDesc);
    Boolean                          Unlock();
    PixelFormatCLASS                 GetPixelFormat() const;
    host::raster::DirectDrawSurface* GetSurface() const { return m_pIDDSurface.get(); }
    DDrawCLASS*                      GetParent() const { return m_pDDParent; }
    // Called by a parent destroyed under this surface.
    void m_ForgetParent()
    {
        m_pDDParent = nullptr;
        m_bOwnParent = FALSE;
    }

private:
    std::unique_ptr<host::raster::DirectDrawSurface> m_pIDDSurface;
    DDrawCLASS*                                      m_pDDParent = nullptr;
    std::unique_ptr<DDrawCLASS>                      m_apOwnedParent;  // the parent when owned
    Boolean                                          m_bLoaded = FALSE;
    Boolean                                          m_bOwnParent = FALSE;
    Boolean                                          m_bOwnSurface = TRUE;  // a borrowed surface is never deleted
};
