// The data text of an asset reference: a string of items read from the
// start, each read advancing a position.
//
//   item          encoding
//   short         one length byte n (0..255), then n bytes
//   number        a short item holding the decimal text (a leading "-"
//                 when negative), no terminator
//   long text     a number m, then m bytes without a length byte
//   path          a long text in which every "\" is stored as 0x7F
//   raw byte      one byte
//
//   style            items
//   0 resource       number RType (signed), number resource id
//   1 file           path, long text (reserved, empty), location entries
//   3 file + times   path, number start ms, number end ms, long text
//                    (reserved, empty), location entries
//   4 string         long text, numbers red green blue, numbers left top
//                    right bottom (signed)
//   5 colour         numbers red green blue, numbers left top right bottom
//   6 none           nothing
//
//   location entry   number location (0, discs 1..7, 8, 9), path, number
//                    start, number end; ascending, one per location

#include <string_view>

#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssetFormatCLASS.h"

namespace {

// Path texts hold this byte wherever the path has a backslash. It is one byte for one byte, so the
// stored length equals the path length.
constexpr CHAR  kStoredBackslash = 0x7F;
// The most that the single length byte in front of a short item can express.
constexpr ULONG kMaxShortItem = 255;

// The view borrows the string's buffer, so it must not be used after the string changes. It goes
// by the stored length and not by a terminator, because a zero byte is valid data: an empty short
// item is just the length byte 0. A null buffer gives an empty view.
std::string_view DataView(const StrCLASS& scData)
{
    const CHAR* psz = scData;
    return psz != nullptr ? std::string_view(psz, scData.GetLength()) : std::string_view();
}

// The text from the last "." on, the dot included; empty without a dot.
StrCLASS ExtensionOf(const StrCLASS& scPath)
{
    // Only the last dot counts: "a.b.avi" gives ".avi".
    const std::string_view path = DataView(scPath);
    const std::size_t      dot = path.rfind('.');
    return dot == std::string_view::npos ? StrCLASS("") : StrCLASS(path.data() + dot, path.size() - dot);
}

}  // namespace

// --- item primitives ------------------------------------------------------------

void SLAssetRefCLASS::AppendChar(CHAR ch)
{
    m_scData.Append(ch);
}

// The length is tested before anything is appended, so a refused text leaves the data as it was.
// "-12" is stored as the byte 3 followed by its three characters.
Boolean SLAssetRefCLASS::AppendItem(const StrCLASS& scItem)
{
    const ULONG ulLength = scItem.GetLength();
    if (ulLength > kMaxShortItem)
        return FALSE;
    m_scData.Append(static_cast<CHAR>(ulLength));
    m_scData.Append(scItem);
    return TRUE;
}

// The result of AppendItem needs no check here or in the other number writers, since a decimal
// number is far shorter than 255 bytes. The braces let the conversion compile only where no value
// can be lost.
void SLAssetRefCLASS::AppendLongNumber(LONG lValue)
{
    AppendItem(StrCLASS(INT{lValue}));
}

void SLAssetRefCLASS::AppendULongNumber(ULONG ulValue)
{
    AppendItem(StrCLASS(ulValue));
}

void SLAssetRefCLASS::AppendUShortNumber(USHORT usValue)
{
    AppendItem(StrCLASS(usValue));
}

void SLAssetRefCLASS::AppendMilliSec(const MilliSecCLASS& ms)
{
    AppendULongNumber(ms.Get());
}

// The length travels as a number item, so the text may exceed 255 bytes: 300 bytes are stored as
// the byte 3, "300", then the text itself.
void SLAssetRefCLASS::AppendLongItem(const StrCLASS& scText)
{
    AppendULongNumber(scText.GetLength());
    m_scData.Append(scText);
}

void SLAssetRefCLASS::AppendPath(const StrCLASS& scPath)
{
    // The replacement is done on a local string; the caller's path keeps its backslashes.
    StrCLASS scStored(scPath);
    scStored.Replace('\\', kStoredBackslash);
    AppendLongItem(scStored);
}

// Each part takes a decimal item of its own, so 255 becomes the byte 3 and "255", not one raw
// byte.
void SLAssetRefCLASS::AppendColor(const RgbBytes& rgb)
{
    AppendUShortNumber(rgb.red);
    AppendUShortNumber(rgb.green);
    AppendUShortNumber(rgb.blue);
}

