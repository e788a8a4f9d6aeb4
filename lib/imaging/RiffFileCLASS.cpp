/*
 * Reads and writes RIFF chunks in a file, either the caller's or one it opens itself, with an
 * optional buffer that the caller fills or drains through the pointers of an MMIOINFO. The logical
 * position is m_ulPos, the file offset of the buffer's first byte, plus m_ulNext. m_Commit writes
 * pending buffer bytes and folds m_ulNext into m_ulPos, so reading, seeking, walking chunks,
 * replacing the buffer and flushing run it first. Buffer access goes GetInfo, work through the
 * pointers, then Advance or SetInfo; Advance hands back fresh pointers, while after other commits
 * GetInfo must be called again.
 */
#include "lib/imaging/RiffFileCLASS.h"

#include <algorithm>
#include <array>
#include <functional>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DibBytes.h"

RiffFileCLASS::RiffFileCLASS() = default;

RiffFileCLASS::RiffFileCLASS(FileCLASS& file)
{
    (void)Open(file, MMIO_ALLOCBUF);
}

RiffFileCLASS::RiffFileCLASS(const FileSpecCLASS& fs)
{
    (void)Open(fs, 0);
}

RiffFileCLASS::~RiffFileCLASS()
{
    Close();
}

Boolean RiffFileCLASS::Test()
{
    SelfCheckCLASS check;
    check(StringToFourCC("PAL") == 0x204C4150, "StringToFourCC(\"PAL\") == 'PAL '");
    check(StringToFourCC("data") == 0x61746164, "StringToFourCC(\"data\") == 'data'");
    return check.Ok();
}

Boolean RiffFileCLASS::Open(FileCLASS& file, ULONG ulFlags)
{
    Close();
    if (!file.IsOpen())
        return FALSE;
    // The file is borrowed: it must outlive its use here, and Close leaves it open. Its length is
    // cached below and afterwards grows only through m_WriteAt.
    m_pFile = &file;
    m_ulPos = 0;
    m_ulLength = file.GetLength();
    if ((ulFlags & MMIO_ALLOCBUF) != 0)
        (void)SetBuffer(nullptr, MMIO_DEFAULTBUFFER);
    return TRUE;
}

Boolean RiffFileCLASS::Open(const FileSpecCLASS& fs, ULONG ulFlags)
{
    Close();
    ULONG eMode = FileCLASS::Mode_Read;
    if ((ulFlags & MMIO_CREATE) != 0)
        eMode = FileCLASS::Mode_Create;
    else if ((ulFlags & (MMIO_WRITE | MMIO_READWRITE)) != 0)
        eMode = FileCLASS::Mode_Write;
    if (m_fileOwn.Open(fs, eMode) == FALSE)
        return FALSE;
    m_pFile = &m_fileOwn;
    m_ulPos = 0;
    m_ulLength = m_fileOwn.GetLength();
    if ((ulFlags & MMIO_ALLOCBUF) != 0)
        (void)SetBuffer(nullptr, MMIO_DEFAULTBUFFER);
    return TRUE;
}

void RiffFileCLASS::Close()
{
    // Pending bytes must go out while the file is still attached. A failed write is not reported
    // here; calling Flush beforehand reports it.
    if (IsOpen())
        (void)m_Commit();
    if (m_pFile == &m_fileOwn)
        m_fileOwn.Close();
    m_pFile = nullptr;
    m_ulPos = 0;
    m_ulLength = 0;
    m_bufOwn = std::vector<BYTE>();
    m_pchBuffer = nullptr;
    m_lBufBytes = 0;
    m_ulNext = 0;
    m_ulEndRead = 0;
    m_bDirty = FALSE;
}

Boolean RiffFileCLASS::IsOpen() const
{
    return m_pFile != nullptr && m_pFile->IsOpen();
}

LONG RiffFileCLASS::Read(std::span<BYTE> buffer)
{
    // The commit has to precede the position test because it moves m_ulPos. The read then goes
    // straight to the caller's memory, bypassing the buffer.
    if (!IsOpen() || buffer.empty() || !m_Commit() || m_ulPos >= m_ulLength)
        return 0;
    const ULONG ulWant = static_cast<ULONG>(std::min<ULLONG>(buffer.size(), m_ulLength - m_ulPos));
    ULONG       ulRead = 0;
    (void)m_pFile->Read(buffer.data(), ulWant, m_ulPos, &ulRead);
    m_ulPos += ulRead;
    return static_cast<LONG>(ulRead);
}

