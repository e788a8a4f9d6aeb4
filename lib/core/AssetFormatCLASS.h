#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"

// The file format of a media asset by its code, and the broad asset type
// that the code gives. Also the one table of file extensions to formats,
// which file recognition and the game data's asset references share. A plain
// value, copied freely, used by one thread at a time.
class AssetFormatCLASS : public RootCLASS {
public:
    enum AFormType : ULONG {
        AForm_AIFF = 0,
        AForm_ASCII = 1,
        AForm_AVI = 2,
        AForm_Binary = 3,
        AForm_BMP = 4,
        AForm_ColorRect = 5,
        AForm_Cursor = 6,
        AForm_Font = 7,
        AForm_GIF = 8,
        AForm_Hotspots = 9,
        AForm_HFF = 10,
        AForm_HTML = 11,
        AForm_Icon = 12,
        AForm_ImageResource = 13,
        AForm_JPEG = 14,
        AForm_MIDI = 15,
        AForm_PatternResource = 16,
        AForm_Palette = 17,
        AForm_PicFlic = 18,
        AForm_PICT = 19,
        AForm_QtAudio = 20,
        AForm_QtDialog = 21,
        AForm_QtFlic = 22,
        AForm_QtMovie = 23,
        AForm_QtMusic = 24,
        AForm_SoundResource = 25,
        AForm_StringColor = 26,
        AForm_Text = 27,
        AForm_HotFlic = 28,
        AForm_Unicode = 29,
        AForm_WAV = 30,
        AForm_Unknown = 31,
    };
    enum ATypeType : ULONG {
        AType_Audio = 0,
        AType_Video = 1,
        AType_Still = 2,
        AType_Animation = 3,
        AType_Text = 4,
        AType_Unknown = 5,
    };

    AssetFormatCLASS() = default;
    explicit AssetFormatCLASS(ULONG ulFormat) : m_ulFormat(ulFormat) {}
    // The format that the extension table gives (Unknown when none).
    explicit AssetFormatCLASS(const StrCLASS& scExtension) : m_ulFormat(GetFormatOfExtension(scExtension)) {}
    AssetFormatCLASS(const AssetFormatCLASS&) = default;
    AssetFormatCLASS& operator=(const AssetFormatCLASS&) = default;
    ~AssetFormatCLASS() = default;

    Boolean Test() override;

    ULONG GetFormat() const { return m_ulFormat; }
    void  SetFormat(ULONG ulFormat) { m_ulFormat = ulFormat; }

    Boolean operator==(const AssetFormatCLASS& af) const { return m_ulFormat == af.m_ulFormat; }
    Boolean operator!=(const AssetFormatCLASS& af) const { return m_ulFormat != af.m_ulFormat; }

    // AType_Unknown for a code outside the table.
    ULONG        GetAssetType() const;
    static ULONG GetAssetType(ULONG ulFormat);
    // Empty for a code outside the table.
    StrCLASS        GetFormatName() const { return GetFormatName(m_ulFormat); }
    static StrCLASS GetFormatName(ULONG ulFormat);
    StrCLASS        GetTypeName() const { return GetTypeName(GetAssetType()); }
    static StrCLASS GetTypeName(ULONG ulType);

    // The format of a file extension: leading dots dropped, letters compared
    // in any case; AForm_Unknown for an empty or unlisted extension.
    static ULONG GetFormatOfExtension(const StrCLASS& scExtension);

private:
    ULONG m_ulFormat = AForm_Unknown;
};
