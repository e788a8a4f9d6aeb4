/*
 * Turns drive-letter paths into host paths and carries out file operations on the result. A path
 * passes through FullPath, which makes it absolute and folds the dots purely as text, and then
 * through Resolve, which walks the mapped host folder one component at a time. Listing,
 * attributes, creation, deletion and moving start from the host path this yields. The shared state
 * is a table of 26 drives indexed by letter, the current folder, and a set of host paths marked
 * hidden. A letter has to be mapped before paths on it resolve, and a disc needs a CD-ROM drive
 * already in place.
 */
#include "host/Drives.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "host/ConfigFile.h"
#include "host/CoreServices.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr const char*   kHiddenMark = "user.dos.hidden";
constexpr std::uint64_t kMaxConfigBytes = 1u << 20;  // a larger drives.conf is refused

char Lower(char c)
{
    // The cast matters for bytes above 0x7F, as in UTF-8 names: std::tolower is undefined for a
    // negative value other than EOF.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// The entry of folder named part in any letter case; folder / part when
// there is none.
fs::path ChildNoCase(const fs::path& folder, const std::string& part)
{
    std::error_code ec;
    // The exact spelling is tried first, which saves a scan and decides the case where the host
    // folder holds both "Game" and "GAME".
    if (fs::exists(folder / part, ec))
        return folder / part;
    // Without an exact match the first entry the iteration yields wins, and that order is up to
    // the host. A folder that is missing or cannot be read sets ec, so the loop is skipped and the
    // name is joined as given.
    for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (EqualNoCase(name, part))
            return folder / name;
    }
    return folder / part;
}

// The folders of a system drive that the program expects: the Windows
// folder, its system folder (where scalable-font companion files go) and
// Program Files (the registry's default for it).
constexpr const char* kSystemFolders[][2] = {{"WINDOWS", "SYSTEM"}, {"Program Files", nullptr}};

// Compares folded bytes as unsigned, so bytes above 0x7F sort after ASCII. Names that differ only
// in case count as equal here.
bool LessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    });
}

// ASCII letters only, whatever the locale, which is what keeps the result of m_Index within 0 to
// 25.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool HasWildcard(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

