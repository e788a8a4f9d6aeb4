// Storage, construction, assignment, copies in and out, appending and
// prepending, lengths and indexing of StrCLASS.

#include "lib/core/StrCLASS.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Largest buffer a string asks for; larger requests fail like an allocation
// failure instead of wrapping the 32-bit size arithmetic.
constexpr ULLONG ullMAX_BUFFER = 0x7FFFFFF0u;

// A zero-filled buffer of ulSize bytes, or null when it cannot be had.
std::unique_ptr<CHAR[]> NewBuffer(ULLONG ullSize)
{
    if (ullSize == 0 || ullSize > ullMAX_BUFFER)
        return nullptr;
    return std::unique_ptr<CHAR[]>(new (std::nothrow) CHAR[static_cast<std::size_t>(ullSize)]());
}

// Length of a text, looking at no more than ulMax characters.
ULONG BoundedLen(const CHAR* psz, ULONG ulMax)
{
    if (psz == nullptr)
        return 0;
    const void* pZero = std::memchr(psz, 0, ulMax);
    return pZero == nullptr ? ulMax : static_cast<ULONG>(static_cast<const CHAR*>(pZero) - psz);
}

// The 8-bit code page (1252): wide characters of bytes 0x80 to 0x9F.
// The five unassigned bytes map to the control character of their value.
constexpr WCHAR awCP_80_9F[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

WCHAR ByteToWide(CHAR ch)
{
    const BYTE b = static_cast<BYTE>(ch);
    if (b >= 0x80 && b <= 0x9F)
        return awCP_80_9F[b - 0x80];
    return static_cast<WCHAR>(b);
}

CHAR WideToByte(WCHAR w)
{
    if (w < 0x80 || (w >= 0xA0 && w <= 0xFF))
        return static_cast<CHAR>(w);
    for (std::size_t i = 0; i < std::size(awCP_80_9F); ++i) {
        if (awCP_80_9F[i] == w)
            return static_cast<CHAR>(0x80 + i);
    }
    return '?';
}

}  // namespace

// --- buffer rule -------------------------------------------------------------

ULONG StrCLASS::m_CalcBufferSize(ULONG ulBytes)
{
    const ULLONG ullSize = (ULLONG{ulBytes} & ~ULLONG{7}) + 8;
    return ullSize > ullMAX_BUFFER ? 0 : static_cast<ULONG>(ullSize);
}

CHAR& StrCLASS::m_Scratch()
{
    static CHAR s_chScratch = 0;
    s_chScratch = 0;
    return s_chScratch;
}

Boolean StrCLASS::m_Rebuild(ULLONG ullNeeded, std::initializer_list<TextRun> runs)
{
    if (ullNeeded > ullMAX_BUFFER)
        return FALSE;
    const ULONG             ulNewSize = m_CalcBufferSize(static_cast<ULONG>(ullNeeded));
    std::unique_ptr<CHAR[]> pNew = NewBuffer(ulNewSize);
    if (!pNew)
        return FALSE;
    ULONG ulAt = 0;
    for (const TextRun& run : runs) {
        const ULONG ulCount = std::min(run.ulCount, ulNewSize - 1 - ulAt);
        if (ulCount == 0)
            continue;
        if (run.pSource != nullptr)
            std::memcpy(pNew.get() + ulAt, run.pSource, ulCount);
        else
            std::memset(pNew.get() + ulAt, run.chFill, ulCount);
        ulAt += ulCount;
    }
    pNew[ulAt] = '\0';
    m_pszBuffer = std::move(pNew);
    m_ulBufferSize = ulNewSize;
    return TRUE;
}

Boolean StrCLASS::m_Reserve(ULLONG ullNeeded)
{
    if (m_pszBuffer != nullptr && m_ulBufferSize >= ullNeeded)
        return TRUE;
    return ullNeeded <= ullMAX_BUFFER && m_SetBufferSize(static_cast<ULONG>(ullNeeded));
}

Boolean StrCLASS::m_SetBufferSize(ULONG ulSize)
{
    if (ulSize == m_ulBufferSize)
        return TRUE;
    if (ulSize == 0) {
        m_pszBuffer.reset();
        m_ulBufferSize = 0;
        return TRUE;
    }
    return m_Rebuild(ulSize, {TextRun::Copy(m_pszBuffer.get(), GetLength())});
}

