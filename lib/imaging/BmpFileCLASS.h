#pragma once

#include <span>
#include <string>

#include "lib/core/RootCLASS.h"
#include "lib/platform/FileCLASS.h"

class DibHeaderCLASS;

// A BMP file opened for reading, handed out as its parts (file header,
// information header widened to the 40-byte form, colour table as 4-byte
// entries, pixels) or as one packed bitmap. All numbers little-endian:
//
//   offset  size  field
//   0       2     bfType "BM"
//   2       4     bfSize: the file's length
//   6       4     reserved
//   10      4     bfOffBits: where the pixels start
//   14      4     header size: 12 (OS/2 core header) or 40, 52, 56, 108,
//                 124 (information header; the first 40 bytes are read)
//   14      12    core header: size, width, height, planes, bit count (WORDs)
//   14      40    information header: see DibHeaderCLASS
//   54      12    BI_BITFIELDS masks (after a 40-byte header, or inside a
//                 longer one); the colours follow the whole header
//   26/54   ...   colour table: 3-byte (core) or 4-byte entries
//   bfOffBits     pixels to the end of the file
//
// Open checks every field before anything is read on (see Open). Owns its
// file; one thread.
class BmpFileCLASS : public RootCLASS {
public:
    enum HeaderKind : ULONG {
        Header_Info = 0,  // Windows information header
        Header_Core = 1,  // OS/2 core header
        Header_None = 2,  // nothing read
    };
    static constexpr ULONG kFileHeaderBytes = 14;
    static constexpr ULONG kMinFileBytes = 26;                          // the file and core headers; shorter files are refused
    static constexpr ULONG kMaxFileBytes = (256u << 20) + (64u << 10);  // pixels, headers and table

    BmpFileCLASS();
    BmpFileCLASS(const BmpFileCLASS&) = delete;
    BmpFileCLASS& operator=(const BmpFileCLASS&) = delete;

    Boolean Test() override;
    virtual ~BmpFileCLASS();

    // Opens the file and reads and checks its headers; FALSE, with the reason
    // in GetError, for a file that does not open or breaks a rule: signature,
    // size field other than the length, unknown header size, dimensions, bit
    // count, compression other than BI_RGB or BI_BITFIELDS at 16 and 32
    // bits, masks the reader does not draw, a colour count beyond the bit
    // count, headers or table running into the pixels, pixels past the end
    // or more than a row fewer than the rows need (a shorter last row reads
    // as black).
    Boolean Open(const FileSpecCLASS& fs, ULONG eMode);
    void    Close();
    Boolean IsOpen() const { return m_file.IsOpen(); }
    // Numbers 0 and no header; the file stays as it is.
    void Reset();

    ULONG GetHeaderKind() const { return m_ulKind; }
    ULONG GetColorCount() const { return m_ulColorCount; }
    ULONG GetInfoBytes() const { return 40 + 4 * m_ulColorCount; }
    ULONG GetColorTableBytes() const { return 4 * m_ulColorCount; }
    ULONG GetBitsOffset() const { return m_ulBitsOffset; }
    ULONG GetPixelBytes() const { return m_ulPixelBytes; }
    ULONG GetBitmapBytes() const { return GetInfoBytes() + m_ulPixelBytes; }
    // The reason the last Open failed; empty after a success.
    const std::string& GetError() const { return m_error; }

    // Each read fills the front of the buffer and answers TRUE only when
    // every byte it needs was read; FALSE for a buffer too small.
    Boolean ReadFileHeader(std::span<BYTE> buffer);
    Boolean ReadInfoHeader(std::span<BYTE> buffer);
    Boolean ReadColorTable(std::span<BYTE> buffer);
    Boolean ReadInfo(std::span<BYTE> buffer);
    Boolean ReadInfo(DibHeaderCLASS& dhdr);
    // The first buffer-size bytes of the pixels; FALSE when the file has fewer.
    Boolean ReadPixels(std::span<BYTE> buffer);
    // Header at 0, colour table at 40, pixels at 40 + 4 x colour count.
    Boolean ReadBitmap(std::span<BYTE> buffer);

    // TRUE when the header's size field is not 40; FALSE for no header.
    static Boolean IsCoreHeader(std::span<const BYTE> header);

private:
    Boolean m_Fail(const char* field, ULONG ulOffset, LLONG value, const char* rule);
    Boolean m_ReadAt(ULONG ulPos, std::span<BYTE> buffer);

    FileCLASS   m_file;
    ULONG       m_ulKind = Header_None;
    ULONG       m_ulColorCount = 0;
    ULONG       m_ulBitsOffset = 0;
    ULONG       m_ulPixelBytes = 0;
    ULONG       m_ulHeaderSize = 0;  // the stored header size
    Boolean     m_bMasks = FALSE;    // BI_BITFIELDS masks stand first in the table
    std::string m_error;
};
