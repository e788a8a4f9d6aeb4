/*
 * Reads numbered texts either from the program's own string resources or from a library file that
 * Open has read. The held module handle decides which: the program's own handle selects the first,
 * another one is looked up among the open libraries, and 0 means that no module is held. Open must
 * therefore come before ReadText when the texts of a library are wanted.
 */
#include "lib/platform/TextResourceCLASS.h"

#include <filesystem>
#include <string>

#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/PlatformText.h"

namespace {

// Gives 0 when there is no application object, so callers must tell 0 apart from a real module.
HandleValue AppInstance()
{
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    return pApp ? pApp->GetInstanceHandle() : 0;
}

}  // namespace

TextResourceCLASS::TextResourceCLASS() : m_hModule(AppInstance()) {}

TextResourceCLASS::~TextResourceCLASS()
{
    m_Release();
}

void TextResourceCLASS::m_Release()
{
    // The program's own module was not opened here and must not be closed here.
    if (m_hModule != 0 && m_hModule != AppInstance())
        host::GetResourceLibraries().Close(m_hModule);
    m_hModule = AppInstance();
}

Boolean TextResourceCLASS::Open(const FileSpecCLASS& fs)
{
    m_Release();
    // m_Release has just put the program's module back; clearing it keeps a failed Open from
    // leaving the program's own texts readable in place of the library's.
    m_hModule = 0;
    m_scOpenError = "";
    std::filesystem::path hostPath;
    std::string           error;
    if (!host::GetDrives().Resolve(qfToStd(fs.GetFullPath()), hostPath)) {
        error = "resource library: " + qfToStd(fs.GetFullPath()) + " lies on no drive";
    } else {
        m_hModule = host::GetResourceLibraries().Open(hostPath, error);
    }
    m_scOpenError = error.c_str();
    return m_hModule != 0;
}

Boolean TextResourceCLASS::ReadText(ULONG ulResourceID, StrCLASS& scResource)
{
    if (!scResource.SetLength(iMAX_LEN_STRING_RESOURCE, '\0'))
        AssertFailed("scResource.SetLength(iMAX_LEN_STRING_RESOURCE, 0)", __FILE__, __LINE__);
    std::string text;
    // Without the test for 0, a missing application object would make "no module" look like the
    // program's own.
    if (m_hModule != 0 && m_hModule == AppInstance()) {
        host::GetStringResources().LoadText(m_hModule, ulResourceID, text);
    } else if (const host::ResourceLibrary* pLibrary = host::GetResourceLibraries().Get(m_hModule)) {
        pLibrary->LoadText(ulResourceID, text);
    }
    // Room for 254 characters and the terminating zero.
    text = text.substr(0, iMAX_LEN_STRING_RESOURCE - 1);
    // Cuts at the first embedded zero; with none, find gives npos and the text stays whole.
    text = text.substr(0, text.find('\0'));
    scResource = text.c_str();
    return !scResource.IsEmpty();
}

StrCLASS TextResourceCLASS::ReadText(ULONG ulResourceID)
{
    StrCLASS scResource("");
    if (!ReadText(ulResourceID, scResource))
        AssertFailed("ReadText(ulResourceID,scResource)", __FILE__, __LINE__);
    return scResource;
}

void TextResourceCLASS::SetAppModule()
{
    m_hModule = AppInstance();
}

Boolean TextResourceCLASS::Test()
{
    TextResourceCLASS text;
    StrCLASS          scText;
    // Runs left to right: the failed Open must come first, as the later checks look at what it
    // leaves behind.
    const Boolean     fOk = !text.Open(FileSpecCLASS("")) && text.GetModule() == 0 && !text.ReadText(1, scText) &&
                        scText.IsEmpty() && !text.GetOpenError().IsEmpty();
    text.SetAppModule();
    if (!fOk)
        AssertFailed("TextResourceCLASS without a library", __FILE__, __LINE__);
    return fOk && text.GetModule() == AppInstance();
}
