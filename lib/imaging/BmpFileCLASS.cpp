/*
 * Reads a BMP file in two stages. Open loads the start of the file, checks the header fields
 * against each other and the file length, and keeps the numbers the later reads need. The Read
 * methods then fetch bytes from the open file through m_ReadAt and present both header forms
 * alike, as a 40-byte header with 4-byte table entries. A failed check goes back to Header_None,
 * which makes those reads answer FALSE, so a successful Open has to come first.
 */
#include "lib/imaging/BmpFileCLASS.h"

#include <algorithm>
#include <array>
#include <vector>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DibBytes.h"
#include "lib/imaging/DibHeaderCLASS.h"

namespace {

constexpr ULONG kCoreHeaderBytes = 12;
constexpr ULONG kLongestHeader = 124;
constexpr ULONG kMaskOffset = 54;  // masks follow the first 40 header bytes
constexpr WORD  kSignature = 0x4D42;

bool IsInfoHeaderSize(ULONG ulSize)
{
    return ulSize == 40 || ulSize == 52 || ulSize == 56 || ulSize == 108 || ulSize == 124;
}

}  // namespace

BmpFileCLASS::BmpFileCLASS() = default;

BmpFileCLASS::~BmpFileCLASS()
{
    Close();
}

Boolean BmpFileCLASS::Test()
{
    // Only IsCoreHeader is exercised, because it needs no file.
    SelfCheckCLASS            check;
    const std::array<BYTE, 4> core = {12, 0, 0, 0};
    const std::array<BYTE, 4> info = {40, 0, 0, 0};
    check(IsCoreHeader(core), "IsCoreHeader(12)");
    check(!IsCoreHeader(info), "!IsCoreHeader(40)");
    check(!IsCoreHeader({}), "!IsCoreHeader(no bytes)");
    return check.Ok();
}

void BmpFileCLASS::Close()
{
    // Open and the destructor call this whether or not a file is open, hence the test.
    if (m_file.IsOpen())
        m_file.Close();
}

void BmpFileCLASS::Reset()
{
    // The error text is left alone on purpose: m_Fail sets it and then calls this method.
    m_ulKind = Header_None;
    m_ulColorCount = 0;
    m_ulBitsOffset = 0;
    m_ulPixelBytes = 0;
    m_ulHeaderSize = 0;
    m_bMasks = FALSE;
}

Boolean BmpFileCLASS::m_Fail(const char* field, ULONG ulOffset, LLONG value, const char* rule)
{
    // The file is not closed here, so IsOpen alone does not tell whether Open succeeded.
    m_error = host::FormatError("BMP", field, ulOffset, value, rule);
    Reset();
    return FALSE;
}

