/*
 * Picks the pixel lock matching a surface's buffer kind once, at construction, and routes later
 * reads through it.
 */
#include "lib/display/BitSurfaceLockCLASS.h"

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/GWorldLockCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/DibLockCLASS.h"

BitSurfaceLockCLASS::BitSurfaceLockCLASS(const BitSurfaceCLASS& bsrf)
{
    PixelBufferCLASS* pBuffer = bsrf.GetBuffer();
    if (pBuffer == nullptr)
        return;
    switch (pBuffer->GetSurfaceType()) {
    case PixBuf_GWorld:
        // The kind tag selects the lock and the cast confirms the class; if they disagree, the
        // lock stays null and GetPixel returns a default colour.
        if (auto* pgw = dynamic_cast<GWorldCLASS*>(pBuffer))
            m_apLock = new GWorldLockCLASS(*pgw);
        break;
    case PixBuf_Dib:
        if (auto* pDib = dynamic_cast<DibCLASS*>(pBuffer))
            m_apLock = new DibLockCLASS(*pDib);
        break;
    default:
        break;
    }
}

RgbColorCLASS BitSurfaceLockCLASS::GetPixel(const PointCLASS& pt) const
{
    return m_apLock.GetPtr() != nullptr ? m_apLock->GetPixel(pt) : RgbColorCLASS();
}