void StrCLASS::m_Assign(const CHAR* psz, ULONG ulLength, ULONG ulSize)
{
    m_pBlobData.reset();
    if (psz == nullptr || ulSize == 0 ||
        !m_Rebuild(ulSize, {TextRun::Copy(psz, BoundedLen(psz, std::min(ulLength, ulSize - 1)))})) {
        m_pszBuffer.reset();
        m_ulBufferSize = 0;
    }
}

void StrCLASS::m_AssignChrs(CHAR ch, ULONG ulCount, ULONG ulSize)
{
    m_pBlobData.reset();
    if (ulSize == 0 || !m_Rebuild(ulSize, {TextRun::Fill(ch, std::min(ulCount, ulSize - 1))})) {
        m_pszBuffer.reset();
        m_ulBufferSize = 0;
    }
}

// --- construction --------------------------------------------------------------

StrCLASS::StrCLASS() = default;

StrCLASS::StrCLASS(const CHAR* psz)
{
    const ULONG ulLen = qfStrLen(psz);
    m_Assign(psz, ulLen, ulLen + 1);
}

StrCLASS::StrCLASS(const StrCLASS& str) : PersistFieldCLASS(str)
{
    const ULONG ulLen = str.GetLength();
    m_Assign(str.m_pszBuffer.get(), ulLen, ulLen + 1);
}

StrCLASS::StrCLASS(const CHAR* psz, ULONG ulLength, ULONG ulCapacity)
{
    m_Assign(psz, ulLength, ulCapacity + 1);
}

StrCLASS::StrCLASS(const StrCLASS& str, ULONG ulLength, ULONG ulCapacity)
{
    m_Assign(str.m_pszBuffer.get(), ulLength, ulCapacity + 1);
}

StrCLASS::StrCLASS(const StrCLASS& str, ULONG ulCount) : StrCLASS(str.m_pszBuffer.get(), ulCount) {}

StrCLASS::StrCLASS(const CHAR* psz, ULONG ulCount)
{
    const ULONG ulLen = BoundedLen(psz, ulCount);
    m_Assign(psz, ulLen, ulLen + 1);
}

StrCLASS::StrCLASS(CHAR ch, ULONG ulCount)
{
    m_AssignChrs(ch, ulCount, ulCount + 1);
}

StrCLASS::~StrCLASS() = default;

// --- whole-text copies ---------------------------------------------------------

Boolean StrCLASS::CopyFrom(const CHAR* psz)
{
    return StrCLASS::CopyFrom(psz, 0, ulSTR_ALL_CHRS);
}

Boolean StrCLASS::CopyFrom(const StrCLASS& str)
{
    return StrCLASS::CopyFrom(str.m_pszBuffer.get(), 0, ulSTR_ALL_CHRS);
}

Boolean StrCLASS::CopyFrom(const StrCLASS& str, ULONG ulStart, ULONG ulCount)
{
    return StrCLASS::CopyFrom(str.m_pszBuffer.get(), ulStart, ulCount);
}

Boolean StrCLASS::CopyFrom(const CHAR* psz, ULONG ulStart, ULONG ulCount)
{
    if (psz != nullptr && psz == m_pszBuffer.get())
        return FALSE;
    if (psz == nullptr) {
        m_pszBuffer.reset();
        m_ulBufferSize = 0;
        return TRUE;
    }
    if (ulStart == ulSTR_ALL_CHRS)
        ulStart = 0;
    const ULONG ulLen = qfStrLen(psz);
    if (ulStart > ulLen)
        return FALSE;
    const ULONG ulCopy = std::min(ulCount, ulLen - ulStart);
    const ULONG ulNeeded = ulLen - ulStart + 1;
    // A text inside the own buffer needs no more room than the buffer has, so
    // it is never freed here before it is read.
    if (!m_Reserve(ulNeeded))
        return FALSE;
    std::memmove(m_pszBuffer.get(), psz + ulStart, ulCopy);
    m_pszBuffer[ulCopy] = '\0';
    return TRUE;
}

Boolean StrCLASS::CopyChrsFrom(const CHAR* psz, ULONG ulCount)
{
    return StrCLASS::CopyFrom(psz, 0, ulCount);
}

Boolean StrCLASS::CopyChrsFrom(const StrCLASS& str, ULONG ulCount)
{
    return StrCLASS::CopyFrom(str.m_pszBuffer.get(), 0, ulCount);
}

