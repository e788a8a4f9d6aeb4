/*
 * Translates the host's version and processor numbers into the class's own codes, and those codes
 * into names. Each query reads the host afresh, so no call order is needed. The static table
 * functions work on plain numbers, which lets Test check them without depending on the machine it
 * runs on.
 */
#include "lib/platform/MachineCLASS.h"

#include <cstdio>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"

namespace {

host::OsVersion ReadVersion()
{
    host::OsVersion version;
    if (!host::GetMachine().GetVersion(version)) {
        AssertFailed("GetVersionExA(&osvi)", __FILE__, __LINE__);
        // Fixed values replace whatever the failed call left in the structure, so callers still
        // get a defined version.
        version = host::OsVersion{0xFFFFFFFF, 0, 0};
    }
    return version;
}

}  // namespace

MachineCLASS::MachineCLASS() = default;
MachineCLASS::~MachineCLASS() = default;

// An unlisted code gives an empty string, not null, so the result can go straight into a StrCLASS.
// The strings are static and must not be freed.
const CHAR* MachineCLASS::OSNameOf(ULONG ulPlatform)
{
    switch (ulPlatform) {
    case OS_Win16: return "Windows";
    case OS_Win32s: return "Windows 32s";
    case OS_WinNT: return "Windows NT";
    case OS_Win95: return "Windows 95";
    case OS_MacOS: return "Mac OS System";
    case OS_MacOSPPC: return "Mac OS PowerPC System";
    default: return "";
    }
}

const CHAR* MachineCLASS::CPUNameOf(ULONG ulCPU)
{
    // Indexed by processor code, so the order of entries must match the enum: CPU_Pentium is 5 and
    // entry 5 is "Pentium". Codes 0 and 1 have empty names.
    static const CHAR* const kNames[17] = {"", "", "80286", "80386", "80486", "Pentium",
                                           "Pentium Pro", "68000", "68010", "68020", "68030", "68040",
                                           "601", "603", "604", "MIPS", "Alpha"};
    return ulCPU < 17 ? kNames[ulCPU] : "";
}

ULONG MachineCLASS::CPUTypeOf(ULONG ulProcessorType)
{
    switch (ulProcessorType) {
    case 386: return CPU_80386;
    case 486: return CPU_80486;
    case 586: return CPU_Pentium;
    case 4000: return CPU_MIPS;
    case 21064: return CPU_Alpha;
    default: return CPU_Other;
    }
}

ULONG MachineCLASS::GetOSPlatform()
{
    switch (ReadVersion().platformId) {
    case 0: return OS_Win32s;
    case 1: return OS_Win95;
    case 2: return OS_WinNT;
    default: return OS_Unknown;
    }
}

StrCLASS MachineCLASS::GetOSName()
{
    return StrCLASS(OSNameOf(GetOSPlatform()));
}

void MachineCLASS::GetOSVersion(WORD* pwMajor, WORD* pwMinor)
{
    // Both pointers are required; if either is null, neither value is written.
    if (!pwMajor || !pwMinor)
        return;
    const host::OsVersion version = ReadVersion();
    *pwMajor = static_cast<WORD>(version.major);
    *pwMinor = static_cast<WORD>(version.minor);
}

StrCLASS MachineCLASS::GetOSVersionString()
{
    const host::OsVersion version = ReadVersion();
    CHAR                  szText[32];
    // Two ints of at most 11 characters each, the dot and the terminator need 24 bytes, which fits
    // the buffer.
    std::snprintf(szText, sizeof szText, "%d.%d", static_cast<int>(version.major), static_cast<int>(version.minor));
    return StrCLASS(szText);
}

ULONG MachineCLASS::GetCPUType()
{
    return CPUTypeOf(host::GetMachine().GetProcessorType());
}

StrCLASS MachineCLASS::GetCPUName()
{
    return StrCLASS(CPUNameOf(GetCPUType()));
}

Boolean MachineCLASS::IsProcessorSupported()
{
    // An unrecognised processor is CPU_Other and therefore passes; only the 80386 is refused.
    return GetCPUType() != CPU_80386;
}

Boolean MachineCLASS::IsOSSupported()
{
    // Windows NT, Windows 95 and Win32s are accepted whatever their version; an unknown platform
    // is refused.
    const ULONG ulPlatform = GetOSPlatform();
    if (ulPlatform == OS_Unknown)
        return FALSE;
    if (ulPlatform == OS_Win16 || ulPlatform == OS_MacOS) {
        WORD wMajor = 0, wMinor = 0;
        GetOSVersion(&wMajor, &wMinor);
        if (ulPlatform == OS_Win16)
            return wMajor > 3 || (wMajor == 3 && wMinor >= 1);
        return wMajor >= 7;
    }
    return TRUE;
}

Boolean MachineCLASS::Test()
{
    const Boolean fOk = CPUTypeOf(586) == CPU_Pentium && qfStrCmp(CPUNameOf(CPU_Pentium), "Pentium") == 0 &&
                        CPUTypeOf(12345) == CPU_Other && qfStrCmp(CPUNameOf(CPU_Other), "") == 0 &&
                        qfStrCmp(OSNameOf(OS_WinNT), "Windows NT") == 0 && qfStrCmp(OSNameOf(1), "") == 0;
    if (!fOk)
        AssertFailed("MachineCLASS tables", __FILE__, __LINE__);
    return fOk;
}