LONG RiffFileCLASS::Seek(LONG lOffset, ULONG ePos)
{
    if (!IsOpen() || !m_Commit())
        return -1;
    LLONG base = 0;
    if (ePos == FileCLASS::Pos_Curr)
        base = m_ulPos;
    else if (ePos == FileCLASS::Pos_End)
        base = m_ulLength;
    // Worked in 64 bits so the sum cannot wrap. The end itself is allowed: with 100 bytes, Pos_End
    // and -20 give 80, while Pos_End and 1 fail with -1.
    const LLONG target = base + lOffset;
    if (target < 0 || target > static_cast<LLONG>(m_ulLength))
        return -1;
    m_ulPos = static_cast<ULONG>(target);
    return static_cast<LONG>(m_ulPos);
}

Boolean RiffFileCLASS::m_Fail(const char* field, ULONG ulOffset, LLONG value, const char* rule)
{
    m_error = host::FormatError("RIFF", field, ulOffset, value, rule);
    return FALSE;
}

// Walks sibling chunks from the current position and fills chunk with the first match; without a
// find flag the next chunk matches whatever its id. After a failed search the position stays where
// the commit left it, so another search can start from the same place.
Boolean RiffFileCLASS::Descend(MMCKINFO& chunk, const MMCKINFO* pParent, ULONG ulFlags)
{
    m_error.clear();
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    if (!m_Commit())
        return FALSE;
    const DWORD dwRiff = StringToFourCC("RIFF");
    const DWORD dwList = StringToFourCC("LIST");
    ULLONG      ullEnd = m_ulLength;
    // A parent's size counts from dwDataOffset, form type included: a RIFF chunk at 0 with size
    // 100 ends at 108.
    if (pParent != nullptr)
        ullEnd = std::min<ULLONG>(ullEnd, static_cast<ULLONG>(pParent->dwDataOffset) + pParent->cksize);
    const DWORD dwWantId = (ulFlags & MMIO_FINDRIFF) ? dwRiff : (ulFlags & MMIO_FINDLIST) ? dwList
                                                                                          : chunk.ckid;
    const bool  bSearch = (ulFlags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
    const bool  bForm = (ulFlags & (MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;

    // Each step moves at least the 8 header bytes, so the walk ends.
    ULLONG ullPos = m_ulPos;
    while (ullPos + 8 <= ullEnd) {
        std::array<BYTE, 12> header{};
        ULONG                ulRead = 0;
        // A plain chunk near the end may have fewer than 12 bytes left, so the form type is
        // fetched only where it fits.
        const ULONG          ulHeader = ullPos + 12 <= ullEnd ? 12 : 8;
        if (m_pFile->Read(header.data(), ulHeader, static_cast<ULONG>(ullPos), &ulRead) == FALSE)
            return m_Fail("chunk header", static_cast<ULONG>(ullPos), ulRead, "cannot be read");
        // id (4), size (4), and the form type (4) of a RIFF or LIST chunk
        const std::span<const BYTE> got = std::span<const BYTE>(header).first(std::min<ULONG>(ulRead, ulHeader));
        DWORD                       dwId = 0;
        DWORD                       dwSize = 0;
        if (!qfGetLE32(got, 0, dwId) || !qfGetLE32(got, 4, dwSize))
            return m_Fail("chunk header", static_cast<ULONG>(ullPos), ulRead, "shorter than 8 bytes");
        const ULLONG ullData = ullPos + 8;
        // The 64-bit sum keeps a size near 4 GiB from wrapping past the test. Skipped chunks are
        // checked too, since the next header is found through their size.
        if (ullData + dwSize > ullEnd)
            return m_Fail("chunk size", static_cast<ULONG>(ullPos + 4), dwSize,
                          "runs past the end of its parent or the file");
        const bool bHasType = dwId == dwRiff || dwId == dwList;
        DWORD      dwType = 0;
        if (bHasType && (dwSize < 4 || !qfGetLE32(got, 8, dwType)))
            return m_Fail("chunk size", static_cast<ULONG>(ullPos + 4), dwSize, "too small for a form type");
        const bool bMatch = !bSearch || (dwId == dwWantId && (!bForm || dwType == chunk.fccType));
        if (bMatch) {
            chunk.ckid = dwId;
            chunk.cksize = dwSize;
            chunk.fccType = dwType;
            chunk.dwDataOffset = static_cast<DWORD>(ullData);
            chunk.dwFlags = 0;
            // For a RIFF or LIST the position goes past the form type to the first child, while
            // dwDataOffset stays on the type.
            m_ulPos = static_cast<ULONG>(ullData + (bHasType ? 4 : 0));
            return TRUE;
        }
        // Odd-sized chunks are followed by a pad byte that their size leaves out: data at 20 with
        // size 5 puts the next header at 26.
        ullPos = ullData + dwSize + (dwSize & 1);
    }
    return m_Fail("chunk", static_cast<ULONG>(std::min<ULLONG>(ullPos, m_ulLength)), dwWantId, "not found");
}

Boolean RiffFileCLASS::CreateChunk(MMCKINFO& chunk, ULONG ulFlags)
{
    m_error.clear();
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    if (!m_Commit())
        return FALSE;
    const bool  bForm = (ulFlags & (MMIO_CREATERIFF | MMIO_CREATELIST)) != 0;
    const DWORD dwId = (ulFlags & MMIO_CREATERIFF) != 0   ? StringToFourCC("RIFF")
                       : (ulFlags & MMIO_CREATELIST) != 0 ? StringToFourCC("LIST")
                                                          : chunk.ckid;
    if (bForm && chunk.cksize < 4)
        return m_Fail("chunk size", m_ulPos + 4, chunk.cksize, "too small for a form type");
    std::array<BYTE, 12> header{};
    host::PutLE<DWORD>(header, 0, dwId);
    host::PutLE<DWORD>(header, 4, chunk.cksize);
    host::PutLE<DWORD>(header, 8, chunk.fccType);
    const std::span<const BYTE> bytes(header.data(), bForm ? 12 : 8);
    if (!m_WriteAt(m_ulPos, bytes))
        return FALSE;
    chunk.ckid = dwId;
    // Taken before the position moves: a RIFF header written at 0 gives data offset 8 and leaves
    // the position at 12.
    chunk.dwDataOffset = m_ulPos + 8;
    chunk.dwFlags = MMIO_DIRTY;
    m_ulPos += static_cast<ULONG>(bytes.size());
    return TRUE;
}

Boolean RiffFileCLASS::SetBuffer(BYTE* pchBuffer, LONG lBytes)
{
    m_error.clear();
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    if (lBytes < 0 || lBytes > kMaxBufferBytes)
        return m_Fail("buffer size", m_ulPos, lBytes, "outside 0 to 16 MiB");
    if (!m_Commit())
        return FALSE;
    // A null pointer with a size asks for an owned buffer; a size of 0 means none. A buffer passed
    // in stays the caller's and must remain valid until it is replaced or the file is closed.
    if (pchBuffer == nullptr && lBytes > 0) {
        m_bufOwn.assign(static_cast<std::size_t>(lBytes), 0);
        m_pchBuffer = m_bufOwn.data();
    } else {
        m_bufOwn = std::vector<BYTE>();
        m_pchBuffer = lBytes > 0 ? pchBuffer : nullptr;
    }
    m_lBufBytes = m_pchBuffer != nullptr ? lBytes : 0;
    return TRUE;
}

Boolean RiffFileCLASS::GetInfo(MMIOINFO& info)
{
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    m_FillInfo(info);
    return TRUE;
}

Boolean RiffFileCLASS::SetInfo(const MMIOINFO& info)
{
    m_error.clear();
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    return m_TakeInfo(info);
}

Boolean RiffFileCLASS::Advance(MMIOINFO& info, ULONG ulFlags)
{
    m_error.clear();
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    if (m_pchBuffer == nullptr)
        return m_Fail("buffer", m_ulPos, 0, "none to advance");
    // The pointers are checked before the commit uses them. With the buffer at file offset 1000
    // and pchNext 60 bytes in, the commit moves it to 1060 and the refill starts there.
    if (!m_TakeInfo(info) || !m_Commit())
        return FALSE;
    // At the end of the file nothing is read and the call still succeeds; pchNext equal to
    // pchEndRead tells the caller.
    if ((ulFlags & MMIO_WRITE) == 0 && m_ulPos < m_ulLength) {
        const ULONG ulWant = std::min(static_cast<ULONG>(m_lBufBytes), m_ulLength - m_ulPos);
        ULONG       ulRead = 0;
        (void)m_pFile->Read(m_pchBuffer, ulWant, m_ulPos, &ulRead);
        m_ulEndRead = ulRead;
    }
    m_FillInfo(info);
    return TRUE;
}

Boolean RiffFileCLASS::Flush(ULONG /*ulFlags*/)
{
    m_error.clear();
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    if (!m_Commit())
        return FALSE;
    m_pFile->Flush();
    return TRUE;
}

Boolean RiffFileCLASS::m_WriteAt(ULONG ulOffset, std::span<const BYTE> bytes)
{
    if (bytes.empty())
        return TRUE;
    const ULLONG ullEnd = static_cast<ULLONG>(ulOffset) + bytes.size();
    if (ullEnd > 0xFFFFFFFFull)
        return m_Fail("write", ulOffset, static_cast<LLONG>(bytes.size()), "past 4 GiB");
    ULONG ulWritten = 0;
    if (m_pFile->Seek(ulOffset) == FALSE ||
        m_pFile->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &ulWritten) == FALSE ||
        ulWritten != bytes.size())
        return m_Fail("write", ulOffset, static_cast<LLONG>(bytes.size()), "cannot be written");
    m_ulLength = std::max(m_ulLength, static_cast<ULONG>(ullEnd));
    return TRUE;
}

Boolean RiffFileCLASS::m_Commit()
{
    if (m_bDirty) {
        // Covers both the bytes read and those stored past them: with 100 read and pchNext at 10,
        // 100 are written but the position moves by 10; with pchNext at 120, 120 are written. A
        // failed write leaves the offsets and the dirty flag as they were.
        const ULONG ulBytes = std::max(m_ulNext, m_ulEndRead);
        if (!m_WriteAt(m_ulPos, m_Buffer().first(ulBytes)))
            return FALSE;
        m_bDirty = FALSE;
    }
    m_ulPos += m_ulNext;
    m_ulNext = 0;
    m_ulEndRead = 0;
    return TRUE;
}

Boolean RiffFileCLASS::m_TakeInfo(const MMIOINFO& info)
{
    // Unlike the built-in operator, std::less_equal also gives a defined order to pointers into
    // unrelated memory, which info may hold.
    const std::less_equal<> atOrBefore;
    const BYTE*             pchEnd = m_pchBuffer + m_lBufBytes;
    if (m_pchBuffer == nullptr || info.pchBuffer != m_pchBuffer)
        return m_Fail("buffer", m_ulPos, 0, "not the one GetInfo gave");
    if (!atOrBefore(m_pchBuffer, info.pchNext) || !atOrBefore(info.pchNext, pchEnd) ||
        !atOrBefore(m_pchBuffer, info.pchEndRead) || !atOrBefore(info.pchEndRead, pchEnd))
        return m_Fail("buffer pointer", m_ulPos, 0, "outside the buffer");
    // Once set, dirty lasts until a commit: clearing the flag in info does not take it back.
    const bool  bDirty = m_bDirty || (info.dwFlags & MMIO_DIRTY) != 0;
    const ULONG ulNext = static_cast<ULONG>(info.pchNext - m_pchBuffer);
    const ULONG ulEndRead = static_cast<ULONG>(info.pchEndRead - m_pchBuffer);
    // Bytes past those read from the file hold nothing unless written.
    if (!bDirty && ulNext > ulEndRead)
        return m_Fail("buffer pointer", m_ulPos + ulNext, ulNext, "past the bytes read without MMIO_DIRTY");
    m_ulNext = ulNext;
    m_ulEndRead = ulEndRead;
    m_bDirty = bDirty ? TRUE : FALSE;
    return TRUE;
}

void RiffFileCLASS::m_FillInfo(MMIOINFO& info) const
{
    info.dwFlags = m_bDirty ? MMIO_DIRTY : 0;
    info.cchBuffer = m_lBufBytes;
    info.pchBuffer = m_pchBuffer;
    info.pchNext = m_pchBuffer != nullptr ? m_pchBuffer + m_ulNext : nullptr;
    info.pchEndRead = m_pchBuffer != nullptr ? m_pchBuffer + m_ulEndRead : nullptr;
    info.pchEndWrite = m_pchBuffer != nullptr ? m_pchBuffer + m_lBufBytes : nullptr;
    info.lBufOffset = static_cast<LONG>(m_ulPos);
    info.lDiskOffset = static_cast<LONG>(m_ulPos + m_ulEndRead);
}

DWORD RiffFileCLASS::StringToFourCC(const char* pszCode)
{
    DWORD dwCode = 0;
    bool  bEnd = pszCode == nullptr;
    for (int i = 0; i < 4; ++i) {
        // The flag stops reading at the terminator and pads with spaces; the first character takes
        // the lowest byte, so "PAL" gives 0x204C4150 and null gives 0x20202020.
        const BYTE ch = bEnd || pszCode[i] == '\0' ? ' ' : static_cast<BYTE>(pszCode[i]);
        bEnd = bEnd || pszCode[i] == '\0';
        dwCode |= static_cast<DWORD>(ch) << (8 * i);
    }
    return dwCode;
}
