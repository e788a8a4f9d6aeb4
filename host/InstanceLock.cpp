#include "host/InstanceLock.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

InstanceLock::~InstanceLock()
{
    Release();
}

std::string InstanceLock::LockPath(const std::string& programName)
{
    if (programName.empty() || programName == "." || programName == "..")
        return {};
    for (char c : programName) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok)
            return {};
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (runtime != nullptr && runtime[0] == '/') ? runtime : "/tmp";
    if (folder == "/tmp")
        return folder + "/" + programName + "-" + std::to_string(getuid()) + ".lock";
    return folder + "/" + programName + ".lock";
}

bool InstanceLock::Acquire(const std::string& programName)
{
    Release();
    const std::string path = LockPath(programName);
    if (path.empty())
        return false;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::Release()
{
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        close(m_fd);
        m_fd = -1;
    }
}

}  // namespace host
