#pragma once

#include "lib/containers/tAutoPtr.h"
#include "lib/core/PointCLASS.h"
#include "lib/imaging/PixelLockCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

class BitSurfaceCLASS;

// Reads the pixels of a surface whatever its buffer kind, through the lock
// its kind has (a graphics world's or a bitmap's); other kinds and empty
// surfaces have none and read black. The surface must outlive the lock.
// Main thread only.
class BitSurfaceLockCLASS final {
public:
    explicit BitSurfaceLockCLASS(const BitSurfaceCLASS& bsrf);

    Boolean IsAccessible() const { return m_apLock.GetPtr() != nullptr && m_apLock->IsAccessible(); }
    // Black outside the pixels or without a lock.
    RgbColorCLASS GetPixel(const PointCLASS& pt) const;

private:
    tAutoPtr<PixelLockCLASS> m_apLock;
};
