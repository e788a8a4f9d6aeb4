/*
 * Gives access to host files through objects that read and write at explicit positions and report
 * failure as false with an errno value kept for LastError. PosixFileSystem opens regular files and
 * hands each descriptor to a PosixFile that owns it. FaultyFileSystem wraps another file system
 * and the files it opens; they share one FaultPlan, so a change to the plan also reaches files
 * already open. The FileSystem helpers name, create and sweep up temporary files using Open and
 * Remove.
 */
#include "host/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// A host file descriptor; closed when destroyed.
class PosixFile final : public OpenFile {
public:
    explicit PosixFile(int fd) : m_fd(fd) {}
    ~PosixFile() override
    {
        // Covers files that were not closed explicitly. The result is lost here, so a caller that
        // needs to know about a failed close must call Close.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Two objects with the same descriptor would close it twice, possibly hitting a file opened in
    // between.
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    // Reaching the end of the file is a success with got less than n, so callers must check got.
    // After a failure got still holds the bytes read before it.
    bool ReadAt(std::int64_t pos, void* buffer, std::size_t n, std::size_t& got) override
    {
        got = 0;
        auto* p = static_cast<char*>(buffer);
        while (got < n) {
            // One pread may return less than asked. If 50 bytes at position 100 yield 30, the next
            // round asks for 20 at position 130. An interrupted call is simply repeated.
            ssize_t r = ::pread(m_fd, p + got, n - got, static_cast<off_t>(pos + static_cast<std::int64_t>(got)));
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                m_error = errno;
                return false;
            }
            if (r == 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        return true;
    }

    // Unlike ReadAt, success means that all n bytes were written. On failure put tells how many
    // went out before the error.
    bool WriteAt(std::int64_t pos, const void* buffer, std::size_t n, std::size_t& put) override
    {
        put = 0;
        const auto* p = static_cast<const char*>(buffer);
        while (put < n) {
            ssize_t w = ::pwrite(m_fd, p + put, n - put, static_cast<off_t>(pos + static_cast<std::int64_t>(put)));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                m_error = errno;
                return false;
            }
            put += static_cast<std::size_t>(w);
        }
        return true;
    }

    bool Size(std::int64_t& size) override
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) {
            m_error = errno;
            return false;
        }
        size = st.st_size;
        return true;
    }

    bool Truncate(std::int64_t size) override
    {
        if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
            m_error = errno;
            return false;
        }
        return true;
    }

    bool Sync() override
    {
        if (::fsync(m_fd) != 0) {
            m_error = errno;
            return false;
        }
        return true;
    }

    bool Close() override
    {
        // A second Close is a success that does nothing.
        if (m_fd < 0)
            return true;
        // The descriptor is released even when close reports a failure, so
        // it is never closed twice.
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) {
            m_error = errno;
            return false;
        }
        return true;
    }

    // Success does not reset the value, so it is meaningful only right after a call that returned
    // false.
    int LastError() const override { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

// A file whose operations consult the shared fault plan first.
class FaultyFile final : public OpenFile {
public:
    FaultyFile(std::unique_ptr<OpenFile> inner, std::shared_ptr<FaultPlan> plan)
        : m_inner(std::move(inner)), m_plan(std::move(plan))
    {
    }

    // A spent budget looks like the end of the file, not an error. With a budget of 10, reads of 8
    // bytes return 8, then 2, then 0, each time with true.
    bool ReadAt(std::int64_t pos, void* buffer, std::size_t n, std::size_t& got) override
    {
        std::size_t allowed = Allowed(m_plan->readBudget, n);
        if (!m_inner->ReadAt(pos, buffer, allowed, got))
            return false;
        Spend(m_plan->readBudget, got);
        return true;
    }

    bool WriteAt(std::int64_t pos, const void* buffer, std::size_t n, std::size_t& put) override
    {
        put = 0;
        // The old count is compared before it is raised: starting from 0, a failWriteAt of 2 fails
        // the third write. The count belongs to the plan, so writes to all files sharing it add
        // up, while writes stopped by failWrites are not counted.
        if (m_plan->failWrites || m_plan->writesSeen++ == m_plan->failWriteAt) {
            m_error = EIO;
            return false;
        }
        // Imitates a disk filling up. With a budget of 10, a write of 16 puts 10 bytes into the
        // inner file, brings the budget to 0 and fails with ENOSPC.
        std::size_t allowed = Allowed(m_plan->writeBudget, n);
        if (allowed > 0 && !m_inner->WriteAt(pos, buffer, allowed, put))
            return false;
        Spend(m_plan->writeBudget, put);
        if (put < n) {
            m_error = ENOSPC;
            return false;
        }
        return true;
    }

    bool Size(std::int64_t& size) override
    {
        if (m_plan->failSize) {
            m_error = EIO;
            return false;
        }
        return m_inner->Size(size);
    }

    bool Truncate(std::int64_t size) override
    {
        if (m_plan->failTruncate) {
            m_error = EIO;
            return false;
        }
        return m_inner->Truncate(size);
    }

    bool Sync() override
    {
        if (m_plan->failSync) {
            m_error = EIO;
            return false;
        }
        return m_inner->Sync();
    }

    bool Close() override
    {
        // The inner file is not closed in this case; it stays open until it is destroyed or a
        // later Close gets through.
        if (m_plan->failClose) {
            m_error = EIO;
            return false;
        }
        return m_inner->Close();
    }

    // An error injected by this wrapper takes precedence over the inner file's.
    int LastError() const override { return m_error != 0 ? m_error : m_inner->LastError(); }

private:
    static std::size_t Allowed(std::int64_t budget, std::size_t n)
    {
        // A negative budget means no limit, and has to be caught before the cast to an unsigned
        // type.
        if (budget < 0)
            return n;
        return static_cast<std::size_t>(budget) < n ? static_cast<std::size_t>(budget) : n;
    }
    static void Spend(std::int64_t& budget, std::size_t n)
    {
        // The amount has been through Allowed, so the budget stops at 0 and does not turn
        // negative, which would lift the limit.
        if (budget >= 0)
            budget -= static_cast<std::int64_t>(n);
    }

    std::unique_ptr<OpenFile>  m_inner;
    std::shared_ptr<FaultPlan> m_plan;
    int                        m_error = 0;
};

}  // namespace

