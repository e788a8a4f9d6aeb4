/*
 * Keeps one colour as four bytes, blue first, and translates it to and from COLORREF, 0x00RRGGBB,
 * four 32-bit pixel orders, the 16-bit 555 and 565 forms and QuickTime's 16-bit channels. Packed
 * input is split by ByteOf and stored through Set, apart from raw quad values, which are copied
 * byte by byte. The 16-bit forms go through 0x00RRGGBB in both directions. Forms without a spare
 * byte clear the reserved byte on the way in and omit it on the way out.
 */
#include "lib/imaging/RgbColorCLASS.h"

#include "host/raster/Gdi.h"
#include "host/raster/PixelFormat.h"
#include "lib/core/AssertFailed.h"

namespace {

// Fields run red first, unlike the stored quad; SetStandard passes them to Set by name, so the two
// orders need not agree.
struct StandardRgb {
    BYTE red;
    BYTE green;
    BYTE blue;
};

// The standard colours in enumeration order.
constexpr StandardRgb kStandard[RgbColorCLASS::ulSTANDARD_COUNT] = {
    {255, 255, 255},  // Rgb_White
    {0, 255, 255},    // Rgb_Cyan
    {255, 0, 255},    // Rgb_Magenta
    {0, 0, 255},      // Rgb_Blue
    {255, 255, 0},    // Rgb_Yellow
    {0, 255, 0},      // Rgb_Green
    {255, 0, 0},      // Rgb_Red
    {128, 128, 128},  // Rgb_Gray
    {160, 160, 164},  // Rgb_MediumGray
    {255, 251, 240},  // Rgb_Cream
    {166, 202, 240},  // Rgb_SkyBlue
    {192, 220, 192},  // Rgb_MoneyGreen
    {0, 128, 128},    // Rgb_DarkCyan
    {128, 0, 128},    // Rgb_DarkMagenta
    {0, 0, 128},      // Rgb_DarkBlue
    {128, 128, 0},    // Rgb_DarkYellow
    {0, 128, 0},      // Rgb_DarkGreen
    {128, 0, 0},      // Rgb_DarkRed
    {0, 0, 0},        // Rgb_Black
};

// Index 0 is the lowest byte: ByteOf(0x00F0CAA6, 1) is 0xCA. The index must stay below 4, since
// shifting a 32-bit value by 32 or more is undefined.
BYTE ByteOf(ULONG ulValue, unsigned uIndex)
{
    return static_cast<BYTE>(ulValue >> (8 * uIndex));
}

}  // namespace

RgbColorCLASS::RgbColorCLASS(BYTE byRed, BYTE byGreen, BYTE byBlue, BYTE byReserved)
{
    Set(byRed, byGreen, byBlue, byReserved);
}

RgbColorCLASS::RgbColorCLASS(Standard eStandard)
{
    SetStandard(eStandard);
}

RgbColorCLASS::RgbColorCLASS(const BYTE abyQuad[4])
{
    for (unsigned i = 0; i < 4; ++i)
        m_abyQuad[i] = abyQuad[i];
}

RgbColorCLASS::RgbColorCLASS(COLORREF crColor)
{
    SetCOLORREF(crColor);
}

RgbColorCLASS::RgbColorCLASS(RgbValue rgb)
{
    SetRGB(rgb.ulValue);
}

RgbColorCLASS::RgbColorCLASS(const RGBColor& rgbQt)
{
    SetRGBColor(rgbQt);
}

RgbColorCLASS& RgbColorCLASS::SetRed(BYTE byRed)
{
    m_abyQuad[2] = byRed;
    return *this;
}

RgbColorCLASS& RgbColorCLASS::SetGreen(BYTE byGreen)
{
    m_abyQuad[1] = byGreen;
    return *this;
}

RgbColorCLASS& RgbColorCLASS::SetBlue(BYTE byBlue)
{
    m_abyQuad[0] = byBlue;
    return *this;
}

void RgbColorCLASS::Set(BYTE byRed, BYTE byGreen, BYTE byBlue, BYTE byReserved)
{
    m_abyQuad[0] = byBlue;
    m_abyQuad[1] = byGreen;
    m_abyQuad[2] = byRed;
    m_abyQuad[3] = byReserved;
}

