#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/imaging/ImagingDefs.h"

// A packed 0x00RRGGBB value, a type of its own so that it is not taken for
// a COLORREF (0x00BBGGRR).
struct RgbValue {
    ULONG ulValue;
};

// One 24-bit colour with a spare byte, stored as four bytes in RGBQUAD order
// (blue, green, red, reserved); converts between the colour encodings of
// the drawing interface, DirectDraw and QuickTime. Equality looks at red,
// green and blue only. A value, copied freely; any thread.
class RgbColorCLASS : public RootCLASS {
public:
    enum Standard : ULONG {
        Rgb_White = 0,
        Rgb_Cyan = 1,
        Rgb_Magenta = 2,
        Rgb_Blue = 3,
        Rgb_Yellow = 4,
        Rgb_Green = 5,
        Rgb_Red = 6,
        Rgb_Gray = 7,
        Rgb_MediumGray = 8,
        Rgb_Cream = 9,
        Rgb_SkyBlue = 10,
        Rgb_MoneyGreen = 11,
        Rgb_DarkCyan = 12,
        Rgb_DarkMagenta = 13,
        Rgb_DarkBlue = 14,
        Rgb_DarkYellow = 15,
        Rgb_DarkGreen = 16,
        Rgb_DarkRed = 17,
        Rgb_Black = 18,
    };
    static constexpr ULONG ulSTANDARD_COUNT = 19;

    RgbColorCLASS() = default;
    RgbColorCLASS(BYTE byRed, BYTE byGreen, BYTE byBlue, BYTE byReserved = 0);
    RgbColorCLASS(Standard eStandard);  // NOLINT(google-explicit-constructor): standard colours pass as colours
    explicit RgbColorCLASS(const BYTE abyQuad[4]);
    explicit RgbColorCLASS(COLORREF crColor);
    explicit RgbColorCLASS(RgbValue rgb);
    explicit RgbColorCLASS(const RGBColor& rgbQt);
    RgbColorCLASS(const RgbColorCLASS&) = default;
    RgbColorCLASS& operator=(const RgbColorCLASS&) = default;

    Boolean Test() override;

    BYTE GetRed() const { return m_abyQuad[2]; }
    BYTE GetGreen() const { return m_abyQuad[1]; }
    BYTE GetBlue() const { return m_abyQuad[0]; }
    BYTE GetReserved() const { return m_abyQuad[3]; }

    RgbColorCLASS& SetRed(BYTE byRed);
    RgbColorCLASS& SetGreen(BYTE byGreen);
    RgbColorCLASS& SetBlue(BYTE byBlue);
    void           Set(BYTE byRed, BYTE byGreen, BYTE byBlue, BYTE byReserved);
    void           SetStandard(ULONG ulStandard);  // 19 or more: unchanged
    void           SetSysColor(INT iIndex);

    // The four bytes as one value in RGBQUAD order (blue in the low byte).
    ULONG          GetValue() const;
    const BYTE*    GetRGBQUADPtr() const { return m_abyQuad; }
    BYTE*          GetRGBQUADPtr() { return m_abyQuad; }
    void           GetRGBQUAD(BYTE abyQuad[4]) const;
    RgbColorCLASS& operator=(ULONG ulValue);  // a raw RGBQUAD-ordered value

    RGBColor GetRGBColor() const;
    COLORREF GetCOLORREF() const;
    ULONG    GetRGB() const;
    COLORREF GetPaletteRGB() const;
    ULONG    GetARGB() const;
    ULONG    GetABGR() const;
    ULONG    GetBGRA() const;
    ULONG    GetRGBA() const;
    USHORT   GetRGB555() const;
    USHORT   GetRGB565() const;

    void SetRGB555(USHORT usValue);
    void SetRGB565(USHORT usValue);
    void SetCOLORREF(COLORREF crColor);
    void SetRGB(ULONG ulValue);
    void SetRGBColor(const RGBColor& rgbQt);
    void SetARGB(ULONG ulValue);
    void SetABGR(ULONG ulValue);
    void SetBGRA(ULONG ulValue);
    void SetRGBA(ULONG ulValue);

    Boolean IsGrayScale() const;
    Boolean operator==(const RgbColorCLASS& rgb) const;
    Boolean operator!=(const RgbColorCLASS& rgb) const { return !(*this == rgb); }

private:
    BYTE m_abyQuad[4] = {0, 0, 0, 0};
};
