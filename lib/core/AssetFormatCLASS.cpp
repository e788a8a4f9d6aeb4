/*
 * Answers questions about media formats from three constant tables: format code to name and type,
 * type code to name, and file extension to format code. The first two are indexed directly by the
 * enum values in the header, so their order has to match those values; the third is searched from
 * the top. Codes outside a table give the unknown type or an empty name rather than an error, and
 * an extension that isn't found gives AForm_Unknown.
 */
#include "lib/core/AssetFormatCLASS.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

// One row per format code; a new code needs its row at the same index, and the array size raised
// with it.
struct FormatEntry {
    const CHAR* name;
    ULONG       type;
};

// Indexed by the format code.
constexpr std::array<FormatEntry, 32> kFormats = {{
    {"AIFF", AssetFormatCLASS::AType_Audio},
    {"ASCII", AssetFormatCLASS::AType_Text},
    {"AVI", AssetFormatCLASS::AType_Video},
    {"Binary", AssetFormatCLASS::AType_Unknown},
    {"BMP", AssetFormatCLASS::AType_Still},
    {"Color/Rect", AssetFormatCLASS::AType_Still},
    {"Cursor", AssetFormatCLASS::AType_Still},
    {"Font", AssetFormatCLASS::AType_Text},
    {"GIF", AssetFormatCLASS::AType_Still},
    {"Hotspots", AssetFormatCLASS::AType_Unknown},
    {"HFF", AssetFormatCLASS::AType_Unknown},
    {"HTML", AssetFormatCLASS::AType_Text},
    {"Icon", AssetFormatCLASS::AType_Still},
    {"Image Resource", AssetFormatCLASS::AType_Still},
    {"JPEG", AssetFormatCLASS::AType_Still},
    {"MIDI", AssetFormatCLASS::AType_Audio},
    {"Pattern Resource", AssetFormatCLASS::AType_Still},
    {"Palette", AssetFormatCLASS::AType_Still},
    {"PicFlic", AssetFormatCLASS::AType_Animation},
    {"PICT", AssetFormatCLASS::AType_Still},
    {"QuickTime Audio", AssetFormatCLASS::AType_Audio},
    {"QuickTime Dialog", AssetFormatCLASS::AType_Audio},
    {"QuickTime Flic", AssetFormatCLASS::AType_Video},
    {"QuickTime Movie", AssetFormatCLASS::AType_Video},
    {"QuickTime Music", AssetFormatCLASS::AType_Audio},
    {"Sound Resource", AssetFormatCLASS::AType_Audio},
    {"String/Color", AssetFormatCLASS::AType_Text},
    {"Text", AssetFormatCLASS::AType_Text},
    {"HotFlic", AssetFormatCLASS::AType_Text},
    {"Unicode", AssetFormatCLASS::AType_Text},
    {"WAV", AssetFormatCLASS::AType_Audio},
    {"Unknown", AssetFormatCLASS::AType_Unknown},
}};

// Indexed by ATypeType, so format 22 gives type 1 and the name "Video".
constexpr std::array<const CHAR*, 6> kTypeNames = {"Audio", "Video", "Still", "Animation", "Text", "Unknown"};

struct ExtensionEntry {
    std::string_view extension;  // upper case, no dot
    ULONG            format;
};

