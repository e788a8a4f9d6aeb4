/*
 * Builds, edits and measures bitmap headers held as one byte block: 40 bytes of information
 * header, then the colour masks if there are some, then four-byte colours. The loaders reduce
 * their input to a rectangle, a depth, a colour table and a mask kind and pass these to m_Build,
 * which writes the block; SetBpp and SetColorMask build a second header the same way and copy it
 * back. Sizes and counts are not cached: static functions work them out from the bytes, so they
 * serve a packed bitmap in memory as well as the block. Outside bytes go through CheckInfoFields
 * before their sizes are used, because the size functions accept whatever the fields say.
 */
#include "lib/imaging/DibHeaderCLASS.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/LogPaletteCLASS.h"

namespace {

// The information header, little-endian:
//   offset size field          rule
//    0     4    size           40 in a packed bitmap
//    4     4    width          signed; 1 to 32767 in outside data
//    8     4    height         signed; negative for rows stored top-down
//   12     2    planes         1
//   14     2    bit count      1, 2, 4, 8, 16, 24 or 32
//   16     4    compression    BI_RGB, or BI_BITFIELDS at 16 or 32 bits
//   20     4    image size     0 for "from the dimensions"
//   24     8    resolution     not read
//   32     4    used colours   0 for "all the bit count allows"
//   36     4    important      not read
//   40    12    colour masks   red, green, blue; after BI_BITFIELDS only
constexpr std::size_t kOffSize = 0;
constexpr std::size_t kOffWidth = 4;
constexpr std::size_t kOffHeight = 8;
constexpr std::size_t kOffPlanes = 12;
constexpr std::size_t kOffBitCount = 14;
constexpr std::size_t kOffCompression = 16;
constexpr std::size_t kOffSizeImage = 20;
constexpr std::size_t kOffClrUsed = 32;
constexpr std::size_t kOffMasks = 40;

// Colour masks of the three layouts, red, green, blue.
constexpr std::array<DWORD, 3> kMasks555 = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<DWORD, 3> kMasks565 = {0xF800, 0x07E0, 0x001F};
constexpr std::array<DWORD, 3> kMasks888 = {0xFF0000, 0x00FF00, 0x0000FF};

using Rgb = std::array<BYTE, 3>;  // red, green, blue

// Stores one colour in the order of a bitmap's colour table, blue, green, red and a zero byte,
// whereas Rgb holds red first.
constexpr void PutEntry(std::span<BYTE> table, std::size_t index, Rgb rgb)
{
    table[4 * index] = rgb[2];
    table[4 * index + 1] = rgb[1];
    table[4 * index + 2] = rgb[0];
    table[4 * index + 3] = 0;
}

// Entry 0 stays black from the zeroed array, so just the white entry has to be written.
constexpr std::array<BYTE, 8> MakeTable1()
{
    std::array<BYTE, 8> table{};
    PutEntry(table, 1, {255, 255, 255});
    return table;
}

// From entry 1 to 7 the index bits select half-strength red (1), green (2) and blue (4): entry 3
// is red plus green, (128,128,0). Entry 8 is the lighter grey, and 9 to 15 repeat the pattern at
// full strength.
constexpr std::array<Rgb, 16> kColors16 = {{{0, 0, 0},
                                            {128, 0, 0},
                                            {0, 128, 0},
                                            {128, 128, 0},
                                            {0, 0, 128},
                                            {128, 0, 128},
                                            {0, 128, 128},
                                            {128, 128, 128},
                                            {192, 192, 192},
                                            {255, 0, 0},
                                            {0, 255, 0},
                                            {255, 255, 0},
                                            {0, 0, 255},
                                            {255, 0, 255},
                                            {0, 255, 255},
                                            {255, 255, 255}}};

constexpr std::array<BYTE, 64> MakeTable4()
{
    std::array<BYTE, 64> table{};
    for (std::size_t i = 0; i < kColors16.size(); ++i)
        PutEntry(table, i, kColors16[i]);
    return table;
}

// The 8-bit table: ten fixed colours at each end; between them the colour
// cube sequence, started at (42,63,170) and wrapped round.
constexpr std::array<BYTE, 1024> MakeTable8()
{
    constexpr std::array<Rgb, 10> kFirst = {
        {{0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {128, 128, 128}, {192, 220, 192}, {166, 202, 240}}};
    constexpr std::array<Rgb, 10> kLast = {
        {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}};
    constexpr std::array<BYTE, 7> kReds = {0, 42, 85, 127, 170, 212, 255};
    constexpr std::array<BYTE, 9> kGreens = {0, 31, 63, 95, 127, 159, 191, 223, 255};
    constexpr std::array<BYTE, 4> kBlues = {0, 85, 170, 255};
    // These six lie on the cube but are already among the fixed colours of kLast, so the loop
    // skips them; kInserted fills the six places this frees.
    constexpr std::array<Rgb, 6>  kLeftOut = {
         {{0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}}};
    constexpr std::array<Rgb, 6> kInserted = {
        {{204, 204, 255}, {255, 204, 255}, {51, 255, 255}, {102, 255, 255}, {153, 255, 255}, {204, 255, 255}}};

    // The size is exact: 7 x 9 x 4 = 252 cube colours, less 16 with no red and green up to 95,
    // less the 6 left out, plus the 6 inserted, gives 236. Together with the 20 fixed colours that
    // makes 256. A change to one of the lists has to keep this sum.
    std::array<Rgb, 236> sequence{};
    std::size_t          count = 0;
    for (BYTE r : kReds)
        for (BYTE g : kGreens)
            for (BYTE b : kBlues) {
                const Rgb rgb = {r, g, b};
                if (r == 0 && g <= 95)
                    continue;
                bool leftOut = false;
                for (const Rgb& out : kLeftOut)
                    leftOut = leftOut || out == rgb;
                if (leftOut)
                    continue;
                sequence[count++] = rgb;
                // As white is left out, (255,255,170) is the last cube colour to be stored, so the
                // inserted colours end the sequence.
                if (rgb == Rgb{255, 255, 170})
                    for (const Rgb& in : kInserted)
                        sequence[count++] = in;
            }

    // The start colour is found at position 28. Table entry 10 therefore takes sequence[28], entry
    // 217 takes sequence[235], and entry 218 wraps round to sequence[0], which is (0,127,0).
    std::size_t start = 0;
    while (sequence[start] != Rgb{42, 63, 170})
        ++start;
    std::array<BYTE, 1024> table{};
    for (std::size_t i = 0; i < 10; ++i) {
        PutEntry(table, i, kFirst[i]);
        PutEntry(table, 246 + i, kLast[i]);
    }
    for (std::size_t i = 0; i < sequence.size(); ++i)
        PutEntry(table, 10 + i, sequence[(start + i) % sequence.size()]);
    return table;
}

// The tables are computed at compile time, so a sequence that overran its array or lacked the
// start colour would stop the build instead of giving wrong colours at run time.
constexpr std::array<BYTE, 8>    kTable1 = MakeTable1();
constexpr std::array<BYTE, 64>   kTable4 = MakeTable4();
constexpr std::array<BYTE, 1024> kTable8 = MakeTable8();
// These two checks pin both ends of the rotated sequence: entry 10 is its start and entry 245 the
// colour just before that start in cube order, (42,63,85).
static_assert(kTable8[4 * 10 + 2] == 42 && kTable8[4 * 10 + 1] == 63 && kTable8[4 * 10] == 170);
static_assert(kTable8[4 * 245 + 2] == 42 && kTable8[4 * 245 + 1] == 63 && kTable8[4 * 245] == 85);

// Looks at the length alone; the fields may still hold values that CheckInfoFields would refuse.
bool HasHeader(std::span<const BYTE> info)
{
    return info.size() >= DibHeaderCLASS::kInfoBytes;
}

// The fields of the information header that the rules read.
struct InfoFields {
    DWORD dwSize = 0;
    LONG  lWidth = 0;
    LONG  lHeight = 0;
    WORD  wBitCount = 0;
    DWORD dwCompression = 0;
    DWORD dwSizeImage = 0;
    DWORD dwClrUsed = 0;
};

// False when the bytes are shorter than the header.
bool ReadInfo(std::span<const BYTE> info, InfoFields& fields)
{
    if (!HasHeader(info))
        return false;
    host::ByteReader reader(std::as_bytes(info));
    DWORD            dwWidth = 0;
    DWORD            dwHeight = 0;
    // The reader moves forward only by what is read or skipped, so the order must follow the
    // offsets: the 2 bytes skipped are the planes, and 32 - 20 - 4 = 8 bytes of resolution are
    // skipped before the used colours.
    if (!reader.U32LE(fields.dwSize) || !reader.U32LE(dwWidth) || !reader.U32LE(dwHeight) || !reader.Skip(2) ||
        !reader.U16LE(fields.wBitCount) || !reader.U32LE(fields.dwCompression) || !reader.U32LE(fields.dwSizeImage) ||
        !reader.Skip(kOffClrUsed - kOffSizeImage - 4) || !reader.U32LE(fields.dwClrUsed))
        return false;
    fields.lWidth = static_cast<LONG>(dwWidth);
    fields.lHeight = static_cast<LONG>(dwHeight);
    return true;
}

// The stored height with its sign; 0 without a header.
LONG SignedHeight(std::span<const BYTE> info)
{
    InfoFields fields;
    return ReadInfo(info, fields) ? fields.lHeight : 0;
}

// False when the bytes end before the three masks.
bool ReadMasks(std::span<const BYTE> info, std::array<DWORD, 3>& masks)
{
    host::ByteReader reader(std::as_bytes(info));
    return reader.Seek(kOffMasks) && reader.U32LE(masks[0]) && reader.U32LE(masks[1]) && reader.U32LE(masks[2]);
}

// Widens before negating, because the most negative LONG has no positive counterpart in its own
// type: -2147483648 becomes 2147483648.
ULLONG Magnitude(LONG value)
{
    return value < 0 ? 0ull - static_cast<ULLONG>(static_cast<LLONG>(value)) : static_cast<ULLONG>(value);
}

// Pins a size that is too large at MAX_ULONG. Wrapping round would turn it into a small number
// that could pass a comparison with a buffer's length.
ULONG Saturate(ULLONG value)
{
    return value > MAX_ULONG ? MAX_ULONG : static_cast<ULONG>(value);
}

// Rounds the bits up to whole bytes and the bytes up to a multiple of four. At 24 bits, 10 pixels
// take 240 bits = 30 bytes, and (30 + 3) with its low two bits cleared gives 32.
ULLONG RowBytes64(ULLONG width, ULLONG bits)
{
    return ((bits * width + 7) / 8 + 3) & ~3ull;
}

}  // namespace

// The four bytes after the header are room for one colour: with a bit count of 0 and no used
// colours stored, GetColorCount answers 1 << 0 = 1, and the header measures 44 bytes.
DibHeaderCLASS::DibHeaderCLASS()
{
    m_block.assign(kInfoBytes + 4, 0);
    m_InitBlock();
}

// Leaves the block empty; the first SetSize, usually from m_Build, allocates it and writes the
// fixed fields.
DibHeaderCLASS::DibHeaderCLASS(NoBlockTag) {}

DibHeaderCLASS::DibHeaderCLASS(const DibHeaderCLASS& dhdr) : RootCLASS(), m_block(dhdr.m_block) {}

// Copies only between two headers that both have a block. A header without one stays empty, and
// assigning from an empty header leaves the present contents in place.
DibHeaderCLASS& DibHeaderCLASS::operator=(const DibHeaderCLASS& dhdr)
{
    if (this != &dhdr && HasBlock() && dhdr.HasBlock())
        m_block = dhdr.m_block;
    return *this;
}

DibHeaderCLASS::~DibHeaderCLASS() = default;

// Clears the 40 header bytes and nothing behind them, so masks and colours survive a Reset. The
// block must already hold kInfoBytes, which SetSize guarantees by its minimum.
void DibHeaderCLASS::m_InitBlock()
{
    std::fill_n(m_block.begin(), kInfoBytes, BYTE{0});
    host::PutLE<DWORD>(m_block, kOffSize, kInfoBytes);
    host::PutLE<WORD>(m_block, kOffPlanes, 1);
}

Boolean DibHeaderCLASS::Test()
{
    SelfCheckCLASS check;
    DibHeaderCLASS dhdr(NoBlockTag{});
    if (!dhdr.Load(RectCLASS(0, 0, 100, 50), 8, {}, 0)) {
        check(FALSE, "dhdr.Load(RectCLASS(0,0,100,50),8)");
        return check.Ok();
    }
    // At 8 bits the header is 40 + 4 x 256 = 1064 bytes. A row of 100 pixels is already a multiple
    // of four, so 50 rows take 5000 bytes.
    check(dhdr.GetHeaderBytes() == 1064, "dhdr.GetHeaderBytes() == 1064");
    check(dhdr.GetImageBytes() == 5000, "dhdr.GetImageBytes() == 5000");
    check(dhdr.GetColorCount() == 256, "dhdr.GetColorCount() == 256");
    return check.Ok();
}

// --- loading ---------------------------------------------------------------------

Boolean DibHeaderCLASS::LoadInfoHeader(std::span<const BYTE> header)
{
    InfoFields fields;
    if (!ReadInfo(header, fields)) {
        Unload();
        return FALSE;
    }
    const RectCLASS rc(0, 0, fields.lWidth, fields.lHeight);
    return m_Build(rc, fields.wBitCount, {}, 0, RgbMask_Default);
}

// Reads the 12-byte core header. Its width and height are unsigned 16-bit values, so the result is
// bottom-up for every height but 0. The colours that may follow are not read, and the default
// table takes their place.
Boolean DibHeaderCLASS::LoadCoreHeader(std::span<const BYTE> header)
{
    // size (4), width (2), height (2), planes (2), bit count (2)
    host::ByteReader reader(std::as_bytes(header));
    WORD             wWidth = 0;
    WORD             wHeight = 0;
    WORD             wBits = 0;
    if (!reader.Skip(4) || !reader.U16LE(wWidth) || !reader.U16LE(wHeight) || !reader.Skip(2) ||
        !reader.U16LE(wBits)) {
        Unload();
        return FALSE;
    }
    return m_Build(RectCLASS(0, 0, wWidth, wHeight), wBits, {}, 0, RgbMask_Default);
}

// Checks the header and that the colours lie inside the bytes, but not the pixels; CheckPacked
// does that. The header built here can be longer than the packed one: 16 used colours at 8 bits
// take 104 bytes there and 1064 here, and a 16-bit BI_RGB header gains 12 bytes of masks. The
// pixels must therefore be located with the packed bytes' own header size.
Boolean DibHeaderCLASS::Load(std::span<const BYTE> packed, std::string& error)
{
    if (m_CheckPackedHeader(packed, error) == FALSE)
        return FALSE;
    if (GetHeaderBytes(packed) > packed.size()) {
        error = host::FormatError("packed DIB", "colour table", kInfoBytes, GetColorCount(packed),
                                  "runs past the end of the bytes");
        return FALSE;
    }
    // The colours stand after the masks; their count excludes them.
    const ULONG     ulMaskBytes = GetMaskBytes(packed);
    // SignedHeight is used because GetHeight drops the sign, and a top-down bitmap would be taken
    // for a bottom-up one.
    const RectCLASS rc(0, 0, GetWidth(packed), SignedHeight(packed));
    const ULONG     ulCount = GetColorCount(packed);
    return m_Build(rc, GetBpp(packed), packed.subspan(kInfoBytes + ulMaskBytes, 4 * ulCount), ulCount,
                   GetColorMask(packed));
}

Boolean DibHeaderCLASS::Load(const RectCLASS& rc, ULONG ulBits, std::span<const BYTE> table, ULONG ulCount)
{
    return m_Build(rc, ulBits, table, ulCount, RgbMask_Default);
}

Boolean DibHeaderCLASS::Load(const RectCLASS& rc, ULONG ulBits, const LogPaletteCLASS& lpal)
{
    std::vector<BYTE> table;
    // Above 8 bits the pixels carry their own colours, so the palette is ignored. An empty palette
    // leaves the table empty too, which makes m_Build choose the default colours.
    if (ulBits <= 8 && lpal.GetCount() > 0) {
        table.resize(4 * static_cast<std::size_t>(lpal.GetCount()));
        for (ULONG i = 0; i < lpal.GetCount(); ++i) {
            const auto entry = lpal.GetEntry(i);
            table[4 * i] = entry.peBlue;
            table[4 * i + 1] = entry.peGreen;
            table[4 * i + 2] = entry.peRed;
        }
    }
    return m_Build(rc, ulBits, table, static_cast<ULONG>(table.size() / 4), RgbMask_Default);
}

// Writes the complete header for the rectangle. A negative bottom minus top is kept as a top-down
// height. The refusals come before the block is touched, so a refused call changes nothing. Unless
// eKind is RgbMask_None, 16 and 32 bits get BI_BITFIELDS with explicit masks, even when the kind
// is only the default.
Boolean DibHeaderCLASS::m_Build(const RectCLASS& rc, ULONG ulBits, std::span<const BYTE> table, ULONG ulCount,
                                ULONG eKind)
{
    if ((ulCount != 0 && table.size() < 4ull * ulCount) || ulCount > kMaxColors || ulBits > 32)
        return FALSE;
    // The table may lie in this block, which the sizing below can move.
    const std::vector<BYTE> tableCopy(table.begin(), table.end());
    table = tableCopy;
    const ULONG ulFull = GetDefaultColorCount(ulBits);
    // Without colours the default table is used. There is none for 2 bits, so the four entries
    // counted here stay black from the fill below.
    if (table.empty() && ulBits <= 8) {
        ulCount = ulFull;
        table = GetDefaultColorTable(ulBits);
    }
    if (ulCount == 0)
        ulCount = ulFull;
    const Boolean bMasks = eKind != RgbMask_None && (ulBits == 16 || ulBits == 32);
    const ULONG   ulMaskBytes = bMasks ? kMaskBytes : 0;
    // Room is made for as many colours as the depth can index, even when fewer are given, so that
    // no pixel value points past the table.
    const ULONG   ulTableBytes = 4 * std::max(ulCount, ulFull);
    if (SetSize(kInfoBytes + ulMaskBytes + ulTableBytes) == FALSE)
        return FALSE;

    const LONG lHeight = rc.Bottom() - rc.Top();
    host::PutLE<DWORD>(m_block, kOffSize, kInfoBytes);
    host::PutLE<DWORD>(m_block, kOffWidth, static_cast<DWORD>(rc.Right() - rc.Left()));
    host::PutLE<DWORD>(m_block, kOffHeight, static_cast<DWORD>(lHeight));
    host::PutLE<WORD>(m_block, kOffBitCount, static_cast<WORD>(ulBits));
    // Records the full number for the depth and not the number supplied: 16 colours at 8 bits are
    // stored as 256 used colours, the other 240 black. Above 8 bits the field is 0.
    host::PutLE<DWORD>(m_block, kOffClrUsed, ulFull);
    host::PutLE<DWORD>(m_block, kOffSizeImage,
                       Saturate(RowBytes64(Magnitude(rc.Right() - rc.Left()), ulBits) * Magnitude(lHeight)));
    // A header without masks is BI_RGB, whatever the block held before.
    host::PutLE<DWORD>(m_block, kOffCompression, bMasks ? BI_BITFIELDS : BI_RGB);
    if (bMasks) {
        // At 32 bits the kind makes no difference, the masks are 8-8-8. At 16 bits 5-6-5 has to be
        // asked for by name; other kinds give 5-5-5.
        const auto& masks = ulBits == 32 ? kMasks888 : (eKind == RgbMask_565 ? kMasks565 : kMasks555);
        for (std::size_t i = 0; i < 3; ++i)
            host::PutLE<DWORD>(m_block, kOffMasks + 4 * i, masks[i]);
    }
    const std::size_t start = kInfoBytes + ulMaskBytes;
    // The block may be longer than this header needs, since SetSize does not shrink it. Clearing
    // it to its end removes colours left from an earlier build.
    std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(start), m_block.end(), BYTE{0});
    const std::size_t copy = std::min<std::size_t>(4ull * ulCount, table.size());
    std::copy_n(table.begin(), copy, m_block.begin() + static_cast<std::ptrdiff_t>(start));
    return TRUE;
}

