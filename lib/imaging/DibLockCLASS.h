#pragma once

#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/PixelLockCLASS.h"

class DibCLASS;

// Direct access to a DIB's pixels while the lock lives: a copy of its
// header (taken when the lock is made) and the address of its bits. Does
// not own the pixels; the DIB must outlive the lock. Main thread only.
class DibLockCLASS final : public PixelLockCLASS {
public:
    explicit DibLockCLASS(DibCLASS& dib);

    Boolean          Test() override { return TRUE; }
    Boolean          IsAccessible() override { return TRUE; }
    BYTE*            GetPixelBase() override { return m_pBits; }
    const BYTE*      GetConstPixelBase() override { return m_pBits; }
    PixelFormatCLASS GetPixelFormat() override;
    ULONG            GetRowBytes() override { return m_dhdr.GetRowBytes(); }
    ULONG            GetHeight() override { return m_dhdr.GetHeight(); }
    ULONG            GetWidth() override;
    ULONG            GetBytesPerPixel() override;
    Boolean          IsBottomUp() override { return m_dhdr.IsBottomUp(); }

private:
    DibHeaderCLASS m_dhdr;
    BYTE*          m_pBits;
};
