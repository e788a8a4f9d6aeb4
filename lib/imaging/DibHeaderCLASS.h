#pragma once

#include <span>
#include <string>
#include <vector>

#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/SizeCLASS.h"

class LogPaletteCLASS;

// The BITMAPINFO of a device-independent bitmap, held as one byte block:
//
//   offset  size  field
//   0       4     header size, 40
//   4       4     width (signed)
//   8       4     height (signed; negative: rows run top-down)
//   12      2     planes, 1
//   14      2     bit count
//   16      4     compression: 0 BI_RGB, 3 BI_BITFIELDS
//   20      4     image size in bytes (0: row bytes x |height|)
//   24      8     horizontal and vertical pixels per metre
//   32      4     used-colour count
//   36      4     important-colour count
//   40      12    red, green, blue masks: BI_BITFIELDS at 16 or 32 bits only
//   40/52   4n    colour table: blue, green, red, reserved (or 16-bit palette
//                 indices in a one-to-one header)
//
// The block only grows. An object without a block answers 0, null or the
// stated default everywhere. Owned by its holder; one thread.
class DibHeaderCLASS : public RootCLASS {
public:
    enum RgbMaskType : ULONG {
        RgbMask_555 = 0,
        RgbMask_565 = 1,
        RgbMask_888 = 2,
        RgbMask_None = 3,
        RgbMask_Default = 4,
    };
    static constexpr DWORD  BI_RGB = 0;
    static constexpr DWORD  BI_BITFIELDS = 3;
    static constexpr ULONG  kInfoBytes = 40;                // the information header
    static constexpr ULONG  kMaskBytes = 12;                // three DWORD colour masks
    static constexpr ULONG  kMaxColors = 256;               // largest colour table
    static constexpr LONG   kMaxDimension = 32767;          // widest and tallest bitmap read from outside
    static constexpr ULLONG kMaxImageBytes = 256ull << 20;  // largest pixel block read from outside

    struct NoBlockTag {};

    // A new 44-byte block (the header and room for one entry).
    DibHeaderCLASS();
    // No block until a load.
    explicit DibHeaderCLASS(NoBlockTag);
    DibHeaderCLASS(const DibHeaderCLASS& dhdr);
    // Copies the whole block when both objects have one; otherwise nothing.
    DibHeaderCLASS& operator=(const DibHeaderCLASS& dhdr);

    Boolean Test() override;
    virtual ~DibHeaderCLASS();

    // --- loading (each ends in the build step) ------------------------------------
    // A 40-byte information header: its rectangle, height as stored, bit count.
    Boolean LoadInfoHeader(std::span<const BYTE> header);
    // A 12-byte core header: 16-bit width, height and bit count.
    Boolean LoadCoreHeader(std::span<const BYTE> header);
    // A packed BITMAPINFO (header, masks, colour table): its rectangle, bit
    // count, colour table, count and mask kind. FALSE, with the reason in
    // error, when the header breaks a rule or the table runs past the bytes.
    Boolean Load(std::span<const BYTE> packed, std::string& error);
    // A rectangle, a resolved bit count and n colours of 4 bytes each (blue,
    // green, red, reserved); an empty table takes the default colours.
    Boolean Load(const RectCLASS& rc, ULONG ulBits, std::span<const BYTE> table, ULONG ulCount);
    // The entries of a palette record as the table at depths up to 8 bits.
    Boolean Load(const RectCLASS& rc, ULONG ulBits, const LogPaletteCLASS& lpal);

    void Unload();
    // Ensures the block holds at least ulBytes; FALSE when that fails.
    Boolean SetSize(ULONG ulBytes);
    // The header fields as in a new block; the colour table stays.
    void    Reset();
    Boolean SetColorMask(ULONG eKind);
    Boolean SetBpp(ULONG ulBits);
    // This header with the colour table replaced by 16-bit indices 0, 1, ...
    Boolean LoadOneToOne(const DibHeaderCLASS& dhdrSource);
    // Stores the image size field (a bitmap made from a header keeps its
    // own pixel count, never one read from outside).
    void SetImageSize(ULONG ulBytes);
    // Copies count entries to +52 (after the masks) or +40.
    void SetColorTable(std::span<const BYTE> table, ULONG ulCount, Boolean bAfterMasks);