void DibHeaderCLASS::Unload()
{
    m_block.clear();
    m_block.shrink_to_fit();
}

// Grows the block and never shrinks it, so the block's length is no measure of the header;
// GetHeaderBytes is. Growing can move the bytes, which invalidates spans taken from GetColorTable
// earlier.
Boolean DibHeaderCLASS::SetSize(ULONG ulBytes)
{
    ulBytes = std::max(ulBytes, kInfoBytes);
    if (m_block.size() >= ulBytes)
        return TRUE;
    const Boolean bNew = m_block.empty();
    m_block.resize(ulBytes, 0);
    if (bNew)
        m_InitBlock();
    return TRUE;
}

void DibHeaderCLASS::Reset()
{
    if (HasBlock())
        m_InitBlock();
}

// Acts only where GetColorMask answers RgbMask_Default, that is for 16 bits without explicit masks
// and for 32 bits without the 8-8-8 masks. In other cases the header stays as it is and the answer
// is still TRUE.
Boolean DibHeaderCLASS::SetColorMask(ULONG eKind)
{
    if (GetColorMask() != RgbMask_Default)
        return TRUE;
    // The new header keeps the height's sign, so that the rows of pixels
    // already read in the stored order stay where they are.
    DibHeaderCLASS dhdrNew(NoBlockTag{});
    const LONG     lHeight = SignedHeight(m_block);
    // GetColorTable begins directly behind the 40 bytes, so masks have to be stepped over to reach
    // the colours. The minimum keeps subspan within the table when the block ends early.
    const auto     table = GetColorTable().subspan(std::min<std::size_t>(GetMaskBytes(), GetColorTable().size()));
    const ULONG    ulCount = std::min<ULONG>(GetColorCount(), static_cast<ULONG>(table.size() / 4));
    if (dhdrNew.m_Build(RectCLASS(0, 0, GetWidth(), lHeight), GetBpp(), table, ulCount, eKind) == FALSE)
        return FALSE;
    SetSize(static_cast<ULONG>(dhdrNew.m_block.size()));
    std::copy(dhdrNew.m_block.begin(), dhdrNew.m_block.end(), m_block.begin());
    return TRUE;
}

