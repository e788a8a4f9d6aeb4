#include "lib/imaging/PixelBufferCLASS.h"

#include "lib/core/AssetFormatCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"

Boolean PixelBufferCLASS::Create(const RectCLASS&, const BppCLASS&, const PixelFormatCLASS&, ULONG)
{
    return FALSE;
}

Boolean PixelBufferCLASS::Color(const RgbColorCLASS& rgb)
{
    return Color(rgb, GetRect(), ClipCLASS());
}

PixBufType PixelBufferCLASS::GetSurfaceTypeFor(const FileCLASS& file, ULONG ulLoadMode)
{
    ULONG ulFormat = AssetFormatCLASS::AForm_PICT;
    if (ulLoadMode == 0 || ulLoadMode == 1)
        ulFormat = file.GetAssetFormat(ulLoadMode);
    else if (ulLoadMode == 3)
        ulFormat = AssetFormatCLASS::AForm_BMP;
    return GetSurfaceTypeFor(AssetFormatCLASS(ulFormat));
}

PixBufType PixelBufferCLASS::GetSurfaceTypeFor(const ResourceTypeCLASS& rtType)
{
    return GetSurfaceTypeFor(AssetFormatCLASS(rtType.GetAssetFormat()));
}

PixBufType PixelBufferCLASS::GetSurfaceTypeFor(const AssetFormatCLASS& afFormat)
{
    const ULONG ulFormat = afFormat.GetFormat();
    return ulFormat == AssetFormatCLASS::AForm_BMP || ulFormat == AssetFormatCLASS::AForm_ImageResource ? PixBuf_Dib
                                                                                                        : PixBuf_GWorld;
}
