#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/StrNullCLASS.h"

// A document path or web address, opened with the desktop's program for it.
// Only http and https addresses and existing documents that are not
// programs or scripts are opened; anything else answers FALSE. One thread
// at a time.
class ShellDocCLASS : public RootCLASS {
public:
    explicit ShellDocCLASS(const CHAR* pszPath);
    ShellDocCLASS(const ShellDocCLASS& doc);
    ShellDocCLASS& operator=(const ShellDocCLASS& doc);
    ~ShellDocCLASS();

    Boolean Test() override;

    Boolean operator==(const ShellDocCLASS& doc) const;
    Boolean operator!=(const ShellDocCLASS& doc) const { return !(*this == doc); }

    // TRUE when the desktop took the request.
    Boolean Launch();

private:
    StrNullCLASS m_scPath;
};