// Changing the depth drops the present colours for the default table of the new depth; pixels are
// not converted here. The new header is built apart first, so a refused depth leaves this one
// intact.
Boolean DibHeaderCLASS::SetBpp(ULONG ulBits)
{
    if (!HasBlock())
        return FALSE;
    if (ulBits == GetBpp())
        return TRUE;
    DibHeaderCLASS dhdrNew(NoBlockTag{});
    const LONG     lHeight = SignedHeight(m_block);
    if (dhdrNew.m_Build(RectCLASS(0, 0, GetWidth(), lHeight), ulBits, {}, 0, RgbMask_Default) == FALSE)
        return FALSE;
    SetSize(static_cast<ULONG>(dhdrNew.m_block.size()));
    // Going to a lower depth leaves old bytes at the end of the block: from 8 bits to 1 bit the
    // first 48 of 1064 bytes are new. The fields no longer count the rest.
    std::copy(dhdrNew.m_block.begin(), dhdrNew.m_block.end(), m_block.begin());
    return TRUE;
}

// Makes a copy whose colour table holds 16-bit palette indices, each entry naming its own number,
// as GDI reads a table under DIB_PAL_COLORS. At 8 bits these are 0 to 255 in 512 bytes.
Boolean DibHeaderCLASS::LoadOneToOne(const DibHeaderCLASS& dhdrSource)
{
    if (!dhdrSource.HasBlock())
        return FALSE;
    SetSize(static_cast<ULONG>(dhdrSource.m_block.size()));
    std::copy(dhdrSource.m_block.begin(), dhdrSource.m_block.end(), m_block.begin());
    host::PutLE<DWORD>(m_block, kOffClrUsed, 0);
    // Depths above 8 bits have no table and get no indices. A bit count of 0 would count as one
    // colour, which the test for more than 1 turns into none.
    const ULONG ulCount = GetDefaultColorCount(GetBpp()) > 1 ? GetDefaultColorCount(GetBpp()) : 0;
    SetSize(kInfoBytes + 2 * ulCount);
    for (ULONG i = 0; i < ulCount; ++i)
        host::PutLE<WORD>(m_block, kInfoBytes + 2 * i, static_cast<WORD>(i));
    return TRUE;
}

