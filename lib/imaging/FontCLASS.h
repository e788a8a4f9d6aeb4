#pragma once

#include "host/raster/GdiText.h"
#include "lib/containers/BitCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/imaging/ImagingDefs.h"
#include "lib/platform/FileSpecCLASS.h"

using host::raster::TEXTMETRIC;

// One font of the drawing interface made from a face name, a pixel height,
// bold and italic flags and a character set, keeping those so that changing
// one re-creates the font with the others unchanged; also a picture-text
// font number. Owns its font handle unless adopted without ownership. The
// class-wide Install and Uninstall add and remove font files while the
// program runs. Main thread only.
class FontCLASS : public RootCLASS {
public:
    enum StdFont : ULONG {
        Font_System = 0,
        Font_SystemFixed = 1,
        Font_Times = 2,
        Font_Helvetica = 3,
        Font_Courier = 4,
    };
    enum FontCharSet : ULONG {
        FontCharSet_ASCII = 0,
        FontCharSet_ShiftJIS = 1,
    };
    enum FontFileType : ULONG {
        FontFile_TTF = 0,
        FontFile_TTR = 1,
        FontFile_FON = 2,
        FontFile_FNT = 3,
        FontFile_FOT = 4,
        FontFile_FOR = 5,
    };

    static constexpr ULONG  ulDEFAULT_PIXEL_HEIGHT = 12;
    static constexpr USHORT usNO_QT_FONT = 0xFFFF;

    explicit FontCLASS(ULONG eiCharSet = FontCharSet_ASCII);
    FontCLASS(ULONG eiStdFont, ULONG eiCharSet);
    FontCLASS(HFONT hFont, Boolean bOwned, ULONG eiCharSet);
    FontCLASS(const FontCLASS& fntCopy);
    FontCLASS& operator=(const FontCLASS& fntCopy);

    Boolean Test() override;
    virtual ~FontCLASS();

    // Loading; each answers whether a font (or a picture-text font number)
    // is held afterwards.
    Boolean Load(const StrCLASS& scFontName, ULONG ulFontHeight, Boolean bBold, Boolean bItalic, ULONG eiCharSet);
    Boolean Load(ULONG eiStdFont, ULONG ulFontHeight, Boolean bBold, Boolean bItalic, ULONG eiCharSet);
    Boolean LoadSystem();
    Boolean LoadSystemFixed();
    Boolean Copy(const FontCLASS& fntCopy);
    void    Unload();

    HFONT    GetHFONT() const { return m_hFont; }
    Boolean  IsLoaded() const { return m_hFont != 0 || m_usQtFontNumber != usNO_QT_FONT; }
    StrCLASS GetName() const { return m_scFontName; }
    ULONG    GetHeight() const { return m_ulFontHeight; }
    ULONG    GetPointSize() const;
    Boolean  IsBold() const { return m_bitStyle.IsSet(0); }
    Boolean  IsItalic() const { return m_bitStyle.IsSet(1); }
    ULONG    GetCharSet() const { return m_eiCharSet; }

    // From the font's metrics; 0 when they cannot be read.
    ULONG GetTextHeight() const;
    ULONG GetAscent() const;
    ULONG GetDescent() const;
    ULONG GetInternalLeading() const;
    ULONG GetExternalLeading() const;
    ULONG GetLeading() const;
    ULONG GetLineHeight() const;
    ULONG GetMaxCharWidth() const;

    USHORT GetQtFontNumber() const { return m_usQtFontNumber; }
    USHORT GetQtFace() const { return static_cast<USHORT>((IsBold() ? 1 : 0) | (IsItalic() ? 2 : 0)); }
    USHORT GetQtSize() const { return static_cast<USHORT>(m_ulFontHeight); }

    void SetName(const StrCLASS& scFontName);
    void SetHeight(ULONG ulFontHeight);
    void SetPointSize(ULONG ulPoints);
    void SetLineHeight(ULONG ulLineHeight);
    void SetBold(Boolean bSet);
    void SetItalic(Boolean bSet);

    static ULONG    GetPixelsPerInch();
    static ULONG    PointsToPixels(ULONG ulPoints);
    static ULONG    PixelsToPoints(ULONG ulPixels);
    static StrCLASS GetFontName(USHORT usQtFontNumber);
    static USHORT   GetFontNumber(const StrCLASS&) { return 0; }

    // The type by extension and, for TrueType files, the companion file
    // that holds its scalable-font resource.
    static ULONG   GetFontFileType(const FileSpecCLASS& fsFont, FileSpecCLASS& fsCompanion);
    static Boolean Install(const FileSpecCLASS& fsFont);
    static Boolean Uninstall(const FileSpecCLASS& fsFont);
    // The same with the companion of a hidden TrueType font (".TTR") kept
    // in the folder given instead of beside the font, so that a font in a
    // folder that is only read writes nothing there; an empty folder keeps
    // it beside the font. A pair must name the same folder.
    static Boolean Install(const FileSpecCLASS& fsFont, const StrCLASS& scCompanionFolder);
    static Boolean Uninstall(const FileSpecCLASS& fsFont, const StrCLASS& scCompanionFolder);

private:
    void    m_Release();
    void    m_Empty();
    Boolean m_ReadMetrics(TEXTMETRIC& tm, StrCLASS* pscFace) const;
    Boolean m_TakeMetrics();
    Boolean m_LoadStock(int iStockObject);
    ULONG   m_Metric(std::int32_t TEXTMETRIC::*pFirst, std::int32_t TEXTMETRIC::*pSecond = nullptr) const;

    HFONT        m_hFont = 0;
    Boolean      m_bOwned = TRUE;
    StrCLASS     m_scFontName;
    ULONG        m_ulFontHeight = 0;
    BitCLASS<32> m_bitStyle;
    ULONG        m_eiCharSet = FontCharSet_ASCII;
    USHORT       m_usQtFontNumber = usNO_QT_FONT;
};
