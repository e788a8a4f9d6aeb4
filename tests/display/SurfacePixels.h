#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// The colour of a bitmap surface's pixel, read through a lock.
inline RgbColorCLASS PixelAt(const BitSurfaceCLASS& bsrf, LONG lX, LONG lY)
{
    return BitSurfaceLockCLASS(bsrf).GetPixel(PointCLASS(lX, lY));
}
