/*
 * Wraps a DirectDraw surface and, when asked, owns the DDrawCLASS it was made from. Creation drops
 * the old surface, takes the new parent, makes the surface and then enters it in the parent's
 * list; destruction goes the other way, since a parent keeps its interface while a surface is
 * listed. Fills, blits, flips and locks go straight to the interface and return FALSE without one.
 * Size and memory figures come from the parent's display mode, not from the surface itself.
 */
#include "lib/display/DDrawSurfaceCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/DDrawCLASS.h"
#include "lib/display/DDrawDcCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WindowCLASS.h"

using host::raster::DD_OK;
using host::raster::DDSURFACEDESC;
using host::raster::DirectDraw;
using host::raster::HRESULT;

namespace {

host::RECT ToRect(const RectCLASS& rc)
{
    return {rc.Left(), rc.Top(), rc.Right(), rc.Bottom()};
}

// The area a fill or copy reaches: the rectangle, cut by the clip's box
// when there is a clip (a null clip clips nothing).
host::RECT Target(const RectCLASS& rc, const ClipCLASS& clip)
{
    if (clip.IsNull())
        return ToRect(rc);
    // With a rectangle of 0,0,100,100 and a clip box of 50,20,200,60 the target becomes
    // 50,20,100,60.
    const RectCLASS rcBox = clip.GetRegion().GetBoundRect();
    return {std::max(rc.Left(), rcBox.Left()), std::max(rc.Top(), rcBox.Top()), std::min(rc.Right(), rcBox.Right()),
            std::min(rc.Bottom(), rcBox.Bottom())};
}

}  // namespace

// With bDestroy FALSE the surface is only borrowed and the caller must keep it alive as long as
// this object uses it.
DDrawSurfaceCLASS::DDrawSurfaceCLASS(host::raster::DirectDrawSurface* pSurface, Boolean bDestroy)
    : m_pIDDSurface(pSurface), m_bOwnSurface(bDestroy)
{
}

DDrawSurfaceCLASS::~DDrawSurfaceCLASS()
{
    m_Destroy();
}

// Safe to repeat: a second call finds no surface and no parent. The surface goes first and leaves
// the parent's list, so that an owned parent, deleted afterwards, finds its list empty.
Boolean DDrawSurfaceCLASS::m_Destroy()
{
    if (m_pIDDSurface) {
        if (m_bOwnSurface)
            m_pIDDSurface.reset();
        else
            (void)m_pIDDSurface.release();  // the caller still owns it
        // Borrowing ends with the borrowed surface; one that Create makes later belongs to this
        // object.
        m_bOwnSurface = TRUE;
        // Reached only when there was a surface, because a creation that failed never entered the
        // list.
        if (m_pDDParent != nullptr && !m_pDDParent->m_RemoveSurfaceFromList(*this))
            AssertFailed("m_pDDParent->m_RemoveSurfaceFromList(*this)", __FILE__, __LINE__);
    }
    if (m_bOwnParent)
        m_apOwnedParent.reset();
    m_pDDParent = nullptr;
    m_bOwnParent = FALSE;
    return TRUE;
}

void DDrawSurfaceCLASS::Destroy()
{
    m_Destroy();
    // m_Destroy leaves this flag alone, so each caller that drops the contents has to clear it.
    m_bLoaded = FALSE;
}

