/*
 * Reads and writes a numbered series of pictures with durations behind a checked index. Methods
 * that need the index go through m_ReadIndexData, which loads both tables and keeps them until
 * m_bIndexLoaded is cleared. Reading takes the bytes between two neighbouring offsets; writing
 * lays down a zeroed index with WriteHeader and lets AddPicture fill its slots in order. Slot
 * changes go to the file first and to the tables second. A file that breaks the format leaves its
 * reason in m_error, while failed seeks and reads go to AssertFailed.
 */
#include "lib/display/PicFlicFileCLASS.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/HandleLockCLASS.h"

namespace {

constexpr CHAR   kSignature[4] = {'P', 'F', 'F', ' '};
constexpr ULLONG kMaxOffset = 0xFFFFFFFFull;  // file offsets are ULONGs

// Computed in 64 bits because the count can come from a file: in 32 bits, 8n would wrap to 0 at n
// = 2^29. For n = 3 it gives 36.
ULLONG qfHeaderBytes(ULONG ulNumPicts)
{
    return 12 + 8 * ULLONG{ulNumPicts};
}

// Writes a ULONG little-endian; reports a failed write with the caller's text.
Boolean qfWriteULong(FileCLASS& file, ULONG ulValue, const CHAR* pszCall)
{
    BYTE ab[4];
    host::PutLE(ab, 0, ulValue);
    const Boolean bOk = file.Write(ab, sizeof(ab));
    Check(bOk, pszCall);
    return bOk;
}

}  // namespace

PicFlicFileCLASS::PicFlicFileCLASS() : m_daOffsets(1, 0, ulDEFAULT_GROW), m_daDurations(1, 0, ulDEFAULT_GROW) {}

PicFlicFileCLASS::~PicFlicFileCLASS()
{
    Close();
}

void PicFlicFileCLASS::m_EmptyTables()
{
    m_daOffsets.DeleteAll();
    m_daDurations.DeleteAll();
}

void PicFlicFileCLASS::Reset()
{
    m_ulNumPicts = 0;
    m_bIndexLoaded = FALSE;
    m_eMode = 0;
}

void PicFlicFileCLASS::Close()
{
    m_fhPicFlic.Close();
    m_EmptyTables();
    Reset();
}

Boolean PicFlicFileCLASS::Open(const FileSpecCLASS& fs, ULONG eMode)
{
    Close();
    m_error.clear();
    if (!m_fhPicFlic.Open(fs, eMode))
        return FALSE;
    m_eMode = eMode;
    // A refused index answers FALSE but leaves the file open and the reason in m_error; GetCount
    // then answers 0.
    return eMode == FileCLASS::Mode_Read ? m_ReadIndexData() : TRUE;
}

