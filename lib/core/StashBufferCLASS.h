#pragma once

#include <array>

#include "lib/core/RootCLASS.h"
#include "lib/core/StashStreamCLASS.h"

using XBool = BYTE;  // the library's one-byte Boolean

// A stash block: up to 32 bytes of big-endian fields that one value writes
// to, or reads from, a record stream under one field tag. Made as a local of
// the value's StashWrite or StashRead; not reusable.
//
// Stored form: exactly m_ulSize bytes, fields in write order with no
// alignment; bytes no field filled are 0. The length is not stored.
class StashBufferCLASS : public RootCLASS {
public:
    static constexpr ULONG ulMAX_STASH = 32;

    Boolean Test() override { return TRUE; }
    virtual ~StashBufferCLASS() = default;

    StashBufferCLASS(const StashBufferCLASS&) = delete;
    StashBufferCLASS& operator=(const StashBufferCLASS&) = delete;

    ULONG GetSize() const { return m_ulSize; }
    ULONG GetPos() const { return m_ulPos; }

protected:
    StashBufferCLASS(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulLength);

    Boolean m_Fits(ULONG ulCount) const { return ULLONG{m_ulPos} + ulCount <= m_ulSize; }

    std::array<BYTE, ulMAX_STASH> m_abyBuffer{};
    ULONG                         m_ulPos = 0;          // next byte to write or read
    ULONG                         m_ulSize = 0;         // block length: min(length, 32, stream length)
    StashStreamCLASS*             m_pstream = nullptr;  // not owned
    ULONG                         m_ulTag = 0;
};

// Collects fields and puts the whole block into the stream when destroyed.
// A field that does not fit is dropped and the position stays.
class StashWriteCLASS final : public StashBufferCLASS {
public:
    StashWriteCLASS(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulLength);
    ~StashWriteCLASS() override;

    Boolean Test() override;

    void    WriteByte(BYTE byValue);
    void    WriteChar(char cValue);
    void    WriteUChar(unsigned char ucValue);
    void    WriteXBool(XBool xbValue);
    void    WriteShort(short nValue);
    void    WriteUShort(unsigned short unValue);
    void    WriteWord(WORD wValue);
    void    WriteLong(LONG lValue);
    void    WriteULong(ULONG ulValue);
    void    WriteDWord(DWORD dwValue);
    void    WriteDouble(double dValue);
    Boolean WriteBytes(const void* pBytes, ULONG ulCount);

private:
    void m_PutUnsigned(ULLONG ullValue, ULONG ulWidth);
};

// Takes the whole block from the stream when made and hands out its fields.
// A field that is not there reads as 0 and the position stays.
class StashReadCLASS final : public StashBufferCLASS {
public:
    StashReadCLASS(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulLength);

    Boolean Test() override;

    BYTE           ReadByte();
    char           ReadChar();
    unsigned char  ReadUChar();
    XBool          ReadXBool();
    short          ReadShort();
    unsigned short ReadUShort();
    WORD           ReadWord();
    LONG           ReadLong();
    ULONG          ReadULong();
    DWORD          ReadDWord();
    double         ReadDouble();
    Boolean        ReadBytes(void* pDest, ULONG ulCount);

private:
    ULLONG m_TakeUnsigned(ULONG ulWidth);
};
