/*
 * Raises the database's failures as CQuorError. The global code and information are set before
 * each throw, so they still hold the details after the exception is gone; QuorFailNil and
 * QuorRecordOverrun get this by raising through QuorFail and QuorReraise.
 */
#include "lib/objectdb/CQuorError.h"

#include "host/ByteReader.h"
#include "lib/objectdb/CQuorDatabase.h"

SHORT       gQuorErrorCode = 0;
const CHAR* gQuorErrorInfo = nullptr;

CQuorError::CQuorError(SHORT code, const CHAR* info, std::string text)
    : m_code(code), m_info(info), m_text(std::move(text)),
      m_file(gQuorDatabase != nullptr ? gQuorDatabase->copyFilePath() : std::string())
{
}

void QuorFail(SHORT code)
{
    if (code == 0)
        code = -1;
    gQuorErrorCode = code;
    gQuorErrorInfo = nullptr;
    throw CQuorError(code, nullptr, "object database error " + std::to_string(code));
}

void QuorReraise(SHORT code, const CHAR* info)
{
    // A file call that failed without an error number still fails.
    if (code == 0)
        code = -1;
    gQuorErrorCode = code;
    gQuorErrorInfo = info;
    // Code 13 with "File create failed!" reads "File create failed! (13)".
    std::string text = info ? info : "object database error";
    text += " (" + std::to_string(code) + ")";
    throw CQuorError(code, info, text);
}

void QuorFailNil(const void* pointer)
{
    if (pointer == nullptr)
        QuorFail(kQuorErrMemory);
}

void QuorCorrupt(const CHAR* field, ULLONG offset, LLONG value, const CHAR* rule)
{
    // The formatted details travel only in the exception's text; the global information is
    // cleared, so no earlier message lingers.
    gQuorErrorCode = kQuorErrNotDatabase;
    gQuorErrorInfo = nullptr;
    throw CQuorError(kQuorErrNotDatabase, nullptr, host::FormatError("database", field, offset, value, rule));
}

void QuorRecordOverrun()
{
    QuorReraise(kQuorErrNotDatabase, "Record overruns its block!");
}
