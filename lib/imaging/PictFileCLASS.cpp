/*
 * Reads and writes picture files made of a 512-byte header followed by the picture data. The
 * reading methods work on the instance's own file and fail until Open has succeeded;
 * GetPictureBytes tells both ReadPicture methods how much to fetch. One returns a new handle with
 * the frame moved to the origin, the other fills the caller's buffer with the bytes as stored.
 * Writing goes through static methods that take a file, so a picture can also go into one this
 * class did not open.
 */
#include "lib/imaging/PictFileCLASS.h"

#include <array>
#include <span>

#include "host/quickdraw/PictureDraw.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/HandleLockCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

PictFileCLASS::~PictFileCLASS() = default;

Boolean PictFileCLASS::Test()
{
    SelfCheckCLASS check;
    PictFileCLASS  file;
    check(!file.IsOpen(), "!file.IsOpen()");
    check(file.GetPictureBytes() == 0, "file.GetPictureBytes() == 0");
    check(file.GetFileHeaderBytes() == ulFILEHEADER_BYTES, "file.GetFileHeaderBytes() == 512");
    check(file.ReadPicture() == nullptr, "file.ReadPicture() == NULL");
    check(!file.ReadFileHeader(nullptr), "!file.ReadFileHeader(NULL)");
    return check.Ok();
}

Boolean PictFileCLASS::Open(const FileSpecCLASS& fs, ULONG eMode)
{
    // The earlier file is closed first, so it is gone even when the new one fails to open.
    m_fhPict.Close();
    return m_fhPict.Open(fs, eMode);
}

ULONG PictFileCLASS::GetPictureBytes() const
{
    if (!IsOpen())
        return 0;
    const ULONG ulLength = m_fhPict.GetLength();
    // The length is tested before the subtraction, which would wrap in unsigned arithmetic: 521
    // bytes give 0, 522 give 10.
    return ulLength < ulFILEHEADER_BYTES + ulMIN_PICTURE_BYTES ? 0 : ulLength - ulFILEHEADER_BYTES;
}

Boolean PictFileCLASS::ReadFileHeader(BYTE* pbyFileHeader)
{
    if (!IsOpen() || pbyFileHeader == nullptr)
        return FALSE;
    // Reads at the file's current position, without a seek.
    ULONG ulRead = 0;
    return m_fhPict.Read(pbyFileHeader, ulFILEHEADER_BYTES, &ulRead) && ulRead == ulFILEHEADER_BYTES;
}

MemHandle PictFileCLASS::ReadPicture()
{
    const ULONG ulBytes = GetPictureBytes();
    if (ulBytes == 0)
        return nullptr;
    MemHandle hPict = QtmlStandardAllocMemory(ulBytes);
    if (hPict == nullptr)
        return nullptr;
    Boolean bRead = FALSE;
    {
        // The inner scope ends the lock before the handle is freed or returned.
        HandleLockCLASS lock(hPict, FALSE);
        auto*           pbyData = static_cast<BYTE*>(lock.GetPtr());
        ULONG           ulRead = 0;
        bRead = m_fhPict.Read(pbyData, ulBytes, ulFILEHEADER_BYTES, &ulRead) && ulRead == ulBytes;
        if (bRead) {
            const std::span<std::byte> data(reinterpret_cast<std::byte*>(pbyData), ulBytes);
            host::RECT                 rcFrame{};
            // A frame of left 10, top 20, right 110, bottom 70 becomes 0, 0, 100, 50. When no
            // frame can be read, the picture is still returned, with its bytes as stored.
            if (host::ReadPictureFrame(data, rcFrame))
                host::WritePictureFrame(data, host::RECT{0, 0, rcFrame.right - rcFrame.left, rcFrame.bottom - rcFrame.top});
        }
    }
    if (!bRead) {
        // A short read gives no picture rather than a partial one.
        QtmlStandardFreeMemory(hPict);
        return nullptr;
    }
    return hPict;
}

Boolean PictFileCLASS::ReadPicture(void* pPicture)
{
    const ULONG ulBytes = GetPictureBytes();
    if (pPicture == nullptr || ulBytes == 0)
        return FALSE;
    // This Read takes no offset, so the position must first be moved past the header.
    if (!m_fhPict.Seek(ulFILEHEADER_BYTES, FileCLASS::Pos_Begin))
        AssertFailed("m_fhPict.Seek(ulFILEHEADER_BYTES,FileCLASS::Pos_Begin)", __FILE__, __LINE__);
    ULONG ulRead = 0;
    return m_fhPict.Read(pPicture, ulBytes, &ulRead) && ulRead == ulBytes;
}

Boolean PictFileCLASS::Write(FileCLASS& file, MemHandle hPict, const BYTE* pbyFileHeader)
{
    if (!file.IsOpen() || hPict == nullptr)
        return FALSE;
    static constexpr std::array<BYTE, ulFILEHEADER_BYTES> abyZeros{};
    const BYTE*                                           pbyHeader = pbyFileHeader != nullptr ? pbyFileHeader : abyZeros.data();
    ULONG                                                 ulWritten = 0;
    if (!file.Write(pbyHeader, ulFILEHEADER_BYTES, &ulWritten) || ulWritten != ulFILEHEADER_BYTES)
        return FALSE;
    return WritePicture(file, hPict);
}

Boolean PictFileCLASS::WritePicture(FileCLASS& file, MemHandle hPict)
{
    if (!file.IsOpen() || hPict == nullptr)
        return FALSE;
    // The length is the handle's memory size; the picture's own size word is not consulted.
    const ULONG     ulBytes = QtmlStandardGetMemorySize(hPict);
    HandleLockCLASS lock(hPict, FALSE);
    ULONG           ulWritten = 0;
    return file.Write(lock.GetPtr(), ulBytes, &ulWritten) && ulWritten == ulBytes;
}
