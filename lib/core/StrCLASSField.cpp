// StrCLASS as a database field: its text is stored as a blob of the object
// database, through a holder the string makes on first use and owns.

#include "lib/core/StrCLASS.h"

#include <cstring>

namespace {

// Bytes of the blob length that follows the file position in a record.
constexpr ULONG ulBLOB_LENGTH_BYTES = 4;

// Characters of the holder's bytes before the first zero, never more than
// its byte count: a blob from a damaged file may lack its terminator.
ULONG BlobTextLength(const BYTE* pbBytes, ULONG ulSize)
{
    if (pbBytes == nullptr)
        return 0;
    const void* pZero = std::memchr(pbBytes, 0, ulSize);
    return pZero == nullptr ? ulSize : static_cast<ULONG>(static_cast<const BYTE*>(pZero) - pbBytes);
}

}  // namespace

void StrCLASS::m_UpdateBlob()
{
    const BYTE* pbBytes = m_pBlobData->getData();
    const ULONG ulSize = pbBytes != nullptr ? m_pBlobData->getSize() : 0;
    if (pbBytes != nullptr && pbBytes == reinterpret_cast<const BYTE*>(m_pszBuffer.get()))
        return;
    const ULONG ulLen = GetLength();
    if (BlobTextLength(pbBytes, ulSize) == ulLen &&
        (ulLen == 0 || std::memcmp(pbBytes, m_pszBuffer.get(), ulLen) == 0))
        return;
    if (ulLen == 0)
        m_pBlobData->setDataCopy(nullptr, 0);
    else
        m_pBlobData->setDataCopy(reinterpret_cast<const BYTE*>(m_pszBuffer.get()), ulLen + 1);
}

void StrCLASS::m_CopyFromBlob()
{
    const BYTE* pbBytes = m_pBlobData->getData();
    const ULONG ulSize = pbBytes != nullptr ? m_pBlobData->getSize() : 0;
    if (pbBytes == nullptr || ulSize == 0) {
        CopyFrom(static_cast<const CHAR*>(nullptr));
        return;
    }
    const StrCLASS strText(reinterpret_cast<const CHAR*>(pbBytes), BlobTextLength(pbBytes, ulSize));
    CopyFrom(strText);
}

void StrCLASS::WriteField(CQuorStream* pStream, ULONG ulTag)
{
    if (!m_pBlobData)
        return;  // never prepared for a database: nothing to write
    m_UpdateBlob();
    m_pBlobData->writeObject(pStream, ulTag);
}

void StrCLASS::ReadField(CQuorStream* pStream, ULONG ulTag, CQuorDatabase* pDatabase)
{
    if (!m_pBlobData)
        m_pBlobData = BlobDataLinkCLASS::Make(pDatabase);
    if (!m_pBlobData)
        return;
    m_pBlobData->readObject(pStream, ulTag);
    m_CopyFromBlob();
}

Boolean StrCLASS::RelocateField(ULONG /*ulReserved*/, Boolean fLoad, Boolean fMove)
{
    if (!m_pBlobData)
        return FALSE;
    m_UpdateBlob();
    return m_pBlobData->relocate(fLoad, fMove);
}

void StrCLASS::PrepareField(CQuorDatabase* pDatabase)
{
    if (!m_pBlobData)
        m_pBlobData = BlobDataLinkCLASS::Make(pDatabase);
    if (!m_pBlobData)
        return;
    m_UpdateBlob();
    m_pBlobData->allocate();
}

void StrCLASS::FreeField()
{
    if (m_pBlobData)
        m_pBlobData->freeSpace();
}

ULONG StrCLASS::GetFieldFileLength(CQuorStream* pStream)
{
    return BlobDataLinkCLASS::GetIDSize(pStream) + ulBLOB_LENGTH_BYTES;
}
