#include "lib/imaging/RiffFileCLASS.h"

#include <array>

#include "host/ByteReader.h"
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
    return StringToFourCC("PAL") == 0x204C4150 && StringToFourCC("data") == 0x61746164;
}

Boolean RiffFileCLASS::Open(FileCLASS& file, ULONG /*ulFlags*/)
{
    Close();
    if (!file.IsOpen())
        return FALSE;
    m_pFile = &file;
    m_ulPos = 0;
    m_ulLength = file.GetLength();
    return TRUE;
}

Boolean RiffFileCLASS::Open(const FileSpecCLASS& fs, ULONG /*ulFlags*/)
{
    Close();
    if (m_fileOwn.Open(fs, FileCLASS::Mode_Read) == FALSE)
        return FALSE;
    m_pFile = &m_fileOwn;
    m_ulPos = 0;
    m_ulLength = m_fileOwn.GetLength();
    return TRUE;
}

void RiffFileCLASS::Close()
{
    if (m_pFile == &m_fileOwn)
        m_fileOwn.Close();
    m_pFile = nullptr;
    m_ulPos = 0;
    m_ulLength = 0;
}

Boolean RiffFileCLASS::IsOpen() const
{
    return m_pFile != nullptr && m_pFile->IsOpen();
}

LONG RiffFileCLASS::Read(std::span<BYTE> buffer)
{
    if (!IsOpen() || buffer.empty() || m_ulPos >= m_ulLength)
        return 0;
    const ULONG ulWant = static_cast<ULONG>(std::min<ULLONG>(buffer.size(), m_ulLength - m_ulPos));
    ULONG       ulRead = 0;
    (void)m_pFile->Read(buffer.data(), ulWant, m_ulPos, &ulRead);
    m_ulPos += ulRead;
    return static_cast<LONG>(ulRead);
}

LONG RiffFileCLASS::Seek(LONG lOffset, ULONG ePos)
{
    if (!IsOpen())
        return -1;
    LLONG base = 0;
    if (ePos == FileCLASS::Pos_Curr)
        base = m_ulPos;
    else if (ePos == FileCLASS::Pos_End)
        base = m_ulLength;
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

Boolean RiffFileCLASS::Descend(MMCKINFO& chunk, const MMCKINFO* pParent, ULONG ulFlags)
{
    m_error.clear();
    if (!IsOpen())
        return m_Fail("file", 0, 0, "not open");
    const DWORD dwRiff = StringToFourCC("RIFF");
    const DWORD dwList = StringToFourCC("LIST");
    ULLONG      ullEnd = m_ulLength;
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
        const ULONG          ulHeader = ullPos + 12 <= ullEnd ? 12 : 8;
        if (m_pFile->Read(header.data(), ulHeader, static_cast<ULONG>(ullPos), &ulRead) == FALSE)
            return m_Fail("chunk header", static_cast<ULONG>(ullPos), ulRead, "cannot be read");
        const DWORD  dwId = qfGetLE32(header, 0);
        const DWORD  dwSize = qfGetLE32(header, 4);
        const ULLONG ullData = ullPos + 8;
        if (ullData + dwSize > ullEnd)
            return m_Fail("chunk size", static_cast<ULONG>(ullPos + 4), dwSize,
                          "runs past the end of its parent or the file");
        const bool bHasType = dwId == dwRiff || dwId == dwList;
        if (bHasType && (dwSize < 4 || ulHeader < 12))
            return m_Fail("chunk size", static_cast<ULONG>(ullPos + 4), dwSize, "too small for a form type");
        const DWORD dwType = bHasType ? qfGetLE32(header, 8) : 0;
        const bool  bMatch = !bSearch || (dwId == dwWantId && (!bForm || dwType == chunk.fccType));
        if (bMatch) {
            chunk.ckid = dwId;
            chunk.cksize = dwSize;
            chunk.fccType = dwType;
            chunk.dwDataOffset = static_cast<DWORD>(ullData);
            chunk.dwFlags = 0;
            m_ulPos = static_cast<ULONG>(ullData + (bHasType ? 4 : 0));
            return TRUE;
        }
        ullPos = ullData + dwSize + (dwSize & 1);
    }
    return m_Fail("chunk", static_cast<ULONG>(std::min<ULLONG>(ullPos, m_ulLength)), dwWantId, "not found");
}

DWORD RiffFileCLASS::StringToFourCC(const char* pszCode)
{
    DWORD dwCode = 0;
    bool  bEnd = pszCode == nullptr;
    for (int i = 0; i < 4; ++i) {
        const BYTE ch = bEnd || pszCode[i] == '\0' ? ' ' : static_cast<BYTE>(pszCode[i]);
        bEnd = bEnd || pszCode[i] == '\0';
        dwCode |= static_cast<DWORD>(ch) << (8 * i);
    }
    return dwCode;
}
