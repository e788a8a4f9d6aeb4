/*
 * Answers questions about the screen from system metrics and device capabilities, and switches the
 * display into the game's mode. ChangeScreenMode creates the display object, sets its cooperative
 * level, picks a mode in the exclusive case, then creates the primary surface and passes both to
 * the installed receivers. Failures before the surface is made drop the display object again, so
 * its presence also marks that a change has been done. The depth cache and the receivers are
 * static and shared by all screen objects.
 */
#include "lib/display/ScreenCLASS.h"

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

constexpr int kSmCyMenu = 15;

RectCLASS Rect(const SizeCLASS& siz)
{
    return RectCLASS(siz);
}

}  // namespace

ULONG                          ScreenCLASS::m_ulBpp = 0;
Boolean                        ScreenCLASS::m_bBppKnown = FALSE;
ScreenCLASS::DDrawReceiverFn   ScreenCLASS::m_pfnDDrawReceiver = nullptr;
ScreenCLASS::SurfaceReceiverFn ScreenCLASS::m_pfnSurfaceReceiver = nullptr;

void ScreenCLASS::SetDisplayReceivers(DDrawReceiverFn pfnDDraw, SurfaceReceiverFn pfnSurface)
{
    m_pfnDDrawReceiver = pfnDDraw;
    m_pfnSurfaceReceiver = pfnSurface;
}

ScreenCLASS::~ScreenCLASS()
{
    // The surface was created from the display object, so it has to be released before it.
    m_pDDS.reset();
    m_pDD.reset();
}

Boolean ScreenCLASS::IsUsable()
{
    host::Windowing& windowing = host::GetWindowing();
    // Both limits are inclusive: a screen of exactly 640 by 480 passes.
    return windowing.GetSystemMetrics(host::SM_CYSCREEN) >= 480 && windowing.GetSystemMetrics(host::SM_CXSCREEN) >= 640;
}

Boolean ScreenCLASS::HasColorDepth()
{
    return GetBpp() >= BppCLASS(BppCLASS::Bits_8);
}

BppCLASS ScreenCLASS::GetBpp()
{
    if (!m_bBppKnown) {
        ScreenDcCLASS dc;
        // Depth is bits per pixel times colour planes, so 8 bits on 1 plane gives 8. The device is
        // asked once, until ForgetBpp or a mode change clears the flag.
        m_ulBpp = static_cast<ULONG>(dc.GetDeviceCaps(host::raster::BITSPIXEL) * dc.GetDeviceCaps(host::raster::PLANES));
        m_bBppKnown = TRUE;
    }
    return BppCLASS(m_ulBpp);
}

PixelFormatCLASS ScreenCLASS::GetPixelFormat()
{
    // Until a mode change has made the primary surface, the format can only be derived from the
    // depth.
    if (!m_pDDS)
        return GetBpp().GetPixelFormat();
    return m_pDDS->GetPixelFormat();
}

Boolean ScreenCLASS::m_TryMode(const SizeCLASS& sizRes, const BppCLASS& bppDepth)
{
    // The mode is set only if it is listed; an unlisted one gives FALSE without touching the
    // display.
    return m_pDD->HasDisplayMode(Rect(sizRes), bppDepth) && m_pDD->SetDisplayMode(Rect(sizRes), bppDepth);
}

