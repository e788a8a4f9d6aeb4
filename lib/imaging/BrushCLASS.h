#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/imaging/ImagingDefs.h"
#include "lib/imaging/RgbColorCLASS.h"

// One drawing-interface brush, owned (deleted when released) or borrowed.
// Every load replaces the held brush. Main thread only.
class BrushCLASS : public RootCLASS {
public:
    BrushCLASS() = default;
    BrushCLASS(HBRUSH hBrush, Boolean bOwned);
    explicit BrushCLASS(COLORREF crColor);
    explicit BrushCLASS(const RgbColorCLASS& rgb);
    explicit BrushCLASS(const LOGBRUSH* pLogBrush);
    // A copy holds a brush of its own made from the other's logical form.
    BrushCLASS(const BrushCLASS& brush);
    BrushCLASS& operator=(const BrushCLASS& brush);

    Boolean Test() override { return TRUE; }
    virtual ~BrushCLASS();

    // Each releases the held brush first and answers whether a brush is held.
    Boolean LoadIndirect(const LOGBRUSH* pLogBrush);  // null: FALSE, nothing released
    Boolean LoadSolid(COLORREF crColor);
    Boolean LoadSolid(const RgbColorCLASS& rgb) { return LoadSolid(rgb.GetCOLORREF()); }
    Boolean LoadHatch(INT iHatchStyle, const RgbColorCLASS& rgb);
    Boolean LoadPattern(HBITMAP hBitmap);
    Boolean LoadStock(INT iStockIndex);
    Boolean Load(const BrushCLASS& brush);

    HBRUSH        GetHBRUSH() const { return m_hBrush; }
    Boolean       IsLoaded() const { return m_hBrush != 0; }
    void          Unload() { m_Release(); }
    void          GetLogBrush(LOGBRUSH* pLogBrush) const;  // null: nothing
    RgbColorCLASS GetColor() const;

private:
    void m_Release();

    HBRUSH  m_hBrush = 0;
    Boolean m_bOwned = TRUE;
};
