/*
 * Gives direct access to the memory of a pixel map, reached through a handle that is either locked
 * or merely stored. The getters read the map's record through the pointer taken along with the
 * handle, and answer null, zero or a default format without one. Locking sets a flag that the
 * release reads, so only a lock made here is undone.
 */
#include "lib/display/GWorldLockCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/GWorldCLASS.h"

GWorldLockCLASS::GWorldLockCLASS(host::PixMapHandle hPixMap)
{
    m_SetPixMap(hPixMap);
}

GWorldLockCLASS::GWorldLockCLASS(GWorldCLASS& gw)
{
    SetPixMapHandle(host::GetGWorldPixMap(gw.GetGWorldPtr()));
}

GWorldLockCLASS::~GWorldLockCLASS()
{
    Release();
}

BYTE* GWorldLockCLASS::GetPixelBase()
{
    return m_pPixMap != nullptr ? m_pPixMap->baseAddr : nullptr;
}

PixelFormatCLASS GWorldLockCLASS::GetPixelFormat()
{
    if (m_pPixMap == nullptr)
        return PixelFormatCLASS();
    return PixelFormatCLASS(m_pPixMap->pixelFormat, static_cast<USHORT>(m_pPixMap->pixelSize));
}

ULONG GWorldLockCLASS::GetRowBytes()
{
    // In QuickDraw the top bits of rowBytes are flags, not part of the row's length.
    return m_pPixMap != nullptr ? (m_pPixMap->rowBytes & host::kRowBytesMask) : 0;
}

ULONG GWorldLockCLASS::GetHeight()
{
    return m_pPixMap != nullptr ? static_cast<ULONG>(m_pPixMap->bounds.bottom - m_pPixMap->bounds.top) : 0;
}

ULONG GWorldLockCLASS::GetWidth()
{
    return m_pPixMap != nullptr ? static_cast<ULONG>(m_pPixMap->bounds.right - m_pPixMap->bounds.left) : 0;
}

ULONG GWorldLockCLASS::GetBytesPerPixel()
{
    if (m_pPixMap == nullptr)
        return 0;
    return host::raster::BytesPerPixel(host::DefaultFormatForDepth(static_cast<std::uint32_t>(m_pPixMap->pixelSize)));
}

void GWorldLockCLASS::m_SetPixMap(host::PixMapHandle hPixMap)
{
    // Must come before the new handle is stored: Release unlocks through m_hPixMap, and the old
    // pixels would otherwise stay locked.
    Release();
    m_hPixMap = hPixMap;
    Lock();
}

host::PixMap* GWorldLockCLASS::Lock()
{
    if (m_hPixMap == nullptr) {
        m_pPixMap = nullptr;
        return nullptr;
    }
    m_pPixMap = *m_hPixMap;
    // Pixels found locked leave m_bLocked FALSE, so Release skips UnlockPixels for them.
    if ((host::GetPixelsState(m_hPixMap) & host::pixelsLocked) == 0 && !m_bLocked) {
        Check(host::LockPixels(m_hPixMap), "::LockPixels(hPixMap)");
        m_bLocked = TRUE;
    }
    return m_pPixMap;
}

void GWorldLockCLASS::Release()
{
    if (m_bLocked && m_hPixMap != nullptr)
        host::UnlockPixels(m_hPixMap);
    Clear();
}

void GWorldLockCLASS::Clear()
{
    m_hPixMap = nullptr;
    m_pPixMap = nullptr;
    m_bLocked = FALSE;
}

void GWorldLockCLASS::SetPixMapHandle(host::PixMapHandle hPixMap)
{
    m_hPixMap = hPixMap;
    m_pPixMap = hPixMap != nullptr ? *hPixMap : nullptr;
}