std::unique_ptr<OpenFile> PosixFileSystem::Open(const std::filesystem::path& path, OpenMode mode, int& error)
{
    // Keeps the descriptor from being inherited by programs this process starts.
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    case OpenMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    // O_EXCL makes an existing name fail with EEXIST, which CreateUnique depends on to try another
    // one.
    case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    }
    // Opened without waiting, so that a pipe in place of a file cannot block,
    // then refused unless it is a regular file: folders with EISDIR, pipes,
    // sockets and devices with ENXIO.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat st {};
    // Holds the reason while the descriptor is closed, since close may change errno. The last test
    // also puts the descriptor back into ordinary blocking mode.
    int         refused = 0;
    if (::fstat(fd, &st) != 0)
        refused = errno;
    else if (S_ISDIR(st.st_mode))
        refused = EISDIR;
    else if (!S_ISREG(st.st_mode))
        refused = ENXIO;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refused = errno;
    if (refused != 0) {
        ::close(fd);
        error = refused;
        return nullptr;
    }
    error = 0;
    return std::make_unique<PosixFile>(fd);
}

std::filesystem::path FileSystem::FolderOf(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent, which cannot be opened as a folder; "." names the same
    // place.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

namespace {

// RemoveLeftovers recognises temporary files by these two endings, so a new kind of temporary name
// must be added there as well.
constexpr const char* pszCOPY_SUFFIX = ".copy-tmp";
constexpr const char* pszSAVE_SUFFIX = ".save-tmp";

}  // namespace

std::filesystem::path FileSystem::CopyBeside(const std::filesystem::path& file)
{
    std::filesystem::path temporary = file;
    // Appended to the whole name, so "a.dat" becomes "a.dat.copy-tmp" and keeps its extension.
    // Staying in the same folder lets a later rename replace the file without crossing file
    // systems.
    temporary += pszCOPY_SUFFIX;
    return temporary;
}

std::filesystem::path FileSystem::SaveBeside(const std::filesystem::path& file)
{
    std::filesystem::path temporary = file;
    temporary += pszSAVE_SUFFIX;
    return temporary;
}

// Goes by name ending alone and deletes what it finds, so it must not run while such a temporary
// is still in use. Subfolders are not entered, only successful removals are counted, and an
// unreadable folder gives 0.
std::size_t FileSystem::RemoveLeftovers(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::size_t     removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool        temporary = name.ends_with(pszCOPY_SUFFIX) || name.ends_with(pszSAVE_SUFFIX);
        std::error_code   typeError;
        if (temporary && it->is_regular_file(typeError) && Remove(it->path()))
            ++removed;
    }
    return removed;
}

