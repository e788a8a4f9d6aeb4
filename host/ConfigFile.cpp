/*
 * Finds the user's configuration folder and loads small files from it whole. ReadConfigFile opens,
 * measures, checks the limit and only then allocates and reads, so an oversized file costs no
 * memory. The folder functions build on each other: RegistryFolder asks UserConfigFolder, which
 * gathers the environment and account values and hands them to the overload that picks one. They
 * only compose paths and create no folder.
 */
#include "host/ConfigFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "host/Host.h"

namespace host {

ConfigRead ReadConfigFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& text,
                          std::string& error)
{
    text.clear();
    error.clear();
    // Every failure goes through here, so the caller gets an empty text, not a partly filled one,
    // together with an error that starts with the path.
    auto fail = [&](const std::string& why) {
        text.clear();
        error = path.string() + ": " + why;
        return ConfigRead::Failed;
    };
    int  code = 0;
    auto file = GetFileSystem().Open(path, OpenMode::Read, code);
    if (!file) {
        switch (code) {
        // Missing leaves the error empty, since an absent file is an ordinary case.
        case ENOENT: return ConfigRead::Missing;
        case EISDIR: return fail("is a folder, not a file");
        case ENXIO: return fail("is not a regular file");
        default: return fail(std::string("cannot be opened (") + std::strerror(code) + ")");
        }
    }
    std::int64_t size = 0;
    if (!file->Size(size) || size < 0)
        return fail(std::string("cannot be measured (") + std::strerror(file->LastError()) + ")");
    if (static_cast<std::uint64_t>(size) > maxBytes)
        return fail("is larger than the limit of " + std::to_string(maxBytes) + " bytes");
    text.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    if (!file->ReadAt(0, text.data(), text.size(), got))
        return fail(std::string("cannot be read (") + std::strerror(file->LastError()) + ")");
    // The file may have shrunk after it was measured; without this check the tail of the text
    // would be zero bytes.
    if (got != text.size())
        return fail("is shorter than its size");
    return ConfigRead::Read;
}

std::filesystem::path UserConfigFolder(const char* xdgConfigHome, const char* home, const char* accountHome)
{
    // A relative folder would depend on the current folder: it is passed over.
    auto usable = [](const char* psz) { return psz != nullptr && std::filesystem::path(psz).is_absolute(); };
    // This variable already names the configuration folder, so no ".config" is added: /x gives
    // /x/skyloom, while a home of /x gives /x/.config/skyloom.
    if (usable(xdgConfigHome))
        return std::filesystem::path(xdgConfigHome) / "skyloom";
    for (const char* base : {home, accountHome}) {
        if (usable(base))
            return std::filesystem::path(base) / ".config" / "skyloom";
    }
    return {};
}

std::filesystem::path UserConfigFolder()
{
    std::string       accountHome;
    const long        sizeHint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no figure to give, and the fixed size is used then.
    std::vector<char> buffer(sizeHint > 0 ? static_cast<std::size_t>(sizeHint) : 16384);
    passwd            entry{};
    passwd*           found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and only the null result tells that
    // apart. The strings of the entry lie in the buffer, so the folder is copied out.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        accountHome = found->pw_dir;
    return UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                            accountHome.empty() ? nullptr : accountHome.c_str());
}

std::filesystem::path RegistryFolder()
{
    const std::filesystem::path config = UserConfigFolder();
    // Appending to an empty path would give a plain "registry" below the current folder, so the
    // empty path is passed on.
    return config.empty() ? config : config / "registry";
}

}  // namespace host
