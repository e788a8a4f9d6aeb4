#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/Types.h"

// A resource type as the module lookup takes it: a number, or a name when
// pszName is set.
struct WinResType {
    ULONG       ulNumber = 0;
    const CHAR* pszName = nullptr;

    WinResType(ULONG ulTypeNumber) : ulNumber(ulTypeNumber) {}
    WinResType(const CHAR* pszTypeName) : pszName(pszTypeName) {}
};

// One raw resource of a module, found by number and type. The data stay
// valid while the module's library is open. Holds at most one resource; a
// new Load replaces it. Main thread only.
class WinResourceCLASS : public RootCLASS {
public:
    static constexpr ULONG ulMAX_RESOURCE_ID = 65535;  // this number and above are refused

    WinResourceCLASS();

    Boolean Test() override;
    virtual ~WinResourceCLASS();

    // The module defaults to the program's own (0 stands for it).
    ULONG       GetBytes(ULONG ulResourceID, WinResType type, HandleValue hModule = 0);
    const BYTE* Load(ULONG ulResourceID, WinResType type, HandleValue hModule = 0);
    HandleValue Find(ULONG ulResourceID, WinResType type, HandleValue hModule = 0);

    Boolean           IsLoaded() const { return m_hResource != 0; }
    const BYTE*       GetResourcePtr() const { return m_pData; }
    void              Release();
    WinResourceCLASS& ReleaseResource();

private:
    HandleValue m_hResource = 0;
    const BYTE* m_pData = nullptr;
};
