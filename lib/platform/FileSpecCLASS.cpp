/*
 * Keeps a path as text and derives its parts by string work in two stages. VolumeOf, DirectoryOf,
 * PrefixOf and ExtensionOf find where the parts lie, and the Canonical functions filter each part
 * and add the separators it needs. The volume has to be found first, because the directory and
 * name are measured from its end. Build joins normalised parts, so a split followed by a build
 * gives one normal form, which the equality test relies on. The class methods convert between
 * StrCLASS and std::string around these functions; current folder, registry and attribute calls go
 * to the host.
 */
#include "lib/platform/FileSpecCLASS.h"

#include <cstdlib>
#include <string>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/FileAttrCLASS.h"
#include "lib/platform/FileFindCLASS.h"
#include "lib/platform/PlatformText.h"

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Characters a file name may not hold besides the separators.
bool IsForbidden(char c)
{
    auto u = static_cast<unsigned char>(c);
    // '*', '?' and '/' pass, so a search pattern such as "*.*" comes through a split and rebuild
    // unchanged.
    return c == '<' || c == '>' || c == '|' || (u >= 1 && u <= 31);
}

// Returns the volume as it stands in the path, so that its length is the offset where the
// directory or name begins. "c:Pref" gives "c:" and "\\Vol\Dir\Pref.Ext" gives "\\Vol"; a path
// with neither form gives an empty volume.
std::string VolumeOf(const std::string& path)
{
    // A colon decides the matter before the server form is looked at: unless the first colon
    // follows a single leading letter, the volume is empty, even when the path starts with two
    // backslashes.
    auto colon = path.find(':');
    if (colon != std::string::npos)
        return (colon == 1 && IsLetter(path[0])) ? path.substr(0, 2) : std::string();
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // With no third backslash find returns npos and substr takes the whole path, so "\\Vol" is
        // all volume.
        auto next = path.find('\\', 2);
        return path.substr(0, next);
    }
    return {};
}

// The colon is optional on input: "c", "c:" and longer text starting with that letter all become
// "c:". A server form needs at least one character after its two backslashes, or the result is
// empty.
std::string CanonicalVolume(const std::string& volume)
{
    if (volume.empty())
        return {};
    if (IsLetter(volume[0]))
        return std::string(1, volume[0]) + ':';
    if (volume.size() > 2 && volume[0] == '\\' && volume[1] == '\\')
        return volume;
    return {};
}

// With a volume, "Dir" becomes "\Dir\"; without one it becomes "Dir\" and stays relative.
std::string CanonicalDirectory(const std::string& directory, const std::string& volume)
{
    // An empty directory stays empty, which keeps "c:Pref" distinct from "c:\Pref". The return
    // also guards front() and back() below, which need a non-empty string.
    if (directory.empty())
        return {};
    std::string out = directory;
    if (!volume.empty() && out.front() != '\\')
        out.insert(out.begin(), '\\');
    if (out.back() != '\\')
        out += '\\';
    return out;
}

// Dots are dropped, so a prefix joined to an empty extension is not read back as having one: "a.b"
// becomes "ab".
std::string CanonicalPrefix(const std::string& prefix)
{
    std::string out;
    for (char c : prefix) {
        if (c != ':' && c != '\\' && c != '.' && !IsForbidden(c))
            out += c;
    }
    return out;
}

// Inner dots are kept, and one is put in front when missing: "ext" and ".ext" both give ".ext". If
// filtering removes every character the result is a single dot, whereas an empty input stays
// empty.
std::string CanonicalExtension(const std::string& extension)
{
    if (extension.empty())
        return {};
    std::string out;
    for (char c : extension) {
        if (c != ':' && c != '\\' && !IsForbidden(c))
            out += c;
    }
    if (out.empty() || out.front() != '.')
        out.insert(out.begin(), '.');
    return out;
}

std::string DirectoryOf(const std::string& path, const std::string& volume)
{
    auto last = path.find_last_of('\\');
    // A last backslash inside the volume, as in "\\Vol", separates nothing, so there is no
    // directory.
    if (last == std::string::npos || last < volume.size())
        return {};
    // For "c:\Dir\Pref.Ext" the volume length is 2 and the last backslash is at 6, so five
    // characters from offset 2 give "\Dir\".
    return CanonicalDirectory(path.substr(volume.size(), last + 1 - volume.size()), CanonicalVolume(volume));
}

// The volume must be a leading part of the path: its length serves as an offset, and substr throws
// std::out_of_range when that lies past the end.
std::string NamePartOf(const std::string& path, const std::string& volume)
{
    auto last = path.find_last_of('\\');
    if (last == std::string::npos || last < volume.size())
        return path.substr(volume.size());
    return path.substr(last + 1);
}