Boolean StrCLASS::CopyChrsFrom(CHAR ch, ULONG ulCount)
{
    if (!m_Reserve(ULLONG{ulCount} + 1))
        return FALSE;
    std::memset(m_pszBuffer.get(), ch, ulCount);
    m_pszBuffer[ulCount] = '\0';
    return TRUE;
}

Boolean StrCLASS::CopyBytesFrom(const CHAR* psz, ULONG ulCount)
{
    if (psz != nullptr && psz == m_pszBuffer.get())
        return FALSE;
    if (psz == nullptr) {
        m_pszBuffer.reset();
        m_ulBufferSize = 0;
        return TRUE;
    }
    const ULLONG ullNeeded = ULLONG{ulCount} + 1;
    if (m_pszBuffer == nullptr || m_ulBufferSize < ullNeeded)
        return m_Rebuild(ullNeeded, {TextRun::Copy(psz, ulCount)});
    std::memmove(m_pszBuffer.get(), psz, ulCount);
    m_pszBuffer[ulCount] = '\0';
    return TRUE;
}

Boolean StrCLASS::CopyFromUnicode(const WCHAR* pwsz)
{
    if (pwsz == nullptr)
        return StrCLASS::CopyFrom(static_cast<const CHAR*>(nullptr));
    std::size_t ulWideLen = 0;
    while (pwsz[ulWideLen] != 0)
        ++ulWideLen;
    if (ulWideLen + 1 > ullMAX_BUFFER)
        return FALSE;
    std::unique_ptr<CHAR[]> pTemp = NewBuffer(ulWideLen + 1);
    if (!pTemp)
        return FALSE;
    for (std::size_t i = 0; i < ulWideLen; ++i)
        pTemp[i] = WideToByte(pwsz[i]);
    pTemp[ulWideLen] = '\0';
    return StrCLASS::CopyFrom(pTemp.get());
}

Boolean StrCLASS::CopyFromPString(const BYTE* pbPString)
{
    if (pbPString == nullptr)
        return FALSE;
    const CHAR* pszChars = reinterpret_cast<const CHAR*>(pbPString + 1);
    return StrCLASS::CopyBytesFrom(pszChars, BoundedLen(pszChars, pbPString[0]));
}

void StrCLASS::MakeNull()
{
    m_pszBuffer.reset();
    m_ulBufferSize = 0;
    m_pBlobData.reset();
}

// --- assignment ------------------------------------------------------------------

StrCLASS& StrCLASS::operator=(const StrCLASS& str)
{
    if (&str != this)
        StrCLASS::CopyFrom(str.m_pszBuffer.get());
    return *this;
}

StrCLASS& StrCLASS::operator=(const CHAR* psz)
{
    StrCLASS::CopyFrom(psz);
    return *this;
}

StrCLASS& StrCLASS::operator=(CHAR ch)
{
    StrCLASS::CopyChrsFrom(ch, 1);
    return *this;
}

// --- copying out -------------------------------------------------------------------

Boolean StrCLASS::m_CopyChrsTo(StrCLASS& str, ULONG ulCount) const
{
    if (m_pszBuffer == nullptr || ulCount == 0)
        return FALSE;
    const ULONG ulCopy = std::min(ulCount, GetLength());
    if (&str == this)
        return ulCopy > 0;
    if (!str.m_Reserve(ULLONG{ulCopy} + 1))
        return FALSE;
    std::memcpy(str.m_pszBuffer.get(), m_pszBuffer.get(), ulCopy);
    str.m_pszBuffer[ulCopy] = '\0';
    return ulCopy > 0;
}

Boolean StrCLASS::m_CopyChrsTo(CHAR* pBuffer, ULONG ulCount) const
{
    if (pBuffer == nullptr)
        return FALSE;
    const ULONG ulCopy = std::min(ulCount, GetLength());
    if (ulCopy > 0)
        std::memcpy(pBuffer, m_pszBuffer.get(), ulCopy);
    pBuffer[ulCopy] = '\0';
    return m_pszBuffer != nullptr && ulCopy > 0;
}

Boolean StrCLASS::CopyTo(StrCLASS& str) const { return m_CopyChrsTo(str, ulSTR_ALL_CHRS); }

Boolean StrCLASS::CopyChrsTo(StrCLASS& str, ULONG ulCount) const { return m_CopyChrsTo(str, ulCount); }

Boolean StrCLASS::CopyChrsTo(CHAR* pBuffer, ULONG ulCount) const { return m_CopyChrsTo(pBuffer, ulCount); }

