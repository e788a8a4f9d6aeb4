#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/platform/ResourceTypeCLASS.h"

class SLAssetCategoryCLASS;

// One piece of media to present (class 53, static database): a resource, a
// movie or sound file (with copies per disc or special location), a text
// with its colour and frame, or a coloured rectangle. Also where its files
// lie (discs, asset directories, transports, in the order to try them), its
// name, trigger list, category number and playback flags. The process-wide
// asset directory and server texts are set when a game opens. Made by
// Create or by the registry when read; counted. Single-threaded.
//
// Record after the base part:
//   tag size field                                   formats
//   101  8   data text (string: side-block position, length)
//   102  4   name id
//   103  4   trigger list id
//   104  1   style byte (bits 0-2 style, 3-7 flags)
//   105  1   category number
//   106  1   availability (directories 0-2, transports 0-3)   7 and later
//   107  4   directory preferences (eight 4-bit ranks)        7 and later
//   108  4   transport preferences (eight 4-bit ranks)        7 and later
//   109  4   placement flags (sections, special locations)    8 and later
class SLAssetRefCLASS final : public CQuorPersist {
public:
    enum AStyleType : BYTE {
        AStyle_ResourceId = 0,
        AStyle_File = 1,
        AStyle_FileStartEnd = 3,
        AStyle_String = 4,
        AStyle_Color = 5,
        AStyle_None = 6,
    };
    enum AStatusType : BYTE {
        AStatus_Placeholder = 0,
        AStatus_Final = 0x20,
    };
    // Transports: a local file, or a stream by one of three protocols.
    enum TransportType : ULONG {
        Transport_File = 0,
        Transport_Rtsp = 1,
        Transport_Http = 2,
        Transport_Ftp = 3,
    };

    // The colour of a string or colour reference.
    struct RgbBytes {
        BYTE red = 0;
        BYTE green = 0;
        BYTE blue = 0;
        bool operator==(const RgbBytes&) const = default;
    };

    SLAssetRefCLASS();
    // Copies what the reference plays and where it lies; the name is copied
    // into a new name object of the current container.
    SLAssetRefCLASS(const SLAssetRefCLASS& source);
    SLAssetRefCLASS& operator=(const SLAssetRefCLASS& source);