std::string PrefixOf(const std::string& path, const std::string& volume)
{
    std::string name = NamePartOf(path, volume);
    // Without a dot find_last_of returns npos and the whole name is the prefix. For "a.b.c" the
    // cut leaves "a.b", which becomes "ab".
    return CanonicalPrefix(name.substr(0, name.find_last_of('.')));
}

std::string ExtensionOf(const std::string& path)
{
    // Searching the name part alone keeps a dot in a folder or server name from starting an
    // extension: "\\a.b" has none.
    std::string name = NamePartOf(path, VolumeOf(path));
    auto        dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : CanonicalExtension(name.substr(dot));
}

std::string Build(const std::string& volume, const std::string& directory, const std::string& prefix,
                  const std::string& extension)
{
    // The volume is normalised first because the directory's leading backslash depends on the
    // result. "c", "Dir", "Pref" and "Ext" give "c:\Dir\Pref.Ext"; a volume that normalises to
    // nothing adds no backslash.
    const std::string v = CanonicalVolume(volume);
    return v + CanonicalDirectory(directory, v) + CanonicalPrefix(prefix) + CanonicalExtension(extension);
}

// Brings different spellings to one: "c:dir\Pref" has the directory "dir\", which gains a leading
// backslash, so the result is "c:\dir\Pref".
std::string Rebuilt(const std::string& path)
{
    const std::string volume = VolumeOf(path);
    return Build(volume, DirectoryOf(path, volume), PrefixOf(path, volume), ExtensionOf(path));
}

std::string WithBackslash(std::string text)
{
    if (text.empty() || text.back() != '\\')
        text += '\\';
    return text;
}

}  // namespace

FileSpecCLASS::FileSpecCLASS() = default;
FileSpecCLASS::FileSpecCLASS(const CHAR* pszPath) : m_scPath(pszPath) {}
FileSpecCLASS::FileSpecCLASS(const StrCLASS& scPath) : m_scPath(scPath) {}
FileSpecCLASS::FileSpecCLASS(const FileSpecCLASS& fs) : RootCLASS(), m_scPath(fs.m_scPath) {}

FileSpecCLASS::FileSpecCLASS(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scPrefix,
                             const StrCLASS& scExtension)
{
    Set(scVolume, scDirectory, scPrefix, scExtension);
}

FileSpecCLASS::FileSpecCLASS(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scFileName)
{
    // Only the name part of the file name counts: a volume or folder in it
    // is ignored.
    const std::string name = qfToStd(scFileName);
    const std::string volume = VolumeOf(name);
    // Prefix and extension are normalised here, so the file name "a.b.c" is stored as "ab.c".
    Set(scVolume, scDirectory, qfFromStd(PrefixOf(name, volume)), qfFromStd(ExtensionOf(name)));
}

FileSpecCLASS::FileSpecCLASS(const MediaFileRecord& record)
{
    *this = record;
}

FileSpecCLASS::~FileSpecCLASS() = default;

FileSpecCLASS& FileSpecCLASS::operator=(const CHAR* pszPath)
{
    m_scPath = pszPath;
    return *this;
}

FileSpecCLASS& FileSpecCLASS::operator=(const StrCLASS& scPath)
{
    m_scPath = scPath;
    return *this;
}

FileSpecCLASS& FileSpecCLASS::operator=(const FileSpecCLASS& fs)
{
    if (this != &fs)
        m_scPath = fs.m_scPath;
    return *this;
}

FileSpecCLASS& FileSpecCLASS::operator=(const MediaFileRecord& record)
{
    // The length byte is at most 255 and the name field has 256 bytes, so the read stays inside
    // the record. A zero byte ends the name early; without one the whole counted length is used.
    std::string name(reinterpret_cast<const char*>(record.name + 1), record.name[0]);
    m_scPath = qfFromStd(name.substr(0, name.find('\0')));
    return *this;
}

// The parts are normalised on the way in, so the stored path can differ from their plain
// concatenation.
void FileSpecCLASS::Set(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scPrefix,
                        const StrCLASS& scExtension)
{
    m_scPath = BuildPath(scVolume, scDirectory, scPrefix, scExtension);
}

void FileSpecCLASS::Clear()
{
    m_scPath = "";
}

Boolean FileSpecCLASS::IsEmpty() const
{
    return m_scPath.IsEmpty();
}

StrCLASS FileSpecCLASS::GetFullPath() const { return m_scPath; }
StrCLASS FileSpecCLASS::GetVolume() const { return GetVolume(m_scPath); }
StrCLASS FileSpecCLASS::GetDirectory() const { return GetDirectory(m_scPath, GetVolume(m_scPath)); }
StrCLASS FileSpecCLASS::GetPrefix() const { return GetPrefix(m_scPath, GetVolume(m_scPath)); }
StrCLASS FileSpecCLASS::GetExtension() const { return GetExtension(m_scPath); }
StrCLASS FileSpecCLASS::GetFileName() const { return GetFileName(m_scPath); }