// A value other than 0 takes precedence in GetImageBytes and GetTotalBytes; 0 makes them calculate
// from the dimensions again.
void DibHeaderCLASS::SetImageSize(ULONG ulBytes)
{
    host::PutLE<DWORD>(m_block, kOffSizeImage, ulBytes);
}

// Overwrites colours without touching the used colour count, so GetColorCount answers as before.
// bAfterMasks moves the start from byte 40 to byte 52 and must agree with the compression field,
// or the colours land on the masks.
void DibHeaderCLASS::SetColorTable(std::span<const BYTE> table, ULONG ulCount, Boolean bAfterMasks)
{
    if (!HasBlock() || table.empty() || ulCount == 0)
        return;
    const std::size_t start = kInfoBytes + (bAfterMasks ? kMaskBytes : 0);
    const std::size_t bytes = std::min<std::size_t>(4ull * ulCount, table.size());
    SetSize(static_cast<ULONG>(start + bytes));
    std::copy_n(table.begin(), bytes, m_block.begin() + static_cast<std::ptrdiff_t>(start));
}

// Spans everything behind the 40 bytes, including masks and any unused tail, so its length can
// exceed four times the colour count.
std::span<const BYTE> DibHeaderCLASS::GetColorTable() const
{
    if (!HasBlock())
        return {};
    return std::span<const BYTE>(m_block).subspan(kInfoBytes);
}

