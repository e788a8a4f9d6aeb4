#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/FileSystem.h"

namespace testsupport {

// One change a file operation made, as it was made.
struct FileOp {
    enum class Kind {
        Create,    // a file created or emptied by Open(Create)
        Write,     // bytes at position
        Truncate,  // the length becomes position
        Sync,
        Remove,
        Rename,  // path becomes to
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
// `keep` bytes (a write cut short). Sync changes nothing.
void ApplyFileOp(FileImages& files, const FileOp& op, std::size_t keep = std::numeric_limits<std::size_t>::max());

}  // namespace testsupport