void FileSpecCLASS::Split(StrCLASS& scVolume, StrCLASS& scDirectory, StrCLASS& scPrefix, StrCLASS& scExtension) const
{
    SplitPath(m_scPath, scVolume, scDirectory, scPrefix, scExtension);
}

StrCLASS FileSpecCLASS::GetVolume(const StrCLASS& scPath)
{
    return qfFromStd(CanonicalVolume(VolumeOf(qfToStd(scPath))));
}

StrCLASS FileSpecCLASS::GetDirectory(const StrCLASS& scPath, const StrCLASS& scVolume)
{
    // The volume given is the path's own (GetVolume); the directory starts
    // after it.
    return qfFromStd(DirectoryOf(qfToStd(scPath), qfToStd(scVolume)));
}

StrCLASS FileSpecCLASS::GetPrefix(const StrCLASS& scPath, const StrCLASS& scVolume)
{
    return qfFromStd(PrefixOf(qfToStd(scPath), qfToStd(scVolume)));
}

StrCLASS FileSpecCLASS::GetExtension(const StrCLASS& scPath)
{
    return qfFromStd(ExtensionOf(qfToStd(scPath)));
}

// Rejoins the normalised parts instead of cutting the text, so "a.b.c" gives "ab.c".
StrCLASS FileSpecCLASS::GetFileName(const StrCLASS& scPath)
{
    const std::string path = qfToStd(scPath);
    return qfFromStd(PrefixOf(path, VolumeOf(path)) + ExtensionOf(path));
}

void FileSpecCLASS::SplitPath(const StrCLASS& scPath, StrCLASS& scVolume, StrCLASS& scDirectory, StrCLASS& scPrefix,
                              StrCLASS& scExtension)
{
    // The text is copied before an output is written, so an output may be the same object as
    // scPath.
    const std::string path = qfToStd(scPath);
    const std::string volume = VolumeOf(path);
    // Only the returned volume is normalised; the steps below need the raw one for its length.
    scVolume = qfFromStd(CanonicalVolume(volume));
    scDirectory = qfFromStd(DirectoryOf(path, volume));
    scPrefix = qfFromStd(PrefixOf(path, volume));
    scExtension = qfFromStd(ExtensionOf(path));
}

StrCLASS FileSpecCLASS::BuildPath(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scPrefix,
                                  const StrCLASS& scExtension)
{
    return qfFromStd(Build(qfToStd(scVolume), qfToStd(scDirectory), qfToStd(scPrefix), qfToStd(scExtension)));
}

Boolean FileSpecCLASS::operator==(const FileSpecCLASS& fs) const
{
    const std::string a = qfToStd(m_scPath), b = qfToStd(fs.m_scPath);
    // Identical texts return without the cost of two rebuilds.
    return a == b || Rebuilt(a) == Rebuilt(b);
}

Boolean FileSpecCLASS::operator>(const FileSpecCLASS& fs) const
{
    // The stored texts are compared without a rebuild, so two specs that are equal under == can
    // still be ordered.
    return qfStrCmp(m_scPath, fs.m_scPath) > 0;
}

FileAttrCLASS FileSpecCLASS::GetAttributes() const
{
    return FileAttrCLASS(*this);
}

FileAttrCLASS FileSpecCLASS::GetAttributes(const FileSpecCLASS& fs)
{
    return FileAttrCLASS(fs);
}

Boolean FileSpecCLASS::SetAttributes(const FileAttrCLASS& attr) const
{
    return SetAttributes(*this, attr);
}

Boolean FileSpecCLASS::SetAttributes(const FileSpecCLASS& fs, const FileAttrCLASS& attr)
{
    // The present word is read first and only two bits are changed, so the file's other attributes
    // are written back as they were.
    DWORD dwAttributes = 0;
    if (!FileFindCLASS::GetWin32Attributes(fs, &dwAttributes))
        return FALSE;
    if (attr.IsWritable())
        dwAttributes &= ~host::kAttrReadOnly;
    else
        dwAttributes |= host::kAttrReadOnly;
    if (attr.IsHidden())
        dwAttributes |= host::kAttrHidden;
    else
        dwAttributes &= ~host::kAttrHidden;
    return host::GetDrives().SetAttributes(qfToStd(fs.m_scPath), dwAttributes);
}

FileSpecCLASS FileSpecCLASS::GetCurrentDir()
{
    return FileSpecCLASS(qfFromStd(WithBackslash(host::GetDrives().GetCurrentDir())));
}

Boolean FileSpecCLASS::SetCurrentDir() const
{
    return host::GetDrives().SetCurrentDir(qfToStd(m_scPath));
}

