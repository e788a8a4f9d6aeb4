/*
 * Words the notice about an unreadable media file and prints it to standard error. HostPathOf
 * feeds Reason, whose text the caller hands to TellUnreadable; the set of files already told is
 * kept in the context's states.
 */
#include "engine/app/EngineMediaNotices.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/kernel/EngineContextCLASS.h"
#include "host/Host.h"
#include "lib/platform/FileSpecCLASS.h"

namespace EngineMediaNotices {

namespace {

// The files already told unreadable in the context's run.
struct Told {
    std::set<std::string> files;
};

}  // namespace

std::string HostPathOf(const FileSpecCLASS& fs)
{
    const StrCLASS        scPath = fs.GetFullPath();
    const CHAR*           psz = scPath;
    // A null path becomes an empty string, since std::string must not be built from null.
    const std::string     path = psz != nullptr ? psz : "";
    std::filesystem::path host;
    return host::GetDrives().Resolve(path, host) ? host.string() : path;
}

std::string Reason(const char* pszWhat, const FileSpecCLASS& fs, const std::string& why)
{
    return std::string("the ") + pszWhat + " '" + HostPathOf(fs) + "' " + why;
}

void TellUnreadable(const EngineContextCLASS& context, const std::string& file, const std::string& reason)
{
    // insert reports FALSE for a name already in the set, compared exactly as spelled.
    if (!context.States().Get<Told>().files.insert(file).second)
        return;
    std::string line = "skyloom: " + reason + "; the game goes on without it";
    for (char& c : line) {
        // Control characters would break the single line. The unsigned cast keeps bytes from 0x80
        // up, as in UTF-8 names, from counting as negative and being replaced.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace EngineMediaNotices
