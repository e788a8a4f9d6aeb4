/*
 * Finds a resource's bytes in a module's resource library and lends them out without copying.
 * GetBytes, Load and Find all go through Lookup, so they refuse the same numbers and modules; of
 * the three, Load alone changes the object. The handles are running numbers that merely tell found
 * from not found.
 */
#include "lib/platform/WinResourceCLASS.h"

#include <span>

#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// The bytes of a resource, or false. The program's own module has no
// resource library behind it here, so it answers none.
bool Lookup(ULONG ulResourceID, const WinResType& type, HandleValue hModule, std::span<const std::byte>& data)
{
    // Without an application object the module stays 0 and is refused below.
    if (hModule == 0) {
        const AppLinkCLASS* pApp = AppLinkCLASS::Get();
        hModule = pApp ? pApp->GetInstanceHandle() : 0;
    }
    // 65535 itself is refused, so 65534 is the highest number looked up.
    if (ulResourceID >= WinResourceCLASS::ulMAX_RESOURCE_ID || hModule == 0)
        return false;
    const host::ResourceLibrary* pLibrary = host::GetResourceLibraries().Get(hModule);
    if (!pLibrary)
        return false;
    const host::ResourceKey key =
        type.pszName ? host::ResourceKey::Name(type.pszName) : host::ResourceKey::Id(type.ulNumber);
    return pLibrary->Find(key, host::ResourceKey::Id(ulResourceID), data);
}

}  // namespace

WinResourceCLASS::WinResourceCLASS() = default;
WinResourceCLASS::~WinResourceCLASS() = default;

ULONG WinResourceCLASS::GetBytes(ULONG ulResourceID, WinResType type, HandleValue hModule)
{
    std::span<const std::byte> data;
    // An empty resource and a missing one both give 0.
    return Lookup(ulResourceID, type, hModule, data) ? static_cast<ULONG>(data.size()) : 0;
}

const BYTE* WinResourceCLASS::Load(ULONG ulResourceID, WinResType type, HandleValue hModule)
{
    // Released first, so a failed Load leaves nothing loaded rather than the previous resource.
    Release();
    std::span<const std::byte> data;
    if (!Lookup(ulResourceID, type, hModule, data))
        return nullptr;
    // An empty resource gets this byte's address, because its span may hold a null pointer and
    // null from Load has to mean not found.
    static const BYTE  kEmpty = 0;
    static HandleValue next = 0;
    // Counted up before use, so the first handle is 1 and IsLoaded can take 0 for none.
    m_hResource = ++next;
    m_pData = data.empty() ? &kEmpty : reinterpret_cast<const BYTE*>(data.data());
    return m_pData;
}

HandleValue WinResourceCLASS::Find(ULONG ulResourceID, WinResType type, HandleValue hModule)
{
    std::span<const std::byte> data;
    // Counted apart from Load's numbers, so a result of Find says nothing about a loaded resource.
    static HandleValue         next = 0;
    return Lookup(ulResourceID, type, hModule, data) ? ++next : 0;
}

void WinResourceCLASS::Release()
{
    // Nothing is freed, as the bytes belong to the library.
    m_hResource = 0;
    m_pData = nullptr;
}

WinResourceCLASS& WinResourceCLASS::ReleaseResource()
{
    Release();
    return *this;
}

Boolean WinResourceCLASS::Test()
{
    WinResourceCLASS res;
    const Boolean    fOk = res.GetBytes(ulMAX_RESOURCE_ID, 10, 0) == 0 && !res.Load(1, 10, 0) && !res.IsLoaded() &&
                        res.GetResourcePtr() == nullptr && res.Find(1, "NONE", 0) == 0;
    if (!fOk)
        AssertFailed("WinResourceCLASS refusals", __FILE__, __LINE__);
    return fOk;
}