// A name a host file system can hold without changing what it means.
bool IsSafeComponent(std::string_view name)
{
    // FullPath splits on backslashes alone, so "../x" would reach this point as one name while the
    // host would read it as a climb out of the drive's folder. Control characters include NUL,
    // which would cut a C string short.
    for (char c : name) {
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

bool MatchFrom(std::string_view p, std::string_view n)
{
    // Iterative glob with one back-tracking point per '*'.
    std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    // With "*.TXT" against "a.b.txt" the star first swallows "a", the dot matches, and "T" fails
    // on "b". The star then swallows "a." and "a.b" in turn, after which ".txt" matches to the
    // end.
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || Lower(p[pi]) == Lower(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            // Lets the latest '*' swallow one more character and retries what follows it. Earlier
            // stars need no second try, since the latest one can absorb whatever they would have.
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match an empty run, so "GAME*" accepts "game".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

// The last component of a full path and the folder before it.
void SplitLast(const std::string& full, std::string& folder, std::string& last)
{
    // Expects the output of FullPath, which has a backslash at index 2. "C:\A\B" gives "C:\A" and
    // "B", "C:\B" gives "C:\" and "B", and "C:\" gives "C:\" and an empty last part.
    auto slash = full.find_last_of('\\');
    folder = full.substr(0, slash + 1);
    last = full.substr(slash + 1);
    if (folder.size() > 3)
        folder.pop_back();  // "C:\A\" -> "C:\A"; a root keeps its backslash
}

std::uint32_t AttributesOf(const fs::path& path, const std::set<std::string>& hidden)
{
    // stat follows links, so a link is described by its target and a dangling one yields
    // kAttrInvalid.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return kAttrInvalid;
    std::uint32_t attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= kAttrDirectory;
    // Only the owner's write bit counts, the same bit that SetAttributes gives back when read-only
    // is cleared.
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= kAttrReadOnly;
    std::string name = path.filename().string();
    char        mark = 0;
    // Three sources make an entry hidden: a leading dot, the extended attribute, and the in-memory
    // set. The attribute counts when its value is exactly one byte long, as SetAttributes writes
    // it; the byte itself is not looked at.
    if ((!name.empty() && name[0] == '.' && name != "." && name != "..") ||
        ::getxattr(path.c_str(), kHiddenMark, &mark, 1) == 1 || hidden.count(path.string()))
        attributes |= kAttrHidden;
    // kAttrNormal is reported only on its own, when no other bit applies.
    if (attributes == 0)
        attributes = kAttrNormal;
    return attributes;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name)
{
    // "*.*" has to be caught here because MatchFrom would insist on a dot and pass over a name
    // such as "README".
    if (pattern == "*.*" || pattern == "*")
        return true;
    return MatchFrom(pattern, name);
}

std::uint64_t Drives::m_NextId()
{
    // The member initializer of m_id calls this, so each default-constructed object draws a fresh
    // number, while a copy keeps the number of its source.
    return ++GetCoreServices().lastDrivesId;
}

// The built-in drives are mapped before the file is read, so its lines can replace C: or D:, or
// put a disc into D:. When the file is refused the built-in drives stay as they are, because
// Configure works on a copy.
Drives Drives::Default(std::string& problem)
{
    problem.clear();
    Drives   drives;
    fs::path data;
    // A variable that is set but empty is treated as unset. The order is XDG_DATA_HOME, then HOME,
    // then the temporary folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = fs::path(home) / ".local" / "share";
    else
        data = fs::temp_directory_path();
    drives.MapDrive('C', data / "skyloom" / "drive_c", DriveType::Fixed, "SKYLOOM");
    // The flags are set after MapDrive, which replaces the whole record and would reset them to
    // false.
    drives.m_drives[m_Index('C')].makeOnUse = true;
    drives.m_drives[m_Index('C')].systemFolders = true;
    drives.AddCdDrive('D');

    if (const fs::path config = UserConfigFolder(); !config.empty())
        drives.ConfigureFromFile(config / "drives.conf", problem);
    return drives;
}

bool Drives::ConfigureFromFile(const std::filesystem::path& path, std::string& error)
{
    std::string text;
    switch (ReadConfigFile(path, kMaxConfigBytes, text, error)) {
    // A missing file counts as success and leaves the drives and their id unchanged.
    case ConfigRead::Missing: return true;
    case ConfigRead::Failed: return false;
    case ConfigRead::Read: break;
    }
    if (Configure(text, error))
        return true;
    // Puts the path before the line and rule that Configure reported. The Failed case above passes
    // on the text from ReadConfigFile as it is.
    error = path.string() + ": " + error;
    return false;
}

bool Drives::Configure(std::string_view text, std::string& error)
{
    // Lines are applied to a copy, so returning at a bad line leaves this object untouched. The
    // copy starts from the present drives, so "disc D: GAME /srv/game" can fill a CD-ROM drive
    // that was mapped before this call.
    Drives             result = *this;
    std::istringstream lines{std::string(text)};
    std::string        line;
    int                lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read at the moment of
    // failure.
    auto               fail = [&](const char* rule) {
        error = "line " + std::to_string(lineNo) + ": " + rule;
        return false;
    };
    while (std::getline(lines, line)) {
        // Counted before anything is skipped, so that blank and comment lines are included and the
        // number agrees with a text editor's.
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Host calls take C strings and would stop at the NUL, reaching another folder than the
        // one written. The test comes before the comment check, so it covers "#" lines too.
        if (line.find('\0') != std::string::npos)
            return fail("a NUL byte cannot be part of a name or a path");
        std::istringstream fields(line);
        std::string        kind, drive;
        if (!(fields >> kind) || kind[0] == '#')
            continue;
        // The field must be exactly two characters: "C:" passes, "C:\" and "C" do not. This also
        // ensures that the m_Index calls below give a valid index.
        if (!(fields >> drive) || drive.size() != 2 || drive[1] != ':' || m_Index(drive[0]) < 0)
            return fail("a drive letter and a colon must follow");
        std::string rest;
        if (kind == "cdrom") {
            // Replaces whatever the letter held, including a disc put in by an earlier line.
            result.AddCdDrive(drive[0]);
            continue;
        }
        std::string typeOrLabel, label;
        if (kind == "drive") {
            static const std::pair<const char*, DriveType> kTypes[] = {{"fixed", DriveType::Fixed},
                                                                       {"removable", DriveType::Removable},
                                                                       {"ramdisk", DriveType::RamDisk},
                                                                       {"remote", DriveType::Remote}};
            std::string                                    type;
            if (!(fields >> type >> label))
                return fail("a drive needs a type and a label");
            // NoRootDir serves as the "no such word" marker, as no entry of the table maps to it.
            DriveType found = DriveType::NoRootDir;
            for (const auto& [name, value] : kTypes) {
                if (type == name)
                    found = value;
            }
            if (found == DriveType::NoRootDir)
                return fail("the type must be fixed, removable, ramdisk or remote");
            // Takes the rest of the line after leading blanks, so a folder may contain spaces but
            // a label may not: "drive E: fixed GAMES /srv/my games" gives the label "GAMES" and
            // the folder "/srv/my games". With nothing left, rest stays empty and is refused.
            std::getline(fields >> std::ws, rest);
            if (rest.empty())
                return fail("a drive needs a host folder");
            result.MapDrive(drive[0], rest, found, label == "-" ? std::string() : label);
            // A C: drive of the user's is the system drive all the same.
            result.m_drives[m_Index(drive[0])].systemFolders = Lower(drive[0]) == 'c';
        } else if (kind == "disc") {
            if (!(fields >> label))
                return fail("a disc needs a label");
            std::getline(fields >> std::ws, rest);
            if (rest.empty())
                return fail("a disc needs a host folder");
            if (!result.InsertDisc(drive[0], rest, label))
                return fail("a disc goes into a CD-ROM drive declared before it");
        } else {
            return fail("a line begins with drive, cdrom or disc");
        }
    }
    *this = std::move(result);
    // The copy carried the old id, and the move has just brought it back, so a new one must be
    // drawn after the move.
    m_id = m_NextId();  // a new configuration
    return true;
}

int Drives::m_Index(char letter)
{
    // 'a' and 'A' give 0, 'Z' gives 25, and a non-letter gives -1, which callers must rule out
    // before indexing m_drives.
    return IsLetter(letter) ? Lower(letter) - 'a' : -1;
}

// Null means an unmapped letter. A CD-ROM drive without a disc still gives a pointer, so callers
// that need files must also check that its folder is not empty.
const Drives::Drive* Drives::m_Drive(char letter) const
{
    int i = m_Index(letter);
    if (i < 0 || m_drives[i].type == DriveType::NoRootDir)
        return nullptr;
    return &m_drives[i];
}

void Drives::MapDrive(char letter, std::filesystem::path folder, DriveType type, std::string label)
{
    // A letter outside A to Z is ignored without a report.
    int i = m_Index(letter);
    if (i < 0)
        return;
    // Replaces the record as a whole: both flags and any free-space figure set for the letter are
    // dropped. The values follow the order of the fields in Drive.
    m_drives[i] = Drive{std::move(folder), type, std::move(label), false, false, std::nullopt};
}

void Drives::AddCdDrive(char letter)
{
    MapDrive(letter, {}, DriveType::CdRom, {});
}

// The current folder is left alone. If it was on this letter, relative paths still expand to it
// and then fail in Resolve until the letter is mapped again.
void Drives::Unmap(char letter)
{
    int i = m_Index(letter);
    if (i >= 0)
        m_drives[i] = Drive{};
}

bool Drives::InsertDisc(char letter, std::filesystem::path folder, std::string label)
{
    int i = m_Index(letter);
    if (i < 0 || m_drives[i].type != DriveType::CdRom)
        return false;
    // A disc already in the drive is replaced without a separate eject. The host folder is not
    // checked here; lookups find out later whether it exists.
    m_drives[i].folder = std::move(folder);
    m_drives[i].label = std::move(label);
    return true;
}

bool Drives::EjectDisc(char letter)
{
    int i = m_Index(letter);
    if (i < 0 || m_drives[i].type != DriveType::CdRom || m_drives[i].folder.empty())
        return false;
    // An empty folder is what marks the drive as having no disc. The type stays CdRom, so the
    // letter remains in LogicalDriveMask.
    m_drives[i].folder.clear();
    m_drives[i].label.clear();
    return true;
}

std::uint32_t Drives::LogicalDriveMask() const
{
    std::uint32_t mask = 0;
    // With only C: and D: mapped, bits 2 and 3 are set and the mask is 0x0C.
    for (int i = 0; i < 26; ++i) {
        if (m_drives[i].type != DriveType::NoRootDir)
            mask |= 1u << i;
    }
    return mask;
}

DriveType Drives::GetDriveType(std::string_view root) const
{
    // Only the letter and the colon are looked at, so "c:" and "C:\GAME" give the same answer. A
    // CD-ROM drive reports its type with or without a disc.
    if (root.size() < 2 || root[1] != ':')
        return DriveType::NoRootDir;
    const Drive* d = m_Drive(root[0]);
    return d ? d->type : DriveType::NoRootDir;
}

bool Drives::GetVolumeLabel(std::string_view root, std::string& label) const
{
    label.clear();
    if (root.size() < 2 || root[1] != ':')
        return false;
    const Drive* d = m_Drive(root[0]);
    if (!d || d->folder.empty())
        return false;
    std::error_code ec;
    // A make-on-use drive counts as present even before its folder exists, because Resolve will
    // make it. Other drives need an existing folder.
    if (!d->makeOnUse && !fs::is_directory(d->folder, ec))
        return false;
    label = d->label;
    return true;
}

bool Drives::GetDiskSpace(std::string_view root, DiskSpace& space) const
{
    space = DiskSpace{};
    fs::path folder;
    // Resolve turns away unmapped letters and empty CD-ROM drives, and makes the per-user folder
    // first, so that statvfs has something to measure.
    if (root.size() < 2 || root[1] != ':' || !Resolve(root.substr(0, 2), folder))
        return false;
    if (const Drive* drive = m_Drive(root[0]); drive != nullptr && drive->freeKB.has_value()) {
        // One cluster of 1024 bytes per KB.
        space.bytesPerSector = 512;
        space.sectorsPerCluster = 2;
        // Since a cluster is 1 KB, the figure is the cluster count itself: 2048 KB gives 2048 free
        // clusters. The total is the same, so the drive looks empty.
        space.freeClusters = *drive->freeKB;
        space.totalClusters = *drive->freeKB;
        return true;
    }
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0)
        return false;
    // statvfs counts blocks in units of f_frsize; f_bsize stands in when that is 0. A unit of 4096
    // bytes gives 8 sectors per cluster, and the total then equals f_blocks. The minimum of 1
    // keeps the divisor from becoming 0 for units under 512.
    const std::uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
    space.bytesPerSector = 512;
    space.sectorsPerCluster = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, unit / 512));
    space.totalClusters = static_cast<std::uint64_t>(st.f_blocks) * unit / (512u * space.sectorsPerCluster);
    // A disc cannot be written, so it reports no free space. For other drives f_bavail leaves out
    // the blocks reserved for privileged users.
    space.freeClusters = GetDriveType(root) == DriveType::CdRom
                             ? 0
                             : static_cast<std::uint64_t>(st.f_bavail) * unit / (512u * space.sectorsPerCluster);
    return true;
}

void Drives::SetFreeSpaceKB(char letter, std::optional<std::uint64_t> kb)
{
    const int index = m_Index(letter);
    // An unmapped letter is ignored, so the figure has to be set after MapDrive, which would clear
    // it anyway.
    if (index >= 0 && m_drives[index].type != DriveType::NoRootDir)
        m_drives[index].freeKB = kb;
}

bool Drives::SetCurrentDir(std::string_view path)
{
    std::string     full;
    fs::path        host;
    std::error_code ec;
    if (!FullPath(path, full) || !Resolve(full, host) || !fs::is_directory(host, ec))
        return false;
    // Stored only after every check has passed, and in FullPath's form. FullPath relies on this
    // text beginning with a letter, a colon and a backslash, which it skips with substr(3).
    m_current = full;
    return true;
}

// Works on text alone and does not ask whether the drive or the file exists. On failure full is
// left empty.
bool Drives::FullPath(std::string_view path, std::string& full) const
{
    full.clear();
    if (path.empty() || (path.size() >= 2 && path[0] == '\\' && path[1] == '\\'))
        return false;
    char                     letter = m_current[0];
    std::string_view         rest = path;
    std::vector<std::string> parts;
    bool                     safe = true;
    // Adds components to one shared list, so a ".." in the new path can remove a part that came
    // from the current folder. With "C:\GAME\SAVE" current, "..\MAPS\.\A" becomes
    // "C:\GAME\MAPS\A". Empty parts are dropped, which folds repeated and trailing backslashes.
    auto                     push = [&parts, &safe](std::string_view text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            auto end = text.find('\\', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view part = text.substr(start, end - start);
            // Once false it stays false, so a bad name fails the path even if a later ".." would
            // have removed it.
            safe = safe && IsSafeComponent(part);
            if (part == "..") {
                // At the root ".." has nothing to remove and is dropped: "C:\..\..\A" gives
                // "C:\A". No ".." is therefore left to reach the host.
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.emplace_back(part);
            }
            start = end + 1;
        }
    };
    if (path.size() >= 2 && path[1] == ':') {
        if (!IsLetter(path[0]))
            return false;
        letter = path[0];
        rest = path.substr(2);
        // With "C:\GAME" current, "c:SAVE" becomes "C:\GAME\SAVE" and "D:SAVE" becomes "D:\SAVE".
        if (rest.empty() || rest[0] != '\\') {
            // A drive-relative path: against the current folder when on the
            // same drive, else against that drive's root.
            if (Lower(letter) == Lower(m_current[0]))
                push(std::string_view(m_current).substr(3));
        }
    } else if (path[0] != '\\') {
        push(std::string_view(m_current).substr(3));
    }
    push(rest);
    if (!safe)
        return false;
    full = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) + ":\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            full += '\\';
        full += parts[i];
    }
    return true;
}