    // --- the block and its values ----------------------------------------------
    std::span<const BYTE> GetBitmapInfo() const { return m_block; }
    std::span<BYTE>       GetBitmapInfo() { return m_block; }
    Boolean               HasBlock() const { return !m_block.empty(); }
    // The bytes from +40 on (masks, then colours); empty when there is no block.
    std::span<const BYTE> GetColorTable() const;

    ULONG     GetBpp() const { return GetBpp(m_block); }
    LONG      GetWidth() const { return GetWidth(m_block); }
    ULONG     GetHeight() const { return GetHeight(m_block); }
    RectCLASS GetRect() const { return GetRect(m_block); }
    SizeCLASS GetSize() const { return GetSize(m_block); }
    DWORD     GetCompression() const { return GetCompression(m_block); }
    ULONG     GetColorMask() const { return GetColorMask(m_block); }
    ULONG     GetColorCount() const { return GetColorCount(m_block); }
    ULONG     GetMaskBytes() const { return GetMaskBytes(m_block); }
    ULONG     GetHeaderBytes() const { return GetHeaderBytes(m_block); }
    ULONG     GetImageBytes() const { return GetImageBytes(m_block); }
    ULONG     GetTotalBytes() const { return GetTotalBytes(m_block); }
    ULONG     GetRowBytes() const { return GetRowBytes(m_block); }
    Boolean   IsBottomUp() const { return IsBottomUp(m_block); }

    // The same on a raw BITMAPINFO; fewer than 40 bytes count as no header.
    static ULONG     GetBpp(std::span<const BYTE> info);
    static LONG      GetWidth(std::span<const BYTE> info);
    static ULONG     GetHeight(std::span<const BYTE> info);
    static RectCLASS GetRect(std::span<const BYTE> info);
    static SizeCLASS GetSize(std::span<const BYTE> info);
    static DWORD     GetCompression(std::span<const BYTE> info);
    static ULONG     GetColorMask(std::span<const BYTE> info);
    static ULONG     GetColorCount(std::span<const BYTE> info);
    static ULONG     GetMaskBytes(std::span<const BYTE> info);
    static ULONG     GetHeaderBytes(std::span<const BYTE> info);
    static ULONG     GetImageBytes(std::span<const BYTE> info);
    static ULONG     GetTotalBytes(std::span<const BYTE> info);
    static ULONG     GetRowBytes(std::span<const BYTE> info);
    static Boolean   IsBottomUp(std::span<const BYTE> info);
    // The pixel bytes of a packed bitmap: what follows its header bytes.
    static std::span<const BYTE> GetBits(std::span<const BYTE> packed);

    // The rules on loose values; a count of 0 takes the default count.
    static ULONG GetHeaderBytes(ULONG ulBits, DWORD dwCompression, ULONG ulCount);
    static ULONG GetMaskBytes(ULONG ulBits, DWORD dwCompression);
    static ULONG GetRowBytes(ULONG ulWidth, ULONG ulBits);
    static ULONG GetDefaultColorCount(ULONG ulBits);

    // Checks the fields of an information header read from outside (a file
    // or a packed bitmap) against the rules every reader relies on; FALSE
    // with a message naming the field. ulOffset is where the header starts.
    static Boolean CheckInfoFields(const char* pszFormat, std::span<const BYTE> header, ULONG ulOffset,
                                   std::string& error);
    // A whole packed bitmap: header, masks, colour table and pixels fit.
    static Boolean CheckPacked(std::span<const BYTE> packed, std::string& error);
    // The default 4-byte colour table of 1, 4 or 8 bits (empty otherwise).
    static std::span<const BYTE> GetDefaultColorTable(ULONG ulBits);

private:
    Boolean        m_Build(const RectCLASS& rc, ULONG ulBits, std::span<const BYTE> table, ULONG ulCount,
                           ULONG eKind);
    void           m_InitBlock();
    static Boolean m_CheckPackedHeader(std::span<const BYTE> packed, std::string& error);

    std::vector<BYTE> m_block;  // empty: no header
};