    Boolean Test() override;
    LONG    getClassID() const override { return kSLAssetRefClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    // Brings a record read in an older game-data format up to the new one.
    ULONG reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;

    // Null when no memory can be had within the budget.
    static SLAssetRefCLASS* Create();

    // Data texts, names, flags and placement compare; preferences do not.
    Boolean operator==(const SLAssetRefCLASS& other) const;
    Boolean operator!=(const SLAssetRefCLASS& other) const { return !(*this == other); }
    // References have no order.
    Boolean IsGreaterThan(const SLAssetRefCLASS& /*other*/) const { return FALSE; }

    // --- style ------------------------------------------------------------------
    ULONG   GetStyle() const { return m_byStyle & 0x07u; }
    Boolean IsResource() const { return GetStyle() == AStyle_ResourceId; }
    Boolean IsFile() const { return GetStyle() == AStyle_File || GetStyle() == AStyle_FileStartEnd; }
    // The asset type (AssetFormatCLASS::AType_) of what the reference plays.
    ULONG GetType() const;

    // --- name, trigger list, category -------------------------------------------
    QuorID GetNameDbId() const { return m_idName; }
    void   SetNameDbId(QuorID idName);
    // Through the given container, else the current one; empty with neither.
    StrNullCLASS GetName(SLGameDataCLASS* pgd = nullptr) const;
    StrNullCLASS GetDescription(SLGameDataCLASS* pgd = nullptr) const;
    // Nothing without a container.
    void SetName(const StrCLASS& scName, SLGameDataCLASS* pgd = nullptr);
    void SetDescription(const StrCLASS& scDescription, SLGameDataCLASS* pgd = nullptr);

    // A reference has one trigger list; the tag is ignored.
    QuorID GetTriggerListDbId(ULONG /*ulTag*/ = 0) const { return m_idTriggers; }
    void   SetTriggerListDbId(QuorID idList, ULONG ulTag = 0);
    // The trigger list with one reference for the caller, or null.
    template <class T = class SLTriggerListCLASS>
    T* GetTriggerList(ULONG /*ulTag*/ = 0, SLGameDataCLASS* pgd = nullptr) const
    {
        return FindSLObject<T>(kSLTriggerListClass, m_idTriggers, pgd);
    }

    // The stored category number (0 for none).
    BYTE GetAssetCategoryDbId() const { return m_byCategory; }
    void SetAssetCategoryDbId(BYTE byNumber);
    // The first category of the container with the stored number, with one
    // reference for the caller; null for number 0 or no match.
    SLAssetCategoryCLASS* GetAssetCategory(SLGameDataCLASS* pgd = nullptr) const;

    // --- flags of the style byte ------------------------------------------------
    void  SetPlaybackOption1(Boolean fOn);
    ULONG GetPlaybackOption1() const { return (m_byStyle & 0x08u) != 0 ? 1 : 0; }
    void  SetPlaybackOption2(Boolean fOn);
    ULONG GetPlaybackOption2() const { return (m_byStyle & 0x10u) != 0 ? 1 : 0; }
    void  SetPlaybackOption3(Boolean fOn);
    ULONG GetPlaybackOption3() const { return (m_byStyle & 0x40u) != 0 ? 1 : 0; }
    // AStatus_Placeholder or AStatus_Final (bit 5, unshifted).
    ULONG   GetCompletionStatus() const { return m_byStyle & AStatus_Final; }
    void    SetCompletionStatus(ULONG ulStatus);
    Boolean IsCached() const { return (m_byStyle & 0x80u) != 0; }
    void    SetCached(Boolean fOn);
    BYTE    GetStyleByte() const { return m_byStyle; }

    // --- placement --------------------------------------------------------------
    static constexpr ULONG ulPRIMARY_SECTIONS = 10;
    static constexpr ULONG ulSECONDARY_SECTIONS = 5;
    static ULONG           GetPrimarySectionCount() { return ulPRIMARY_SECTIONS; }
    static ULONG           GetSecondarySectionCount() { return ulSECONDARY_SECTIONS; }
    // Sections outside 1..10 (primary) and 1..5 (secondary) are never set.
    Boolean IsInPrimarySection(ULONG ulSection) const;
    void    SetPrimarySection(ULONG ulSection, Boolean fOn);
    Boolean IsInSecondarySection(ULONG ulSection) const;
    void    SetSecondarySection(ULONG ulSection, Boolean fOn);
    // Discs 1 to 7; FALSE for any other.
    Boolean IsOnDisc(ULONG ulDisc) const;
    // The disc of the primary section (1..10), else of the secondary one
    // (1..5), else 0.
    static ULONG GetDiscOfSection(ULONG ulPrimary, ULONG ulSecondary);
    Boolean      HasSpecialLocation() const { return (m_ulPlacement & 0x70000000u) != 0; }
    // The asset has a copy in the asset folder at location 0 (bit 29) or at
    // location 8 (bit 28).
    Boolean HasFolderCopy0() const { return (m_ulPlacement & 0x20000000u) != 0; }
    Boolean HasFolderCopy8() const { return (m_ulPlacement & 0x10000000u) != 0; }
    void    SetFolderCopy0(Boolean fOn) { m_SetPlacementBit(0x20000000u, fOn); }
    void    SetFolderCopy8(Boolean fOn) { m_SetPlacementBit(0x10000000u, fOn); }
    void    SetPlacementFlag31(Boolean fOn);
    ULONG   GetPlacementFlags() const { return m_ulPlacement; }

    // --- availability and preferences (ranks 1 to 8) ----------------------------
    Boolean IsInDirectory(ULONG ulDirectory) const;
    // Sets or clears the directory's bit (0 to 2; others change nothing).
    void    SetInDirectory(ULONG ulDirectory, Boolean fOn);
    Boolean HasTransport(ULONG ulTransport) const;
    void    SetTransport(ULONG ulTransport, Boolean fOn);
    // The lowest directory of the rank; 3 when the rank is empty.
    ULONG   GetDirectoryPreference(ULONG ulRank) const;
    void    SetDirectoryPreference(ULONG ulRank, ULONG ulDirectory, Boolean fOn);
    Boolean HasDirectoryPreference(ULONG ulRank, ULONG ulDirectory) const;
    void    ClearDirectoryPreferences();
    // The lowest transport of the rank; 0 when the rank is empty.
    ULONG   GetTransportPreference(ULONG ulRank) const;
    void    SetTransportPreference(ULONG ulRank, ULONG ulTransport, Boolean fOn);
    Boolean HasTransportPreference(ULONG ulRank, ULONG ulTransport) const;
    void    ClearTransportPreferences();
    BYTE    GetAvailability() const { return m_byAvailability; }
    ULONG   GetDirectoryPreferences() const { return m_ulDirectoryPrefs; }
    ULONG   GetTransportPreferences() const { return m_ulTransportPrefs; }
    // The transport and directory the engine took; not stored.
    ULONG GetRuntimeValue1() const { return m_ulRuntime1; }
    void  SetRuntimeValue1(ULONG ulTransport) { m_ulRuntime1 = ulTransport; }
    ULONG GetRuntimeValue2() const { return m_ulRuntime2; }
    void  SetRuntimeValue2(ULONG ulDirectory) { m_ulRuntime2 = ulDirectory; }

    // --- asset directory and server texts (process-wide) ------------------------
    static void SetAssetDirectories(const StrCLASS& scDir0, const StrCLASS& scDir1, const StrCLASS& scDir2);
    static void SetTransportServers(const StrCLASS& scRtsp, const StrCLASS& scHttp, const StrCLASS& scFtp);
    // From the title's directory texts (tags 117 to 119, and 120 to 122).
    template <class Title>
    static void SetAssetDirectories(const Title& title)
    {
        SetAssetDirectories(title.GetAssetDirectory0(), title.GetAssetDirectory1(), title.GetAssetDirectory2());
    }
    template <class Title>
    static void SetTransportServers(const Title& title)
    {
        SetTransportServers(title.GetRtspDirectory(), title.GetHttpDirectory(), title.GetFtpDirectory());
    }
    // Empty outside directories 0..2 and transports 1..3.
    static StrNullCLASS GetAssetDirectory(ULONG ulDirectory);
    static StrNullCLASS GetTransportServer(ULONG ulTransport);
    // "rtsp://", "http://" or "ftp://" for transports 1..3; empty otherwise.
    static StrNullCLASS GetTransportPrefix(ULONG ulTransport);

    // --- data items ---------------------------------------------------------------
    // Writers: each sets the style (the flags stay), empties the data,
    // appends the style's items and marks the object changed.
    void SetResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType);
    void SetFile(const StrCLASS& scPath);
    void SetFileStartEnd(const StrCLASS& scPath, const MilliSecCLASS& msStart, const MilliSecCLASS& msEnd);
    // Appends a copy of the file at a location (0, discs 1..7, 8, 9) after
    // the kept ones; a reference of another style becomes a file reference
    // with an empty main path.
    void AddLocation(ULONG ulLocation, const StrCLASS& scPath, ULONG ulStart, ULONG ulEnd);
    void ClearLocations();
    // The font is not stored.
    void SetString(const StrCLASS& scText, const RgbBytes& rgb, const RectCLASS& rc);
    void SetColor(const RgbBytes& rgb, const RectCLASS& rc);
    // Sets the style bits and empties the data.
    void SetStyle(ULONG ulStyle);