void RgbColorCLASS::SetStandard(ULONG ulStandard)
{
    // The parameter is a plain number, so it is checked before it indexes the table. An object
    // under construction keeps its zero bytes, black, when the number is rejected.
    if (ulStandard >= ulSTANDARD_COUNT)
        return;
    const StandardRgb& rgb = kStandard[ulStandard];
    Set(rgb.red, rgb.green, rgb.blue, 0);
}

void RgbColorCLASS::SetSysColor(INT iIndex)
{
    SetCOLORREF(host::raster::GetSysColor(iIndex));
}

ULONG RgbColorCLASS::GetValue() const
{
    // The bytes are widened before they are shifted: a BYTE would promote to signed int, and 0x80
    // or more shifted by 24 would reach the sign bit.
    return m_abyQuad[0] | (static_cast<ULONG>(m_abyQuad[1]) << 8) | (static_cast<ULONG>(m_abyQuad[2]) << 16) |
           (static_cast<ULONG>(m_abyQuad[3]) << 24);
}

void RgbColorCLASS::GetRGBQUAD(BYTE abyQuad[4]) const
{
    for (unsigned i = 0; i < 4; ++i)
        abyQuad[i] = m_abyQuad[i];
}

RgbColorCLASS& RgbColorCLASS::operator=(ULONG ulValue)
{
    // Unlike SetRGB, this keeps the top byte as the reserved one: 0x04010203 stores blue 3, green
    // 2, red 1 and reserved 4.
    for (unsigned i = 0; i < 4; ++i)
        m_abyQuad[i] = ByteOf(ulValue, i);
    return *this;
}

RGBColor RgbColorCLASS::GetRGBColor() const
{
    // The channel goes in the high byte and the low byte stays zero, so 0xA6 becomes 0xA600 and
    // full intensity 0xFF00. SetRGBColor keeps the high byte alone, which makes the trip back
    // exact.
    return RGBColor{static_cast<USHORT>(GetRed() << 8), static_cast<USHORT>(GetGreen() << 8),
                    static_cast<USHORT>(GetBlue() << 8)};
}

COLORREF RgbColorCLASS::GetCOLORREF() const
{
    return GetRed() | (static_cast<ULONG>(GetGreen()) << 8) | (static_cast<ULONG>(GetBlue()) << 16);
}

ULONG RgbColorCLASS::GetRGB() const
{
    return GetBlue() | (static_cast<ULONG>(GetGreen()) << 8) | (static_cast<ULONG>(GetRed()) << 16);
}

COLORREF RgbColorCLASS::GetPaletteRGB() const
{
    // The high byte 0x02 marks a PALETTERGB value, which GDI matches to the nearest entry of the
    // logical palette. SetCOLORREF drops that byte again.
    return 0x02000000u | GetCOLORREF();
}

// The 32-bit pixel images: the named channels in rising memory order, read
// as one little-endian value, the reserved byte as alpha.
ULONG RgbColorCLASS::GetARGB() const
{
    // Colour (1, 2, 3) with reserved 4 gives 0x03020104; SetARGB undoes it by taking bytes 1, 2, 3
    // and 0.
    return GetReserved() | (static_cast<ULONG>(GetRed()) << 8) | (static_cast<ULONG>(GetGreen()) << 16) |
           (static_cast<ULONG>(GetBlue()) << 24);
}

ULONG RgbColorCLASS::GetABGR() const
{
    return GetReserved() | (static_cast<ULONG>(GetBlue()) << 8) | (static_cast<ULONG>(GetGreen()) << 16) |
           (static_cast<ULONG>(GetRed()) << 24);
}

ULONG RgbColorCLASS::GetBGRA() const
{
    return GetValue();
}

ULONG RgbColorCLASS::GetRGBA() const
{
    return GetRed() | (static_cast<ULONG>(GetGreen()) << 8) | (static_cast<ULONG>(GetBlue()) << 16) |
           (static_cast<ULONG>(GetReserved()) << 24);
}

USHORT RgbColorCLASS::GetRGB555() const
{
    // Sky blue (166, 202, 240) is expected to keep the top five bits of its channels, 20, 25 and
    // 30, which pack to 0x533E.
    return host::raster::Pack555(GetRGB());
}

USHORT RgbColorCLASS::GetRGB565() const
{
    return host::raster::Pack565(GetRGB());
}

void RgbColorCLASS::SetRGB555(USHORT usValue)
{
    SetRGB(host::raster::Unpack555(usValue));
}