void SLAssetRefCLASS::AppendRect(const RectCLASS& rc)
{
    AppendLongNumber(rc.Left());
    AppendLongNumber(rc.Top());
    AppendLongNumber(rc.Right());
    AppendLongNumber(rc.Bottom());
}

// At the end the result is 0 and the position stays. A stored zero byte also gives 0, but moves
// the position by one, which is how a caller can tell them apart.
CHAR SLAssetRefCLASS::ReadChar(ULONG& ulPos) const
{
    const std::string_view data = DataView(m_scData);
    if (ulPos >= data.size())
        return 0;
    return data[ulPos++];
}

StrNullCLASS SLAssetRefCLASS::ReadItem(ULONG& ulPos) const
{
    const std::string_view data = DataView(m_scData);
    if (ulPos >= data.size())
        return StrNullCLASS();
    // The cast keeps lengths above 127 positive where CHAR is signed.
    const ULONG ulLength = static_cast<BYTE>(data[ulPos]);
    // Comparing with the bytes left avoids a sum that could overflow, and the test above
    // guarantees that the subtraction cannot wrap. With 5 bytes of data, position 2 and length
    // byte 3, only 2 bytes remain, so the item reads as empty and the position becomes 5. Later
    // reads then also find nothing.
    if (ulLength > data.size() - ulPos - 1) {
        ulPos = static_cast<ULONG>(data.size());
        return StrNullCLASS();
    }
    StrNullCLASS scItem(data.data() + ulPos + 1, ulLength);
    ulPos += 1 + ulLength;
    return scItem;
}

LONG SLAssetRefCLASS::ReadLongNumber(ULONG& ulPos) const
{
    return ReadItem(ulPos).ToLong();
}

ULONG SLAssetRefCLASS::ReadULongNumber(ULONG& ulPos) const
{
    return ReadItem(ulPos).ToULong();
}

USHORT SLAssetRefCLASS::ReadUShortNumber(ULONG& ulPos) const
{
    return ReadItem(ulPos).ToUShort();
}

MilliSecCLASS SLAssetRefCLASS::ReadMilliSec(ULONG& ulPos) const
{
    return MilliSecCLASS(ReadULongNumber(ulPos));
}

// Reads the length item first, which moves the position to the text. For a text of 300 bytes at
// position 0, the number item takes 4 bytes, the text starts at 4 and the position ends at 304.
StrNullCLASS SLAssetRefCLASS::ReadLongItem(ULONG& ulPos) const
{
    const ULONG            ulLength = ReadULongNumber(ulPos);
    const std::string_view data = DataView(m_scData);
    // The first test protects the unsigned subtraction: ReadItem leaves a position that is already
    // past the end unchanged.
    if (ulPos > data.size() || ulLength > data.size() - ulPos) {
        ulPos = static_cast<ULONG>(data.size());
        return StrNullCLASS();
    }
    StrNullCLASS scText(data.data() + ulPos, ulLength);
    ulPos += ulLength;
    return scText;
}

StrNullCLASS SLAssetRefCLASS::ReadPath(ULONG& ulPos) const
{
    StrNullCLASS scPath = ReadLongItem(ulPos);
    scPath.Replace(kStoredBackslash, '\\');
    return scPath;
}

// Only the low byte of each number is kept, so a stored 300 would read as 44.
SLAssetRefCLASS::RgbBytes SLAssetRefCLASS::ReadColor(ULONG& ulPos) const
{
    RgbBytes rgb;
    rgb.red = static_cast<BYTE>(ReadUShortNumber(ulPos));
    rgb.green = static_cast<BYTE>(ReadUShortNumber(ulPos));
    rgb.blue = static_cast<BYTE>(ReadUShortNumber(ulPos));
    return rgb;
}

RectCLASS SLAssetRefCLASS::ReadRect(ULONG& ulPos) const
{
    // Four separate statements fix the reading order. As arguments of one constructor call in
    // parentheses, the reads could run in any order and mix up the sides.
    const LONG lLeft = ReadLongNumber(ulPos);
    const LONG lTop = ReadLongNumber(ulPos);
    const LONG lRight = ReadLongNumber(ulPos);
    const LONG lBottom = ReadLongNumber(ulPos);
    return RectCLASS(lLeft, lTop, lRight, lBottom);
}

