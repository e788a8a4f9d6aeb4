#pragma once

#include "host/quickdraw/QuickDraw.h"
#include "lib/imaging/PixelLockCLASS.h"

class GWorldCLASS;

// Direct access to the pixels of a graphics world's pixel map. Made from a
// pixel-map handle it locks the pixels unless they are locked already, and
// unlocks only what it locked itself, so nested locks never unlock an outer
// owner's pixels. Made from a world it takes the pixel map without locking
// (the world's own lock holds it). The pixel map must outlive the lock.
// Main thread only.
class GWorldLockCLASS final : public PixelLockCLASS {
public:
    GWorldLockCLASS() = default;
    explicit GWorldLockCLASS(host::PixMapHandle hPixMap);
    explicit GWorldLockCLASS(GWorldCLASS& gw);
    GWorldLockCLASS(const GWorldLockCLASS&) = delete;
    GWorldLockCLASS& operator=(const GWorldLockCLASS&) = delete;
    ~GWorldLockCLASS() override;

    Boolean          Test() override { return TRUE; }
    Boolean          IsAccessible() override { return TRUE; }
    BYTE*            GetPixelBase() override;
    const BYTE*      GetConstPixelBase() override { return GetPixelBase(); }
    PixelFormatCLASS GetPixelFormat() override;
    ULONG            GetRowBytes() override;  // the low 14 bits of the row bytes
    ULONG            GetHeight() override;
    ULONG            GetWidth() override;
    ULONG            GetBytesPerPixel() override;  // 1 up to 8 bits, 2, 3, 4; else 0
    Boolean          IsBottomUp() override { return FALSE; }

    // Releases the present pixel map, then takes and locks another.
    void m_SetPixMap(host::PixMapHandle hPixMap);
    // Locks the stored pixel map as the constructor does; its record, or
    // null without one.
    host::PixMap* Lock();
    // Unlocks what this lock locked, then forgets the pixel map.
    void Release();
    // Forgets the pixel map without unlocking.
    void Clear();
    // Stores a pixel map without locking it.
    void               SetPixMapHandle(host::PixMapHandle hPixMap);
    host::PixMap*      GetPixMap() const { return m_pPixMap; }
    host::PixMapHandle GetPixMapHandle() const { return m_hPixMap; }
    Boolean            IsLocked() const { return m_bLocked; }

private:
    host::PixMapHandle m_hPixMap = nullptr;
    host::PixMap*      m_pPixMap = nullptr;
    Boolean            m_bLocked = FALSE;
};
