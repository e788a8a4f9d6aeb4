#pragma once

#include "host/raster/PixelFormat.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/ImagingDefs.h"

// The memory layout of one pixel: depth, indexed, grey or direct colour, and
// byte order; derived from whatever describes a surface. A value; any thread
// except the class-wide screen format (main thread).
class PixelFormatCLASS : public RootCLASS {
public:
    enum Format : ULONG {
        Undefined = 0,
        Indexed_1 = 1,
        Indexed_2 = 2,
        Indexed_4 = 3,
        Indexed_8 = 4,
        Gray_1 = 5,
        Gray_2 = 6,
        Gray_4 = 7,
        Gray_8 = 8,
        RGB_555_BE = 9,
        RGB_565_BE = 10,
        RGB_555_LE = 11,
        RGB_565_LE = 12,
        RGB_24 = 13,
        BGR_24 = 14,
        ARGB_32 = 15,
        ABGR_32 = 16,
        BGRA_32 = 17,
        RGBA_32 = 18,
    };
    static constexpr ULONG ulFORMAT_COUNT = 19;

    PixelFormatCLASS() = default;
    PixelFormatCLASS(Format eFormat) : m_eFormat(eFormat) {}  // NOLINT(google-explicit-constructor): formats pass as enumerators
    PixelFormatCLASS(const PixelFormatCLASS&) = default;
    // From a QuickTime pixel map's format code and pixel size.
    PixelFormatCLASS(ULONG ulQtPixelFormat, USHORT usPixelSize);
    explicit PixelFormatCLASS(const DDPIXELFORMAT& ddpf);
    PixelFormatCLASS& operator=(const PixelFormatCLASS& pf);

    Boolean Test() override;

    Format  GetFormat() const { return m_eFormat; }
    void    SetFormat(Format eFormat) { m_eFormat = eFormat; }
    Boolean operator==(const PixelFormatCLASS& pf) const { return m_eFormat == pf.m_eFormat; }
    Boolean operator!=(const PixelFormatCLASS& pf) const { return m_eFormat != pf.m_eFormat; }
    Boolean operator>(const PixelFormatCLASS& pf) const { return m_eFormat > pf.m_eFormat; }

    BppCLASS GetBpp() const;
    ULONG    GetQtPixelFormat() const;

    // The raster core's name of this layout, and back (an unknown value
    // gives Undefined).
    host::raster::PixelFormat GetRasterFormat() const;
    static PixelFormatCLASS   FromRaster(host::raster::PixelFormat eFormat);

    // The screen's format, cached from the first answer other than
    // Undefined. The screen set-up installs its query (the primary
    // surface's pixel format); without one the screen's depth gives it by
    // the drawing interface's rule.
    using ScreenFormatFn = PixelFormatCLASS (*)();
    static void             SetScreenFormatQuery(ScreenFormatFn pfnQuery);
    static PixelFormatCLASS GetScreenFormat();
    static void             ForgetScreenFormat();  // the next call asks again
    void                    SetToScreen() { *this = GetScreenFormat(); }

private:
    Format m_eFormat = Undefined;
};

// The layout of a device-independent bitmap of a bit count with its 16-bit
// colour masks (red, green, blue; zero when the header has none).
PixelFormatCLASS qfDibPixelFormat(ULONG ulBitCount, ULONG ulRedMask, ULONG ulGreenMask, ULONG ulBlueMask);
