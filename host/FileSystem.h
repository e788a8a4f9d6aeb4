#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace host {

enum class OpenMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file, read and write
    Create,     // read and write; created, or emptied when it exists
    CreateNew,  // read and write; created, failing (EEXIST) when the name exists, even as a link
};

// An open host file, read and written at explicit positions. Closed by
// Close, or when destroyed (where a failure cannot be reported). Each
// operation answers false on failure and leaves errno-style detail in
// LastError().
class OpenFile {
public:
    virtual ~OpenFile() = default;

    // Reads up to n bytes at pos; got tells how many arrived (fewer at the end).
    virtual bool ReadAt(std::int64_t pos, void* buffer, std::size_t n, std::size_t& got) = 0;
    // Writes n bytes at pos; put tells how many were written.
    virtual bool WriteAt(std::int64_t pos, const void* buffer, std::size_t n, std::size_t& put) = 0;
    virtual bool Size(std::int64_t& size) = 0;
    virtual bool Truncate(std::int64_t size) = 0;  // shortens or extends with zeros
    virtual bool Sync() = 0;                       // writes the host's caches to disk
    // Closes the file; false when the host reports a failure (data written
    // may be lost). Later operations fail; a second Close answers true.
    virtual bool Close() = 0;
    virtual int  LastError() const = 0;
};

// Opens, renames and removes host files. Paths here are host paths; the
// mapping of drive-letter paths onto host folders sits above this service.
// A name made, removed or renamed may be lost in a power cut until its
// folder is synced, even when the file itself was synced.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The folder that holds a file's name ("." for a bare name).
    static std::filesystem::path FolderOf(const std::filesystem::path& file);
    // The temporary file beside a file where a copy onto it, or a save of a
    // database under its name, is written before being renamed over it.
    static std::filesystem::path CopyBeside(const std::filesystem::path& file);
    static std::filesystem::path SaveBeside(const std::filesystem::path& file);
    // Removes the temporary files of copies and saves that a crash or a
    // power cut left in the folder (not in folders below it); answers how
    // many went. Only for a folder no running copy writes into.
    std::size_t RemoveLeftovers(const std::filesystem::path& folder);
    // Makes a file of our own under the name, never writing through a link
    // planted there: whatever has the name (a stale file, a link) is
    // removed, then the file is created exclusively.
    std::unique_ptr<OpenFile> CreateAnew(const std::filesystem::path& path, int& error);
    // Makes a file of a name no other write uses: the prefix followed by
    // six random characters, created exclusively; the name is given back.
    std::unique_ptr<OpenFile> CreateUnique(const std::filesystem::path& prefix, std::filesystem::path& made,
                                           int& error);

    // The open file, or null with error set. Only regular files open: a
    // folder answers EISDIR, and a pipe, socket or device ENXIO, at once.
    virtual std::unique_ptr<OpenFile> Open(const std::filesystem::path& path, OpenMode mode,
                                           int& error) = 0;
    // Replaces `to` atomically when it exists.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool Remove(const std::filesystem::path& path) = 0;
    // Writes the folder's names to disk, so that the files made, removed or
    // renamed in it so far survive a power cut. False on failure, with errno
    // set; a file system that cannot sync folders answers true.
    virtual bool SyncFolder(const std::filesystem::path& folder) = 0;
};

// The real file system.
class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<OpenFile> Open(const std::filesystem::path& path, OpenMode mode, int& error) override;
    bool                      Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool                      Remove(const std::filesystem::path& path) override;
    bool                      SyncFolder(const std::filesystem::path& folder) override;
};

// What a FaultyFileSystem makes go wrong. Byte budgets count across every
// file it opened; -1 means no limit.
struct FaultPlan {
    bool         failOpen = false;
    std::int64_t writeBudget = -1;    // bytes written before writes come up short (disk full)
    std::int64_t readBudget = -1;     // bytes read before reads come up short
    bool         failWrites = false;  // every write fails outright
    std::int64_t failWriteAt = -1;    // the write of this number (from 0) fails outright, once
    std::int64_t writesSeen = 0;      // writes asked for so far
    bool         failSync = false;
    bool         failTruncate = false;
    bool         failSize = false;
    bool         failRename = false;
    bool         failRemove = false;
    bool         failFolderSync = false;
    bool         failClose = false;
};

// Wraps another file system and injects the faults of its plan, for the tests
// of everything that saves.
class FaultyFileSystem final : public FileSystem {
public:
    explicit FaultyFileSystem(std::unique_ptr<FileSystem> inner);

    std::unique_ptr<OpenFile> Open(const std::filesystem::path& path, OpenMode mode, int& error) override;
    bool                      Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool                      Remove(const std::filesystem::path& path) override;
    bool                      SyncFolder(const std::filesystem::path& folder) override;

    FaultPlan& Plan() { return *m_plan; }

private:
    std::unique_ptr<FileSystem> m_inner;
    std::shared_ptr<FaultPlan>  m_plan;
};

}  // namespace host