Boolean PicFlicFileCLASS::m_ReadIndexData()
{
    // A loaded index is reused until Close, Reset, WriteHeader or AddPicture clears the flag.
    if (m_bIndexLoaded)
        return TRUE;
    if (!IsOpen())
        return FALSE;
    m_EmptyTables();
    m_ulNumPicts = 0;
    m_error.clear();

    // Every size comes from the file, so each is checked against the file's
    // length (in 64 bits) before it sizes a read or a table.
    const ULLONG ullLength = m_fhPicFlic.GetLength();
    if (ullLength < qfHeaderBytes(0)) {
        m_error = host::FormatError("PFF", "file length", 0, static_cast<LLONG>(ullLength), "under 12 bytes");
        return FALSE;
    }
    BYTE abHead[8] = {};
    if (!m_fhPicFlic.Seek(ULONG{0})) {
        AssertFailed("m_fhPicFlic.Seek(ulDATAFILESTARTS_BYTES,FileCLASS::Pos_Begin)", __FILE__, __LINE__);
        return FALSE;
    }
    if (!m_fhPicFlic.Read(abHead, sizeof(abHead))) {
        AssertFailed("m_fhPicFlic.Read(&ulRawNumPicts,sizeof(ULONG))", __FILE__, __LINE__);
        return FALSE;
    }
    if (std::memcmp(abHead, kSignature, sizeof(kSignature)) != 0) {
        m_error = host::FormatError("PFF", "signature", 0, 0, "not \"PFF \"");
        return FALSE;
    }
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would
    // overflow at the shift by 24. Bytes 3, 1, 0, 0 give 259.
    const ULONG ulNumPicts = static_cast<ULONG>(abHead[4]) | static_cast<ULONG>(abHead[5]) << 8 |
                             static_cast<ULONG>(abHead[6]) << 16 | static_cast<ULONG>(abHead[7]) << 24;
    const ULLONG ullHeader = qfHeaderBytes(ulNumPicts);
    // Limits what the steps below allocate: 65536 pictures have an index of 524300 bytes.
    if (ulNumPicts > ulMAX_PICTURES) {
        m_error = host::FormatError("PFF", "picture count", ulDATAFILESTARTS_BYTES, ulNumPicts,
                                    "at most 65536 pictures");
        return FALSE;
    }
    if (ullHeader > ullLength) {
        m_error = host::FormatError("PFF", "picture count", ulDATAFILESTARTS_BYTES, ulNumPicts,
                                    "its index of 12 + 8n bytes runs past the file");
        return FALSE;
    }
    // The offsets table needs n + 1 entries, hence >= and not >.
    if (ulNumPicts >= tDynArray<ULONG>::ulMAX_CAPACITY) {
        m_error = host::FormatError("PFF", "picture count", ulDATAFILESTARTS_BYTES, ulNumPicts,
                                    "more pictures than an index holds");
        return FALSE;
    }

    // Offsets and durations, read at once: 4 (n + 1) + 4n bytes from offset 8.
    std::vector<std::byte> tables(static_cast<std::size_t>(ullHeader - sizeof(abHead)));
    if (!m_fhPicFlic.Read(tables.data(), static_cast<ULONG>(tables.size()))) {
        AssertFailed("m_fhPicFlic.Read(&ulRawIndex,sizeof(ULONG))", __FILE__, __LINE__);
        return FALSE;
    }
    host::ByteReader   reader(tables);
    std::vector<ULONG> offsets(std::size_t{ulNumPicts} + 1), durations(ulNumPicts);
    for (ULONG& ulValue : offsets)
        (void)reader.U32LE(ulValue);  // the size was checked above
    for (ULONG& ulValue : durations)
        (void)reader.U32LE(ulValue);

    // Picture 0 starts straight after the index, so offset[0] also confirms the count: n = 3 needs
    // 36.
    if (offsets[0] != ullHeader) {
        m_error = host::FormatError("PFF", "offset 0", 8, offsets[0], "not the end of the index, 12 + 8n");
        return FALSE;
    }
    Boolean bEmptySeen = FALSE;
    ULONG   ulPrev = offsets[0];
    // Checks each picture's end against the one before. In a file of at least 136 bytes, offsets
    // 36, 136, 136, 0 pass: 100 bytes for picture 0, an empty picture 1 and an unfilled slot 2.
    // Offsets 36, 0, 136, 0 fail, because AddPicture fills slots in order and takes the first zero
    // as the next free one.
    for (std::size_t k = 1; k < offsets.size(); ++k) {
        const ULONG  ulOffset = offsets[k];
        const ULLONG ullAt = 8 + 4 * ULLONG{k};
        const char*  pszRule = nullptr;
        if (ulOffset == 0)
            bEmptySeen = TRUE;
        else if (bEmptySeen)
            pszRule = "a filled slot after an empty one";
        else if (ulOffset < ulPrev)
            pszRule = "below the offset before it";
        else if (ulOffset > ullLength)
            pszRule = "past the end of the file";
        if (pszRule) {
            m_error = host::FormatError("PFF", "picture offset", ullAt, ulOffset, pszRule);
            return FALSE;
        }
        if (ulOffset != 0)
            ulPrev = ulOffset;
    }

    m_daOffsets.SetCapacity(ulNumPicts + 1);
    m_daDurations.SetCapacity(std::max<ULONG>(ulNumPicts, 1));
    // If either table cannot grow, both are emptied, so half an index is never left behind.
    for (ULONG ulOffset : offsets)
        if (!m_daOffsets.InsertLast(ulOffset)) {
            m_EmptyTables();
            m_error = "PFF: no memory for the index";
            return FALSE;
        }
    for (ULONG ulDuration : durations)
        if (!m_daDurations.InsertLast(ulDuration)) {
            m_EmptyTables();
            m_error = "PFF: no memory for the index";
            return FALSE;
        }
    // Set last, so that a failure above leaves the count at 0 and the index not loaded.
    m_ulNumPicts = ulNumPicts;
    m_bIndexLoaded = TRUE;
    return TRUE;
}