// --- writers --------------------------------------------------------------------

void SLAssetRefCLASS::SetResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    // No location entries are carried over; they belong to the file styles alone.
    m_SetStyleBits(AStyle_ResourceId);
    m_scData = "";
    AppendLongNumber(static_cast<LONG>(rtType.GetResourceType()));
    AppendULongNumber(ulResourceId);
    setDirty(kChanged);
}

// Rewrites the whole text but carries over the copies that the placement flags select. An entry
// whose location is not selected is dropped, so the flags must be set before the path is replaced.
void SLAssetRefCLASS::SetFile(const StrCLASS& scPath)
{
    LocationEntry aEntries[ulLOCATIONS];
    // Must come before the style and data change: the entries are found by skipping the main items
    // according to the current style. With style 3 already set on style 1 data, two items too many
    // would be skipped.
    m_CollectLocations(aEntries);
    m_SetStyleBits(AStyle_File);
    m_scData = "";
    AppendPath(scPath);
    // The reserved item is stored as the number 0. Without it, m_SkipMainItems would take the
    // first location number for a text length.
    AppendLongItem("");
    m_AppendLocations(aEntries);
    setDirty(kChanged);
}

// For the path "a\b" and the times 0 and 1500 the main part takes 14 bytes: 5 for the path, 2 and
// 5 for the times, 2 for the reserved item.
void SLAssetRefCLASS::SetFileStartEnd(const StrCLASS& scPath, const MilliSecCLASS& msStart,
                                      const MilliSecCLASS& msEnd)
{
    LocationEntry aEntries[ulLOCATIONS];
    m_CollectLocations(aEntries);
    m_SetStyleBits(AStyle_FileStartEnd);
    m_scData = "";
    AppendPath(scPath);
    AppendMilliSec(msStart);
    AppendMilliSec(msEnd);
    AppendLongItem("");
    m_AppendLocations(aEntries);
    setDirty(kChanged);
}

// Kept entries are written first and the new one goes last, unsorted. Since GetLocationPath stops
// at the first greater number, locations must be added in ascending order: after 3, an added 2
// would not be found. An earlier entry survives only if its placement flag is set by the time the
// next one is added.
void SLAssetRefCLASS::AddLocation(ULONG ulLocation, const StrCLASS& scPath, ULONG ulStart, ULONG ulEnd)
{
    LocationEntry aEntries[ulLOCATIONS];
    StrNullCLASS  scMain;
    MilliSecCLASS msStart;
    MilliSecCLASS msEnd;
    const ULONG   ulStyle = IsFile() ? GetStyle() : static_cast<ULONG>(AStyle_File);
    // The path, times and entries are taken out while the old style and data still stand. The
    // times are filled, and later written, only for the style with times.
    if (IsFile()) {
        GetFileName(scMain, &msStart, &msEnd);
        m_CollectLocations(aEntries);
    }
    m_SetStyleBits(ulStyle);
    m_scData = "";
    AppendPath(scMain);
    if (ulStyle == AStyle_FileStartEnd) {
        AppendMilliSec(msStart);
        AppendMilliSec(msEnd);
    }
    AppendLongItem("");
    m_AppendLocations(aEntries);
    AppendULongNumber(ulLocation);
    AppendPath(scPath);
    AppendULongNumber(ulStart);
    AppendULongNumber(ulEnd);
    setDirty(kChanged);
}

// Rebuilds the main items alone; style and placement flags stay. Other styles return early,
// unchanged and not marked as changed.
void SLAssetRefCLASS::ClearLocations()
{
    if (!IsFile())
        return;
    StrNullCLASS  scMain;
    MilliSecCLASS msStart;
    MilliSecCLASS msEnd;
    GetFileName(scMain, &msStart, &msEnd);
    m_scData = "";
    AppendPath(scMain);
    if (GetStyle() == AStyle_FileStartEnd) {
        AppendMilliSec(msStart);
        AppendMilliSec(msEnd);
    }
    AppendLongItem("");
    setDirty(kChanged);
}

