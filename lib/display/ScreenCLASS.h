#pragma once

#include <memory>

#include "lib/core/RootCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/display/DDrawCLASS.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"

// The screen: its depth and pixel format, whether it is large enough, and
// the change into the game's display mode, which makes the display-interface
// object and the primary surface it then keeps (both owned; the surface is
// released first) and hands both to the movie player. Main thread only.
class ScreenCLASS : public RootCLASS {
public:
    // The last argument of ChangeScreenMode.
    enum ScreenMode : ULONG {
        ScreenMode_None = 0,       // the display is left alone
        ScreenMode_Exclusive = 1,  // exclusive full screen with a mode change
    };

    ScreenCLASS() = default;
    ScreenCLASS(const ScreenCLASS&) = delete;
    ScreenCLASS& operator=(const ScreenCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    virtual ~ScreenCLASS();
    virtual Boolean IsUsable();
    virtual Boolean HasColorDepth();

    BppCLASS         GetBpp();
    PixelFormatCLASS GetPixelFormat();
    // FALSE when a display-interface object exists already, cannot be made,
    // refuses the cooperative level or finds no usable mode.
    Boolean         ChangeScreenMode(const SizeCLASS& sizRes, const BppCLASS& bppDepth, const SizeCLASS& sizAlternate,
                                     const BppCLASS& bppLowest, Boolean bConstrainRes, ULONG eiScreenMode);
    Boolean         SetModeTryDepths(const SizeCLASS& sizRes, const BppCLASS& bppDepth, const BppCLASS& bppLowest);
    static BppCLASS GetNextDepth(const BppCLASS& bppPresent, const BppCLASS& bppLowest);

    DDrawCLASS*        GetDDraw() const { return m_pDD.get(); }
    DDrawSurfaceCLASS* GetPrimarySurface() const { return m_pDDS.get(); }
    ULONG              GetScreenHeight() const;
    ULONG              GetMenuHeight() const;
    SizeCLASS          GetCursorSize() const;
    Boolean            IsPaletteDevice() const;

    // Forgets the cached depth of every screen object.
    static void ForgetBpp() { m_bBppKnown = FALSE; }

    // Where a mode change hands the display-interface object and then the
    // primary surface: the movie player installs its two receivers when it
    // starts and removes them (null) when it ends. Without them nothing is
    // handed over.
    using DDrawReceiverFn = Boolean (*)(const DDrawCLASS& dd);
    using SurfaceReceiverFn = Boolean (*)(const DDrawSurfaceCLASS& dds);
    static void SetDisplayReceivers(DDrawReceiverFn pfnDDraw, SurfaceReceiverFn pfnSurface);

private:
    Boolean m_TryMode(const SizeCLASS& sizRes, const BppCLASS& bppDepth);

    std::unique_ptr<DDrawCLASS>        m_pDD;
    std::unique_ptr<DDrawSurfaceCLASS> m_pDDS;

    // The cached depth and whether it is known, one for every screen
    // object, so that a second object never answers an unread depth.
    static ULONG   m_ulBpp;
    static Boolean m_bBppKnown;

    static DDrawReceiverFn   m_pfnDDrawReceiver;
    static SurfaceReceiverFn m_pfnSurfaceReceiver;
};
