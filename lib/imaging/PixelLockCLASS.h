#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// Direct access to the pixels of one buffer while the lock lives: base
// address, row length, size, bytes per pixel, orientation and format, and
// single pixels read and written as colours in every 16-, 24- and 32-bit
// format. Built over one buffer by its kind and destroyed when the access
// ends; it does not own the pixels. Main thread only.
class PixelLockCLASS : public RootCLASS {
public:
    Boolean Test() override { return TRUE; }
    virtual ~PixelLockCLASS() = default;

    // Black outside the pixels (the point is checked against the width and
    // height), without pixels, or in a format of 8 bits or fewer.
    virtual RgbColorCLASS GetPixel(const PointCLASS& pt);
    // FALSE when nothing was written: outside the pixels, without pixels, or
    // in an indexed, grey or undefined format.
    virtual Boolean SetPixel(const PointCLASS& pt, const RgbColorCLASS& rgb);

    virtual Boolean          IsAccessible() { return FALSE; }
    virtual BYTE*            GetPixelBase() { return nullptr; }
    virtual const BYTE*      GetConstPixelBase() { return nullptr; }
    virtual BYTE*            GetRowAddress(ULONG ulRow);  // null without pixels or outside the rows
    virtual const BYTE*      GetConstRowAddress(ULONG ulRow);
    virtual PixelFormatCLASS GetPixelFormat() { return PixelFormatCLASS(); }
    virtual ULONG            GetRowBytes() { return 0; }
    virtual ULONG            GetHeight() { return 0; }
    virtual ULONG            GetWidth() { return 0; }
    virtual ULONG            GetBytesPerPixel() { return 0; }
    virtual Boolean          IsBottomUp() { return FALSE; }

protected:
    PixelLockCLASS() = default;

private:
    // The row of a point in memory order; -1 when the point is outside.
    LONG m_MemoryRow(const PointCLASS& pt);
};
