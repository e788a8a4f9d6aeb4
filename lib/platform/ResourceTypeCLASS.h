#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/platform/WinResourceCLASS.h"

// A kind of resource, independent of the platform: holds the platform's own
// type value (a resource type number, or a four-character code with its first
// character in the highest byte) and maps it to the kind, the asset format
// and the asset type. A value type.
class ResourceTypeCLASS : public RootCLASS {
public:
    enum ResourceKind : ULONG {
        RType_Cursor = 0,
        RType_Icon = 1,
        RType_Font = 2,
        RType_Pattern = 3,
        RType_Bitmap = 4,
        RType_Sound = 5,
        RType_String = 6,
        RType_Palette = 7,
        RType_Unknown = 8,
    };

    explicit ResourceTypeCLASS(ResourceKind eKind);
    explicit ResourceTypeCLASS(ULONG ulTypeValue);
    ResourceTypeCLASS(const ResourceTypeCLASS& type);
    ResourceTypeCLASS& operator=(const ResourceTypeCLASS& type);

    Boolean Test() override;

    Boolean operator==(const ResourceTypeCLASS& type) const { return m_ulType == type.m_ulType; }
    Boolean operator!=(const ResourceTypeCLASS& type) const { return m_ulType != type.m_ulType; }

    ResourceKind GetResourceType() const;
    // Stores the kind's resource type number; kinds without one leave the
    // value as it was.
    void SetResourceType(ResourceKind eKind);

    ULONG      MacGetResourceType() const { return m_ulType; }
    WinResType WinGetResourceType() const { return WinResType(m_ulType); }
    void       MacSetResourceType(ULONG ulType) { m_ulType = ulType; }
    void       WinSetResourceType(ULONG ulType) { m_ulType = ulType; }

    // The asset format code (6 "Cursor" … 31 "Unknown") and its asset type
    // code (0 "Audio", 2 "Still", 4 "Text", 5 "Unknown").
    ULONG GetAssetFormat() const;
    ULONG GetAssetType() const;

    static constexpr ULONG FourCC(const char (&code)[5])
    {
        return (ULONG{static_cast<BYTE>(code[0])} << 24) | (ULONG{static_cast<BYTE>(code[1])} << 16) |
               (ULONG{static_cast<BYTE>(code[2])} << 8) | ULONG{static_cast<BYTE>(code[3])};
    }
    static constexpr ULONG ThreeCC(const char (&code)[4])
    {
        return (ULONG{static_cast<BYTE>(code[0])} << 16) | (ULONG{static_cast<BYTE>(code[1])} << 8) |
               ULONG{static_cast<BYTE>(code[2])};
    }

private:
    ULONG m_ulType;
};

static_assert(ResourceTypeCLASS::FourCC("ICON") == 0x49434F4E);
static_assert(ResourceTypeCLASS::ThreeCC("PAT") == 0x00504154);
static_assert(ResourceTypeCLASS::ThreeCC("snd") == 0x00736E64);