ULONG PicFlicFileCLASS::GetCount()
{
    return m_ReadIndexData() ? m_ulNumPicts : 0;
}

MilliSecCLASS PicFlicFileCLASS::GetDuration(ULONG ulIndex)
{
    if (!m_ReadIndexData()) {
        if (!IsOpen())
            AssertFailed("m_ReadIndexData()", __FILE__, __LINE__);
        return 0;
    }
    return ulIndex < m_ulNumPicts ? m_daDurations.PeekAt(ulIndex) : 0;
}

BitSurfaceCLASS PicFlicFileCLASS::ReadPicture(ULONG ulIndex)
{
    if (!m_ReadIndexData() || ulIndex >= m_ulNumPicts)
        return {};
    // The end is the next entry, which the last picture has too because the table holds n + 1
    // entries. Offsets 36 and 136 mean 100 bytes read from 36.
    const ULONG ulOffset = m_daOffsets.PeekAt(ulIndex);
    const ULONG ulEnd = m_daOffsets.PeekAt(ulIndex + 1);
    if (ulEnd == 0 || ulEnd <= ulOffset || ulEnd > m_fhPicFlic.GetLength())
        return {};  // an empty slot, an empty picture, or a file cut short since
    const ULONG ulPictSize = ulEnd - ulOffset;
    if (!m_fhPicFlic.Seek(ulOffset)) {
        AssertFailed("m_fhPicFlic.Seek((LONG)ulOffset,FileCLASS::Pos_Begin)", __FILE__, __LINE__);
        return {};
    }
    MemHandle hPict = QtmlStandardAllocMemory(ulPictSize);
    if (hPict == nullptr)
        return {};
    Boolean bRead = FALSE;
    {
        // The inner block ends the lock before the handle is freed or handed to the picture.
        HandleLockCLASS hlockHandle(hPict, FALSE);
        bRead = m_fhPicFlic.Read(hlockHandle.GetPtr(), ulPictSize);
    }
    if (!bRead) {
        AssertFailed("m_fhPicFlic.Read(hlockHandle.GetPtr(),ulPictSize)", __FILE__, __LINE__);
        QtmlStandardFreeMemory(hPict);
        return {};
    }
    // The picture owns the handle; the surface is its only holder.
    auto upPict = std::make_unique<PictCLASS>(hPict, FALSE, TRUE);
    return BitSurfaceCLASS(upPict.release());
}

Boolean PicFlicFileCLASS::Read(PicFlicCLASS& pflic, ULONG ulFirst, ULONG ulLast)
{
    if (!IsOpen() || !m_ReadIndexData())
        return FALSE;
    // With no pictures, m_ulNumPicts - 1 wraps to 0xFFFFFFFF, and the range check below then
    // answers FALSE.
    if (ulLast == 0xFFFFFFFF)
        ulLast = m_ulNumPicts - 1;
    if (ulFirst >= m_ulNumPicts || ulLast >= m_ulNumPicts)
        return FALSE;
    // Gathered apart and moved in at the end, so that a failure leaves the
    // caller's table as it was.
    PicFlicCLASS pflicRead;
    for (ULONG i = ulFirst; i <= ulLast; ++i)  // the count is at most 2^16: no wrap
        if (!pflicRead.Append(ReadPicture(i), GetDuration(i)))
            return FALSE;
    pflic.m_llFrames.MoveAllFrom(pflicRead.m_llFrames);
    pflic.m_llDurations.MoveAllFrom(pflicRead.m_llDurations);
    return TRUE;
}

