/*
 * Moves small values between fields and a record stream through a fixed buffer. A writer gathers
 * fields and sends the block once, in its destructor; a reader fetches the block once, in its
 * constructor, and then decodes from memory. Both advance m_ulPos only when a whole field fits, so
 * reads must follow the order and widths of the writes. Numbers pass through m_PutUnsigned and
 * m_TakeUnsigned, which fix the byte order whatever the machine's own.
 */
#include "lib/core/StashBufferCLASS.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "lib/core/AssertFailed.h"

// A null stream leaves the size at 0, so fields of one byte or more do not fit and the stream is
// not touched.
StashBufferCLASS::StashBufferCLASS(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulLength)
{
    if (pStream == nullptr)
        return;
    // The smallest limit wins: a length of 40 on a stream of 16 bytes gives a block of 16.
    m_ulSize = std::min({ulLength, ulMAX_STASH, pStream->getLength()});
    m_pstream = pStream;
    m_ulTag = ulTag;
}

StashWriteCLASS::StashWriteCLASS(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulLength)
    : StashBufferCLASS(pStream, ulTag, ulLength)
{
}

// Sends the full block size, not just the bytes filled, so the stream must still exist when the
// writer goes out of scope.
StashWriteCLASS::~StashWriteCLASS()
{
    // Size 0 also covers the null stream, so m_pstream is not followed then.
    if (m_ulSize > 0)
        m_pstream->writeBytes(m_abyBuffer.data(), m_ulSize, m_ulTag);
}

// All or nothing: a field that would run past the block stores none of its bytes.
void StashWriteCLASS::m_PutUnsigned(ULLONG ullValue, ULONG ulWidth)
{
    if (!m_Fits(ulWidth))
        return;
    // Highest byte first: 0x1234 at width 2 is shifted by 8 to store 0x12, then by 0 to store
    // 0x34.
    for (ULONG i = 0; i < ulWidth; ++i)
        m_abyBuffer[m_ulPos + i] = static_cast<BYTE>(ullValue >> (8 * (ulWidth - 1 - i)));
    m_ulPos += ulWidth;
}

void StashWriteCLASS::WriteByte(BYTE byValue) { m_PutUnsigned(byValue, 1); }
void StashWriteCLASS::WriteChar(char cValue) { m_PutUnsigned(static_cast<unsigned char>(cValue), 1); }
void StashWriteCLASS::WriteUChar(unsigned char ucValue) { m_PutUnsigned(ucValue, 1); }
void StashWriteCLASS::WriteXBool(XBool xbValue) { m_PutUnsigned(xbValue, 1); }
void StashWriteCLASS::WriteShort(short nValue) { m_PutUnsigned(static_cast<unsigned short>(nValue), 2); }
void StashWriteCLASS::WriteUShort(unsigned short unValue) { m_PutUnsigned(unValue, 2); }
void StashWriteCLASS::WriteWord(WORD wValue) { m_PutUnsigned(wValue, 2); }
void StashWriteCLASS::WriteLong(LONG lValue) { m_PutUnsigned(static_cast<ULONG>(lValue), 4); }
void StashWriteCLASS::WriteULong(ULONG ulValue) { m_PutUnsigned(ulValue, 4); }
void StashWriteCLASS::WriteDWord(DWORD dwValue) { m_PutUnsigned(dwValue, 4); }
// Takes the bit pattern, not the numeric value, so the double gets the same byte order as the
// integers.
void StashWriteCLASS::WriteDouble(double dValue) { m_PutUnsigned(std::bit_cast<ULLONG>(dValue), 8); }

// Copies bytes in the order given, with no swapping. A refused call leaves the position alone.
Boolean StashWriteCLASS::WriteBytes(const void* pBytes, ULONG ulCount)
{
    if (!m_Fits(ulCount) || (pBytes == nullptr && ulCount > 0))
        return FALSE;
    // memcpy may not be given a null pointer even for a count of 0, which is accepted here.
    if (ulCount > 0)
        std::memcpy(m_abyBuffer.data() + m_ulPos, pBytes, ulCount);
    m_ulPos += ulCount;
    return TRUE;
}

StashReadCLASS::StashReadCLASS(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulLength)
    : StashBufferCLASS(pStream, ulTag, ulLength)
{
    if (m_ulSize > 0)
        m_pstream->readBytes(m_abyBuffer.data(), m_ulSize, m_ulTag);
}

