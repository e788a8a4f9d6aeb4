/*
 * Computes row addresses and reads or writes single pixels on top of the virtual accessors, so a
 * kind of buffer needs to supply just its base address, sizes, format and orientation. Callers
 * count rows from the top; GetRowAddress and GetConstRowAddress turn that into the row in memory.
 * GetPixel and SetPixel check the point first, then decode or encode through the raster core.
 */
#include "lib/imaging/PixelLockCLASS.h"

#include "host/raster/PixelMap.h"

LONG PixelLockCLASS::m_MemoryRow(const PointCLASS& pt)
{
    const LONG lHeight = static_cast<LONG>(GetHeight());
    const LONG lWidth = static_cast<LONG>(GetWidth());
    if (pt.X() < 0 || pt.Y() < 0 || pt.X() >= lWidth || pt.Y() >= lHeight)
        return -1;
    // In a bottom-up buffer of height 100, row 0 lies in memory row 99.
    return IsBottomUp() ? lHeight - pt.Y() - 1 : pt.Y();
}

BYTE* PixelLockCLASS::GetRowAddress(ULONG ulRow)
{
    BYTE* pBase = GetPixelBase();
    if (pBase == nullptr || ulRow >= GetHeight())
        return nullptr;
    const ULONG ulMemoryRow = IsBottomUp() ? GetHeight() - ulRow - 1 : ulRow;
    // The row length is widened before the multiplication, so that on 64-bit builds a large offset
    // is not cut to 32 bits.
    return pBase + static_cast<std::size_t>(GetRowBytes()) * ulMemoryRow;
}

const BYTE* PixelLockCLASS::GetConstRowAddress(ULONG ulRow)
{
    const BYTE* pBase = GetConstPixelBase();
    if (pBase == nullptr || ulRow >= GetHeight())
        return nullptr;
    const ULONG ulMemoryRow = IsBottomUp() ? GetHeight() - ulRow - 1 : ulRow;
    return pBase + static_cast<std::size_t>(GetRowBytes()) * ulMemoryRow;
}

RgbColorCLASS PixelLockCLASS::GetPixel(const PointCLASS& pt)
{
    const host::raster::PixelFormat eFormat = GetPixelFormat().GetRasterFormat();
    const std::uint32_t             ulBits = host::raster::BitsPerPixel(eFormat);
    if (GetConstPixelBase() == nullptr || !host::raster::IsDirect(eFormat) || m_MemoryRow(pt) < 0)
        return RgbColorCLASS();
    // The row goes in as counted from the top, because GetConstRowAddress does the flip; passing
    // the result of m_MemoryRow would flip it twice.
    const BYTE*              pRow = GetConstRowAddress(static_cast<ULONG>(pt.Y()));
    const host::raster::Argb argb = host::raster::DecodeDirect(eFormat, host::raster::ReadRaw(pRow, pt.X(), ulBits));
    return RgbColorCLASS(static_cast<BYTE>(host::raster::RedOf(argb)), static_cast<BYTE>(host::raster::GreenOf(argb)),
                         static_cast<BYTE>(host::raster::BlueOf(argb)), static_cast<BYTE>(host::raster::AlphaOf(argb)));
}

Boolean PixelLockCLASS::SetPixel(const PointCLASS& pt, const RgbColorCLASS& rgb)
{
    const host::raster::PixelFormat eFormat = GetPixelFormat().GetRasterFormat();
    const std::uint32_t             ulBits = host::raster::BitsPerPixel(eFormat);
    // Asks for the writable base, so a lock that offers just the constant one refuses the write.
    if (GetPixelBase() == nullptr || !host::raster::IsDirect(eFormat) || m_MemoryRow(pt) < 0)
        return FALSE;
    // The colour's reserved byte travels as alpha, as it does in GetPixel.
    const host::raster::Argb argb = host::raster::MakeArgb(rgb.GetReserved(), rgb.GetRed(), rgb.GetGreen(), rgb.GetBlue());
    host::raster::WriteRaw(GetRowAddress(static_cast<ULONG>(pt.Y())), pt.X(), ulBits, host::raster::EncodeDirect(eFormat, argb));
    return TRUE;
}