// True means that the path could be translated, not that it exists. Components that are missing
// are joined as written, which lets CreateDirectory and MoveFile name something new.
bool Drives::Resolve(std::string_view path, std::filesystem::path& hostPath) const
{
    hostPath.clear();
    std::string full;
    if (!FullPath(path, full))
        return false;
    const Drive* d = m_Drive(full[0]);
    if (!d || d->folder.empty())
        return false;
    std::error_code ec;
    // Errors are not reported here; they show when the host path is used.
    if (d->makeOnUse)
        fs::create_directories(d->folder, ec);
    // Nothing is made when the drive's own folder is absent, so a configured C: with a missing
    // folder is not created by this step.
    if (d->systemFolders && fs::is_directory(d->folder, ec)) {
        // Made whenever one is missing: the drive's folder may have been
        // made empty, or emptied since. Folders that exist in another
        // letter case are kept.
        for (const auto& folder : kSystemFolders) {
            fs::path made = d->folder;
            // Each row is one nested path: the first makes WINDOWS and then SYSTEM inside it,
            // while nullptr ends the shorter row.
            for (const char* part : folder) {
                if (part == nullptr)
                    break;
                made = ChildNoCase(made, part);
                if (!fs::is_directory(made, ec))
                    fs::create_directory(made, ec);
            }
        }
    }
    fs::path    current = d->folder;
    // Skips "C:\". A root has length 3, so the loop does not run and the drive's folder itself is
    // the result.
    std::size_t start = 3;
    while (start < full.size()) {
        auto end = full.find('\\', start);
        if (end == std::string::npos)
            end = full.size();
        current = ChildNoCase(current, full.substr(start, end - start));
        start = end + 1;
    }
    hostPath = current;
    return true;
}