Boolean BmpFileCLASS::Open(const FileSpecCLASS& fs, ULONG eMode)
{
    // The old file and its numbers go first, so that a failure below cannot leave an earlier
    // header beside the new file.
    Close();
    Reset();
    m_error.clear();
    if (m_file.Open(fs, eMode) == FALSE) {
        m_error = "BMP: the file does not open";
        return FALSE;
    }
    const ULONG ulLength = m_file.GetLength();
    if (ulLength < kMinFileBytes)
        return m_Fail("file length", 0, ulLength, "shorter than the 26 bytes of the smallest headers");
    if (ulLength > kMaxFileBytes)
        return m_Fail("file length", 0, ulLength, "over the 256 MiB limit");

    // Room for the file header and the longest information header, 14 + 124 = 138 bytes. A shorter
    // file fills only its own length, and ulHead keeps that count for the spans below.
    std::array<BYTE, kFileHeaderBytes + kLongestHeader> head{};
    const ULONG                                         ulHead = std::min<ULONG>(ulLength, static_cast<ULONG>(head.size()));
    if (m_ReadAt(0, std::span<BYTE>(head).first(ulHead)) == FALSE)
        return m_Fail("file", 0, ulLength, "cannot be read");
    const std::span<const BYTE> bytes = std::span<const BYTE>(head).first(ulHead);

    // bfType (2), bfSize (4), reserved (4), bfOffBits (4), then the header's size (4).
    host::ByteReader reader(std::as_bytes(bytes));
    WORD             wType = 0;
    DWORD            ulSize = 0;
    DWORD            ulOffBits = 0;
    DWORD            ulHeaderSize = 0;
    // This leaves the reader at byte 18, where the core header branch goes on with the width.
    if (!reader.U16LE(wType) || !reader.U32LE(ulSize) || !reader.Skip(4) || !reader.U32LE(ulOffBits) ||
        !reader.U32LE(ulHeaderSize))
        return m_Fail("file header", 0, ulHead, "shorter than its 18 bytes");
    if (wType != kSignature)
        return m_Fail("bfType", 0, wType, "not \"BM\"");
    if (ulSize != ulLength)
        return m_Fail("bfSize", 2, ulSize, "differs from the file length");
    if (ulHeaderSize != kCoreHeaderBytes && !IsInfoHeaderSize(ulHeaderSize))
        return m_Fail("header size", 14, ulHeaderSize, "not 12, 40, 52, 56, 108 or 124");
    // The size is one of the six known values by now, so the sum cannot overflow, and once this
    // passes the whole header lies within the bytes already read.
    if (kFileHeaderBytes + ulHeaderSize > ulLength)
        return m_Fail("header size", 14, ulHeaderSize, "runs past the end of the file");

    const std::span<const BYTE> header = bytes.subspan(kFileHeaderBytes);
    ULLONG                      ullTableEnd = 0;
    ULLONG                      ullRowBytes = 0;
    ULLONG                      ullRows = 0;
    if (ulHeaderSize == kCoreHeaderBytes) {
        // bcWidth (2), bcHeight (2), bcPlanes (2), bcBitCount (2)
        WORD wWidth = 0;
        WORD wHeight = 0;
        WORD wBits = 0;
        if (!reader.U16LE(wWidth) || !reader.U16LE(wHeight) || !reader.Skip(2) || !reader.U16LE(wBits))
            return m_Fail("core header", kFileHeaderBytes, static_cast<LLONG>(header.size()), "shorter than 12 bytes");
        const ULONG ulBits = wBits;
        if (wWidth == 0)
            return m_Fail("width", 18, wWidth, "0");
        if (wHeight == 0)
            return m_Fail("height", 20, wHeight, "0");
        if (ulBits != 1 && ulBits != 2 && ulBits != 4 && ulBits != 8 && ulBits != 24)
            return m_Fail("bit count", 24, ulBits, "not 1, 2, 4, 8 or 24 in a core header");
        // The product needs 64 bits: 65535 by 65535 pixels at 24 bits take more than 12 billion
        // bytes.
        const ULLONG ullPixels = DibHeaderCLASS::GetRowBytes(wWidth, ulBits) * static_cast<ULLONG>(wHeight);
        if (ullPixels > DibHeaderCLASS::kMaxImageBytes)
            return m_Fail("width x height", 18, wWidth, "pixels over the 256 MiB limit");
        ullRowBytes = DibHeaderCLASS::GetRowBytes(wWidth, ulBits);
        ullRows = wHeight;
        // A core header has no field for the number of colours used, so its table is always full.
        // At 8 bits, 256 entries of 3 bytes end at 14 + 12 + 768 = 794, the earliest place for the
        // pixels.
        m_ulColorCount = DibHeaderCLASS::GetDefaultColorCount(ulBits) > 1 ? 1u << ulBits : 0;
        ullTableEnd = kFileHeaderBytes + kCoreHeaderBytes + 3ull * m_ulColorCount;
        m_ulKind = Header_Core;
    } else {
        // The masks of a longer header stand inside it, at the same place as
        // after a 40-byte one: the check sees them either way.
        const ULONG ulCheckBytes = std::min<ULONG>(ulHead - kFileHeaderBytes, 52);
        // The 52 bytes are 40 of header and three 4-byte masks. The check is handed m_error for
        // its reason, so only the numbers are reset here; m_Fail would replace the text.
        if (DibHeaderCLASS::CheckInfoFields("BMP", header.first(ulCheckBytes), kFileHeaderBytes, m_error) == FALSE) {
            Reset();
            return FALSE;
        }
        // The check above read the fields: they are there and in range.
        ullRowBytes = DibHeaderCLASS::GetRowBytes(header);
        ullRows = DibHeaderCLASS::GetHeight(header);
        // The used count, or all the bit count allows up to 8 bits.
        const ULONG   ulColors = DibHeaderCLASS::GetColorCount(header);
        const Boolean bMasks = DibHeaderCLASS::GetCompression(header) == DibHeaderCLASS::BI_BITFIELDS;
        // The masks are handed out as the first three table entries, so they count towards the
        // buffer sizes callers ask for.
        m_ulColorCount = ulColors + (bMasks ? 3 : 0);
        // Masks take room of their own only after a 40-byte header: the colours then start at 14 +
        // 40 + 12 = 66. A 56-byte header already contains them, and its colours start at 70.
        const ULLONG ullColors = kFileHeaderBytes + static_cast<ULLONG>(ulHeaderSize) +
                                 (bMasks && ulHeaderSize == 40 ? DibHeaderCLASS::kMaskBytes : 0);
        ullTableEnd = ullColors + 4ull * ulColors;
        m_ulKind = Header_Info;
        m_bMasks = bMasks;
    }
    // A gap between the table and the pixels is accepted, an overlap is not.
    if (ulOffBits < ullTableEnd)
        return m_Fail("bfOffBits", 10, ulOffBits, "points into the headers or the colour table");
    // Has to come before the subtraction in the next check, which would wrap for an offset past
    // the end.
    if (ulOffBits > ulLength)
        return m_Fail("bfOffBits", 10, ulOffBits, "lies past the end of the file");
    // A short last row is read as black; a file missing more than that is
    // refused, so that a few bytes cannot stand for a huge picture.
    if (static_cast<ULLONG>(ulLength - ulOffBits) + ullRowBytes < ullRowBytes * ullRows)
        return m_Fail("pixel bytes", ulOffBits, ulLength - ulOffBits, "fewer than the rows need, by more than a row");
    // With 4 rows of 100 bytes, 300 bytes of pixels are enough to get here. The pixel count is
    // what the file holds, so it can be less or more than the rows need.
    m_ulHeaderSize = ulHeaderSize;
    m_ulBitsOffset = ulOffBits;
    m_ulPixelBytes = ulLength - ulOffBits;
    return TRUE;
}

