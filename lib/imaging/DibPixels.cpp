/*
 * Turns a BITMAPINFO and its pixel bytes into a pixel map: the header picks the raster format,
 * indexed formats also receive the colour table, and the pixels are copied in. A separate helper
 * finds a resource's bytes.
 */
#include "lib/imaging/DibPixels.h"

#include <algorithm>

#include "lib/imaging/DibBytes.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "lib/platform/WinResourceCLASS.h"

namespace raster = host::raster;

raster::PixelFormat qfDibRasterFormat(std::span<const BYTE> info)
{
    const ULONG ulBits = DibHeaderCLASS::GetBpp(info);
    DWORD       dwRed = 0x7C00, dwGreen = 0x03E0, dwBlue = 0x001F;
    if (DibHeaderCLASS::GetMaskBytes(info) != 0) {
        // Masks that the bytes do not hold make no format.
        if (!qfGetLE32(info, 40, dwRed) || !qfGetLE32(info, 44, dwGreen) || !qfGetLE32(info, 48, dwBlue))
            return raster::PixelFormat::Undefined;
        // At 32 bits only red in 0xFF0000, green in 0xFF00 and blue in 0xFF pass; another channel
        // order yields no format.
        if (ulBits == 32 && (dwRed != 0xFF0000 || dwGreen != 0xFF00 || dwBlue != 0xFF))
            return raster::PixelFormat::Undefined;
    }
    return qfDibPixelFormat(ulBits, dwRed, dwGreen, dwBlue).GetRasterFormat();
}

std::vector<raster::Argb> qfDibColours(std::span<const BYTE> info)
{
    std::vector<raster::Argb> colours;
    if (DibHeaderCLASS::GetBpp(info) > 8)
        return colours;
    const ULONG ulAt = DibHeaderCLASS::kInfoBytes + DibHeaderCLASS::GetMaskBytes(info);
    const ULONG ulCount = std::min<ULONG>(DibHeaderCLASS::GetColorCount(info), 256);
    colours.reserve(ulCount);
    // Stops at the first entry that does not fit whole: 48 bytes of info yield two colours (ending
    // at 44 and 48), whatever the count claims.
    for (ULONG i = 0; i < ulCount && ulAt + 4ull * i + 4 <= info.size(); ++i) {
        const std::size_t at = ulAt + 4 * i;
        colours.push_back(raster::MakeArgb(0, info[at + 2], info[at + 1], info[at]));
    }
    return colours;
}

Boolean qfDibToPixelMap(std::span<const BYTE> info, std::span<const BYTE> bits, raster::PixelMap& map)
{
    const raster::PixelFormat eFormat = qfDibRasterFormat(info);
    const LONG                lWidth = DibHeaderCLASS::GetWidth(info);
    const ULONG               ulHeight = DibHeaderCLASS::GetHeight(info);
    if (eFormat == raster::PixelFormat::Undefined || lWidth <= 0 || ulHeight == 0 ||
        !map.Create(lWidth, static_cast<std::int32_t>(ulHeight), eFormat, DibHeaderCLASS::IsBottomUp(info), 4))
        return FALSE;
    if (raster::IsIndexed(eFormat))
        map.SetPalette(qfDibColours(info));
    // Takes the smaller size, so neither buffer is overrun. The bytes move as one block, so the
    // map's rows must run in the same direction as the bitmap's, which is why Create receives
    // IsBottomUp.
    const std::size_t copy = std::min(bits.size(), map.ByteSize());
    std::copy_n(bits.begin(), copy, map.Data());
    return TRUE;
}

Boolean qfFindResourceBytes(ULONG ulResourceId, const ResourceTypeCLASS& rtType, std::span<const BYTE>& data)
{
    WinResourceCLASS res;
    const ULONG      ulBytes = res.GetBytes(ulResourceId, rtType.WinGetResourceType());
    const BYTE*      pData = res.Load(ulResourceId, rtType.WinGetResourceType());
    if (pData == nullptr)
        return FALSE;
    // The span is set only on success; after FALSE it still holds the caller's old value.
    data = std::span<const BYTE>(pData, ulBytes);
    return TRUE;
}
