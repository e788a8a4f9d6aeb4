#pragma once

#include <exception>
#include <string>

#include "lib/objectdb/QuorTypes.h"

// A failure of the object database: its 16-bit code, for file errors the
// fixed message text, and the file of the database in use when it was
// raised, so that whoever catches it can name the file. Raised with
// QuorFail/QuorReraise and caught at the error frames (the operations that
// clean up and pass it on, and the public boundaries that turn it into a
// result code).
class CQuorError final : public std::exception {
public:
    CQuorError(SHORT code, const CHAR* info, std::string text);

    SHORT       code() const { return m_code; }
    const CHAR* info() const { return m_info; }  // fixed message, or null
    const char* what() const noexcept override { return m_text.c_str(); }
    // The path of the current database's file at the raise; empty when no
    // database was current or it has no file.
    const std::string& file() const { return m_file; }

private:
    SHORT       m_code;
    const CHAR* m_info;
    std::string m_text;
    std::string m_file;
};

// The current code and information of the last raise, read by callers that
// want the details after a frame caught a failure.
extern SHORT       gQuorErrorCode;
extern const CHAR* gQuorErrorInfo;

// Raises code; code 0 raises as a generic failure (-1) so that it never
// passes as success.
[[noreturn]] void QuorFail(SHORT code);
// Raises code with a message (file errors); code 0 raises the message's
// failure as a generic file error so that it never passes as success.
[[noreturn]] void QuorReraise(SHORT code, const CHAR* info);
// A host error number as the 16-bit code of a file error.
inline SHORT QuorFoldError(int error)
{
    return SHORT(error & 0xFFFF);
}
// Raises kQuorErrMemory when the pointer is null.
void QuorFailNil(const void* pointer);
// Reports a corrupt file where it was found: the field, its offset, the value
// read and the rule it broke. Raises kQuorErrNotDatabase.
[[noreturn]] void QuorCorrupt(const CHAR* field, ULLONG offset, LLONG value, const CHAR* rule);
// Refuses a record that would run past its block into its neighbour's.
// Raises kQuorErrNotDatabase with "Record overruns its block!".
[[noreturn]] void QuorRecordOverrun();