Boolean PicFlicFileCLASS::WriteHeader(ULONG ulNumPicts)
{
    const ULLONG ullHeader = qfHeaderBytes(ulNumPicts);
    if (!IsOpen() || ulNumPicts > ulMAX_PICTURES || ullHeader > kMaxOffset)
        return FALSE;
    // The file is about to change, so the tables no longer describe it; m_ulNumPicts takes the new
    // count only when the index is read again.
    m_bIndexLoaded = FALSE;
    if (!m_fhPicFlic.Seek(ULONG{0}))
        return FALSE;
    if (!m_fhPicFlic.Write(kSignature, sizeof(kSignature))) {
        AssertFailed("m_fhPicFlic.Write(scFlicSig.GetBufferPtr(),scFlicSig.GetLength())", __FILE__, __LINE__);
        return FALSE;
    }
    if (!qfWriteULong(m_fhPicFlic, ulNumPicts, "m_fhPicFlic.Write((void *)&ulRawNumPicts,sizeof(ULONG))") ||
        !qfWriteULong(m_fhPicFlic, static_cast<ULONG>(ullHeader),
                      "m_fhPicFlic.Write((void *)&ulFirstOffset,sizeof(ULONG))"))
        return FALSE;
    // The other offsets and every duration, zero, written in blocks.
    static constexpr BYTE abZero[4096] = {};
    // After offset[0], n offsets and n durations remain, 8n bytes in all. The zero offsets are
    // what AddPicture recognises as empty slots. 600 pictures take 4800 bytes, written as 4096 and
    // then 704.
    for (ULLONG ullLeft = 8 * ULLONG{ulNumPicts}; ullLeft > 0;) {
        const ULONG ulBlock = static_cast<ULONG>(std::min<ULLONG>(ullLeft, sizeof(abZero)));
        if (!m_fhPicFlic.Write(abZero, ulBlock)) {
            AssertFailed("m_fhPicFlic.Write(pbyHeader,ulHeaderBytes)", __FILE__, __LINE__);
            return FALSE;
        }
        ullLeft -= ulBlock;
    }
    return TRUE;
}

Boolean PicFlicFileCLASS::AddPicture(const PictCLASS& pict, const MilliSecCLASS& msDuration)
{
    if (!IsOpen())
        return FALSE;
    // Forces a fresh read of the index, so the slot is chosen from what the file holds now. The
    // file must therefore be open for reading as well as writing.
    m_bIndexLoaded = FALSE;
    if (!m_ReadIndexData())
        return FALSE;
    // The first empty slot; a file with none takes no more pictures.
    ULONG i = 0;
    // Slot i is empty when its end, offset[i + 1], is 0. With offsets 36, 136, 0, 0 the loop stops
    // at i = 1.
    while (i < m_ulNumPicts && m_daOffsets.PeekAt(i + 1) != 0)
        ++i;
    if (i == m_ulNumPicts)
        return FALSE;
    const ULONG  ulSize = pict.GetPictureBytes();
    const ULONG  ulStart = m_daOffsets.PeekAt(i);
    // Added in 64 bits, so that an end beyond 0xFFFFFFFF is noticed below instead of wrapping.
    const ULLONG ullEnd = ULLONG{ulStart} + ulSize;
    if (ulSize == 0 || ullEnd > kMaxOffset)
        return FALSE;
    // The picture goes where its slot starts, which is the end of the
    // pictures before it.
    if (!m_fhPicFlic.Seek(ulStart) || !pict.WritePicture(m_fhPicFlic))
        return FALSE;
    const ULONG ulEnd = static_cast<ULONG>(ullEnd);
    const ULONG ulDuration = msDuration.Get();
    // The end is written only after the picture, so a failed picture write leaves the slot empty
    // and a later call takes it again. Offset[i + 1] lies at 8 + 4 (i + 1), which is 16 for i = 1.
    if (!m_fhPicFlic.Seek(12 + 4 * i)) {
        AssertFailed("m_fhPicFlic.Seek(lSlot,FileCLASS::Pos_Begin)", __FILE__, __LINE__);
        return FALSE;
    }
    if (!qfWriteULong(m_fhPicFlic, ulEnd, "m_fhPicFlic.Write((void *)&ulRawOffset,sizeof(ULONG))"))
        return FALSE;
    m_daOffsets.PeekAtRef(i + 1) = ulEnd;
    // Durations start at 12 + 4n: with n = 3 and i = 1 this seeks to 28.
    if (!m_fhPicFlic.Seek(12 + 4 * (m_ulNumPicts + i))) {
        AssertFailed("m_fhPicFlic.Seek(lSlot,FileCLASS::Pos_Begin)", __FILE__, __LINE__);
        return FALSE;
    }
    if (!qfWriteULong(m_fhPicFlic, ulDuration, "m_fhPicFlic.Write((void *)&ulRawDuration,sizeof(ULONG))"))
        return FALSE;
    m_daDurations.PeekAtRef(i) = ulDuration;
    m_fhPicFlic.SeekToEnd();
    return TRUE;
}

