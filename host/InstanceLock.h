#pragma once

#include <string>

namespace host {

// The start-up check that only one copy of the program runs for a user: an
// advisory lock on a file named after the program in the user's runtime
// folder (XDG_RUNTIME_DIR, else the temporary folder). The lock goes with
// the object, and with the process if it ends any other way. Main thread only.
class InstanceLock final {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // FALSE when another copy holds the lock (or the name is unusable); the
    // object then holds nothing.
    bool Acquire(const std::string& programName);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // The lock file's path for a program name; empty when the name holds
    // anything but letters, digits, '-', '_' and '.'.
    static std::string LockPath(const std::string& programName);

private:
    int m_fd = -1;
};

}  // namespace host