Boolean StrCLASS::CopyTo(CHAR* pBuffer, ULONG ulCount) const { return m_CopyChrsTo(pBuffer, ulCount); }

Boolean StrCLASS::ToPString(BYTE* pbBuffer) const
{
    if (pbBuffer == nullptr)
        return FALSE;
    const ULONG ulCopy = std::min<ULONG>(GetLength(), 255);
    pbBuffer[0] = static_cast<BYTE>(ulCopy);
    if (ulCopy > 0)
        std::memcpy(pbBuffer + 1, m_pszBuffer.get(), ulCopy);
    return TRUE;
}

Boolean StrCLASS::CopyToUnicode(WCHAR* pwBuffer, ULONG ulCount) const
{
    if (pwBuffer == nullptr)
        return FALSE;
    const ULONG ulCopy = std::min(ulCount, GetLength());
    for (ULONG i = 0; i < ulCopy; ++i)
        pwBuffer[i] = ByteToWide(m_pszBuffer[i]);
    pwBuffer[ulCopy] = 0;
    return TRUE;
}

// --- appending and prepending --------------------------------------------------------

Boolean StrCLASS::m_Append(const CHAR* psz, ULONG ulCount)
{
    const ULONG ulAdd = BoundedLen(psz, ulCount);
    if (ulAdd == 0)
        return FALSE;
    const ULONG  ulLen = GetLength();
    const ULLONG ullNeeded = ULLONG{ulLen} + ulAdd + 1;
    // A text from this string's own buffer stays readable while it grows.
    if (m_pszBuffer == nullptr || m_ulBufferSize < ullNeeded)
        return m_Rebuild(ullNeeded, {TextRun::Copy(m_pszBuffer.get(), ulLen), TextRun::Copy(psz, ulAdd)});
    std::memmove(m_pszBuffer.get() + ulLen, psz, ulAdd);
    m_pszBuffer[ulLen + ulAdd] = '\0';
    return TRUE;
}

Boolean StrCLASS::m_Append(CHAR ch, ULONG ulCount)
{
    if (ulCount == 0)
        return FALSE;
    const ULONG ulLen = GetLength();
    if (!m_Reserve(ULLONG{ulLen} + ulCount + 1))
        return FALSE;
    std::memset(m_pszBuffer.get() + ulLen, ch, ulCount);
    m_pszBuffer[ulLen + ulCount] = '\0';
    return TRUE;
}

Boolean StrCLASS::Append(const CHAR* psz) { return m_Append(psz, ulSTR_ALL_CHRS); }
Boolean StrCLASS::Append(const CHAR* psz, ULONG ulCount) { return m_Append(psz, ulCount); }
Boolean StrCLASS::Append(const StrCLASS& str) { return m_Append(str.m_pszBuffer.get(), ulSTR_ALL_CHRS); }
Boolean StrCLASS::Append(const StrCLASS& str, ULONG ulCount) { return m_Append(str.m_pszBuffer.get(), ulCount); }
Boolean StrCLASS::Append(CHAR ch) { return m_Append(ch, 1); }
Boolean StrCLASS::Append(CHAR ch, ULONG ulCount) { return m_Append(ch, ulCount); }
Boolean StrCLASS::AppendBlanks(ULONG ulCount) { return m_Append(' ', ulCount); }

StrCLASS& StrCLASS::operator+=(const StrCLASS& str)
{
    Append(str);
    return *this;
}

StrCLASS& StrCLASS::operator+=(const CHAR* psz)
{
    Append(psz);
    return *this;
}

StrCLASS& StrCLASS::operator+=(CHAR ch)
{
    Append(ch);
    return *this;
}

Boolean StrCLASS::m_Prepend(const CHAR* psz, ULONG ulCount)
{
    if (ulCount == 0)
        return FALSE;
    const ULONG ulAdd = BoundedLen(psz, ulCount);
    const ULONG ulLen = GetLength();
    return m_Rebuild(ULLONG{ulAdd} + ulLen + 1,
                     {TextRun::Copy(psz, ulAdd), TextRun::Copy(m_pszBuffer.get(), ulLen)});
}

Boolean StrCLASS::m_Prepend(CHAR ch, ULONG ulCount)
{
    if (ulCount == 0)
        return FALSE;
    const ULONG ulLen = GetLength();
    return m_Rebuild(ULLONG{ulCount} + ulLen + 1,
                     {TextRun::Fill(ch, ulCount), TextRun::Copy(m_pszBuffer.get(), ulLen)});
}

