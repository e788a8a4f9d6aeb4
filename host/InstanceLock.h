#pragma once

#include <filesystem>
#include <string>

namespace host {

// The lock that lets one run at a time use a title's data folder: an
// advisory lock on a file of the user's own lock folder, named after the
// title's data folder. The lock goes with the object, and with the process
// if it ends any other way. Main thread only.
class InstanceLock final {
public:
    enum class Outcome {
        Taken,   // this object holds the lock now
        Held,    // another copy holds it
        Failed,  // it cannot be taken (the reason names the path)
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the file, making the file when it is missing. On
    // Failed the reason is one line; the object then holds nothing.
    [[nodiscard]] Outcome Acquire(const std::filesystem::path& file, std::string& reason);
    void                  Release();
    bool                  IsHeld() const { return m_fd >= 0; }

    // The lock folder ".locks" of a data root, made with mode 0700 when it
    // is missing; empty, with the reason, when it cannot be made or when it
    // is not a folder of the user's own that only the user can enter.
    static std::filesystem::path LockFolder(const std::filesystem::path& dataRoot, std::string& reason);
    // The lock file of a title's data folder in a lock folder: the data
    // folder's path hashed, so that every title has its own.
    static std::filesystem::path LockFile(const std::filesystem::path& lockFolder,
                                          const std::filesystem::path& dataFolder);

private:
    int m_fd = -1;
};

}  // namespace host
