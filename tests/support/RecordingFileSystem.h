#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/FileSystem.h"

namespace testsupport {

// One change a file operation made, as it was made.
struct FileOp {
    enum class Kind {
        Create,    // a file created or emptied by Open(Create), or made by Open(CreateNew)
        Write,     // bytes at position
        Truncate,  // the length becomes position
        Sync,
        Remove,
        Rename,      // path becomes to
        SyncFolder,  // the names in the folder at path reach the disk
    };
    Kind                  kind = Kind::Sync;
    std::filesystem::path path;
    std::filesystem::path to;
    std::int64_t          position = 0;
    std::string           bytes;
};

// The real file system, logging every change that succeeds while recording
// is on, so that a test can rebuild the files as a crash after any of them
// would have left them. The log is shared with the files it opened.
class RecordingFileSystem final : public host::FileSystem {
public:
    RecordingFileSystem();

    std::unique_ptr<host::OpenFile> Open(const std::filesystem::path& path, host::OpenMode mode, int& error) override;
    bool                            Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool                            Remove(const std::filesystem::path& path) override;
    bool                            SyncFolder(const std::filesystem::path& folder) override;

    void                       Record(bool on);
    const std::vector<FileOp>& Ops() const;

    struct Log {
        bool                on = false;
        std::vector<FileOp> ops;
    };

private:
    host::PosixFileSystem m_posix;
    std::shared_ptr<Log>  m_log;
};

// The files of a folder by name, and their bytes.
using FileImages = std::map<std::string, std::string>;

FileImages ReadFolder(const std::filesystem::path& folder);
// Makes the folder hold exactly these files.
void WriteFolder(const std::filesystem::path& folder, const FileImages& files);
// Applies a change to files of the folder; a write keeps only its first
// `keep` bytes (a write cut short). Syncs change nothing.
void ApplyFileOp(FileImages& files, const FileOp& op, std::size_t keep = std::numeric_limits<std::size_t>::max());

// The files of one folder through a run of recorded changes, as a power cut
// would leave them. Contents follow every change made so far, in order; a
// name made, removed or renamed reaches the disk only when the folder is
// synced after it, as on a file system that keeps a new name only then.
// Files are tracked apart from their names, so a file whose removal is lost
// comes back with the bytes it had.
class PowerCutModel {
public:
    explicit PowerCutModel(const FileImages& start);

    // Makes a change; a write keeps only its first `keep` bytes.
    void Apply(const FileOp& op, std::size_t keep = std::numeric_limits<std::size_t>::max());
    // Makes the next removal of the named file never reach the disk, even
    // when the folder is synced after it.
    void LoseNextRemoval(const std::string& name);

    // The files as the running program sees them.
    FileImages Seen() const;
    // The files with every name change that can reach the disk kept.
    FileImages AllNames() const;
    // The files with only the names that a folder sync made durable.
    FileImages SyncedNames() const;

private:
    using Names = std::map<std::string, std::size_t>;  // name -> file number

    FileImages Files(const Names& names) const;

    std::vector<std::string> m_files;  // the bytes of every file ever made
    Names                    m_seen;
    Names                    m_written;  // as seen, less the lost removals
    Names                    m_synced;
    std::set<std::string>    m_losing;  // names whose next removal is lost
};

// Where a power cut falls in a run of recorded changes.
struct Cut {
    std::size_t done = 0;             // changes made whole before it
    std::size_t keep = 0;             // bytes of the next change (a write) made before it
    bool        namesSynced = false;  // only the names made durable by a folder sync survive
};

// Visits every distinct set of files that a power cut during the changes
// could leave: after each change, and inside each write (one byte, half, each
// 512-byte sector), each with every name change kept and with the names not
// yet synced lost. Answers the files as the program saw them at the end.
FileImages ForEachCut(PowerCutModel model, const std::vector<FileOp>& ops,
                      const std::function<void(const Cut&, const FileImages&)>& visit);

// Expects the recorded changes, from the files `before`, to replace the file
// `name` whole: a power cut anywhere leaves it with its old or its new bytes,
// and one after the last change (the replacement reported done) only with
// the new ones.
void ExpectReplacedWhole(const FileImages& before, const std::vector<FileOp>& ops, const std::string& name,
                         const std::string& newBytes);

}  // namespace testsupport