// With bOwnParent TRUE the parent must come from new, as it is deleted here later, even when the
// surface could not be created. A null parent is turned away before anything changes, so the
// present surface survives that call.
Boolean DDrawSurfaceCLASS::Create(DDrawCLASS* pDDParent, const DDSurfaceDescCLASS& ddsd, Boolean bOwnParent)
{
    if (pDDParent == nullptr)
        return FALSE;
    // A parent this surface owns already survives the destroy when it is
    // the new parent too.
    std::unique_ptr<DDrawCLASS> apKeep;
    // Moving the pointer out makes the reset in m_Destroy find nothing; otherwise pDDParent would
    // point to a deleted object in the lines below.
    if (m_bOwnParent && pDDParent == m_pDDParent)
        apKeep = std::move(m_apOwnedParent);
    m_Destroy();
    m_bLoaded = FALSE;
    m_pDDParent = pDDParent;
    m_bOwnParent = bOwnParent;
    if (bOwnParent)
        m_apOwnedParent = apKeep ? std::move(apKeep) : std::unique_ptr<DDrawCLASS>(pDDParent);
    else
        (void)apKeep.release();  // the caller owns it from now on
    DirectDraw* pDirectDraw = pDDParent->GetDirectDraw();
    if (pDirectDraw == nullptr || pDirectDraw->CreateSurface(*ddsd.GetDesc(), m_pIDDSurface) != DD_OK)
        return FALSE;
    // Listed only after success, which matches m_Destroy: it takes the surface off the list only
    // if it holds one.
    pDDParent->m_AddSurfaceToList(*this);
    return TRUE;
}

// Switches the display to the size and depth asked for and makes a flipping primary surface on a
// parent of its own. The pixel format and the last argument are ignored. It needs the
// application's main window.
Boolean DDrawSurfaceCLASS::Create(const RectCLASS& rcBounds, const BppCLASS& bppInit, const PixelFormatCLASS&, ULONG)
{
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    WindowCLASS*      pMain = pApp ? pApp->MainWindowPtr() : nullptr;
    if (pMain == nullptr)
        return FALSE;
    // A default description already means the primary surface with one back buffer; its size
    // follows from the display mode.
    const DDSurfaceDescCLASS ddsd;
    auto                     apParent = std::make_unique<DDrawCLASS>();
    if (!apParent->Create())
        AssertFailed("pDDParent->Create()", __FILE__, __LINE__);
    // Comes before the surface is made, because DirectDraw allows a flipping primary surface only
    // at the exclusive level.
    if (!apParent->SetCooperativeLevel(pMain, BitCLASS<32>(DWORD{host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN})))
        AssertFailed("pDDParent->SetCooperativeLevel(*((ApplicationCLASS::GetAppPtr())->MainWindowPtr()), "
                     "(DWORD)(0x00000010l | 0x00000001l))",
                     __FILE__, __LINE__);
    if (!apParent->SetDisplayMode(rcBounds, bppInit))
        AssertFailed("pDDParent->SetDisplayMode(rcBounds,bppInit)", __FILE__, __LINE__);
    // Ownership passes to this surface through the TRUE, so the released pointer is not lost if
    // the creation fails.
    return Create(apParent.release(), ddsd, TRUE);
}

Boolean DDrawSurfaceCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip)
{
    if (!m_pIDDSurface)
        return FALSE;
    host::raster::DDPIXELFORMAT     ddpf;
    // Stays 0 for a format that is not direct, whatever the colour given.
    std::uint32_t                   ulFill = 0;
    const host::raster::PixelFormat eFormat = m_pIDDSurface->GetPixelFormat(ddpf) == DD_OK
                                                  ? qfPixelFormatOf(ddpf).GetRasterFormat()
                                                  : host::raster::PixelFormat::Undefined;
    if (host::raster::IsDirect(eFormat))
        ulFill = host::raster::EncodeDirect(eFormat, host::raster::MakeArgb(0, rgb.GetRed(), rgb.GetGreen(), rgb.GetBlue()));
    const host::RECT rcTarget = Target(rc, clip);
    // DDBLT_WAIT makes Blt wait for a busy blitter instead of returning an error at once.
    if (m_pIDDSurface->Blt(&rcTarget, nullptr, nullptr, host::raster::DDBLT_COLORFILL | host::raster::DDBLT_WAIT, ulFill) != DD_OK)
        return FALSE;
    m_bLoaded = TRUE;
    return TRUE;
}

BppCLASS DDrawSurfaceCLASS::GetBpp()
{
    host::raster::DDPIXELFORMAT ddpf;
    if (!m_pIDDSurface || m_pIDDSurface->GetPixelFormat(ddpf) != DD_OK)
        return BppCLASS(0);
    return BppCLASS(DDSurfaceDescCLASS::BppOf(ddpf));
}