FileSpecCLASS FileSpecCLASS::GetWindowsDir()
{
    return FileSpecCLASS("C:\\WINDOWS\\");
}

FileSpecCLASS FileSpecCLASS::GetSystemDir()
{
    return FileSpecCLASS("C:\\WINDOWS\\SYSTEM\\");
}

FileSpecCLASS FileSpecCLASS::GetDesktopDir()
{
    std::string desktop;
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string path;
        // The backslash is added only after a successful conversion; adding it to an empty result
        // would turn "no desktop" into the root "\".
        if (host::GetDrives().ToDrivePath(std::filesystem::path(home) / "Desktop", path))
            desktop = WithBackslash(path);
    }
    return FileSpecCLASS(qfFromStd(desktop));
}

StrCLASS FileSpecCLASS::GetProgramFilesDir()
{
    host::RegValue value;
    if (!host::GetRegistry().QueryValue(host::Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                        "ProgramFilesDir", value))
        return StrCLASS("");
    // The stored text ends at its first zero byte, terminator or not.
    return qfFromStd(value.data.substr(0, value.data.find('\0')));
}

FileSpecCLASS FileSpecCLASS::GetProgramFilesSubDir(const StrCLASS& scFolder)
{
    // With "C:\Program Files" and the folder "X" the result is "C:\Program Files\SL\X\". When the
    // registry value is unset, the empty text becomes "\" and the result is "\SL\X\".
    std::string path = WithBackslash(qfToStd(GetProgramFilesDir()));
    path += "SL\\";
    path += qfToStd(scFolder);
    return FileSpecCLASS(qfFromStd(WithBackslash(path)));
}

StrCLASS FileSpecCLASS::WithSeparator(StrCLASS scFolder)
{
    return qfFromStd(WithBackslash(qfToStd(scFolder)));
}

StrCLASS FileSpecCLASS::MaskSeparators(const StrCLASS& scPath)
{
    std::string path = qfToStd(scPath);
    for (auto& c : path) {
        if (c == '\\')
            c = '\x7F';
    }
    return qfFromStd(path);
}

void FileSpecCLASS::GetFileRecord(MediaFileRecord& record) const
{
    // Clearing the whole record leaves the volume and parent fields zero and fills the name with
    // zeros beyond the copied characters.
    record = MediaFileRecord{};
    const std::string path = qfToStd(m_scPath);
    // The length must fit in one byte, so a path of 300 characters is cut to its first 255.
    const std::size_t n = path.size() < 255 ? path.size() : 255;
    record.name[0] = static_cast<BYTE>(n);
    for (std::size_t i = 0; i < n; ++i)
        record.name[i + 1] = static_cast<BYTE>(path[i]);
}

MediaFileRecord FileSpecCLASS::GetFileRecord() const
{
    MediaFileRecord record;
    GetFileRecord(record);
    return record;
}

Boolean FileSpecCLASS::Test()
{
    struct Case {
        const CHAR* path;
        const CHAR* volume;
        const CHAR* directory;
        const CHAR* prefix;
        const CHAR* extension;
    };
    // The rows fix the less obvious rules: a bare drive has no directory, "a.b.c" loses its inner
    // dot, and forward slashes stay in the prefix.
    static const Case kCases[] = {
        {"z:\\troglodyte\\monster\\dude long path\\fricken.fracken", "z:", "\\troglodyte\\monster\\dude long path\\",
         "fricken", ".fracken"},
        {"c:", "c:", "", "", ""},
        {"\\directory only\\", "", "\\directory only\\", "", ""},
        {"filename with an.extension", "", "", "filename with an", ".extension"},
        {"\\\\Vol\\Dir\\Pref.Ext", "\\\\Vol", "\\Dir\\", "Pref", ".Ext"},
        {"c:Pref", "c:", "", "Pref", ""},
        {"a.b.c", "", "", "ab", ".c"},
        {"c:/Dir/Pref.Ext", "c:", "", "/Dir/Pref", ".Ext"},
    };
    Boolean fOk = TRUE;
    for (const auto& c : kCases) {
        StrCLASS v, d, p, e;
        FileSpecCLASS(c.path).Split(v, d, p, e);
        if (v != c.volume || d != c.directory || p != c.prefix || e != c.extension) {
            AssertFailed("FileSpecCLASS split", __FILE__, __LINE__);
            fOk = FALSE;
        }
    }
    // The first pair differs only in the backslash after the drive, so it is equal only through
    // the rebuild.
    if (FileSpecCLASS("c:dir\\Pref") != FileSpecCLASS("c:\\dir\\Pref") || !(FileSpecCLASS() == FileSpecCLASS()) ||
        FileSpecCLASS() == FileSpecCLASS("x")) {
        AssertFailed("FileSpecCLASS equality", __FILE__, __LINE__);
        fOk = FALSE;
    }
    return fOk;
}
