#pragma once

#include <memory>

#include "host/raster/DirectDraw.h"
#include "lib/containers/BitCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"

class DDrawSurfaceCLASS;
class WindowCLASS;

// The pixel format of a display-interface pixel format record.
PixelFormatCLASS qfPixelFormatOf(const host::raster::DDPIXELFORMAT& ddpf);

// One display-interface object: the cooperative level, display modes and
// the surfaces made from it, which it lists without owning. Its interface
// is released only when no surface remains listed. Main thread only.
class DDrawCLASS : public RootCLASS {
public:
    DDrawCLASS() = default;
    DDrawCLASS(const DDrawCLASS&) = delete;
    DDrawCLASS& operator=(const DDrawCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    virtual ~DDrawCLASS();

    // FALSE on a platform without the display interface, or when the
    // display offers none.
    Boolean Create();
    Boolean SetCooperativeLevel(const WindowCLASS* pWindow, const BitCLASS<32>& bitFlags);
    Boolean SetDisplayMode(const RectCLASS& rcRes, const BppCLASS& bppDepth);
    Boolean HasDisplayMode(const RectCLASS& rcRes, const BppCLASS& bppDepth);
    Boolean IsModeAvailable(const RectCLASS& rcRes, const BppCLASS& bppDepth) { return HasDisplayMode(rcRes, bppDepth); }
    Boolean RestoreDisplayMode();
    // The distinct RGB pixel formats of the display's modes, in the order
    // first seen.
    Boolean GetPixelFormats(tOrderedSeq<PixelFormatCLASS>& seqFormats);
    void    SetModeFound(Boolean bFound) { m_bModeFound = bFound; }

    host::raster::DirectDraw* GetDirectDraw() const { return m_pIDirectDraw.get(); }
    ULONG                     GetSurfaceCount() const { return m_lsSurfaces.GetCount(); }

    Boolean m_Destroy();
    void    m_AddSurfaceToList(DDrawSurfaceCLASS& dds) { m_lsSurfaces.InsertLast(&dds); }
    Boolean m_RemoveSurfaceFromList(DDrawSurfaceCLASS& dds) { return m_lsSurfaces.Delete(&dds); }

private:
    static host::raster::HRESULT m_EnumModeFound(const host::raster::DDSURFACEDESC& ddsd, void* pContext);

    std::unique_ptr<host::raster::DirectDraw> m_pIDirectDraw;
    tLinkedList<DDrawSurfaceCLASS*>           m_lsSurfaces;
    Boolean                                   m_bModeFound = FALSE;
};
