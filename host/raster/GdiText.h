#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/raster/Gdi.h"
#include "host/raster/GdiDefs.h"
#include "host/text/Fonts.h"
#include "host/text/TextLayout.h"

// Text on device contexts: fonts as drawing objects, their metrics, text
// extents and drawing one line or laid-out text, through FreeType's one-bit
// glyphs. Main thread only, like the rest of the drawing interface.

namespace host::raster {

using text::DT_BOTTOM;
using text::DT_CALCRECT;
using text::DT_CENTER;
using text::DT_LEFT;
using text::DT_NOCLIP;
using text::DT_NOPREFIX;
using text::DT_RIGHT;
using text::DT_SINGLELINE;
using text::DT_TOP;
using text::DT_VCENTER;
using text::DT_WORDBREAK;

// Text alignment of a context (left and top are 0).
inline constexpr std::uint32_t TA_UPDATECP = 1;
inline constexpr std::uint32_t TA_RIGHT = 2;
inline constexpr std::uint32_t TA_CENTER = 6;
inline constexpr std::uint32_t TA_BOTTOM = 8;
inline constexpr std::uint32_t TA_BASELINE = 24;

inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
inline constexpr std::size_t  LF_FACESIZE = 32;

struct LOGFONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char         lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
    std::int32_t tmHeight = 0;
    std::int32_t tmAscent = 0;
    std::int32_t tmDescent = 0;
    std::int32_t tmInternalLeading = 0;
    std::int32_t tmExternalLeading = 0;
    std::int32_t tmAveCharWidth = 0;
    std::int32_t tmMaxCharWidth = 0;
    std::int32_t tmWeight = 0;
    std::int32_t tmOverhang = 0;
    std::int32_t tmDigitizedAspectX = 96;
    std::int32_t tmDigitizedAspectY = 96;
    std::uint8_t tmFirstChar = 0x20;
    std::uint8_t tmLastChar = 0xFF;
    std::uint8_t tmDefaultChar = 0;
    std::uint8_t tmBreakChar = 0;
    std::uint8_t tmItalic = 0;
    std::uint8_t tmUnderlined = 0;
    std::uint8_t tmStruckOut = 0;
    std::uint8_t tmPitchAndFamily = 0;  // bit 0 set for a variable pitch
    std::uint8_t tmCharSet = 0;
};

struct SIZE {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// A font as a drawing object: its logical form, realised through FreeType
// when first drawn or measured.
class FontObject final : public GdiObject {
public:
    explicit FontObject(const LOGFONT& logFont) : m_logFont(logFont) {}
    explicit FontObject(text::StockFont stock);
    std::uint32_t Type() const override { return OBJ_FONT; }

    const LOGFONT& GetLogFont() const { return m_logFont; }
    // Null when no face file can be opened.
    text::Font* Realise();

private:
    LOGFONT                        m_logFont;
    std::optional<text::StockFont> m_stock;
    std::unique_ptr<text::Font>    m_font;
    bool                           m_tried = false;
};

// The stock font objects (SYSTEM_FONT and SYSTEM_FIXED_FONT), made and
// registered with the drawing interface on first use. Contexts made before
// that have no font selected and draw with the system font.
std::shared_ptr<GdiObject> MakeStockFont(int index);
void                       EnsureStockFonts(Gdi& gdi);

HFONT CreateFontIndirect(const LOGFONT& logFont);
bool  GetObject(HFONT font, LOGFONT& logFont);

// Each answers FALSE (or 0) for an unknown context or a font without a face.
bool GetTextMetrics(HDC hdc, TEXTMETRIC& metrics);
int  GetTextFace(HDC hdc, std::string& face);  // answers the length, at most 31
bool GetTextExtentPoint32(HDC hdc, std::string_view text, SIZE& size);
// One line at a point placed by the context's text alignment, in the text
// colour, on the background colour's cell when the background mode is
// opaque.
bool TextOut(HDC hdc, std::int32_t x, std::int32_t y, std::string_view text);
// Lays the text out in the rectangle and draws it there (clipped to it
// unless DT_NOCLIP), each line's cell filled when the background is opaque;
// with DT_CALCRECT only measures, setting the rectangle's right to the widest
// line and its bottom to the text's height. Answers the text's height.
int DrawText(HDC hdc, std::string_view text, RECT& rect, std::uint32_t format);

}  // namespace host::raster