Boolean ScreenCLASS::ChangeScreenMode(const SizeCLASS& sizRes, const BppCLASS& bppDepth, const SizeCLASS& sizAlternate,
                                      const BppCLASS& bppLowest, Boolean bConstrainRes, ULONG eiScreenMode)
{
    if (eiScreenMode == ScreenMode_None)
        return TRUE;
    // A second change on the same object is refused, as callers may hold pointers from GetDDraw
    // and GetPrimarySurface.
    if (m_pDD)
        return FALSE;
    m_pDD = std::make_unique<DDrawCLASS>();
    if (!m_pDD->Create()) {
        // Dropped, so that a later call can try again.
        m_pDD.reset();
        return FALSE;
    }
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    WindowCLASS*      pMain = pApp ? pApp->MainWindowPtr() : nullptr;
    if (eiScreenMode == ScreenMode_Exclusive) {
        // DirectDraw wants the exclusive level before a full-screen mode change, so this precedes
        // any SetDisplayMode.
        if (!m_pDD->SetCooperativeLevel(
                pMain, BitCLASS<32>(DWORD{host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN}))) {
            m_pDD.reset();
            return FALSE;
        }
        Boolean bSet = TRUE;
        if (m_pDD->HasDisplayMode(Rect(sizRes), bppDepth)) {
            if (!m_pDD->SetDisplayMode(Rect(sizRes), bppDepth))
                AssertFailed("m_pDD->SetDisplayMode(sizRes,bppDepth)", __FILE__, __LINE__);
        } else if (bConstrainRes) {
            // A constrained caller gets lower depths at the wanted size first, then at the
            // alternate size. Otherwise the alternate size is tried at once, first at the full
            // depth.
            bSet = SetModeTryDepths(sizRes, bppDepth, bppLowest) ||
                   SetModeTryDepths(sizAlternate, bppDepth, bppLowest);
        } else {
            bSet = m_TryMode(sizAlternate, bppDepth) || SetModeTryDepths(sizAlternate, bppDepth, bppLowest);
        }
        if (!bSet) {
            m_pDD.reset();
            return FALSE;
        }
    } else if (!m_pDD->SetCooperativeLevel(pMain, BitCLASS<32>(DWORD{host::raster::DDSCL_NORMAL}))) {
        m_pDD.reset();
        return FALSE;
    }
    m_pDDS = std::make_unique<DDrawSurfaceCLASS>();
    if (!m_pDDS->Create(m_pDD.get(), DDSurfaceDescCLASS(), FALSE))
        AssertFailed("m_pDDS->Create(m_pDD,ddsd)", __FILE__, __LINE__);
    // The movie player draws through the display it is given.
    if (m_pfnDDrawReceiver != nullptr && !m_pfnDDrawReceiver(*m_pDD))
        AssertFailed("QtCLASS::SetDDrawObject(*m_pDD)", __FILE__, __LINE__);
    if (m_pfnSurfaceReceiver != nullptr && !m_pfnSurfaceReceiver(*m_pDDS))
        AssertFailed("QtCLASS::SetDDrawPrimarySurface(*m_pDDS)", __FILE__, __LINE__);
    // The new mode may have another depth, so the cached depth and screen format must be read
    // afresh.
    m_bBppKnown = FALSE;
    PixelFormatCLASS::ForgetScreenFormat();
    return TRUE;
}

Boolean ScreenCLASS::SetModeTryDepths(const SizeCLASS& sizRes, const BppCLASS& bppDepth, const BppCLASS& bppLowest)
{
    if (!m_pDD)
        return FALSE;
    BppCLASS bppPresent = bppDepth;
    while (bppPresent != bppLowest) {
        // The step comes before the attempt, so bppDepth itself is not tried here. From 32 with a
        // lowest of 16, the attempts are 24 and then 16; if both arguments are equal, the result
        // is FALSE at once.
        bppPresent = GetNextDepth(bppPresent, bppLowest);
        if (m_TryMode(sizRes, bppPresent))
            return TRUE;
    }
    return FALSE;
}

BppCLASS ScreenCLASS::GetNextDepth(const BppCLASS& bppPresent, const BppCLASS& bppLowest)
{
    BppCLASS bppNext = bppLowest;
    if (bppPresent == BppCLASS(BppCLASS::Bits_32))
        bppNext = BppCLASS::Bits_24;
    else if (bppPresent == BppCLASS(BppCLASS::Bits_24) || bppPresent == BppCLASS(BppCLASS::Bits_16))
        bppNext = BppCLASS::Bits_16;
    // With a lowest depth of 24, stepping down from 24 yields 16, which is raised back to 24.
    return bppNext < bppLowest ? bppLowest : bppNext;
}

ULONG ScreenCLASS::GetScreenHeight() const
{
    return static_cast<ULONG>(host::GetWindowing().GetSystemMetrics(host::SM_CYSCREEN));
}

ULONG ScreenCLASS::GetMenuHeight() const
{
    return static_cast<ULONG>(host::GetWindowing().GetSystemMetrics(kSmCyMenu));
}

SizeCLASS ScreenCLASS::GetCursorSize() const
{
    host::Windowing& windowing = host::GetWindowing();
    return {windowing.GetSystemMetrics(host::SM_CXCURSOR), windowing.GetSystemMetrics(host::SM_CYCURSOR)};
}

Boolean ScreenCLASS::IsPaletteDevice() const
{
    return (DcCLASS::GetScreenDeviceCaps(host::raster::RASTERCAPS) & host::raster::RC_PALETTE) != 0;
}