Boolean BmpFileCLASS::m_ReadAt(ULONG ulPos, std::span<BYTE> buffer)
{
    // Nothing to read counts as success, as when a table has masks but no colours after them.
    if (buffer.empty())
        return TRUE;
    ULONG ulRead = 0;
    return m_file.Read(buffer.data(), static_cast<ULONG>(buffer.size()), ulPos, &ulRead) &&
           ulRead == buffer.size();
}

Boolean BmpFileCLASS::ReadFileHeader(std::span<BYTE> buffer)
{
    if (buffer.size() < kFileHeaderBytes || m_ulKind == Header_None)
        return FALSE;
    return m_ReadAt(0, buffer.first(kFileHeaderBytes));
}

Boolean BmpFileCLASS::ReadInfoHeader(std::span<BYTE> buffer)
{
    if (buffer.size() < DibHeaderCLASS::kInfoBytes || m_ulKind == Header_None)
        return FALSE;
    const std::span<BYTE> header = buffer.first(DibHeaderCLASS::kInfoBytes);
    if (m_ulKind == Header_Info) {
        if (m_ReadAt(kFileHeaderBytes, header) == FALSE)
            return FALSE;
        // The stored size may be as large as 124, but only 40 bytes are handed out, so the size
        // field is rewritten to match them.
        host::PutLE<DWORD>(header, 0, DibHeaderCLASS::kInfoBytes);
        return TRUE;
    }
    std::array<BYTE, kCoreHeaderBytes> core{};
    if (m_ReadAt(kFileHeaderBytes, core) == FALSE)
        return FALSE;
    // bcSize (4), bcWidth (2), bcHeight (2), bcPlanes (2), bcBitCount (2)
    host::ByteReader reader(std::as_bytes(std::span<const BYTE>(core)));
    WORD             wWidth = 0;
    WORD             wHeight = 0;
    WORD             wPlanes = 0;
    WORD             wBits = 0;
    if (!reader.Skip(4) || !reader.U16LE(wWidth) || !reader.U16LE(wHeight) || !reader.U16LE(wPlanes) ||
        !reader.U16LE(wBits))
        return FALSE;
    // Fields a core header lacks stay 0, which means BI_RGB for the compression and the default
    // number for the colours used.
    std::fill(header.begin(), header.end(), BYTE{0});
    host::PutLE<DWORD>(header, 0, DibHeaderCLASS::kInfoBytes);
    host::PutLE<DWORD>(header, 4, wWidth);
    // Core dimensions are unsigned 16-bit values, so the widened height is never negative.
    host::PutLE<DWORD>(header, 8, wHeight);
    host::PutLE<WORD>(header, 12, wPlanes);
    host::PutLE<WORD>(header, 14, wBits);
    return TRUE;
}