std::unique_ptr<OpenFile> FileSystem::CreateAnew(const std::filesystem::path& path, int& error)
{
    (void)Remove(path);
    // The removal above usually finds nothing, so its result is ignored. If an old file could not
    // be removed, this call reports it as EEXIST.
    return Open(path, OpenMode::CreateNew, error);
}

std::unique_ptr<OpenFile> FileSystem::CreateUnique(const std::filesystem::path& prefix, std::filesystem::path& made,
                                                   int& error)
{
    static constexpr char                      kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device                  entropy;
    // The array holds 62 characters and a terminating NUL, so sizeof is 63 and the last valid
    // index is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, '0');
        for (char& c : suffix)
            c = kLetters[pick(entropy)];
        made = prefix;
        made += suffix;
        auto file = Open(made, OpenMode::CreateNew, error);
        // Only a name already taken is worth another try. Other errors return null at once, and
        // after 100 taken names error is still EEXIST.
        if (file || error != EEXIST)
            return file;
    }
    made.clear();
    return nullptr;
}

bool PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // An existing target file is replaced in one step, so others see either the old file or the
    // new one.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::Remove(const std::filesystem::path& path)
{
    return ::unlink(path.c_str()) == 0;
}

// Syncing a file does not cover its folder entry; this makes a creation, rename or removal in the
// folder lasting.
bool PosixFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems keep no folder data to sync and refuse with EINVAL:
    // there is nothing more to do for them.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    // Saved because close may overwrite errno, which callers read after a false result.
    const int  error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

FaultyFileSystem::FaultyFileSystem(std::unique_ptr<FileSystem> inner)
    : m_inner(std::move(inner)), m_plan(std::make_shared<FaultPlan>())
{
}

std::unique_ptr<OpenFile> FaultyFileSystem::Open(const std::filesystem::path& path, OpenMode mode, int& error)
{
    if (m_plan->failOpen) {
        error = EIO;
        return nullptr;
    }
    auto file = m_inner->Open(path, mode, error);
    if (!file)
        return nullptr;
    return std::make_unique<FaultyFile>(std::move(file), m_plan);
}

bool FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // When a failure is asked for, the short circuit leaves the inner file system untouched.
    return !m_plan->failRename && m_inner->Rename(from, to);
}

bool FaultyFileSystem::Remove(const std::filesystem::path& path)
{
    return !m_plan->failRemove && m_inner->Remove(path);
}

bool FaultyFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    if (m_plan->failFolderSync) {
        // Set by hand because PosixFileSystem::SyncFolder also leaves its reason in errno.
        errno = EIO;
        return false;
    }
    return m_inner->SyncFolder(folder);
}

}  // namespace host