bool Drives::IsVolumeRoot(std::string_view path) const
{
    std::string full;
    // Length 3 means that no component is left, so "C:\GAME\.." counts as a root too. The letter
    // need not be mapped.
    return FullPath(path, full) && full.size() == 3;
}

bool Drives::ToDrivePath(const std::filesystem::path& hostPath, std::string& path) const
{
    path.clear();
    // The comparison is on path text: links are not followed and letter case matters. With C: on
    // /srv/c, "/srv/c/Game/a.txt" gives "C:\Game\a.txt". Where mapped folders nest, the first
    // letter in order wins.
    fs::path target = hostPath.lexically_normal();
    for (int i = 0; i < 26; ++i) {
        const Drive& d = m_drives[i];
        if (d.type == DriveType::NoRootDir || d.folder.empty())
            continue;
        fs::path relative = target.lexically_relative(d.folder.lexically_normal());
        // An empty result means the two paths have no relation, and a leading ".." means the
        // target lies outside this drive's folder.
        if (relative.empty() || *relative.begin() == "..")
            continue;
        path = std::string(1, static_cast<char>('A' + i)) + ":\\";
        bool first = true;
        for (const auto& part : relative) {
            // The drive's folder itself gives ".", which is skipped so that the result stays
            // "C:\".
            if (part == ".")
                continue;
            if (!first)
                path += '\\';
            path += part.string();
            first = false;
        }
        return true;
    }
    return false;
}

