#pragma once

#include <array>
#include <bit>
#include <cstddef>

#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"

class FileAttrCLASS;

// A 32-bit value kept as four bytes in host order, so that a record can hold
// it at an offset that is not a multiple of four without packing: it is read
// and written only as a whole value, never through a misaligned LONG.
class UnalignedLONG {
public:
    constexpr UnalignedLONG(LONG lValue = 0) : m_ab(std::bit_cast<std::array<BYTE, 4>>(lValue)) {}
    constexpr operator LONG() const { return std::bit_cast<LONG>(m_ab); }

private:
    std::array<BYTE, 4> m_ab;
};

// The file record of the media layer, laid out as the media layer has it:
//   offset  size  field
//   0       2     vRefNum  volume reference (host order)
//   2       4     parID    parent folder id (host order)
//   6       256   name     length byte, then at most 255 characters
struct MediaFileRecord {
    SHORT         vRefNum = 0;
    UnalignedLONG parID = 0;
    BYTE          name[256] = {};
};

static_assert(offsetof(MediaFileRecord, vRefNum) == 0);
static_assert(offsetof(MediaFileRecord, parID) == 2);
static_assert(offsetof(MediaFileRecord, name) == 6);
static_assert(sizeof(MediaFileRecord) == 262);

// A file or folder named by one drive-letter path, held exactly as given.
// Queries parse it on demand into volume ("c:" or "\\server"), directory
// ("\Dir\Sub\"), prefix and extension (".ext"); only the backslash
// separates. A value type: copies are deep; one thread at a time.
class FileSpecCLASS : public RootCLASS {
public:
    FileSpecCLASS();
    FileSpecCLASS(const CHAR* pszPath);
    FileSpecCLASS(const StrCLASS& scPath);
    FileSpecCLASS(const FileSpecCLASS& fs);
    FileSpecCLASS(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scPrefix,
                  const StrCLASS& scExtension);
    FileSpecCLASS(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scFileName);
    explicit FileSpecCLASS(const MediaFileRecord& record);

    Boolean Test() override;
    virtual ~FileSpecCLASS();

    FileSpecCLASS& operator=(const CHAR* pszPath);
    FileSpecCLASS& operator=(const StrCLASS& scPath);
    FileSpecCLASS& operator=(const FileSpecCLASS& fs);
    FileSpecCLASS& operator=(const MediaFileRecord& record);

    void    Set(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scPrefix,
                const StrCLASS& scExtension);
    void    Clear();
    Boolean IsEmpty() const;

    // --- parts ---------------------------------------------------------------
    StrCLASS GetFullPath() const;
    StrCLASS GetVolume() const;
    StrCLASS GetDirectory() const;
    StrCLASS GetPrefix() const;
    StrCLASS GetExtension() const;
    StrCLASS GetFileName() const;
    void     Split(StrCLASS& scVolume, StrCLASS& scDirectory, StrCLASS& scPrefix, StrCLASS& scExtension) const;

    static StrCLASS GetVolume(const StrCLASS& scPath);
    static StrCLASS GetDirectory(const StrCLASS& scPath, const StrCLASS& scVolume);
    static StrCLASS GetPrefix(const StrCLASS& scPath, const StrCLASS& scVolume);
    static StrCLASS GetExtension(const StrCLASS& scPath);
    static StrCLASS GetFileName(const StrCLASS& scPath);
    static void     SplitPath(const StrCLASS& scPath, StrCLASS& scVolume, StrCLASS& scDirectory, StrCLASS& scPrefix,
                              StrCLASS& scExtension);
    static StrCLASS BuildPath(const StrCLASS& scVolume, const StrCLASS& scDirectory, const StrCLASS& scPrefix,
                              const StrCLASS& scExtension);

    // Equal texts, or equal after both are split and rebuilt (case counts).
    Boolean operator==(const FileSpecCLASS& fs) const;
    Boolean operator!=(const FileSpecCLASS& fs) const { return !(*this == fs); }
    // Byte order of the texts as they stand.
    Boolean operator>(const FileSpecCLASS& fs) const;

    // --- attributes ------------------------------------------------------------
    FileAttrCLASS        GetAttributes() const;
    static FileAttrCLASS GetAttributes(const FileSpecCLASS& fs);
    // Sets the read-only and hidden attributes from the set's writable and
    // hidden flags; FALSE when the file is missing or the host refuses.
    Boolean        SetAttributes(const FileAttrCLASS& attr) const;
    static Boolean SetAttributes(const FileSpecCLASS& fs, const FileAttrCLASS& attr);

    // --- well-known folders (each with a trailing backslash) ---------------------
    static FileSpecCLASS GetCurrentDir();
    Boolean              SetCurrentDir() const;
    static FileSpecCLASS GetWindowsDir();
    static FileSpecCLASS GetSystemDir();
    // Empty when the desktop lies on no drive.
    static FileSpecCLASS GetDesktopDir();
    // The Program Files folder as the registry holds it; empty when unset.
    static StrCLASS GetProgramFilesDir();
    // The engine's folder N: Program Files + "\SL\" + N + "\".
    static FileSpecCLASS GetProgramFilesSubDir(const StrCLASS& scFolder);

    static CHAR GetSeparator() { return '\\'; }
    // The folder path ending in one separator (an empty path gives "\\").
    static StrCLASS    WithSeparator(StrCLASS scFolder);
    static const CHAR* GetUrlSeparator() { return "/"; }
    // Every backslash turned into the byte 0x7F.
    static StrCLASS MaskSeparators(const StrCLASS& scPath);

    void            GetFileRecord(MediaFileRecord& record) const;
    MediaFileRecord GetFileRecord() const;

private:
    StrCLASS m_scPath;
};