Boolean StrCLASS::Prepend(const CHAR* psz) { return m_Prepend(psz, ulSTR_ALL_CHRS); }
Boolean StrCLASS::Prepend(const CHAR* psz, ULONG ulCount) { return m_Prepend(psz, ulCount); }
Boolean StrCLASS::Prepend(const StrCLASS& str) { return m_Prepend(str.m_pszBuffer.get(), ulSTR_ALL_CHRS); }
Boolean StrCLASS::Prepend(const StrCLASS& str, ULONG ulCount) { return m_Prepend(str.m_pszBuffer.get(), ulCount); }
Boolean StrCLASS::Prepend(CHAR ch) { return m_Prepend(ch, 1); }
Boolean StrCLASS::Prepend(CHAR ch, ULONG ulCount) { return m_Prepend(ch, ulCount); }
Boolean StrCLASS::PrependBlanks(ULONG ulCount) { return m_Prepend(' ', ulCount); }

// --- concatenation -------------------------------------------------------------------------

namespace {

// Left text followed by right text. Null when the left text is null and the
// right one is null or empty.
StrCLASS Concat(const CHAR* pszLeft, const CHAR* pszRight)
{
    const ULONG ulLeft = qfStrLen(pszLeft);
    const ULONG ulRight = qfStrLen(pszRight);
    if (pszLeft == nullptr && ulRight == 0)
        return StrCLASS();
    StrCLASS str(pszLeft != nullptr ? pszLeft : "", ulLeft, ulLeft + ulRight);
    str.Append(pszRight);
    return str;
}

}  // namespace

StrCLASS operator+(const StrCLASS& strLeft, const StrCLASS& strRight)
{
    return Concat(strLeft.m_pszBuffer.get(), strRight.m_pszBuffer.get());
}

StrCLASS operator+(const StrCLASS& strLeft, const CHAR* pszRight)
{
    return Concat(strLeft.m_pszBuffer.get(), pszRight);
}

StrCLASS operator+(const CHAR* pszLeft, const StrCLASS& strRight)
{
    return Concat(pszLeft, strRight.m_pszBuffer.get());
}

StrCLASS operator+(const StrCLASS& strLeft, CHAR chRight)
{
    const CHAR szRight[2] = {chRight, '\0'};
    return Concat(strLeft.m_pszBuffer.get(), szRight);
}

StrCLASS operator+(CHAR chLeft, const StrCLASS& strRight)
{
    const CHAR szLeft[2] = {chLeft, '\0'};
    return Concat(szLeft, strRight.m_pszBuffer.get());
}

// --- lengths and indexing ------------------------------------------------------------------

ULONG StrCLASS::GetLength() const
{
    if (m_pszBuffer == nullptr)
        return 0;
    // The buffer's last byte is always zero, so the scan stays inside it.
    return BoundedLen(m_pszBuffer.get(), m_ulBufferSize);
}

ULONG StrCLASS::GetByteLength() const { return GetLength(); }

ULONG StrCLASS::GetMaxLength() const { return m_ulBufferSize == 0 ? 0 : m_ulBufferSize - 1; }

Boolean StrCLASS::SetMaxLength(ULONG ulLength) { return m_SetBufferSize(ulLength + 1); }

CHAR& StrCLASS::m_IndexRef(ULLONG ullIndex)
{
    if (ullIndex >= m_ulBufferSize)
        return m_Scratch();
    const ULONG ulAt = static_cast<ULONG>(std::min<ULLONG>(ullIndex, GetLength()));
    // The buffer's last byte keeps every text terminated; it is never handed out.
    if (ulAt == m_ulBufferSize - 1)
        return m_Scratch();
    return m_pszBuffer[ulAt];
}

CHAR& StrCLASS::m_ChrAt(ULONG ulIndex)
{
    if (m_ulBufferSize == 0 || ulIndex >= m_ulBufferSize - 1)
        return m_Scratch();
    return m_pszBuffer[ulIndex];
}

Boolean StrCLASS::SetChr(ULONG ulIndex, CHAR ch)
{
    if (m_ulBufferSize == 0 || ulIndex >= m_ulBufferSize - 1)
        return FALSE;
    m_pszBuffer[ulIndex] = ch;
    return TRUE;
}
