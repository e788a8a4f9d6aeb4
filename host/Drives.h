#pragma once

#include <cstdint>
#include <optional>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Kinds of drive, numbered as the system's drive queries expect them.
enum class DriveType : std::uint32_t {
    Unknown = 0,
    NoRootDir = 1,  // no drive behind the letter
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

// Attribute bits of a found entry, numbered as the system's file classes
// expect them.
inline constexpr std::uint32_t kAttrReadOnly = 0x01;
inline constexpr std::uint32_t kAttrHidden = 0x02;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrNormal = 0x80;
inline constexpr std::uint32_t kAttrInvalid = 0xFFFFFFFF;

// One entry of a folder listing.
struct FindEntry {
    std::string   name;        // the host name as it is stored
    std::uint32_t attributes;  // kAttr* bits
    std::uint64_t size;        // bytes; 0 for folders
};

// Space on a drive in the units the system's drive class computes with.
struct DiskSpace {
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t bytesPerSector = 0;
    std::uint64_t freeClusters = 0;
    std::uint64_t totalClusters = 0;
};

// The virtual drives: each drive letter maps to a host folder, and paths in
// the drive-letter form ("C:\GAME\Sl.Hdb") resolve against the host file
// system without regard to letter case (here to "<C: folder>/game/SL.hdb").
// A CD-ROM drive holds a "disc" (a host folder with a volume label) that can
// be inserted and ejected. The current folder is kept here, never the
// process's own. Main thread only.
class Drives {
public:
    // No drives and the current folder "C:\".
    Drives() = default;
    // C: a per-user data folder (made on use), D: an empty CD-ROM drive;
    // then the lines of drives.conf in the user's configuration folder, when
    // there is one. A file that cannot be used is left out whole, with the
    // reason in problem (empty otherwise). On the C: drive, per-user or
    // configured, the Windows folder, its system folder and Program Files
    // are made whenever a path on it is used and one of them is missing.
    static Drives Default(std::string& problem);

    // Applies configuration lines; false with the line and the rule in error
    // (nothing applied then). Lines, blank ones and "#" comments aside, each
    // ending in LF or CR LF:
    //   drive <letter>: fixed|removable|ramdisk|remote <label or -> <host folder>
    //   cdrom <letter>:
    //   disc <letter>: <label> <host folder>
    // The host folder is the rest of the line. A NUL byte is refused.
    bool Configure(std::string_view text, std::string& error);
    // Applies the lines of a configuration file. True when they are applied
    // or there is no such file; false with the reason in error, nothing
    // applied, when it cannot be read (no permission, a folder or a pipe in
    // its place) or breaks a rule.
    bool ConfigureFromFile(const std::filesystem::path& path, std::string& error);

    // Tells drive configurations apart: each made (not copied) one differs.
    std::uint64_t Id() const { return m_id; }

    // Maps a letter (either case) to a host folder; replaces an earlier map.
    void MapDrive(char letter, std::filesystem::path folder, DriveType type = DriveType::Fixed,
                  std::string label = {});
    void AddCdDrive(char letter);
    void Unmap(char letter);
    // Puts a disc (a host folder and its label) into a CD-ROM drive; false
    // when the letter is no CD-ROM drive.
    bool InsertDisc(char letter, std::filesystem::path folder, std::string label);
    // Takes the disc out (the door command); false when there is no disc.
    bool EjectDisc(char letter);

    std::uint32_t LogicalDriveMask() const;  // bit i: drive 'a' + i
    DriveType     GetDriveType(std::string_view root) const;
    // The label of the volume, or false when no volume is there.
    bool GetVolumeLabel(std::string_view root, std::string& label) const;
    bool GetDiskSpace(std::string_view root, DiskSpace& space) const;
    // Makes the mapped drive report this much free space, in KB, instead of
    // its host folder's (a test's machine figures); nullopt: the real ones.
    void SetFreeSpaceKB(char letter, std::optional<std::uint64_t> kb);

    // "C:\GAME" form of the current folder (a root keeps its backslash).
    std::string GetCurrentDir() const { return m_current; }
    // False unless the path names an existing folder.
    bool SetCurrentDir(std::string_view path);

    // The absolute drive-letter form of a path: relative paths join the
    // current folder, "." and ".." are applied (never above the root).
    // False for paths of no drive ("\\server\..."), and for names a host
    // file system cannot hold ('/' or control characters).
    bool FullPath(std::string_view path, std::string& full) const;
    // The host path of a drive-letter path, each existing component matched
    // without regard to case. False when its drive is absent or empty.
    bool Resolve(std::string_view path, std::filesystem::path& hostPath) const;
    // TRUE when the path is the root of a drive ("C:\", "c:").
    bool IsVolumeRoot(std::string_view path) const;
    // The drive-letter form of a host path lying on a mapped drive.
    bool ToDrivePath(const std::filesystem::path& hostPath, std::string& path) const;

    // Lists what the last component matches ('*' and '?', any case) in its
    // folder, "." and ".." first for folders below a root, then by name.
    bool          Find(std::string_view pattern, std::vector<FindEntry>& entries) const;
    std::uint32_t GetAttributes(std::string_view path) const;  // kAttrInvalid when absent
    // Changes the read-only and hidden bits of an existing file or folder.
    bool SetAttributes(std::string_view path, std::uint32_t attributes);

    bool CreateDirectory(std::string_view path);
    bool RemoveDirectory(std::string_view path);
    bool DeleteFile(std::string_view path);
    // Fails when the target exists.
    bool MoveFile(std::string_view from, std::string_view to);

private:
    struct Drive {
        std::filesystem::path        folder;  // empty: a CD-ROM drive without a disc
        DriveType                    type = DriveType::NoRootDir;
        std::string                  label;
        bool                         makeOnUse = false;      // the per-user drive: its folder is made on use
        bool                         systemFolders = false;  // the system folders are made whenever missing
        std::optional<std::uint64_t> freeKB;                 // set: reported instead of the host's
    };

    const Drive* m_Drive(char letter) const;
    static int   m_Index(char letter);

    static std::uint64_t m_NextId();

    std::uint64_t         m_id = m_NextId();
    Drive                 m_drives[26];
    std::string           m_current = "C:\\";
    std::set<std::string> m_hidden;  // hidden marks where the host keeps none
};

// TRUE when name matches pattern ('*' any run, '?' any one character,
// letters in any case; "*.*" matches every name).
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace host
