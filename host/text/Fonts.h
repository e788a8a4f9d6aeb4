#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

// What a font is asked for. A negative height is the character (em)
// height in pixels, a positive one the cell height, 0 the default cell.
struct LogFont {
    std::int32_t height = 0;
    std::int32_t weight = 400;  // 700 and above is bold
    bool         italic = false;
    std::uint8_t charSet = 0;  // recorded only
    std::string  faceName;     // up to 31 characters are used
};

// The measures of a realised font, in pixels.
struct TextMetrics {
    std::int32_t height = 0;  // ascent + descent
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internalLeading = 0;  // height - character height
    std::int32_t externalLeading = 0;  // extra space between lines
    std::int32_t aveCharWidth = 0;
    std::int32_t maxCharWidth = 0;
    std::int32_t weight = 400;
    bool         italic = false;
    std::uint8_t charSet = 0;
    std::uint8_t defaultChar = '?';
    std::uint8_t breakChar = ' ';
    bool         fixedPitch = false;
};

// One rendered character: a one-bit image (one byte per pixel, 0 or 1),
// placed with its top-left corner at (left, -top) from the pen position on
// the baseline; the pen then moves by advance.
struct Glyph {
    std::int32_t              left = 0;
    std::int32_t              top = 0;
    std::int32_t              width = 0;
    std::int32_t              height = 0;
    std::int32_t              advance = 0;
    std::vector<std::uint8_t> bits;
};

// The stock faces of the drawing interface.
enum class StockFont { System,
                       SystemFixed };

// One realised font: a face file at a pixel size with bold and italic made
// up when the face lacks them, and a cache of its rendered characters. The
// text is in the Windows Western code page, one byte per character. Main
// thread only.
class Font {
public:
    // The standard faces (and any other name, which gets the default one)
    // are found among the installed fonts through fontconfig. Null when no
    // face file can be opened at all; a face that no installed font stands
    // in for is then named in one line on standard error, once a run.
    static std::unique_ptr<Font> Create(const LogFont& request);
    static std::unique_ptr<Font> CreateStock(StockFont stock);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LogFont&     Request() const { return m_request; }
    const std::string& FaceName() const { return m_faceName; }
    const TextMetrics& Metrics() const { return m_metrics; }
    const Glyph&       GlyphOf(std::uint8_t ch);
    std::int32_t       TextWidth(std::string_view text);

private:
    struct Face;
    Font() = default;
    bool Open(const std::string& path, int faceIndex, std::int32_t height, bool wantBold, bool wantItalic);

    LogFont                               m_request;
    std::string                           m_faceName;
    TextMetrics                           m_metrics;
    std::unique_ptr<Face>                 m_face;
    bool                                  m_emboldens = false;
    bool                                  m_slants = false;
    std::array<std::optional<Glyph>, 256> m_glyphs;
};

// Font files added while the program runs. Adding reads every face of the
// file and answers how many it added (0 when the file is not a font);
// adding the same path again only counts it. Removing answers false when
// the path was not added. Main thread only.
int         AddFontResource(const std::string& path);
bool        RemoveFontResource(const std::string& path);
std::size_t AddedFontFiles();

// Finds the standard faces only among the font files of these folders
// instead of the desktop's fonts, until the host's services are reset
// (tests use it).
void UseFontFolders(const std::vector<std::filesystem::path>& folders);

}  // namespace host::text
