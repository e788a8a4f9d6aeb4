/*
 * Keeps what is known about a path as eight flag bits. SetWin32 decodes an attribute word the
 * caller already has, while Set with a path takes some flags from the name and the rest from a
 * directory search. Both clear the bits first, so no flag of an earlier path survives.
 */
#include "lib/platform/FileAttrCLASS.h"

#include "host/Drives.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/FileFindCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/PlatformText.h"

FileAttrCLASS::FileAttrCLASS() = default;

FileAttrCLASS::FileAttrCLASS(const FileAttrCLASS& attr) : RootCLASS(), m_bits(attr.m_bits) {}

FileAttrCLASS::FileAttrCLASS(DWORD dwWin32Attributes, Boolean fExecutable)
{
    SetWin32(dwWin32Attributes, fExecutable);
}

FileAttrCLASS::FileAttrCLASS(const FileSpecCLASS& fs)
{
    Set(fs);
}

FileAttrCLASS& FileAttrCLASS::operator=(const FileAttrCLASS& attr)
{
    m_bits = attr.m_bits;
    return *this;
}

Boolean FileAttrCLASS::operator==(const FileAttrCLASS& attr) const
{
    return m_bits == attr.m_bits;
}

void FileAttrCLASS::Set(ULONG ulBit, Boolean fOn)
{
    if (fOn)
        m_bits.Set(ulBit);
    else
        m_bits.Clear(ulBit);
}

void FileAttrCLASS::SetWin32(DWORD dwWin32Attributes, Boolean fExecutable)
{
    m_bits.ClearAll();
    // The invalid word has all bits set and must be caught before the bit tests, which would read
    // it as a hidden, read-only directory. The set stays empty, whatever fExecutable says.
    if (dwWin32Attributes == host::kAttrInvalid)
        return;
    SetExist(TRUE);
    if (dwWin32Attributes & host::kAttrDirectory)
        SetDirectory(TRUE);
    else
        SetFile(TRUE);
    SetWritable((dwWin32Attributes & host::kAttrReadOnly) == 0);
    SetExecutable(fExecutable);
    SetHidden((dwWin32Attributes & host::kAttrHidden) != 0);
}

void FileAttrCLASS::Set(const FileSpecCLASS& fs)
{
    m_bits.ClearAll();
    if (fs.IsEmpty())
        return;
    const std::string name = qfToStd(fs.GetFileName());
    // These three flags come from the name alone, so a path that does not exist can still be a
    // wildcard, a dot entry or executable.
    SetDotEntry(name == "." || name == "..");
    SetWildcard(name.find_first_of("*?") != std::string::npos);
    SetExecutable(fs.GetExtension() == ".exe");
    FileFindCLASS find;
    // For a wildcard path the flags below describe the first entry found.
    if (find.FindFirst(fs)) {
        const DWORD dw = find.GetWin32Attributes();
        SetExist(TRUE);
        SetDirectory((dw & host::kAttrDirectory) != 0);
        SetFile((dw & host::kAttrDirectory) == 0);
        SetWritable((dw & host::kAttrReadOnly) == 0);
        SetHidden((dw & host::kAttrHidden) != 0);
    }
}

Boolean FileAttrCLASS::Test()
{
    FileAttrCLASS attr(host::kAttrReadOnly | host::kAttrHidden, TRUE);
    Boolean       fOk = attr.DoesExist() && attr.IsFile() && !attr.IsDirectory() && !attr.IsWritable() &&
                  attr.IsHidden() && attr.IsExecutable();
    FileAttrCLASS none(host::kAttrInvalid, TRUE);
    fOk = fOk && !none.DoesExist() && !none.IsExecutable() && none == FileAttrCLASS();
    FileAttrCLASS copy(attr);
    copy.SetHidden(FALSE);
    fOk = fOk && copy != attr && !copy.IsHidden();
    if (!fOk)
        AssertFailed("FileAttrCLASS flags", __FILE__, __LINE__);
    return fOk;
}
