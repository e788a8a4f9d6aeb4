#pragma once

#include "lib/containers/BitCLASS.h"
#include "lib/core/RootCLASS.h"

class FileSpecCLASS;

// The eight facts the library knows about a path: file, directory,
// writable, executable, hidden, exists, wildcard and dot entry. A value
// type; one thread at a time.
class FileAttrCLASS : public RootCLASS {
public:
    enum {
        Attr_File = 0,
        Attr_Directory = 1,
        Attr_Writable = 2,
        Attr_Executable = 3,
        Attr_Hidden = 4,
        Attr_Exists = 5,
        Attr_Wildcard = 6,
        Attr_DotEntry = 7,
    };

    FileAttrCLASS();
    FileAttrCLASS(const FileAttrCLASS& attr);
    // From a host attribute word (all bits set: nothing found).
    FileAttrCLASS(DWORD dwWin32Attributes, Boolean fExecutable);
    explicit FileAttrCLASS(const FileSpecCLASS& fs);

    Boolean Test() override;

    FileAttrCLASS& operator=(const FileAttrCLASS& attr);
    Boolean        operator==(const FileAttrCLASS& attr) const;
    Boolean        operator!=(const FileAttrCLASS& attr) const { return !(*this == attr); }

    // Clears the set, then reads the path (an empty one leaves it empty).
    void Set(const FileSpecCLASS& fs);
    void SetWin32(DWORD dwWin32Attributes, Boolean fExecutable);
    void Set(ULONG ulBit, Boolean fOn);

    Boolean DoesExist() const { return m_Is(Attr_Exists); }
    Boolean IsWritable() const { return m_Is(Attr_Writable); }
    Boolean IsHidden() const { return m_Is(Attr_Hidden); }
    Boolean IsFile() const { return m_Is(Attr_File); }
    Boolean IsDirectory() const { return m_Is(Attr_Directory); }
    Boolean IsExecutable() const { return m_Is(Attr_Executable); }
    Boolean IsWildcard() const { return m_Is(Attr_Wildcard); }
    Boolean IsDotEntry() const { return m_Is(Attr_DotEntry); }

    void SetExist(Boolean fOn) { Set(Attr_Exists, fOn); }
    void SetWritable(Boolean fOn) { Set(Attr_Writable, fOn); }
    void SetHidden(Boolean fOn) { Set(Attr_Hidden, fOn); }
    void SetFile(Boolean fOn) { Set(Attr_File, fOn); }
    void SetDirectory(Boolean fOn) { Set(Attr_Directory, fOn); }
    void SetExecutable(Boolean fOn) { Set(Attr_Executable, fOn); }
    void SetWildcard(Boolean fOn) { Set(Attr_Wildcard, fOn); }
    void SetDotEntry(Boolean fOn) { Set(Attr_DotEntry, fOn); }

private:
    Boolean m_Is(ULONG ulBit) const { return m_bits.IsSet(ulBit); }

    BitCLASS<8> m_bits;
};