bool Drives::Find(std::string_view pattern, std::vector<FindEntry>& entries) const
{
    entries.clear();
    std::string full, folder, last;
    if (!FullPath(pattern, full))
        return false;
    // Wildcards count only in the last component; the folder part is resolved as plain names.
    SplitLast(full, folder, last);
    fs::path hostFolder;
    if (!Resolve(folder, hostFolder))
        return false;
    std::error_code ec;
    if (last.empty()) {
        // A root or a folder named with a trailing backslash lists nothing.
        return false;
    }
    if (!HasWildcard(last)) {
        fs::path host;
        if (!Resolve(full, host))
            return false;
        std::uint32_t attributes = AttributesOf(host, m_hidden);
        if (attributes == kAttrInvalid)
            return false;
        // A size that cannot be read is listed as 0 instead of failing the search.
        auto size = (attributes & kAttrDirectory) ? 0 : fs::file_size(host, ec);
        entries.push_back({host.filename().string(), attributes, ec ? 0 : static_cast<std::uint64_t>(size)});
        return true;
    }
    if (!fs::is_directory(hostFolder, ec))
        return false;
    // Collected apart from entries so that the names can be sorted, as directory order is
    // unspecified, and the dot entries put in front.
    std::vector<FindEntry> found;
    for (fs::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!MatchesWildcard(last, name))
            continue;
        std::uint32_t attributes = AttributesOf(it->path(), m_hidden);
        // Skips entries that stat cannot reach, such as dangling links or files removed during the
        // listing.
        if (attributes == kAttrInvalid)
            continue;
        std::error_code sizeError;
        std::uint64_t   size = (attributes & kAttrDirectory) ? 0 : fs::file_size(it->path(), sizeError);
        found.push_back({name, attributes, sizeError ? 0 : size});
    }
    std::sort(found.begin(), found.end(), [](const FindEntry& a, const FindEntry& b) { return LessNoCase(a.name, b.name); });
    if (folder.size() > 3) {
        for (const char* dot : {".", ".."}) {
            // The dots must match the pattern as well: "*.*" lists them, "*.TXT" does not.
            if (MatchesWildcard(last, dot))
                entries.push_back({dot, kAttrDirectory, 0});
        }
    }
    entries.insert(entries.end(), found.begin(), found.end());
    // No match is a failure. An empty folder below a root still succeeds with "*.*" because of its
    // dot entries, while an empty root does not.
    return !entries.empty();
}