// The answer is the size of the current display mode, which a primary surface shares. A surface
// without a parent gives an empty rectangle.
RectCLASS DDrawSurfaceCLASS::GetRect()
{
    DDSURFACEDESC ddsd;
    if (!m_pIDDSurface || m_pDDParent == nullptr || m_pDDParent->GetDirectDraw() == nullptr ||
        m_pDDParent->GetDirectDraw()->GetDisplayMode(ddsd) != DD_OK)
        return RectCLASS();
    return {0, 0, static_cast<LONG>(ddsd.dwWidth), static_cast<LONG>(ddsd.dwHeight)};
}

ULONG DDrawSurfaceCLASS::GetKBytes()
{
    DDSURFACEDESC ddsd;
    if (!m_pIDDSurface || m_pDDParent == nullptr || m_pDDParent->GetDirectDraw() == nullptr ||
        m_pDDParent->GetDirectDraw()->GetDisplayMode(ddsd) != DD_OK)
        return 0;
    // Multiplied in 64 bits so that the product cannot overflow, then rounded down to whole
    // kilobytes: a pitch of 1280 and a height of 480 give 614400 bytes, so 600. A negative pitch
    // counts as 0.
    return static_cast<ULONG>((static_cast<std::uint64_t>(ddsd.lPitch < 0 ? 0 : ddsd.lPitch) * ddsd.dwHeight) >> 10);
}

PixelFormatCLASS DDrawSurfaceCLASS::GetPixelFormat() const
{
    host::raster::DDPIXELFORMAT ddpf;
    if (!m_pIDDSurface || m_pIDDSurface->GetPixelFormat(ddpf) != DD_OK)
        return PixelFormatCLASS::Undefined;
    return qfPixelFormatOf(ddpf);
}

Boolean DDrawSurfaceCLASS::BlastTo(DDrawSurfaceCLASS& ddsDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                   const ClipCLASS& clip)
{
    if (!m_pIDDSurface || !ddsDest.m_pIDDSurface)
        return FALSE;
    const host::RECT rcTarget = Target(rcDest, clip);
    const host::RECT rcFrom = ToRect(rcSource);
    return ddsDest.m_pIDDSurface->Blt(&rcTarget, m_pIDDSurface.get(), &rcFrom, host::raster::DDBLT_WAIT, 0) == DD_OK;
}

Boolean DDrawSurfaceCLASS::BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                   const ClipCLASS& clip)
{
    // The context is given back when the function returns, after the blit has finished with it.
    DDrawDcCLASS dc(*this);
    return dc.BlastTo(dcDest, rcSource, rcDest, clip, DcCLASS::dwSRCCOPY);
}

Boolean DDrawSurfaceCLASS::Flip(DDrawSurfaceCLASS* pOverride, const BitCLASS<32>& bitFlags)
{
    if (!m_pIDDSurface)
        return FALSE;
    // With a null override DirectDraw itself picks the next buffer in the flipping chain.
    return m_pIDDSurface->Flip(pOverride ? pOverride->GetSurface() : nullptr, bitFlags.GetDWORD()) == DD_OK;
}

// Each success must be paired with Unlock. The pixel address and pitch reach the caller only
// through pDesc, which is written on success alone and may be null.
Boolean DDrawSurfaceCLASS::Lock(const RectCLASS& rc, const BitCLASS<32>& bitFlags, DDSurfaceDescCLASS* pDesc)
{
    if (!m_pIDDSurface)
        return FALSE;
    DDSURFACEDESC    ddsd;
    const host::RECT rcLock = ToRect(rc);
    if (m_pIDDSurface->Lock(&rcLock, ddsd, bitFlags.GetDWORD()) != DD_OK)
        return FALSE;
    if (pDesc)
        pDesc->Set(ddsd);
    return TRUE;
}

Boolean DDrawSurfaceCLASS::Unlock()
{
    return m_pIDDSurface && m_pIDDSurface->Unlock() == DD_OK;
}
