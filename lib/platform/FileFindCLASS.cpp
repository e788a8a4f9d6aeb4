/*
 * Searches by taking the host's whole listing at once and stepping through it. FindFirst fills the
 * listing and calls FindNext to stand on the first entry; the getters answer from that entry.
 * Before a search, after a failed one and past the last entry it is blank, with an empty name and
 * zero attributes and size.
 */
#include "lib/platform/FileFindCLASS.h"

#include <string>
#include <vector>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/PlatformText.h"

namespace {

constexpr HandleValue kSearching = 1;

}  // namespace

// The listing of the running search and the entry it stands on.
struct FileFindCLASS::FindData {
    std::vector<host::FindEntry> entries;
    std::size_t                  next = 0;
    host::FindEntry              current{"", 0, 0};
};

FileFindCLASS::FileFindCLASS() : m_pFindData(std::make_unique<FindData>()) {}

FileFindCLASS::~FileFindCLASS() = default;

Boolean FileFindCLASS::FindFirst(const FileSpecCLASS& fs)
{
    std::string path = qfToStd(fs.GetFullPath());
    // Without its trailing backslash "d:\a\" looks for the entry "a" itself.
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    if (fs.IsEmpty())
        path = "*.*";
    *m_pFindData = FindData{};
    if (!host::GetDrives().Find(path, m_pFindData->entries)) {
        m_hContext = kNoHandle;
        return FALSE;
    }
    m_hContext = kSearching;
    // An empty listing also answers FALSE here, although the host call succeeded.
    return FindNext();
}

Boolean FileFindCLASS::FindNext()
{
    auto& data = *m_pFindData;
    if (m_hContext != kSearching || data.next >= data.entries.size()) {
        data.current = host::FindEntry{"", 0, 0};
        return FALSE;
    }
    data.current = data.entries[data.next++];
    return TRUE;
}

FileSpecCLASS FileFindCLASS::GetFileSpec() const
{
    return FileSpecCLASS(qfFromStd(m_pFindData->current.name));
}

FileAttrCLASS FileFindCLASS::GetAttributes() const
{
    if (m_pFindData->current.name.empty())
        return FileAttrCLASS();
    // Executable is passed as FALSE, since the extension is not examined here; FileAttrCLASS::Set
    // does that from a path.
    return FileAttrCLASS(m_pFindData->current.attributes, FALSE);
}

DWORD FileFindCLASS::GetWin32Attributes() const
{
    return m_pFindData->current.attributes;
}

ULONG FileFindCLASS::GetSize() const
{
    return static_cast<ULONG>(m_pFindData->current.size & 0xFFFFFFFFu);
}

// When nothing is found, *pdwAttributes keeps its old value, so callers must check the result.
Boolean FileFindCLASS::GetWin32Attributes(const FileSpecCLASS& fs, DWORD* pdwAttributes)
{
    if (!pdwAttributes)
        return FALSE;
    FileFindCLASS find;
    if (!find.FindFirst(fs))
        return FALSE;
    *pdwAttributes = find.GetWin32Attributes();
    return TRUE;
}

Boolean FileFindCLASS::Test()
{
    FileFindCLASS find;
    Boolean       fOk = !find.FindNext() && find.GetWin32Attributes() == 0 && find.GetSize() == 0 &&
                  !FileFindCLASS::GetWin32Attributes(FileSpecCLASS("x"), nullptr);
    if (!fOk)
        AssertFailed("FileFindCLASS before a search", __FILE__, __LINE__);
    return fOk;
}