std::uint32_t Drives::GetAttributes(std::string_view path) const
{
    fs::path host;
    if (!Resolve(path, host))
        return kAttrInvalid;
    return AttributesOf(host, m_hidden);
}

bool Drives::SetAttributes(std::string_view path, std::uint32_t attributes)
{
    fs::path    host;
    struct stat st {};
    if (!Resolve(path, host) || ::stat(host.c_str(), &st) != 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    // Read-only takes the write bit from owner, group and others, but clearing it gives back only
    // the owner's: 0664 becomes 0444 and then 0644.
    mode = (attributes & kAttrReadOnly) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    if (::chmod(host.c_str(), mode) != 0)
        return false;
    const std::string key = host.string();
    // Where the host refuses the extended attribute, the path goes into m_hidden, which lasts only
    // as long as this object and its copies. The key is the same host path string that
    // AttributesOf looks up.
    if (attributes & kAttrHidden) {
        if (::setxattr(host.c_str(), kHiddenMark, "1", 1, 0) != 0)
            m_hidden.insert(key);
    } else {
        ::removexattr(host.c_str(), kHiddenMark);
        // The mark may be in either place, so both are cleared. A name with a leading dot stays
        // hidden regardless.
        m_hidden.erase(key);
    }
    return true;
}

bool Drives::CreateDirectory(std::string_view path)
{
    fs::path host;
    // Makes one level only: mkdir fails when the parent is missing or the name already exists.
    return Resolve(path, host) && ::mkdir(host.c_str(), 0755) == 0;
}

bool Drives::RemoveDirectory(std::string_view path)
{
    fs::path host;
    // The root test comes first because a root resolves to the mapped host folder, which rmdir
    // would remove if empty.
    return !IsVolumeRoot(path) && Resolve(path, host) && ::rmdir(host.c_str()) == 0;
}

bool Drives::DeleteFile(std::string_view path)
{
    fs::path    host;
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder can be deleted like a file, and its
    // target is untouched.
    if (!Resolve(path, host) || ::lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(host.c_str()) == 0;
}

bool Drives::MoveFile(std::string_view from, std::string_view to)
{
    fs::path source, target;
    if (!Resolve(from, source) || !Resolve(to, target))
        return false;
    std::error_code ec;
    if (!fs::exists(source, ec) || fs::exists(target, ec))
        return false;
    // The earlier check can be outdated by the time of the rename, so RENAME_NOREPLACE has the
    // kernel refuse an existing target in the same step. It also refuses a dangling link, which
    // exists() reports as absent.
    return ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace host
