/*
 * Supplies what the kinds of pixel buffer share: a default Create, a fill of the whole buffer, and
 * the choice of a buffer kind for a source. For that choice a file with its load mode, or a
 * resource type, is first turned into an asset format; the overload that takes an asset format
 * then decides, so the rule stands in one place.
 */
#include "lib/imaging/PixelBufferCLASS.h"

#include "lib/core/AssetFormatCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"

// Refuses by default; a kind that can create overrides this.
Boolean PixelBufferCLASS::Create(const RectCLASS&, const BppCLASS&, const PixelFormatCLASS&, ULONG)
{
    return FALSE;
}

Boolean PixelBufferCLASS::Color(const RgbColorCLASS& rgb)
{
    // GetRect is virtual, so the fill covers the rectangle that the derived kind reports.
    return Color(rgb, GetRect(), ClipCLASS());
}

namespace {

// Load modes 0 and 1 ask the file (by name, or by name and first bytes);
// 3 means BMP; 2 and every other mode mean PICT.
template <typename Find>
ULONG LoadModeFormat(ULONG ulLoadMode, Find find)
{
    if (ulLoadMode == 0 || ulLoadMode == 1)
        return find(ulLoadMode);
    return ulLoadMode == 3 ? AssetFormatCLASS::AForm_BMP : AssetFormatCLASS::AForm_PICT;
}

}  // namespace

ULONG PixelBufferCLASS::GetLoadFormat(const FileCLASS& file, ULONG ulLoadMode)
{
    return LoadModeFormat(ulLoadMode, [&file](ULONG ulMode) { return file.GetAssetFormat(ulMode); });
}

ULONG PixelBufferCLASS::GetLoadFormat(const FileSpecCLASS& fs, ULONG ulLoadMode)
{
    return LoadModeFormat(ulLoadMode, [&fs](ULONG ulMode) { return FileCLASS::GetAssetFormat(fs, ulMode); });
}

PixBufType PixelBufferCLASS::GetSurfaceTypeFor(const FileCLASS& file, ULONG ulLoadMode)
{
    return GetSurfaceTypeFor(AssetFormatCLASS(GetLoadFormat(file, ulLoadMode)));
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
