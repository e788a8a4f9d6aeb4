#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/text/Fonts.h"

namespace host::text {

// Formatting flags of laid-out text.
inline constexpr std::uint32_t DT_TOP = 0x0000;
inline constexpr std::uint32_t DT_LEFT = 0x0000;
inline constexpr std::uint32_t DT_CENTER = 0x0001;
inline constexpr std::uint32_t DT_RIGHT = 0x0002;
inline constexpr std::uint32_t DT_VCENTER = 0x0004;
inline constexpr std::uint32_t DT_BOTTOM = 0x0008;
inline constexpr std::uint32_t DT_WORDBREAK = 0x0010;
inline constexpr std::uint32_t DT_SINGLELINE = 0x0020;
inline constexpr std::uint32_t DT_NOCLIP = 0x0100;
inline constexpr std::uint32_t DT_CALCRECT = 0x0400;
inline constexpr std::uint32_t DT_NOPREFIX = 0x0800;

// One line of laid-out text and its width in pixels.
struct TextLine {
    std::string  text;
    std::int32_t width = 0;
};

// Splits text into lines: at line breaks ("\n", "\r\n", a lone "\r")
// unless DT_SINGLELINE, and with DT_WORDBREAK also between words where the
// next word would pass maxWidth (a word wider than that keeps a line of its
// own; the blanks at a wrap are dropped). Without DT_NOPREFIX a '&' is
// dropped and "&&" shows one '&'. A final line break adds no empty line.
std::vector<TextLine> LayOutText(std::string_view text, std::uint32_t format, std::int32_t maxWidth, Font& font);

}  // namespace host::text
