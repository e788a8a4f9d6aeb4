#pragma once

#include <memory>

#include "lib/core/RootCLASS.h"
#include "lib/platform/FileAttrCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

// One search of a folder for the names a path's last component matches
// ('*' and '?'). The matches are listed when the search starts; the object
// steps through them. One thread at a time.
class FileFindCLASS : public RootCLASS {
public:
    FileFindCLASS();

    Boolean Test() override;
    virtual ~FileFindCLASS();

    // Searches for the path without its trailing backslashes; an empty
    // path searches "*.*" in the current folder. TRUE when found.
    Boolean FindFirst(const FileSpecCLASS& fs);
    // The next match; FALSE (and cleared data) at the end.
    Boolean FindNext();

    FileSpecCLASS GetFileSpec() const;  // the found name alone
    FileAttrCLASS GetAttributes() const;
    DWORD         GetWin32Attributes() const;
    ULONG         GetSize() const;  // low 32 bits

    // The host attribute word of a path; FALSE when nothing is found or the
    // out pointer is null.
    static Boolean GetWin32Attributes(const FileSpecCLASS& fs, DWORD* pdwAttributes);

private:
    struct FindData;

    HandleValue               m_hContext = 0;  // 0 before a search, all bits after a failed one
    std::unique_ptr<FindData> m_pFindData;
};