// --- derived values --------------------------------------------------------------

ULONG DibHeaderCLASS::GetBpp(std::span<const BYTE> info)
{
    InfoFields fields;
    return ReadInfo(info, fields) ? fields.wBitCount : 0;
}

LONG DibHeaderCLASS::GetWidth(std::span<const BYTE> info)
{
    InfoFields fields;
    return ReadInfo(info, fields) ? fields.lWidth : 0;
}

ULONG DibHeaderCLASS::GetHeight(std::span<const BYTE> info)
{
    InfoFields fields;
    return ReadInfo(info, fields) ? Saturate(Magnitude(fields.lHeight)) : 0;
}

// The height is given without its sign, so top-down and bottom-up bitmaps yield the same
// rectangle; IsBottomUp tells them apart.
RectCLASS DibHeaderCLASS::GetRect(std::span<const BYTE> info)
{
    return RectCLASS(0, 0, GetWidth(info), static_cast<LONG>(GetHeight(info)));
}

SizeCLASS DibHeaderCLASS::GetSize(std::span<const BYTE> info)
{
    return SizeCLASS(GetWidth(info), static_cast<LONG>(GetHeight(info)));
}

DWORD DibHeaderCLASS::GetCompression(std::span<const BYTE> info)
{
    InfoFields fields;
    return ReadInfo(info, fields) ? fields.dwCompression : BI_RGB;
}

