/*
 * Turns drive-letter source patterns into host paths and copies, moves or deletes them with
 * std::filesystem. Expand lists the matches, Destinations works out one target for each, and the
 * item loops then take both lists by the same index. Once a loop has begun, an item that fails
 * does not stop the others.
 */
#include "host/ShellFiles.h"

#include <filesystem>
#include <vector>

#include "host/Drives.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// The host paths a source names; false when it names nothing.
bool Expand(const Drives& drives, std::string_view source, bool filesOnly, std::vector<fs::path>& items,
            bool& wildcard)
{
    items.clear();
    std::string full;
    if (!drives.FullPath(source, full) || full.size() <= 3)
        return false;  // never a whole volume
    const auto        slash = full.find_last_of('\\');
    const std::string folder = full.substr(0, slash + 1);
    const std::string last = full.substr(slash + 1);
    wildcard = last.find_first_of("*?") != std::string::npos;
    std::vector<FindEntry> entries;
    if (!drives.Find(full, entries))
        return false;
    fs::path hostFolder;
    if (!drives.Resolve(folder, hostFolder))
        return false;
    for (const auto& e : entries) {
        if (e.name == "." || e.name == "..")
            continue;
        // Only a wildcard drops folders; a folder named outright is taken even with filesOnly.
        if (wildcard && filesOnly && (e.attributes & kAttrDirectory))
            continue;
        items.push_back(hostFolder / e.name);
    }
    return !items.empty();
}

// Where each item goes: into the target folder when it is one (made when
// several items or a pattern are copied), else to the target name.
bool Destinations(const Drives& drives, std::string_view target, const std::vector<fs::path>& items, bool wildcard,
                  std::vector<fs::path>& out)
{
    fs::path host;
    if (!drives.Resolve(target, host))
        return false;
    std::error_code ec;
    // A single A.TXT copied to a missing D becomes the file D, while *.TXT makes the folder D and
    // goes to D/A.TXT, even when it matched one file.
    const bool      intoFolder = fs::is_directory(host, ec) || wildcard || items.size() > 1;
    if (intoFolder) {
        fs::create_directories(host, ec);
        // Asking again covers both a failed creation and a plain file that stands where the folder
        // should be.
        if (!fs::is_directory(host, ec))
            return false;
    } else {
        fs::create_directories(host.parent_path(), ec);
    }
    out.clear();
    for (const auto& item : items)
        out.push_back(intoFolder ? host / item.filename() : host);
    return true;
}

// TRUE when inner lies in (or is) outer.
bool Within(const fs::path& inner, const fs::path& outer)
{
    std::error_code ec;
    // weakly_canonical also accepts a path whose end does not exist yet. Against /a/b, the path
    // /a/b/c gives "c" (inside), /a/b itself gives "." (inside) and /a/x gives "../x" (outside).
    const fs::path  relative = fs::weakly_canonical(inner, ec).lexically_relative(fs::weakly_canonical(outer, ec));
    return !ec && !relative.empty() && *relative.begin() != "..";
}

bool CopyOne(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // A copy onto itself counts as done; copy_file would report it as an error.
    if (fs::equivalent(from, to, ec))
        return true;
    if (fs::is_directory(from, ec) && Within(to, from))
        return false;  // a folder copied into itself would never end
    if (fs::is_directory(from, ec)) {
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        return !ec;
    }
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace

bool ShellCopy(const Drives& drives, std::string_view source, std::string_view target, bool filesOnly)
{
    std::vector<fs::path> items, destinations;
    bool                  wildcard = false;
    if (!Expand(drives, source, filesOnly, items, wildcard) || !Destinations(drives, target, items, wildcard, destinations))
        return false;
    bool ok = true;
    // CopyOne stands before "&& ok" so that it still runs after an earlier failure.
    for (std::size_t i = 0; i < items.size(); ++i)
        ok = CopyOne(items[i], destinations[i]) && ok;
    return ok;
}

bool ShellMove(const Drives& drives, std::string_view source, std::string_view target, bool filesOnly)
{
    std::vector<fs::path> items, destinations;
    bool                  wildcard = false;
    if (!Expand(drives, source, filesOnly, items, wildcard) || !Destinations(drives, target, items, wildcard, destinations))
        return false;
    bool ok = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::error_code ec;
        // Within is also true for the folder's own path, so moving a folder onto itself fails,
        // while ShellCopy answers true for it.
        if (fs::is_directory(items[i], ec) && Within(destinations[i], items[i])) {
            ok = false;
            continue;
        }
        fs::rename(items[i], destinations[i], ec);
        if (ec) {
            // Across host file systems: copy, then remove the original.
            if (CopyOne(items[i], destinations[i]))
                fs::remove_all(items[i], ec);
            else
                ok = false;
        }
    }
    return ok;
}

bool ShellDelete(const Drives& drives, std::string_view source, bool filesOnly)
{
    std::vector<fs::path> items;
    bool                  wildcard = false;
    if (!Expand(drives, source, filesOnly, items, wildcard))
        return false;
    bool ok = true;
    for (const auto& item : items) {
        std::error_code ec;
        // Takes a folder with all it holds; an item already gone is no error.
        fs::remove_all(item, ec);
        ok = ok && !ec;
    }
    return ok;
}

}  // namespace host
