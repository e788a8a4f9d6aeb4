#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <span>
#include <vector>

#include "host/FileSystem.h"
#include "lib/objectdb/QuorTypes.h"

// Raised, with "Database has an unfinished commit!", by a read-only open of
// a database whose last commit was cut short: only an open for writing can
// play its journal back.
constexpr SHORT kQuorErrUnfinishedCommit = EBUSY;

// The rollback journal of one database file, which makes a commit all or
// nothing. While a transaction is open, every write and length change is held
// in memory in pages (loaded with the file's bytes at first touch) and reads
// see them. Completing it writes the old bytes of every page it overwrites
// or cuts off to "<file>-journal" and syncs that and its folder (so that the
// journal's name outlasts a power cut), then writes the pages in place, sets
// the length and syncs the file; then it empties the journal and syncs it (a
// journal whose removal is lost is then ignored), removes it and syncs the
// folder. A journal found at the next open for writing is played back, so
// the file reads as before or after a commit, never a mix. Owned by its file
// stream, which passes the file on each call; single-threaded.
//
// Journal file (little-endian):
//   off    size  field
//    0      4    magic "QJNL"
//    4      4    format version (1)
//    8      4    length of the database file before the commit
//   12      4    entry count
//   16      ...  entries: position (4), length (4, 1 to 4096), old bytes;
//                each inside the old length, in ascending order
//   end-4   4    CRC-32 of every byte before it
// A journal that is short, too long, or has a wrong field or checksum was cut
// while it was written: nothing had been written in place, so it is ignored.
class CQuorJournal {
public:
    static constexpr ULONG kPageSize = 4096;

    // The journal of the database file at filePath (a host path).
    explicit CQuorJournal(const std::filesystem::path& filePath);
    CQuorJournal(const CQuorJournal&) = delete;
    CQuorJournal& operator=(const CQuorJournal&) = delete;

    static std::filesystem::path pathFor(const std::filesystem::path& file);
    // Settles a journal left beside the file, just opened, by an unfinished
    // commit. For writing: a complete one is played back, and any one is
    // removed. Read only: a complete one raises kQuorErrUnfinishedCommit; a
    // torn one is left. Raises the file error of a step that fails.
    void recover(host::OpenFile& file, Boolean readOnly);
    // Removes the journal beside a file that is made anew or deleted, so that
    // it is never played back onto another file. Raises "File delete failed!".
    static void removeStale(const std::filesystem::path& filePath);

    // FALSE for a scratch file that is made anew at every start: commits
    // stay all or nothing for the running program but are not synced to
    // disk (nor are the journal's folder entries), so a power cut may lose
    // them. TRUE (the default): every commit is durable.
    void setSynced(Boolean synced) { m_synced = synced; }

    Boolean isOpen() const { return m_open; }
    // The file's length as the open transaction leaves it.
    ULONG getLength() const { return m_length; }
    // Reads n bytes at position through the pages; raises "File read failed!"
    // past the length.
    void read(host::OpenFile& file, ULONG position, void* buffer, ULONG n);
    void write(host::OpenFile& file, ULONG position, const void* buffer, ULONG n);
    void setLength(host::OpenFile& file, ULONG length);
    // Puts the open transaction in place, or only syncs the file when none is
    // open. On a failure before the file is synced, the transaction stays
    // open, the file is put back as it was (or, when that fails too, the
    // journal stays for the next open), and the file error is raised. On a
    // failure in the removal of the journal after that, the commit stays in
    // place, the transaction is closed and the error is raised: a power cut
    // may then still undo the commit.
    void complete(host::OpenFile& file);
    // Forgets the open transaction; the file keeps what it holds.
    void discard();
    // Plays back a journal that a failed completion could not play back at
    // once (the next write or completion does it too); raises on failure.
    void settle(host::OpenFile& file);

private:
    struct Entry {
        ULONG             position = 0;
        std::vector<BYTE> bytes;
    };
    using Page = std::vector<BYTE>;

    void               begin(host::OpenFile& file);
    Page&              touch(host::OpenFile& file, ULONG index);
    void               readInPlace(host::OpenFile& file, ULONG position, BYTE* out, ULONG n) const;
    std::vector<Entry> oldContents(host::OpenFile& file) const;
    void               writeInPlace(host::OpenFile& file);
    static Boolean     parse(std::span<const BYTE> bytes, std::vector<Entry>& entries, ULONG& length);
    void               playBack(host::OpenFile& file, const std::vector<Entry>& entries, ULONG length) const;

    std::filesystem::path m_path;  // of the journal
    Boolean               m_synced = TRUE;
    Boolean               m_open = FALSE;
    ULONG                 m_original = 0;  // the file's length when the transaction opened
    ULONG                 m_floor = 0;     // bytes below it still come from the file
    ULONG                 m_length = 0;
    std::map<ULONG, Page> m_pages;            // by page number
    Boolean               m_pending = FALSE;  // a journal on disk still has to be played back
    std::vector<Entry>    m_rollback;         // what it holds
    ULONG                 m_rollbackLength = 0;
};