ULONG DibHeaderCLASS::GetColorMask(std::span<const BYTE> info)
{
    if (!HasHeader(info))
        return RgbMask_None;
    const ULONG          ulBits = GetBpp(info);
    const DWORD          dwCompression = GetCompression(info);
    std::array<DWORD, 3> masks{};
    // A failed read may have filled some of the masks. With all three zero they match none of the
    // known layouts.
    if (!ReadMasks(info, masks))
        masks = {};
    if (ulBits == 16) {
        if (dwCompression == BI_RGB)
            return RgbMask_Default;
        if (dwCompression != BI_BITFIELDS)
            return RgbMask_None;
        if (masks == kMasks555)
            return RgbMask_555;
        return masks == kMasks565 ? RgbMask_565 : RgbMask_None;
    }
    // RgbMask_Default at 32 bits covers both BI_RGB and masks that are not 8-8-8, so it does not
    // prove that masks are absent.
    if (ulBits == 32)
        return dwCompression == BI_BITFIELDS && masks == kMasks888 ? RgbMask_888 : RgbMask_Default;
    return RgbMask_None;
}

ULONG DibHeaderCLASS::GetColorCount(std::span<const BYTE> info)
{
    InfoFields fields;
    if (!ReadInfo(info, fields))
        return 0;
    return fields.dwClrUsed != 0 ? fields.dwClrUsed : GetDefaultColorCount(fields.wBitCount);
}

