/*
 * Lets one process at a time hold a data folder, by an flock on a file named after that folder.
 * LockFolder prepares the private folder, LockFile derives the name, and Acquire tries the lock
 * without waiting. The lock belongs to the open descriptor, not to the file's existence, so a file
 * left by a crash blocks nobody.
 */
#include "host/InstanceLock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/OwnFolder.h"

namespace host {

namespace {

// 64-bit FNV-1a: stable across builds and runs, unlike std::hash.
std::uint64_t HashOf(const std::string& text)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (char c : text) {
        // The cast stops bytes from 0x80 up from sign-extending into the upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

}  // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

std::filesystem::path InstanceLock::LockFolder(const std::filesystem::path& dataRoot, std::string& reason)
{
    std::filesystem::path folder = dataRoot / ".locks";
    // An existing folder is fine, but goes through the same check below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = "cannot make the lock folder " + QuotedPath(folder) + ": " + std::strerror(errno);
        return {};
    }
    // Nobody else may make, replace or hold a lock file in it.
    if (!CheckOwnFolder(folder, "the lock folder", FolderAccess::UserOnly, reason))
        return {};
    return folder;
}

std::filesystem::path InstanceLock::LockFile(const std::filesystem::path& lockFolder,
                                             const std::filesystem::path& dataFolder)
{
    // Normalizing is textual: "/d/x/../y" and "/d/y" share a lock, but links are not resolved.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.lock",
                  static_cast<unsigned long long>(HashOf(dataFolder.lexically_normal().string())));
    return lockFolder / name;
}

InstanceLock::Outcome InstanceLock::Acquire(const std::filesystem::path& file, std::string& reason)
{
    // An earlier lock is given up even if this attempt fails.
    Release();
    // O_CLOEXEC keeps launched programs from inheriting the descriptor and so prolonging the lock.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason = "cannot open the lock file " + QuotedPath(file) + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close may change errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return Outcome::Held;
        reason = "cannot lock the lock file " + QuotedPath(file) + ": " + std::strerror(error);
        return Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Taken;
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