void RgbColorCLASS::SetRGB565(USHORT usValue)
{
    SetRGB(host::raster::Unpack565(usValue));
}

void RgbColorCLASS::SetCOLORREF(COLORREF crColor)
{
    Set(ByteOf(crColor, 0), ByteOf(crColor, 1), ByteOf(crColor, 2), 0);
}

void RgbColorCLASS::SetRGB(ULONG ulValue)
{
    Set(ByteOf(ulValue, 2), ByteOf(ulValue, 1), ByteOf(ulValue, 0), 0);
}

void RgbColorCLASS::SetRGBColor(const RGBColor& rgbQt)
{
    Set(static_cast<BYTE>(rgbQt.red >> 8), static_cast<BYTE>(rgbQt.green >> 8), static_cast<BYTE>(rgbQt.blue >> 8), 0);
}

void RgbColorCLASS::SetARGB(ULONG ulValue)
{
    Set(ByteOf(ulValue, 1), ByteOf(ulValue, 2), ByteOf(ulValue, 3), ByteOf(ulValue, 0));
}

void RgbColorCLASS::SetABGR(ULONG ulValue)
{
    Set(ByteOf(ulValue, 3), ByteOf(ulValue, 2), ByteOf(ulValue, 1), ByteOf(ulValue, 0));
}

void RgbColorCLASS::SetBGRA(ULONG ulValue)
{
    *this = ulValue;
}

void RgbColorCLASS::SetRGBA(ULONG ulValue)
{
    Set(ByteOf(ulValue, 0), ByteOf(ulValue, 1), ByteOf(ulValue, 2), ByteOf(ulValue, 3));
}

Boolean RgbColorCLASS::IsGrayScale() const
{
    return GetRed() == GetGreen() && GetGreen() == GetBlue();
}

Boolean RgbColorCLASS::operator==(const RgbColorCLASS& rgb) const
{
    // Two colours that compare equal can still differ in GetValue, because the reserved byte is
    // left out.
    return GetRed() == rgb.GetRed() && GetGreen() == rgb.GetGreen() && GetBlue() == rgb.GetBlue();
}

Boolean RgbColorCLASS::Test()
{
    const RgbColorCLASS rgbSky(Rgb_SkyBlue);
    SL_ASSERT(RgbColorCLASS(0xFF, 0xFB, 0xF0) == RgbColorCLASS(Rgb_Cream));
    SL_ASSERT(rgbSky.GetCOLORREF() == 0x00F0CAA6u);
    SL_ASSERT(rgbSky.GetRGB() == 0x00A6CAF0u);
    const RGBColor rgbQt = rgbSky.GetRGBColor();
    SL_ASSERT(rgbQt.red == 0xA600 && rgbQt.green == 0xCA00 && rgbQt.blue == 0xF000);
    const RgbColorCLASS rgbFromQt(RGBColor{0x5600, 0x7800, 0x9A00});
    SL_ASSERT(rgbFromQt.GetRed() == 0x56 && rgbFromQt.GetGreen() == 0x78 && rgbFromQt.GetBlue() == 0x9A);
    SL_ASSERT(RgbColorCLASS(1, 2, 3, 4) == RgbColorCLASS(1, 2, 3, 5));
    SL_ASSERT(!rgbSky.IsGrayScale() && !RgbColorCLASS(Rgb_MediumGray).IsGrayScale());
    SL_ASSERT(RgbColorCLASS(Rgb_Gray).IsGrayScale());
    SL_ASSERT(rgbSky.GetRGB555() == 0x533E && rgbSky.GetRGB565() == 0xA65E);
    RgbColorCLASS rgb;
    rgb.SetRGB555(0x533E);
    SL_ASSERT(rgb == RgbColorCLASS(160, 200, 240));
    rgb.SetRGB565(0xA65E);
    SL_ASSERT(rgb == RgbColorCLASS(160, 200, 240));
    rgb.SetRGB555(0x7FFF);
    SL_ASSERT(rgb == RgbColorCLASS(Rgb_White));
    rgb.SetRGB565(0);
    SL_ASSERT(rgb == RgbColorCLASS(Rgb_Black));
    // The constructor is spelled out because a bare Rgb_Red would select the ULONG assignment and
    // store the raw value 6.
    rgb = RgbColorCLASS(Rgb_Red);
    rgb.SetStandard(19);
    SL_ASSERT(rgb == RgbColorCLASS(Rgb_Red));
    return TRUE;
}