// A 0 may be a stored value or a field that did not fit; GetPos tells them apart, since it moves
// only for the former.
ULLONG StashReadCLASS::m_TakeUnsigned(ULONG ulWidth)
{
    if (!m_Fits(ulWidth))
        return 0;
    ULLONG ullValue = 0;
    // Each step makes room for the next lower byte: 0x12, then 0x34, gives 0x1234.
    for (ULONG i = 0; i < ulWidth; ++i)
        ullValue = (ullValue << 8) | m_abyBuffer[m_ulPos + i];
    m_ulPos += ulWidth;
    return ullValue;
}

BYTE           StashReadCLASS::ReadByte() { return static_cast<BYTE>(m_TakeUnsigned(1)); }
char           StashReadCLASS::ReadChar() { return static_cast<char>(m_TakeUnsigned(1)); }
unsigned char  StashReadCLASS::ReadUChar() { return static_cast<unsigned char>(m_TakeUnsigned(1)); }
XBool          StashReadCLASS::ReadXBool() { return static_cast<XBool>(m_TakeUnsigned(1)); }
// Narrowing brings the sign back: 0xFFFE reads as -2.
short          StashReadCLASS::ReadShort() { return static_cast<short>(m_TakeUnsigned(2)); }
unsigned short StashReadCLASS::ReadUShort() { return static_cast<unsigned short>(m_TakeUnsigned(2)); }
WORD           StashReadCLASS::ReadWord() { return static_cast<WORD>(m_TakeUnsigned(2)); }
LONG           StashReadCLASS::ReadLong() { return static_cast<LONG>(m_TakeUnsigned(4)); }
ULONG          StashReadCLASS::ReadULong() { return static_cast<ULONG>(m_TakeUnsigned(4)); }
DWORD          StashReadCLASS::ReadDWord() { return static_cast<DWORD>(m_TakeUnsigned(4)); }

double StashReadCLASS::ReadDouble()
{
    if (!m_Fits(8))
        return 0.0;
    return std::bit_cast<double>(m_TakeUnsigned(8));
}

// On FALSE the destination is left untouched, not zeroed.
Boolean StashReadCLASS::ReadBytes(void* pDest, ULONG ulCount)
{
    if (!m_Fits(ulCount) || (pDest == nullptr && ulCount > 0))
        return FALSE;
    if (ulCount > 0)
        std::memcpy(pDest, m_abyBuffer.data() + m_ulPos, ulCount);
    m_ulPos += ulCount;
    return TRUE;
}

namespace {

// A stream over a vector, for the writer's and reader's own checks.
class VectorStream final : public StashStreamCLASS {
public:
    // Longer than the largest block, so the tests' own lengths set the block size.
    ULONG getLength() override { return 64; }
    void  readBytes(void* pBuffer, ULONG ulLength, ULONG) override
    {
        // Zeroed first, so a read longer than the stored bytes ends in zeros instead of leftovers.
        std::memset(pBuffer, 0, ulLength);
        std::memcpy(pBuffer, m_bytes.data(), std::min<std::size_t>(ulLength, m_bytes.size()));
    }
    void writeBytes(const void* pBuffer, ULONG ulLength, ULONG) override
    {
        auto p = static_cast<const BYTE*>(pBuffer);
        m_bytes.assign(p, p + ulLength);
    }
    std::vector<BYTE> m_bytes;
};

}  // namespace

Boolean StashWriteCLASS::Test()
{
    VectorStream stream;
    {
        // The inner scope destroys the writer, and so sends the block, before the bytes are
        // compared.
        StashWriteCLASS sw(&stream, 0, 8);
        sw.WriteShort(0x1234);
        sw.WriteLong(-2);
        sw.WriteLong(5);  // does not fit: dropped
        // The position is still 6 after the dropped long, so this byte lands there and the last
        // byte stays 0.
        sw.WriteByte(7);
    }
    const std::vector<BYTE> expected{0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE, 0x07, 0x00};
    if (stream.m_bytes != expected)
        AssertFailed("stream.m_bytes == expected", __FILE__, __LINE__);
    return TRUE;
}

Boolean StashReadCLASS::Test()
{
    VectorStream stream;
    stream.m_bytes = {0xFF, 0xFE, 0x00, 0x01};
    StashReadCLASS sr(&stream, 0, 4);
    // The bytes form 0xFFFE0001, which is -131071 as a signed value.
    SL_ASSERT(sr.ReadLong() == -131071);
    // The block is used up: the read gives 0 and the position stays at 4.
    SL_ASSERT(sr.ReadByte() == 0);
    SL_ASSERT(sr.GetPos() == 4);
    return TRUE;
}