    // Readers read the items that are there in their own pattern, whatever
    // the style; items that run out read as empty or 0.
    ULONG GetResource(ResourceTypeCLASS& rtType) const;
    // The times only for AStyle_FileStartEnd (else not touched); each may be
    // null.
    void GetFileName(StrCLASS& scPath, MilliSecCLASS* pmsStart = nullptr, MilliSecCLASS* pmsEnd = nullptr) const;
    // The entry of the location (-1: the first); empty path and zeros when
    // there is none.
    void                GetLocationPath(StrCLASS& scPath, LONG lLocation, ULONG* pulStart = nullptr, ULONG* pulEnd = nullptr) const;
    void                GetString(StrCLASS& scText, RgbBytes& rgb, RectCLASS& rc) const;
    void                GetColor(RgbBytes& rgb, RectCLASS& rc) const;
    const StrNullCLASS& GetData() const { return m_scData; }

    // Fonts are not stored: every reference answers the default font (the
    // one made from 0) in the out font, and appending a font appends
    // nothing. Fonts live in a higher layer, so the font type is the caller's.
    template <class Font>
    Font& GetFont(Font& fnt) const
    {
        fnt = Font(0);
        return fnt;
    }
    template <class Font>
    void AppendFont(const Font& /*fnt*/)
    {
    }