Boolean PicFlicFileCLASS::SetDuration(ULONG ulIndex, const MilliSecCLASS& msDuration)
{
    if (!m_ReadIndexData()) {
        if (!IsOpen())
            AssertFailed("m_ReadIndexData()", __FILE__, __LINE__);
        return FALSE;
    }
    if (ulIndex >= m_ulNumPicts)
        return FALSE;
    // The duration is overwritten in place, so nothing after it moves. For n = 3 and index 2 it
    // sits at 32, the last four bytes before the pictures.
    if (!m_fhPicFlic.Seek(12 + 4 * (m_ulNumPicts + ulIndex))) {
        AssertFailed("m_fhPicFlic.Seek(lSlot,FileCLASS::Pos_Begin)", __FILE__, __LINE__);
        return FALSE;
    }
    if (!qfWriteULong(m_fhPicFlic, msDuration.Get(), "m_fhPicFlic.Write((void *)&ulRawDuration,sizeof(ULONG))"))
        return FALSE;
    m_daDurations.PeekAtRef(ulIndex) = msDuration.Get();
    m_fhPicFlic.SeekToEnd();
    return TRUE;
}

Boolean PicFlicFileCLASS::Write(const PicFlicCLASS& pflic)
{
    // Fixes the number of slots at the start; a later failure leaves the frames added before it in
    // the file.
    if (!WriteHeader(pflic.GetCount()))
        return FALSE;
    // Frames are only read here, so their buffers are taken as they are
    // (no private copy); a frame that holds no picture cannot be written.
    SeqPos posDuration = pflic.GetFirstDurationPos();
    for (SeqPos pos = pflic.GetFirstFramePos(); pos != PicFlicCLASS::NullPos(); pos = pflic.GetNextFramePos(pos)) {
        const auto* pPict = dynamic_cast<const PictCLASS*>(pflic.m_llFrames.GetAtPos(pos).GetBuffer());
        // The cast gives null both for a missing buffer and for one of another kind, and either
        // stops the writing.
        if (pPict == nullptr || !AddPicture(*pPict, pflic.m_llDurations.GetAtPos(posDuration)))
            return FALSE;
        // Both lists have the same length, so one loop test serves both walks.
        posDuration = pflic.GetNextDurationPos(posDuration);
    }
    return TRUE;
}

ULONG PicFlicFileCLASS::GetPictureBytes() const
{
    if (!IsOpen())
        return 0;
    const ULLONG ullLength = m_fhPicFlic.GetLength();
    // Uses the count held and does not read the index: if none was read since Open, the count is 0
    // and only 12 bytes are taken off. A 236-byte file with 3 pictures loaded gives 200.
    const ULLONG ullHeader = qfHeaderBytes(m_ulNumPicts);
    return ullLength > ullHeader ? static_cast<ULONG>(ullLength - ullHeader) : 0;
}

// Fixed checks that need no file: the index arithmetic and a closed object.
Boolean PicFlicFileCLASS::Test()
{
    SelfCheckCLASS   check;
    // The checks use a separate, closed object, so this one's file and tables stay untouched.
    PicFlicFileCLASS pff;
    check(GetHeaderBytes(0) == 12 && GetHeaderBytes(3) == 36, "the index takes 12 + 8n bytes");
    check(GetIndexStart() == 4 && GetSignature() == StrCLASS("PFF "), "the count follows the signature PFF");
    check(!pff.IsOpen() && pff.GetCount() == 0 && pff.GetPictureBytes() == 0, "a new object is closed and empty");
    check(!pff.ReadPicture(0).IsCreated() && !pff.WriteHeader(0), "a closed object reads and writes nothing");
    return check.Ok();
}
