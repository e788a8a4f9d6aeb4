/*
 * Loads and saves a list of timed rectangles as a small binary file: a signature, a count, then
 * fixed-size records. Open must succeed before Read or Write, and Close drops both the file and
 * the blocks held in m_list. Read checks the header against the file length, parses into a scratch
 * list and hands it over only when every record was taken, leaving the reason for a failure in
 * m_error. Write goes straight to the file from its beginning and walks the list with the list's
 * own current position.
 */
#include "lib/platform/RectBlockFileCLASS.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"
#include "lib/core/AssertFailed.h"

namespace {

// Four bytes with no terminator, so it is compared with memcmp and its size is also the offset of
// the count. GetSignature spells the same letters separately; the two must change together.
constexpr CHAR kSignature[4] = {'H', 'S', 'P', 'T'};

// Writes a value little-endian in its file width; reports a failed write
// with the caller's text and goes on.
template <typename T>
void qfWriteLE(FileCLASS& file, T value, const CHAR* pszCall)
{
    // T alone decides how many bytes go out, so the argument's type is part of the file format: a
    // WORD getter gives a 2-byte field. The unsigned cast keeps the bit pattern.
    BYTE ab[sizeof(T)];
    host::PutLE(ab, 0, static_cast<std::make_unsigned_t<T>>(value));
    Check(file.Write(ab, sizeof(T)), pszCall);
}

}  // namespace

RectBlockFileCLASS::~RectBlockFileCLASS()
{
    Close();
}

Boolean RectBlockFileCLASS::Open(const FileSpecCLASS& fs, ULONG eMode)
{
    // Closing first also empties m_list, so the blocks of an earlier file are gone even when the
    // new open fails.
    Close();
    return m_fhHotspots.Open(fs, eMode);
}

Boolean RectBlockFileCLASS::OpenHotFile(const FileSpecCLASS& fs, ULONG eMode)
{
    // Only the extension is replaced: INTRO.MOV leads to INTRO.HOT in the same directory.
    return Open(FileSpecCLASS(fs.GetVolume(), fs.GetDirectory(), fs.GetPrefix(), ".HOT"), eMode);
}

Boolean RectBlockFileCLASS::Close()
{
    // The result speaks of the list alone; what closing the file returns is not passed on. Open
    // and the destructor also call this when no file is open.
    m_fhHotspots.Close();
    return m_list.DeleteAll();
}

StrCLASS RectBlockFileCLASS::GetSignature()
{
    return StrCLASS("HSPT");
}

Boolean RectBlockFileCLASS::Read(RectBlockListCLASS& list)
{
    // Cleared at the start, so a message left by an earlier call cannot outlive a successful read.
    m_error.clear();
    if (!IsOpen()) {
        m_error = "HSPT: the file is not open";
        return FALSE;
    }
    // Every size is checked against the file's length before anything is
    // read on or allocated, so a short or over-counted file costs nothing.
    const ULLONG ullLength = m_fhHotspots.GetLength();
    if (ullLength < kHeaderBytes) {
        m_error = host::FormatError("HSPT", "file length", 0, static_cast<LLONG>(ullLength), "under 8 bytes");
        return FALSE;
    }
    CHAR acSignature[sizeof(kSignature)] = {};
    if (!m_fhHotspots.Read(acSignature, sizeof(kSignature))) {
        AssertFailed("m_fhHotspots.Read((void *)(scSignature.GetBufferPtr()), (ULONG)(sizeof(pszRECT_BLOCK_SIG)))",
                     __FILE__, __LINE__);
        m_error = "HSPT: the signature cannot be read";
        return FALSE;
    }
    if (std::memcmp(acSignature, kSignature, sizeof(kSignature)) != 0) {
        m_error = host::FormatError("HSPT", "signature", 0, 0, "not \"HSPT\"");
        return FALSE;
    }
    BYTE abCount[4] = {};
    // The count is sought at absolute offset 4, the size of the signature.
    if (!m_fhHotspots.Seek(sizeof(kSignature), FileCLASS::Pos_Begin)) {
        AssertFailed("m_fhHotspots.Seek(sizeof(pszRECT_BLOCK_SIG),FileCLASS::Pos_Begin)", __FILE__, __LINE__);
        m_error = "HSPT: cannot seek to the count";
        return FALSE;
    }
    if (!m_fhHotspots.Read(abCount, sizeof(abCount))) {
        AssertFailed("m_fhHotspots.Read(pbyBuffer,ulDataSize)", __FILE__, __LINE__);
        m_error = "HSPT: the count cannot be read";
        return FALSE;
    }
    // Assembled byte by byte, so the result does not depend on the machine's byte order: the bytes
    // 02 01 00 00 give 258. Each byte is widened before its shift, which keeps the top byte out of
    // the sign bit of an int.
    const ULONG ulCount = static_cast<ULONG>(abCount[0]) | static_cast<ULONG>(abCount[1]) << 8 |
                          static_cast<ULONG>(abCount[2]) << 16 | static_cast<ULONG>(abCount[3]) << 24;
    // This limit comes before the size arithmetic: at most 262144 records of 20 bytes are 5242880
    // bytes, which fits the ULONG length passed to the read below.
    if (ulCount > kMaxBlocks) {
        const std::string rule = "more than the limit of " + std::to_string(kMaxBlocks) + " blocks";
        m_error = host::FormatError("HSPT", "block count", 4, ulCount, rule.c_str());
        return FALSE;
    }
    const ULLONG ullRecords = ULLONG{kRecordBytes} * ulCount;
    // A count of 3 needs 8 + 60 = 68 bytes, so a 60-byte file is refused. Extra bytes after the
    // last record are accepted, as Write may leave an older, longer tail in place.
    if (kHeaderBytes + ullRecords > ullLength) {
        m_error = host::FormatError("HSPT", "block count", 4, ulCount, "more records than the file holds");
        return FALSE;
    }
    std::vector<std::byte> data(static_cast<std::size_t>(ullRecords));
    // With no blocks there is nothing to read, and the call goes on to succeed with an empty
    // scratch list.
    if (ulCount > 0 && !m_fhHotspots.Read(data.data(), static_cast<ULONG>(ullRecords))) {
        AssertFailed("m_fhHotspots.Read(pbyBuffer,ulDataSize)", __FILE__, __LINE__);
        m_error = "HSPT: the records cannot be read";
        return FALSE;
    }
    // Parsed into a scratch list first, so that a refused file (or a failed
    // append) leaves the caller's list as it was.
    RectBlockListCLASS listRead;
    host::ByteReader   reader(data);
    for (ULONG i = 0; i < ulCount; ++i) {
        ULONG nid = 0, ulStart = 0, ulEnd = 0;
        WORD  wLeft = 0, wTop = 0, wRight = 0, wBottom = 0;
        if (!reader.U32LE(nid) || !reader.U16LE(wLeft) || !reader.U16LE(wTop) || !reader.U16LE(wRight) ||
            !reader.U16LE(wBottom) || !reader.U32LE(ulStart) || !reader.U32LE(ulEnd)) {
            // The offset reported is that of the record's first byte, for example 48 for block 2.
            m_error = host::FormatError("HSPT", "block", kHeaderBytes + ULLONG{kRecordBytes} * i, i, "cut short");
            return FALSE;
        }
        RectBlockCLASS block;
        block.SetBlockID(nid);
        block.SetCoords(wLeft, wTop, wRight, wBottom);
        block.SetTimes(ulStart, ulEnd);
        // Appending keeps the order of the file. Add would sort at each step and would refuse a
        // record whose fields are all zero.
        if (!listRead.InsertLast(block)) {
            m_error = "HSPT: no memory for the blocks";
            return FALSE;
        }
    }
    list.MoveAllFrom(listRead);
    return TRUE;
}

