#include "lib/imaging/PixelBufferCLASS.h"

#include "lib/platform/RegionCLASS.h"

Boolean PixelBufferCLASS::Create(const RectCLASS&, const BppCLASS&, const PixelFormatCLASS&, ULONG)
{
    return FALSE;
}

Boolean PixelBufferCLASS::Color(const RgbColorCLASS& rgb)
{
    return Color(rgb, GetRect(), ClipCLASS());
}
