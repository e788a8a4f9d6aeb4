/*
 * Holds a document path or web address as text and passes it to the desktop launcher once the
 * host's check has accepted it.
 */
#include "lib/platform/ShellDocCLASS.h"

#include <string>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/PlatformText.h"

ShellDocCLASS::ShellDocCLASS(const CHAR* pszPath) : m_scPath(pszPath) {}
ShellDocCLASS::ShellDocCLASS(const ShellDocCLASS& doc) : RootCLASS(), m_scPath(doc.m_scPath) {}
ShellDocCLASS::~ShellDocCLASS() = default;

ShellDocCLASS& ShellDocCLASS::operator=(const ShellDocCLASS& doc)
{
    if (this != &doc)
        m_scPath = doc.m_scPath;
    return *this;
}

Boolean ShellDocCLASS::operator==(const ShellDocCLASS& doc) const
{
    // Compares the text only; two spellings of one path are not brought together here.
    return qfToStd(m_scPath) == qfToStd(doc.m_scPath);
}

Boolean ShellDocCLASS::Launch()
{
    std::string target;
    if (!host::CheckLaunchTarget(host::GetDrives(), qfToStd(m_scPath), target))
        return FALSE;
    // Launches the target filled in by the check, not the stored text.
    return host::GetLauncher().Launch(target);
}

Boolean ShellDocCLASS::Test()
{
    ShellDocCLASS a("https://example.org"), b(a), c("C:\\x.txt");
    // The mail address is refused by the check, so this opens nothing on the desktop.
    const Boolean fOk = a == b && a != c && ShellDocCLASS("mailto:x").Launch() == FALSE;
    if (!fOk)
        AssertFailed("ShellDocCLASS compare and refusal", __FILE__, __LINE__);
    return fOk;
}