Boolean RectBlockFileCLASS::Write(RectBlockListCLASS& list)
{
    if (!IsOpen())
        return FALSE;
    m_fhHotspots.SeekToBegin();
    if (!m_fhHotspots.Write(kSignature, sizeof(kSignature)))
        return FALSE;
    // The count is taken once and written ahead of the records; the loop below must deliver
    // exactly that many.
    const ULONG ulCount = list.GetCount();
    qfWriteLE(m_fhHotspots, ulCount, "m_fhHotspots.Write((void *)&ulRawNumHotspots,sizeof(ULONG))");
    list.GoFirst();
    for (ULONG i = 0; i < ulCount; ++i) {
        // Running out of blocks before the count is reached ends the write with FALSE, with the
        // header and the earlier records already written.
        if (!list.HaveCurr())
            return FALSE;
        const RectBlockCLASS& block = list.GetCurr();
        // The order and widths here must match what Read takes: 4 for the id, four times 2 for the
        // coordinates, 4 and 4 for the times, 20 bytes in all.
        qfWriteLE(m_fhHotspots, block.GetBlockID(), "m_fhHotspots.Write((void *)&nidTrigger,sizeof(QuorID))");
        qfWriteLE(m_fhHotspots, block.GetLeft(), "m_fhHotspots.Write((void *)&wLeft,sizeof(WORD))");
        qfWriteLE(m_fhHotspots, block.GetTop(), "m_fhHotspots.Write((void *)&wTop,sizeof(WORD))");
        qfWriteLE(m_fhHotspots, block.GetRight(), "m_fhHotspots.Write((void *)&wRight,sizeof(WORD))");
        qfWriteLE(m_fhHotspots, block.GetBottom(), "m_fhHotspots.Write((void *)&wBottom,sizeof(WORD))");
        qfWriteLE(m_fhHotspots, block.GetStartTime().Get(), "m_fhHotspots.Write((void *)&ulStart,sizeof(ULONG))");
        qfWriteLE(m_fhHotspots, block.GetEndTime().Get(), "m_fhHotspots.Write((void *)&ulEnd,sizeof(ULONG))");
        list.GoNext();
    }
    return TRUE;
}

// Fixed checks that need no file: a closed object refuses both directions
// and hands out no list.
Boolean RectBlockFileCLASS::Test()
{
    SelfCheckCLASS     check;
    RectBlockFileCLASS file;
    RectBlockListCLASS list;
    check(!file.IsOpen() && file.GetRectBlockList() == nullptr, "a new file object is closed");
    check(!file.Read(list) && !file.Write(list), "a closed file neither reads nor writes");
    check(GetSignature() == StrCLASS("HSPT"), "the signature is HSPT");
    return check.Ok();
}
