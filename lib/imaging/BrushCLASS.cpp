/*
 * Keeps one GDI brush handle together with a flag that says whether this object must delete it. A
 * load that goes ahead frees the held handle through m_Release and stores what the drawing
 * interface made; a zero handle afterwards means that the load failed. Copying shares no handle:
 * it reads the other brush's logical form and builds a new brush from it.
 */
#include "lib/imaging/BrushCLASS.h"

#include "host/raster/Gdi.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DcCLASS.h"

using host::raster::GetGdi;

BrushCLASS::BrushCLASS(HBRUSH hBrush, Boolean bOwned) : m_hBrush(hBrush), m_bOwned(bOwned) {}

BrushCLASS::BrushCLASS(COLORREF crColor)
{
    LoadSolid(crColor);
}

BrushCLASS::BrushCLASS(const RgbColorCLASS& rgb)
{
    LoadSolid(rgb);
}

BrushCLASS::BrushCLASS(const LOGBRUSH* pLogBrush)
{
    LoadIndirect(pLogBrush);
}

BrushCLASS::BrushCLASS(const BrushCLASS& brush) : RootCLASS()
{
    Load(brush);
}

BrushCLASS& BrushCLASS::operator=(const BrushCLASS& brush)
{
    if (this != &brush)
        Load(brush);
    return *this;
}

BrushCLASS::~BrushCLASS()
{
    m_Release();
}

void BrushCLASS::m_Release()
{
    if (m_hBrush != 0 && m_bOwned)
        Check(DcCLASS::DeleteObject(m_hBrush), "DcCLASS::DeleteObject((HGDIOBJ)m_hBrush)");
    m_hBrush = 0;
    // The loads store a new handle without touching this flag, so it has to return to TRUE here.
    // Otherwise a brush made after a borrowed one would not be deleted.
    m_bOwned = TRUE;
}

Boolean BrushCLASS::LoadIndirect(const LOGBRUSH* pLogBrush)
{
    if (pLogBrush == nullptr)
        return FALSE;
    m_Release();
    m_hBrush = GetGdi().CreateBrushIndirect(*pLogBrush);
    return IsLoaded();
}

Boolean BrushCLASS::LoadSolid(COLORREF crColor)
{
    m_Release();
    m_hBrush = GetGdi().CreateSolidBrush(crColor);
    return IsLoaded();
}

Boolean BrushCLASS::LoadHatch(INT iHatchStyle, const RgbColorCLASS& rgb)
{
    m_Release();
    m_hBrush = GetGdi().CreateHatchBrush(iHatchStyle, rgb.GetCOLORREF());
    return IsLoaded();
}

Boolean BrushCLASS::LoadPattern(HBITMAP hBitmap)
{
    m_Release();
    m_hBrush = GetGdi().CreatePatternBrush(hBitmap);
    return IsLoaded();
}

Boolean BrushCLASS::LoadStock(INT iStockIndex)
{
    m_Release();
    m_hBrush = GetGdi().GetStockObject(iStockIndex);
    // Deleting a stock object does nothing, so the brush counts as owned.
    m_bOwned = TRUE;
    return IsLoaded();
}

Boolean BrushCLASS::Load(const BrushCLASS& brush)
{
    LOGBRUSH logBrush;
    // The form is read before this object's own brush is released. If it cannot be read, this
    // object ends up empty.
    if (!GetGdi().GetLogBrush(brush.m_hBrush, logBrush)) {
        m_Release();
        return FALSE;
    }
    return LoadIndirect(&logBrush);
}

void BrushCLASS::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    if (pLogBrush != nullptr && !GetGdi().GetLogBrush(m_hBrush, *pLogBrush))
        *pLogBrush = LOGBRUSH{};
}

RgbColorCLASS BrushCLASS::GetColor() const
{
    LOGBRUSH logBrush;
    // An unreadable brush yields a zeroed LOGBRUSH, so the answer is then colour 0, black.
    GetLogBrush(&logBrush);
    return RgbColorCLASS(logBrush.lbColor);
}
