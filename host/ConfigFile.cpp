#include "host/ConfigFile.h"

#include <cerrno>
#include <cstring>

#include "host/Host.h"

namespace host {

ConfigRead ReadConfigFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& text,
                          std::string& error)
{
    text.clear();
    error.clear();
    auto fail = [&](const std::string& why) {
        text.clear();
        error = path.string() + ": " + why;
        return ConfigRead::Failed;
    };
    int code = 0;
    auto file = GetFileSystem().Open(path, OpenMode::Read, code);
    if (!file) {
        switch (code) {
        case ENOENT: return ConfigRead::Missing;
        case EISDIR: return fail("is a folder, not a file");
        case ENXIO:  return fail("is not a regular file");
        default:     return fail(std::string("cannot be opened (") + std::strerror(code) + ")");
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
    if (got != text.size())
        return fail("is shorter than its size");
    return ConfigRead::Read;
}

}  // namespace host