    // Asset formats (AssetFormatCLASS::AForm_).
    ULONG GetAssetFormat() const;
    // For file styles the format of the location's path (Unknown when the
    // location has none); for other styles GetAssetFormat.
    ULONG        GetLocationAssetFormat(LONG lLocation) const;
    static ULONG GetAssetFormatOfExtension(const StrCLASS& scExtension);

    // Item primitives over the data text. Readers advance the position and
    // never read past the data: an item that runs out reads as empty and
    // leaves the position at the end.
    void AppendChar(CHAR ch);
    // FALSE (nothing appended) for a text longer than 255 bytes.
    Boolean       AppendItem(const StrCLASS& scItem);
    void          AppendLongNumber(LONG lValue);
    void          AppendULongNumber(ULONG ulValue);
    void          AppendUShortNumber(USHORT usValue);
    void          AppendMilliSec(const MilliSecCLASS& ms);
    void          AppendLongItem(const StrCLASS& scText);
    void          AppendPath(const StrCLASS& scPath);
    void          AppendColor(const RgbBytes& rgb);
    void          AppendRect(const RectCLASS& rc);
    CHAR          ReadChar(ULONG& ulPos) const;
    StrNullCLASS  ReadItem(ULONG& ulPos) const;
    LONG          ReadLongNumber(ULONG& ulPos) const;
    ULONG         ReadULongNumber(ULONG& ulPos) const;
    USHORT        ReadUShortNumber(ULONG& ulPos) const;
    MilliSecCLASS ReadMilliSec(ULONG& ulPos) const;
    StrNullCLASS  ReadLongItem(ULONG& ulPos) const;
    StrNullCLASS  ReadPath(ULONG& ulPos) const;
    RgbBytes      ReadColor(ULONG& ulPos) const;
    RectCLASS     ReadRect(ULONG& ulPos) const;

private:
    void m_SetPlacementBit(ULONG ulBit, Boolean fOn);
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    // One slot per location 0..9 of the entries kept across a rewrite.
    struct LocationEntry {
        StrNullCLASS scPath;
        ULONG        ulStart = 0;
        ULONG        ulEnd = 0;
    };
    static constexpr ULONG ulLOCATIONS = 10;

    void m_CopyFields(const SLAssetRefCLASS& source);
    void m_SetStyleBits(ULONG ulStyle);
    void m_SetStyleFlag(BYTE byBit, Boolean fOn);
    // The entries the placement selects, read before the data is emptied.
    void m_CollectLocations(LocationEntry (&aEntries)[ulLOCATIONS]) const;
    void m_AppendLocations(const LocationEntry (&aEntries)[ulLOCATIONS]);
    // The position after the main path, the times and the reserved item.
    ULONG m_SkipMainItems() const;

    StrNullCLASS m_scData;                 // 101
    QuorID       m_idName = 0;             // 102
    QuorID       m_idTriggers = 0;         // 103
    ULONG        m_ulPlacement = 0;        // 109
    BYTE         m_byStyle = AStyle_None;  // 104
    BYTE         m_byCategory = 0;         // 105
    BYTE         m_byAvailability = 0;     // 106
    ULONG        m_ulDirectoryPrefs = 0;   // 107
    ULONG        m_ulTransportPrefs = 0;   // 108
    ULONG        m_ulRuntime1 = 0;         // chosen transport, not stored
    ULONG        m_ulRuntime2 = 0;         // chosen directory, not stored
};