Boolean BmpFileCLASS::ReadColorTable(std::span<BYTE> buffer)
{
    if (m_ulKind == Header_None || buffer.size() < GetColorTableBytes())
        return FALSE;
    if (m_ulColorCount == 0)
        return TRUE;
    if (m_ulKind == Header_Core) {
        std::vector<BYTE> triples(3 * static_cast<std::size_t>(m_ulColorCount));
        if (m_ReadAt(kFileHeaderBytes + kCoreHeaderBytes, triples) == FALSE)
            return FALSE;
        // Spreads the 3-byte entries to 4 bytes and clears the fourth: entry 2 moves from byte 6
        // to byte 8.
        for (ULONG i = 0; i < m_ulColorCount; ++i) {
            std::copy_n(triples.begin() + 3 * i, 3, buffer.begin() + 4 * i);
            buffer[4 * i + 3] = 0;
        }
        return TRUE;
    }
    // The masks first (as three entries), then the colours after the header.
    std::span<BYTE> table = buffer.first(GetColorTableBytes());
    ULONG           ulColorsAt = kFileHeaderBytes + m_ulHeaderSize;
    if (m_ulHeaderSize == 40)
        ulColorsAt = kMaskOffset;
    // Inside a longer header the masks and the colours lie apart, so they take two reads: with 108
    // bytes, from 54 and from 122. After a 40-byte header they adjoin, and the single read below
    // takes both.
    if (m_bMasks && m_ulHeaderSize != 40) {
        if (m_ReadAt(kMaskOffset, table.first(DibHeaderCLASS::kMaskBytes)) == FALSE)
            return FALSE;
        table = table.subspan(DibHeaderCLASS::kMaskBytes);
    }
    return m_ReadAt(ulColorsAt, table);
}

Boolean BmpFileCLASS::ReadInfo(std::span<BYTE> buffer)
{
    if (buffer.size() < GetInfoBytes())
        return FALSE;
    // When the table cannot be read, the header part of the buffer has already been overwritten.
    return ReadInfoHeader(buffer) && ReadColorTable(buffer.subspan(DibHeaderCLASS::kInfoBytes));
}

Boolean BmpFileCLASS::ReadInfo(DibHeaderCLASS& dhdr)
{
    if (dhdr.SetSize(GetInfoBytes()) == FALSE) {
        AssertFailed("dhdrRead.SetSize(GetInfoBytes())", __FILE__, __LINE__);
        return FALSE;
    }
    return ReadInfo(dhdr.GetBitmapInfo());
}

Boolean BmpFileCLASS::ReadPixels(std::span<BYTE> buffer)
{
    // Here the buffer's size is the request, so one larger than the stored pixels is refused,
    // while the other reads accept spare room.
    if (m_ulKind == Header_None || buffer.size() > m_ulPixelBytes)
        return FALSE;
    return m_ReadAt(m_ulBitsOffset, buffer);
}

Boolean BmpFileCLASS::ReadBitmap(std::span<BYTE> buffer)
{
    if (buffer.size() < GetBitmapBytes())
        return FALSE;
    // The pixel part is cut to the exact count, because ReadPixels refuses a longer buffer; spare
    // bytes at the end stay untouched.
    return ReadInfo(buffer) && ReadPixels(buffer.subspan(GetInfoBytes(), m_ulPixelBytes));
}

Boolean BmpFileCLASS::IsCoreHeader(std::span<const BYTE> header)
{
    DWORD dwSize = 0;
    return qfGetLE32(header, 0, dwSize) && dwSize != 40;
}
