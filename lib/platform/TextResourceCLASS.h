#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

// Numbered texts of the program's own module or of a resource library. A
// library is read as data from its file, never loaded as code. Owns the
// library it opened; main thread only.
class TextResourceCLASS : public RootCLASS {
public:
    static constexpr ULONG iMAX_LEN_STRING_RESOURCE = 255;  // room for 254 characters and a zero

    // Holds the program's own module.
    TextResourceCLASS();
    TextResourceCLASS(const TextResourceCLASS&) = delete;
    TextResourceCLASS& operator=(const TextResourceCLASS&) = delete;

    Boolean Test() override;
    virtual ~TextResourceCLASS();

    // Reads the library at the path; FALSE (no module held, the reason in
    // GetOpenError) when it is missing or not a well-formed library.
    Boolean Open(const FileSpecCLASS& fs);
    // TRUE when a non-empty text was read (at most 254 characters).
    Boolean ReadText(ULONG ulResourceID, StrCLASS& scResource);
    // The text; an empty one is reported to the assertion handler.
    StrCLASS ReadText(ULONG ulResourceID);
    // Holds the program's own module again, leaving the library open.
    void SetAppModule();

    HandleValue     GetModule() const { return m_hModule; }
    const StrCLASS& GetOpenError() const { return m_scOpenError; }

private:
    void m_Release();

    HandleValue m_hModule;
    StrCLASS    m_scOpenError;
};
