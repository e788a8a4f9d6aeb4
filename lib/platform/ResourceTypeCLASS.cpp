/*
 * Translates between platform type values, resource kinds and asset codes by means of two constant
 * tables. A stored value is first looked up in kValues to find its kind, and the kind then indexes
 * kKinds for the format and asset type. The other direction uses kKinds alone and yields only
 * resource type numbers, so a four-character code is not restored from its kind.
 */
#include "lib/platform/ResourceTypeCLASS.h"

#include "lib/core/AssertFailed.h"

namespace {

using RT = ResourceTypeCLASS;

// Per kind: its resource type number (0: none), asset format, asset type.
struct KindRow {
    ULONG ulWinType;
    ULONG ulFormat;
    ULONG ulAssetType;
};

// The row position is the ResourceKind value, so rows must stay in enum order and a new kind needs
// its row at the same place. RType_Font is 2, for example, and kKinds[2] is {8, 7, 4}.
constexpr KindRow kKinds[9] = {
    {1, 6, 2},   // cursor: "Cursor", "Still"
    {3, 12, 2},  // icon: "Icon", "Still"
    {8, 7, 4},   // font: "Font", "Text"
    {0, 16, 2},  // pattern: "Pattern Resource", "Still"
    {2, 13, 2},  // bitmap: "Image Resource", "Still"
    {0, 25, 0},  // sound: "Sound Resource", "Audio"
    {6, 26, 4},  // string: "String/Color", "Text"
    {0, 17, 2},  // palette: "Palette", "Still"
    {0, 31, 5},  // unknown: "Unknown", "Unknown"
};

// The type values read as each kind.
struct ValueRow {
    ULONG            ulValue;
    RT::ResourceKind eKind;
};

// Several values may share a kind, but no value may appear twice, since the search stops at the
// first match. Both 7 and 8 read as a font, while setting the font kind stores 8.
constexpr ValueRow kValues[] = {
    {1, RT::RType_Cursor},
    {RT::FourCC("CURS"), RT::RType_Cursor},
    {RT::FourCC("crsr"), RT::RType_Cursor},
    {3, RT::RType_Icon},
    {RT::FourCC("ICON"), RT::RType_Icon},
    {RT::FourCC("SICN"), RT::RType_Icon},
    {RT::FourCC("cicn"), RT::RType_Icon},
    {RT::FourCC("acur"), RT::RType_Icon},
    {7, RT::RType_Font},
    {8, RT::RType_Font},
    {RT::FourCC("FONT"), RT::RType_Font},
    {RT::FourCC("FOND"), RT::RType_Font},
    {RT::ThreeCC("PAT"), RT::RType_Pattern},
    {RT::FourCC("ppat"), RT::RType_Pattern},
    {2, RT::RType_Bitmap},
    {RT::FourCC("PICT"), RT::RType_Bitmap},
    {RT::ThreeCC("snd"), RT::RType_Sound},
    {6, RT::RType_String},
    {RT::FourCC("TEXT"), RT::RType_String},
    {RT::ThreeCC("STR"), RT::RType_String},
    {RT::FourCC("clut"), RT::RType_Palette},
};

}  // namespace

// The cast and bound keep a kind outside the enum from indexing past the table; it stores 0. So do
// kinds without a number: a value made from RType_Sound reads back as RType_Unknown.
ResourceTypeCLASS::ResourceTypeCLASS(ResourceKind eKind)
    : m_ulType(static_cast<ULONG>(eKind) <= RType_Unknown ? kKinds[eKind].ulWinType : 0)
{
}

ResourceTypeCLASS::ResourceTypeCLASS(ULONG ulTypeValue) : m_ulType(ulTypeValue) {}

ResourceTypeCLASS::ResourceTypeCLASS(const ResourceTypeCLASS& type) : RootCLASS(), m_ulType(type.m_ulType) {}

ResourceTypeCLASS& ResourceTypeCLASS::operator=(const ResourceTypeCLASS& type)
{
    m_ulType = type.m_ulType;
    return *this;
}

ResourceTypeCLASS::ResourceKind ResourceTypeCLASS::GetResourceType() const
{
    for (const auto& row : kValues) {
        if (row.ulValue == m_ulType)
            return row.eKind;
    }
    // RType_Unknown has a table row too, so the asset getters can index with the result unchecked.
    return RType_Unknown;
}

void ResourceTypeCLASS::SetResourceType(ResourceKind eKind)
{
    if (static_cast<ULONG>(eKind) > RType_Unknown)
        return;
    const ULONG ulWinType = kKinds[eKind].ulWinType;
    // A kind without a number would wipe out the stored value, so it is skipped. RType_Unknown is
    // the exception and does store 0.
    if (ulWinType != 0 || eKind == RType_Unknown)
        m_ulType = ulWinType;
}

ULONG ResourceTypeCLASS::GetAssetFormat() const
{
    return kKinds[GetResourceType()].ulFormat;
}

ULONG ResourceTypeCLASS::GetAssetType() const
{
    return kKinds[GetResourceType()].ulAssetType;
}

Boolean ResourceTypeCLASS::Test()
{
    ResourceTypeCLASS icon1(FourCC("ICON")), icon2(FourCC("ICON"));
    ResourceTypeCLASS cursor(ULONG{1});
    ResourceTypeCLASS bitmap(ULONG{2});
    ResourceTypeCLASS font(RType_Unknown);
    font.SetResourceType(RType_Font);
    // Sound has no number, so bitmap must still hold 2 in the check below.
    bitmap.SetResourceType(RType_Sound);
    const ResourceTypeCLASS unknown(RType_Unknown);
    cursor.SetResourceType(RType_Cursor);
    const Boolean fOk = icon1 == icon2 && icon1.GetResourceType() == RType_Icon &&
                        icon1.MacGetResourceType() == 0x49434F4E && cursor.WinGetResourceType().ulNumber == 1 &&
                        cursor != unknown && font.MacGetResourceType() == 8 && font.GetAssetFormat() == 7 &&
                        ResourceTypeCLASS(ThreeCC("STR")).GetAssetType() == 4 && bitmap.MacGetResourceType() == 2;
    if (!fOk)
        AssertFailed("ResourceTypeCLASS table", __FILE__, __LINE__);
    return fOk;
}