ULONG DibHeaderCLASS::GetMaskBytes(std::span<const BYTE> info)
{
    return HasHeader(info) ? GetMaskBytes(GetBpp(info), GetCompression(info)) : 0;
}

ULONG DibHeaderCLASS::GetHeaderBytes(std::span<const BYTE> info)
{
    if (!HasHeader(info))
        return 0;
    // Calculated in 64 bits because the used colour count of unchecked bytes can be any 32-bit
    // value, and four times that would wrap.
    return Saturate(kInfoBytes + 4ull * GetColorCount(info) + GetMaskBytes(info));
}

ULONG DibHeaderCLASS::GetImageBytes(std::span<const BYTE> info)
{
    InfoFields fields;
    if (!ReadInfo(info, fields))
        return 0;
    // The stored size is believed as it stands. Code that must know how many bytes the rows really
    // need multiplies GetRowBytes by GetHeight, as CheckPacked does.
    if (fields.dwSizeImage != 0)
        return fields.dwSizeImage;
    return Saturate(static_cast<ULLONG>(GetRowBytes(info)) * GetHeight(info));
}

ULONG DibHeaderCLASS::GetTotalBytes(std::span<const BYTE> info)
{
    return Saturate(static_cast<ULLONG>(GetHeaderBytes(info)) + GetImageBytes(info));
}

ULONG DibHeaderCLASS::GetRowBytes(std::span<const BYTE> info)
{
    if (!HasHeader(info))
        return 0;
    const LONG lWidth = GetWidth(info);
    return Saturate(RowBytes64(lWidth < 0 ? 0 : static_cast<ULLONG>(lWidth), GetBpp(info)));
}

// Bytes too short for a header count as bottom-up, but a height of 0 does not.
Boolean DibHeaderCLASS::IsBottomUp(std::span<const BYTE> info)
{
    InfoFields fields;
    return !ReadInfo(info, fields) || fields.lHeight > 0;
}

std::span<const BYTE> DibHeaderCLASS::GetBits(std::span<const BYTE> packed)
{
    const ULONG ulHeader = GetHeaderBytes(packed);
    if (ulHeader == 0 || ulHeader > packed.size())
        return {};
    // The span runs to the end of the bytes given and may be shorter or longer than the image;
    // CheckPacked rules out the shorter case.
    return packed.subspan(ulHeader);
}

// Sizes a header before its bytes exist. A count of 0 means all colours of the depth: 8 bits with
// BI_RGB gives 40 + 1024 = 1064.
ULONG DibHeaderCLASS::GetHeaderBytes(ULONG ulBits, DWORD dwCompression, ULONG ulCount)
{
    if (ulCount == 0)
        ulCount = GetDefaultColorCount(ulBits);
    return Saturate(kInfoBytes + 4ull * ulCount + GetMaskBytes(ulBits, dwCompression));
}

ULONG DibHeaderCLASS::GetMaskBytes(ULONG ulBits, DWORD dwCompression)
{
    return dwCompression == BI_BITFIELDS && (ulBits == 16 || ulBits == 32) ? kMaskBytes : 0;
}

ULONG DibHeaderCLASS::GetRowBytes(ULONG ulWidth, ULONG ulBits)
{
    return Saturate(RowBytes64(ulWidth, ulBits));
}

ULONG DibHeaderCLASS::GetDefaultColorCount(ULONG ulBits)
{
    return ulBits <= 8 ? 1u << ulBits : 0;
}

std::span<const BYTE> DibHeaderCLASS::GetDefaultColorTable(ULONG ulBits)
{
    switch (ulBits) {
    case 1:
        return kTable1;
    case 4:
        return kTable4;
    case 8:
        return kTable8;
    default:
        return {};
    }
}