// The text is a long item, so it is not bound by the 255 byte limit.
void SLAssetRefCLASS::SetString(const StrCLASS& scText, const RgbBytes& rgb, const RectCLASS& rc)
{
    m_SetStyleBits(AStyle_String);
    m_scData = "";
    AppendLongItem(scText);
    AppendColor(rgb);
    AppendRect(rc);
    setDirty(kChanged);
}

void SLAssetRefCLASS::SetColor(const RgbBytes& rgb, const RectCLASS& rc)
{
    m_SetStyleBits(AStyle_Color);
    m_scData = "";
    AppendColor(rgb);
    AppendRect(rc);
    setDirty(kChanged);
}

// The data goes even when the style stays the same, since items are laid out by style and would be
// read in the wrong pattern under another.
void SLAssetRefCLASS::SetStyle(ULONG ulStyle)
{
    m_SetStyleBits(ulStyle);
    m_scData = "";
    // A stored field changed: without this the change would be lost at the
    // next commit.
    setDirty(kChanged);
}

// Each selected entry lands in the slot of its own number. A selected location without an entry
// leaves its slot's path empty, which m_AppendLocations skips.
void SLAssetRefCLASS::m_CollectLocations(LocationEntry (&aEntries)[ulLOCATIONS]) const
{
    if (!IsFile())
        return;
    auto keep = [&](ULONG ulLocation) {
        LocationEntry& entry = aEntries[ulLocation];
        GetLocationPath(entry.scPath, static_cast<LONG>(ulLocation), &entry.ulStart, &entry.ulEnd);
    };
    // The flags rank: location 0 excludes all others, then 9 does, and only without both are 8 and
    // the discs kept together. Bit 28 with disc 2 keeps 8 and 2; adding bit 29 keeps 0 alone.
    if ((m_ulPlacement & 0x20000000u) != 0) {
        keep(0);
    } else if ((m_ulPlacement & 0x40000000u) != 0) {
        keep(9);
    } else {
        if ((m_ulPlacement & 0x10000000u) != 0)
            keep(8);
        for (ULONG ulDisc = 1; ulDisc <= 7; ++ulDisc) {
            if (IsOnDisc(ulDisc))
                keep(ulDisc);
        }
    }
}

void SLAssetRefCLASS::m_AppendLocations(const LocationEntry (&aEntries)[ulLOCATIONS])
{
    // Going up through the slots produces the ascending order that the lookup relies on.
    for (ULONG ulLocation = 0; ulLocation < ulLOCATIONS; ++ulLocation) {
        const LocationEntry& entry = aEntries[ulLocation];
        if (entry.scPath.IsEmpty())
            continue;
        AppendULongNumber(ulLocation);
        AppendPath(entry.scPath);
        AppendULongNumber(entry.ulStart);
        AppendULongNumber(entry.ulEnd);
    }
}

// --- readers --------------------------------------------------------------------

ULONG SLAssetRefCLASS::GetResource(ResourceTypeCLASS& rtType) const
{
    ULONG      ulPos = 0;
    const LONG lKind = ReadLongNumber(ulPos);
    // Reset first, so that a stored kind outside the accepted range does not leave the caller's
    // old type in place. The resource id is read in either case.
    rtType = ResourceTypeCLASS(ULONG{0});
    if (lKind >= 0 && lKind <= static_cast<LONG>(ResourceTypeCLASS::RType_Unknown))
        rtType.SetResourceType(static_cast<ResourceTypeCLASS::ResourceKind>(lKind));
    return ReadULongNumber(ulPos);
}

void SLAssetRefCLASS::GetFileName(StrCLASS& scPath, MilliSecCLASS* pmsStart, MilliSecCLASS* pmsEnd) const
{
    ULONG ulPos = 0;
    scPath = ReadPath(ulPos);
    if (GetStyle() != AStyle_FileStartEnd)
        return;
    // Both times are read before the null tests, because the end time is reached only by reading
    // past the start. A caller may thus ask for the end alone.
    const MilliSecCLASS msStart = ReadMilliSec(ulPos);
    const MilliSecCLASS msEnd = ReadMilliSec(ulPos);
    if (pmsStart != nullptr)
        *pmsStart = msStart;
    if (pmsEnd != nullptr)
        *pmsEnd = msEnd;
}

