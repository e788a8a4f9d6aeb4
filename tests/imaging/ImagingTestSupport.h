#pragma once

#include <cstdint>
#include <vector>

#include "host/raster/Gdi.h"
#include "host/raster/PixelMap.h"
#include "lib/imaging/PixelLockCLASS.h"

namespace imagingtest {

// A fresh drawing stand-in for the scope, at a screen format.
class GdiScope {
public:
    explicit GdiScope(host::raster::PixelFormat screen = host::raster::PixelFormat::BGRA_32)
    {
        host::raster::ResetGdi();
        host::raster::GetGdi().SetScreenFormat(screen);
    }
    ~GdiScope() { host::raster::ResetGdi(); }
    GdiScope(const GdiScope&) = delete;
    GdiScope& operator=(const GdiScope&) = delete;
};

// A lock over bytes the test owns: rows of rowBytes, in memory order.
class BytesLock final : public PixelLockCLASS {
public:
    BytesLock(std::vector<BYTE>& bytes, ULONG ulWidth, ULONG ulHeight, ULONG ulRowBytes, PixelFormatCLASS pf,
              Boolean bBottomUp)
        : m_bytes(bytes), m_ulWidth(ulWidth), m_ulHeight(ulHeight), m_ulRowBytes(ulRowBytes), m_pf(pf), m_bBottomUp(bBottomUp)
    {
    }
    Boolean          IsAccessible() override { return TRUE; }
    BYTE*            GetPixelBase() override { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    const BYTE*      GetConstPixelBase() override { return GetPixelBase(); }
    PixelFormatCLASS GetPixelFormat() override { return m_pf; }
    ULONG            GetRowBytes() override { return m_ulRowBytes; }
    ULONG            GetHeight() override { return m_ulHeight; }
    ULONG            GetWidth() override { return m_ulWidth; }
    ULONG            GetBytesPerPixel() override { return host::raster::BytesPerPixel(m_pf.GetRasterFormat()); }
    Boolean          IsBottomUp() override { return m_bBottomUp; }

private:
    std::vector<BYTE>& m_bytes;
    ULONG              m_ulWidth;
    ULONG              m_ulHeight;
    ULONG              m_ulRowBytes;
    PixelFormatCLASS   m_pf;
    Boolean            m_bBottomUp;
};

}  // namespace imagingtest
