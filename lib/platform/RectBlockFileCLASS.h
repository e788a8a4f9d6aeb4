#pragma once

#include <string>

#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/RectBlockListCLASS.h"

// A hot-spot rectangle file (".HOT" beside its movie) and its own block list.
// All numbers little-endian, no padding; Write writes 8 + 20 x count bytes
// from the start of the file and does not shorten it (readers use the count):
//
//   offset      size  field
//   0           4     signature "HSPT", no terminator
//   4           4     count of blocks, at most kMaxBlocks
//   8 + 20i     4     block i: object id
//   12 + 20i    2     block i: left (unsigned)
//   14 + 20i    2     block i: top
//   16 + 20i    2     block i: right
//   18 + 20i    2     block i: bottom
//   20 + 20i    4     block i: start time, milliseconds
//   24 + 20i    4     block i: end time, milliseconds
//
// Owns its file and list; one thread at a time.
class RectBlockFileCLASS : public RootCLASS {
public:
    static constexpr ULONG kHeaderBytes = 8;
    static constexpr ULONG kRecordBytes = 20;
    // Files that count more blocks are refused (a movie's hot spots come to
    // hundreds at most; this keeps the list and its sort bounded).
    static constexpr ULONG kMaxBlocks = 1u << 18;

    RectBlockFileCLASS() = default;
    RectBlockFileCLASS(const RectBlockFileCLASS&) = delete;
    RectBlockFileCLASS& operator=(const RectBlockFileCLASS&) = delete;

    Boolean Test() override;
    virtual ~RectBlockFileCLASS();

    // Closes the file, empties the own list and opens the file with the mode
    // (Mode_Create makes a new file); the result of the open.
    Boolean Open(const FileSpecCLASS& fs, ULONG eMode = FileCLASS::Mode_Read);
    // As Open, on the same volume, directory and name with the extension ".HOT".
    Boolean OpenHotFile(const FileSpecCLASS& fs, ULONG eMode = FileCLASS::Mode_Read);
    // Closes the file and empties the own list; TRUE when the list held blocks.
    Boolean Close();
    Boolean IsOpen() const { return m_fhHotspots.IsOpen(); }

    // Reads the signature at the current position (the start, right after
    // opening), then the count and the records, and appends the blocks to
    // the list unsorted. FALSE, the list untouched and the reason in
    // GetError, for a closed file, a wrong signature, a file under 8 bytes, a
    // count over kMaxBlocks or one that claims more records than the file
    // holds.
    Boolean Read(RectBlockListCLASS& list);
    Boolean Read() { return Read(m_list); }
    // Writes the list as the whole file; FALSE when the file is closed or the
    // signature cannot be written. The list's current block ends past its last.
    Boolean Write(RectBlockListCLASS& list);
    Boolean Write() { return Write(m_list); }

    // The own list while the file is open; null otherwise.
    RectBlockListCLASS* GetRectBlockList() { return IsOpen() ? &m_list : nullptr; }
    static StrCLASS     GetSignature();
    // Why the last Read failed; empty after a success.
    const std::string& GetError() const { return m_error; }

private:
    FileCLASS          m_fhHotspots;
    RectBlockListCLASS m_list;
    std::string        m_error;
};
