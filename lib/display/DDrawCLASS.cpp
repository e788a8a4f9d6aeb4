/*
 * Owns a DirectDraw interface and passes mode requests on to it. Create has to succeed first;
 * until then the mode calls return FALSE. Surfaces enter and leave the list themselves, and
 * m_Destroy refuses to release the interface while one is listed. The two mode queries get their
 * answers through static callbacks, which receive their target as an untyped context pointer.
 */
#include "lib/display/DDrawCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "lib/display/DDSurfaceDescCLASS.h"
#include "lib/platform/MachineCLASS.h"
#include "lib/platform/WindowCLASS.h"

using host::raster::DD_OK;
using host::raster::DDSURFACEDESC;
using host::raster::DirectDraw;
using host::raster::HRESULT;

namespace {

// Called once for each display mode; the context must be the sequence given by GetPixelFormats.
// Modes that differ only in size share a format, so the search before adding keeps one entry for
// each.
HRESULT AddFormat(const DDSURFACEDESC& ddsd, void* pContext)
{
    auto& seqFormats = *static_cast<tOrderedSeq<PixelFormatCLASS>*>(pContext);
    if (ddsd.ddpfPixelFormat.dwFlags & host::raster::DDPF_RGB) {
        const PixelFormatCLASS pf = qfPixelFormatOf(ddsd.ddpfPixelFormat);
        if (pf != PixelFormatCLASS::Undefined && !seqFormats.Find(pf))
            seqFormats.Add(pf);
    }
    return host::raster::DDENUMRET_OK;
}

}  // namespace

PixelFormatCLASS qfPixelFormatOf(const host::raster::DDPIXELFORMAT& ddpf)
{
    return PixelFormatCLASS(ddpf);
}

DDrawCLASS::~DDrawCLASS()
{
    if (!m_Destroy()) {
        // Surfaces outlive their object: they forget it, so that none
        // reaches it later; the interface holds nothing they need.
        AssertFailed("m_Destroy()", __FILE__, __LINE__);
        for (SeqPos pos = m_lsSurfaces.GetFirstPos(); pos != m_lsSurfaces.NullPos(); pos = m_lsSurfaces.GetNextPos(pos))
            m_lsSurfaces.GetAtPos(pos)->m_ForgetParent();
    }
    // The interface member is released only after this body ends, when the surfaces have already
    // dropped their pointer to this object.
    m_lsSurfaces.DeleteAll();
}

// Having no interface counts as success, so Create can call this on a new object. On FALSE the
// interface is left in place.
Boolean DDrawCLASS::m_Destroy()
{
    if (!m_pIDirectDraw)
        return TRUE;
    if (!m_lsSurfaces.IsEmpty())
        return FALSE;
    m_pIDirectDraw.reset();
    return TRUE;
}

// A second call replaces the interface, but only when no surface is listed. The old one is gone
// before the platform check, so a later failure leaves the object without an interface.
Boolean DDrawCLASS::Create()
{
    if (!m_Destroy()) {
        AssertFailed("m_Destroy()", __FILE__, __LINE__);
        return FALSE;
    }
    const ULONG ulPlatform = MachineCLASS().GetOSPlatform();
    if (ulPlatform != MachineCLASS::OS_Win95 && ulPlatform != MachineCLASS::OS_WinNT)
        return FALSE;
    m_pIDirectDraw = host::raster::DirectDrawCreate();
    return m_pIDirectDraw != nullptr;
}

Boolean DDrawCLASS::SetCooperativeLevel(const WindowCLASS* pWindow, const BitCLASS<32>& bitFlags)
{
    if (!m_pIDirectDraw)
        return FALSE;
    return m_pIDirectDraw->SetCooperativeLevel(WindowCLASS::GetHWND(pWindow), bitFlags.GetDWORD()) == DD_OK;
}

Boolean DDrawCLASS::SetDisplayMode(const RectCLASS& rcRes, const BppCLASS& bppDepth)
{
    if (!m_pIDirectDraw)
        return FALSE;
    return m_pIDirectDraw->SetDisplayMode(rcRes.GetWidth(), rcRes.GetHeight(), bppDepth.GetBits()) == DD_OK;
}

// The enumeration is already filtered by size and depth, so being called at all means that the
// mode exists.
HRESULT DDrawCLASS::m_EnumModeFound(const DDSURFACEDESC&, void* pContext)
{
    static_cast<DDrawCLASS*>(pContext)->SetModeFound(TRUE);
    return host::raster::DDENUMRET_OK;
}

Boolean DDrawCLASS::HasDisplayMode(const RectCLASS& rcRes, const BppCLASS& bppDepth)
{
    if (!m_pIDirectDraw)
        return FALSE;
    // Cleared before each query, since the callback only ever sets it and an earlier hit would
    // otherwise answer for this mode.
    m_bModeFound = FALSE;
    DDSURFACEDESC ddsd;
    // These flags tell the enumeration which fields of the description to match.
    ddsd.dwFlags = host::raster::DDSD_HEIGHT | host::raster::DDSD_WIDTH | host::raster::DDSD_PIXELFORMAT;
    ddsd.dwWidth = rcRes.GetWidth();
    ddsd.dwHeight = rcRes.GetHeight();
    ddsd.ddpfPixelFormat.dwSize = 32;
    ddsd.ddpfPixelFormat.dwFlags = host::raster::DDPF_RGB;
    ddsd.ddpfPixelFormat.dwRGBBitCount = bppDepth.GetBits();
    if (m_pIDirectDraw->EnumDisplayModes(0, &ddsd, this, m_EnumModeFound) != DD_OK)
        return FALSE;
    return m_bModeFound;
}

Boolean DDrawCLASS::RestoreDisplayMode()
{
    return m_pIDirectDraw && m_pIDirectDraw->RestoreDisplayMode() == DD_OK;
}

Boolean DDrawCLASS::GetPixelFormats(tOrderedSeq<PixelFormatCLASS>& seqFormats)
{
    if (!m_pIDirectDraw)
        return FALSE;
    // Without an interface the caller's sequence is left as it was; from here on its old contents
    // are lost, even if the enumeration fails.
    seqFormats.DeleteAll();
    // A null description applies no filter, so that all modes reach AddFormat.
    return m_pIDirectDraw->EnumDisplayModes(0, nullptr, &seqFormats, AddFormat) == DD_OK;
}
