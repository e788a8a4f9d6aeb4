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
    // The raster core's layouts under the same names and numbers.
    enum Format : ULONG {
        Undefined = static_cast<ULONG>(host::raster::PixelFormat::Undefined),
        Indexed_1 = static_cast<ULONG>(host::raster::PixelFormat::Indexed_1),
        Indexed_2 = static_cast<ULONG>(host::raster::PixelFormat::Indexed_2),
        Indexed_4 = static_cast<ULONG>(host::raster::PixelFormat::Indexed_4),
        Indexed_8 = static_cast<ULONG>(host::raster::PixelFormat::Indexed_8),
        Gray_1 = static_cast<ULONG>(host::raster::PixelFormat::Gray_1),
        Gray_2 = static_cast<ULONG>(host::raster::PixelFormat::Gray_2),
        Gray_4 = static_cast<ULONG>(host::raster::PixelFormat::Gray_4),
        Gray_8 = static_cast<ULONG>(host::raster::PixelFormat::Gray_8),
        RGB_555_BE = static_cast<ULONG>(host::raster::PixelFormat::RGB_555_BE),
        RGB_565_BE = static_cast<ULONG>(host::raster::PixelFormat::RGB_565_BE),
        RGB_555_LE = static_cast<ULONG>(host::raster::PixelFormat::RGB_555_LE),
        RGB_565_LE = static_cast<ULONG>(host::raster::PixelFormat::RGB_565_LE),
        RGB_24 = static_cast<ULONG>(host::raster::PixelFormat::RGB_24),
        BGR_24 = static_cast<ULONG>(host::raster::PixelFormat::BGR_24),
        ARGB_32 = static_cast<ULONG>(host::raster::PixelFormat::ARGB_32),
        ABGR_32 = static_cast<ULONG>(host::raster::PixelFormat::ABGR_32),
        BGRA_32 = static_cast<ULONG>(host::raster::PixelFormat::BGRA_32),
        RGBA_32 = static_cast<ULONG>(host::raster::PixelFormat::RGBA_32),
    };
    static constexpr ULONG ulFORMAT_COUNT = host::raster::kPixelFormatCount;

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