// Entries must be upper case, because only the searched text is raised before comparing; a
// lower-case entry would never match. Several extensions may share a format, and some formats,
// such as AForm_ColorRect, have none.
constexpr ExtensionEntry kExtensions[] = {
    {"AIFF", AssetFormatCLASS::AForm_AIFF},
    {"AIF", AssetFormatCLASS::AForm_AIFF},
    {"ASC", AssetFormatCLASS::AForm_ASCII},
    {"AVI", AssetFormatCLASS::AForm_AVI},
    {"BIN", AssetFormatCLASS::AForm_Binary},
    {"RAW", AssetFormatCLASS::AForm_Binary},
    {"BMP", AssetFormatCLASS::AForm_BMP},
    {"DIB", AssetFormatCLASS::AForm_BMP},
    {"CUR", AssetFormatCLASS::AForm_Cursor},
    {"TTF", AssetFormatCLASS::AForm_Font},
    {"TTR", AssetFormatCLASS::AForm_Font},
    {"FON", AssetFormatCLASS::AForm_Font},
    {"FNT", AssetFormatCLASS::AForm_Font},
    {"FOT", AssetFormatCLASS::AForm_Font},
    {"FOR", AssetFormatCLASS::AForm_Font},
    {"GIF", AssetFormatCLASS::AForm_GIF},
    {"HOT", AssetFormatCLASS::AForm_Hotspots},
    {"HFF", AssetFormatCLASS::AForm_HFF},
    {"HTML", AssetFormatCLASS::AForm_HTML},
    {"HTM", AssetFormatCLASS::AForm_HTML},
    {"ICO", AssetFormatCLASS::AForm_Icon},
    {"JPEG", AssetFormatCLASS::AForm_JPEG},
    {"JPG", AssetFormatCLASS::AForm_JPEG},
    {"MIDI", AssetFormatCLASS::AForm_MIDI},
    {"MID", AssetFormatCLASS::AForm_MIDI},
    {"RMI", AssetFormatCLASS::AForm_MIDI},
    {"PAL", AssetFormatCLASS::AForm_Palette},
    {"PFF", AssetFormatCLASS::AForm_PicFlic},
    {"PIC", AssetFormatCLASS::AForm_PICT},
    {"PCT", AssetFormatCLASS::AForm_PICT},
    {"PICT", AssetFormatCLASS::AForm_PICT},
    {"AMV", AssetFormatCLASS::AForm_QtAudio},
    {"DMV", AssetFormatCLASS::AForm_QtDialog},
    {"NMV", AssetFormatCLASS::AForm_QtFlic},
    {"XMV", AssetFormatCLASS::AForm_QtMovie},
    {"MOV", AssetFormatCLASS::AForm_QtMovie},
    {"MOOV", AssetFormatCLASS::AForm_QtMovie},
    {"MUS", AssetFormatCLASS::AForm_QtMusic},
    {"MMV", AssetFormatCLASS::AForm_QtMusic},
    {"TXT", AssetFormatCLASS::AForm_Text},
    {"XTX", AssetFormatCLASS::AForm_Text},
    {"TEXT", AssetFormatCLASS::AForm_Text},
    {"TFF", AssetFormatCLASS::AForm_HotFlic},
    {"UNI", AssetFormatCLASS::AForm_Unicode},
    {"WAV", AssetFormatCLASS::AForm_WAV},
};

}  // namespace

Boolean AssetFormatCLASS::Test()
{
    return TRUE;
}

ULONG AssetFormatCLASS::GetAssetType() const
{
    return GetAssetType(m_ulFormat);
}

ULONG AssetFormatCLASS::GetAssetType(ULONG ulFormat)
{
    // The size check comes before the index, so code 31 reads the last row and 32 falls back to
    // AType_Unknown.
    return ulFormat < kFormats.size() ? kFormats[ulFormat].type : static_cast<ULONG>(AType_Unknown);
}

StrCLASS AssetFormatCLASS::GetFormatName(ULONG ulFormat)
{
    return StrCLASS(ulFormat < kFormats.size() ? kFormats[ulFormat].name : "");
}

StrCLASS AssetFormatCLASS::GetTypeName(ULONG ulType)
{
    return StrCLASS(ulType < kTypeNames.size() ? kTypeNames[ulType] : "");
}

ULONG AssetFormatCLASS::GetFormatOfExtension(const StrCLASS& scExtension)
{
    const CHAR*      psz = scExtension;
    // A string_view must not be built from a null pointer, so null is treated as an empty
    // extension. The view only borrows the characters of scExtension, which outlives this call.
    std::string_view extension(psz != nullptr ? psz : "");
    // For text that is empty or all dots the search gives npos, and removing more than the size is
    // undefined; min limits it to the size. ".jpg" drops 1 character and leaves "jpg", while "..."
    // drops 3 and leaves nothing.
    extension.remove_prefix(std::min(extension.find_first_not_of('.'), extension.size()));
    for (const auto& entry : kExtensions) {
        // Equal lengths keep "HTM" from matching the start of "HTML" and keep the index below
        // inside both texts. An empty extension fails here for every entry, as none is empty.
        if (entry.extension.size() != extension.size())
            continue;
        bool same = true;
        // The cast is needed because toupper is undefined for negative values, which a plain char
        // can hold. The loop stops at the first letter that differs.
        for (std::size_t i = 0; same && i < extension.size(); ++i)
            same = std::toupper(static_cast<unsigned char>(extension[i])) == entry.extension[i];
        if (same)
            return entry.format;
    }
    return AForm_Unknown;
}