// --- checks of outside headers -----------------------------------------------------

Boolean DibHeaderCLASS::CheckInfoFields(const char* pszFormat, std::span<const BYTE> header, ULONG ulOffset,
                                        std::string& error)
{
    const auto fail = [&](const char* field, std::size_t offset, LLONG value, const char* rule) {
        error = host::FormatError(pszFormat, field, ulOffset + offset, value, rule);
        return FALSE;
    };
    InfoFields fields;
    if (!ReadInfo(header, fields))
        return fail("information header", 0, static_cast<LLONG>(header.size()), "shorter than 40 bytes");
    const LONG  lWidth = fields.lWidth;
    const LONG  lHeight = fields.lHeight;
    const ULONG ulBits = fields.wBitCount;
    const DWORD dwCompression = fields.dwCompression;
    const ULONG ulUsed = fields.dwClrUsed;
    if (lWidth <= 0 || lWidth > kMaxDimension)
        return fail("width", kOffWidth, lWidth, "not between 1 and 32767");
    if (lHeight == 0 || Magnitude(lHeight) > static_cast<ULLONG>(kMaxDimension))
        return fail("height", kOffHeight, lHeight, "0 or beyond 32767 rows");
    if (ulBits != 1 && ulBits != 2 && ulBits != 4 && ulBits != 8 && ulBits != 16 && ulBits != 24 && ulBits != 32)
        return fail("bit count", kOffBitCount, ulBits, "not 1, 2, 4, 8, 16, 24 or 32");
    if (dwCompression != BI_RGB && !(dwCompression == BI_BITFIELDS && (ulBits == 16 || ulBits == 32)))
        return fail("compression", kOffCompression, dwCompression, "not BI_RGB, or BI_BITFIELDS at 16 or 32 bits");
    const ULONG ulMaxUsed = ulBits <= 8 ? 1u << ulBits : kMaxColors;
    if (ulUsed > ulMaxUsed)
        return fail("used colour count", kOffClrUsed, ulUsed, "more than the bit count or the 256-entry table allows");
    // The dimensions are already limited to 32767 here, so the product cannot overflow 64 bits.
    // The largest square passes at 1 bit, 4096 x 32767 or about 128 MiB, and fails at 8 bits with
    // about 1 GiB.
    if (RowBytes64(static_cast<ULLONG>(lWidth), ulBits) * Magnitude(lHeight) > kMaxImageBytes)
        return fail("width x height", kOffWidth, lWidth, "pixels over the 256 MiB limit");
    // The masks are read from behind the 40 bytes, so a BI_BITFIELDS header must be passed with at
    // least 52 bytes.
    if (dwCompression == BI_BITFIELDS) {
        std::array<DWORD, 3> masks{};
        if (!ReadMasks(header, masks))
            return fail("colour masks", kOffMasks, static_cast<LLONG>(header.size()), "missing after the header");
        const bool known = ulBits == 16 ? (masks == kMasks555 || masks == kMasks565) : masks == kMasks888;
        if (!known)
            return fail("red mask", kOffMasks, masks[0],
                        "colour masks other than 5-5-5 or 5-6-5 at 16 bits, 8-8-8 at 32 bits");
    }
    return TRUE;
}

// The 40-byte header at the start of a packed bitmap and its fields.
Boolean DibHeaderCLASS::m_CheckPackedHeader(std::span<const BYTE> packed, std::string& error)
{
    if (packed.size() < kInfoBytes) {
        error = host::FormatError("packed DIB", "length", 0, static_cast<LLONG>(packed.size()),
                                  "shorter than the 40-byte header");
        return FALSE;
    }
    InfoFields fields;
    if (!ReadInfo(packed, fields) || fields.dwSize != kInfoBytes) {
        error = host::FormatError("packed DIB", "header size", kOffSize, fields.dwSize, "not 40");
        return FALSE;
    }
    if (CheckInfoFields("packed DIB", packed, 0, error) == FALSE)
        return FALSE;
    return TRUE;
}

Boolean DibHeaderCLASS::CheckPacked(std::span<const BYTE> packed, std::string& error)
{
    if (m_CheckPackedHeader(packed, error) == FALSE)
        return FALSE;
    // The pixels counted from the dimensions, never from the stored image size.
    const ULLONG ullNeed = static_cast<ULLONG>(GetHeaderBytes(packed)) +
                           static_cast<ULLONG>(GetRowBytes(packed)) * GetHeight(packed);
    if (ullNeed > packed.size()) {
        error = host::FormatError("packed DIB", "length", 0, static_cast<LLONG>(packed.size()),
                                  "shorter than its header, colour table and pixels");
        return FALSE;
    }
    return TRUE;
}