ULONG SLAssetRefCLASS::m_SkipMainItems() const
{
    ULONG ulPos = 0;
    // The path is read as a plain long text, since only its length matters here and the
    // backslashes need not be restored.
    ReadLongItem(ulPos);
    if (GetStyle() == AStyle_FileStartEnd) {
        ReadItem(ulPos);
        ReadItem(ulPos);
    }
    ReadLongItem(ulPos);
    return ulPos;
}

void SLAssetRefCLASS::GetLocationPath(StrCLASS& scPath, LONG lLocation, ULONG* pulStart, ULONG* pulEnd) const
{
    if (pulStart != nullptr)
        *pulStart = 0;
    if (pulEnd != nullptr)
        *pulEnd = 0;
    scPath = "";
    const ULONG ulLength = m_scData.GetLength();
    // Every step reads at least one byte, so the walk ends.
    for (ULONG ulPos = m_SkipMainItems(); ulPos < ulLength;) {
        const ULONG ulEntry = ReadULongNumber(ulPos);
        // Ascending order allows an early stop: with entries 2, 5 and 8, a search for 4 ends at 5.
        // Negative locations other than -1 end here too, before the cast could turn them into
        // large numbers.
        if (lLocation != -1 && (lLocation < 0 || ulEntry > static_cast<ULONG>(lLocation)))
            return;
        // The path and both numbers are read even for an entry that does not match, to bring the
        // position to the next entry.
        StrNullCLASS scEntryPath = ReadPath(ulPos);
        const ULONG  ulStart = ReadULongNumber(ulPos);
        const ULONG  ulEnd = ReadULongNumber(ulPos);
        if (lLocation == -1 || ulEntry == static_cast<ULONG>(lLocation)) {
            scPath = scEntryPath;
            if (pulStart != nullptr)
                *pulStart = ulStart;
            if (pulEnd != nullptr)
                *pulEnd = ulEnd;
            return;
        }
    }
}

// The reads must keep the order in which SetString appends, as the items carry no marks of their
// own.
void SLAssetRefCLASS::GetString(StrCLASS& scText, RgbBytes& rgb, RectCLASS& rc) const
{
    ULONG ulPos = 0;
    scText = ReadLongItem(ulPos);
    rgb = ReadColor(ulPos);
    rc = ReadRect(ulPos);
}

void SLAssetRefCLASS::GetColor(RgbBytes& rgb, RectCLASS& rc) const
{
    ULONG ulPos = 0;
    rgb = ReadColor(ulPos);
    rc = ReadRect(ulPos);
}

// --- formats --------------------------------------------------------------------

ULONG SLAssetRefCLASS::GetAssetFormatOfExtension(const StrCLASS& scExtension)
{
    return AssetFormatCLASS::GetFormatOfExtension(scExtension);
}

ULONG SLAssetRefCLASS::GetAssetFormat() const
{
    switch (GetStyle()) {
    case AStyle_ResourceId: {
        ResourceTypeCLASS rtType(ULONG{0});
        // Called for the type alone; the returned id is not needed.
        GetResource(rtType);
        return rtType.GetAssetFormat();
    }
    case AStyle_File:
    case AStyle_FileStartEnd: {
        StrNullCLASS scPath;
        GetFileName(scPath);
        return GetAssetFormatOfExtension(ExtensionOf(scPath));
    }
    case AStyle_String:
        return AssetFormatCLASS::AForm_Text;
    case AStyle_Color:
        return AssetFormatCLASS::AForm_ColorRect;
    // Covers AStyle_None and the style values without a name, 2 and 7.
    default:
        return AssetFormatCLASS::AForm_Unknown;
    }
}

// Location -1 gives the format of the first entry, not that of the main path, which GetAssetFormat
// answers.
ULONG SLAssetRefCLASS::GetLocationAssetFormat(LONG lLocation) const
{
    if (!IsFile())
        return GetAssetFormat();
    StrNullCLASS scPath;
    GetLocationPath(scPath, lLocation);
    return GetAssetFormatOfExtension(ExtensionOf(scPath));
}
