#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"

// The operating system and processor the program runs on, read from the
// host when asked. Holds nothing; one thread at a time.
class MachineCLASS : public RootCLASS {
public:
    // Platform codes.
    enum : ULONG {
        OS_Unknown = 0,
        OS_Win16 = 2,
        OS_Win32s = 3,
        OS_WinNT = 4,
        OS_Win95 = 5,
        OS_MacOS = 6,
        OS_MacOSPPC = 7,
    };
    // Processor codes.
    enum : ULONG {
        CPU_Other = 1,
        CPU_80386 = 3,
        CPU_80486 = 4,
        CPU_Pentium = 5,
        CPU_MIPS = 15,
        CPU_Alpha = 16,
    };

    MachineCLASS();

    Boolean Test() override;
    virtual ~MachineCLASS();
    virtual Boolean IsProcessorSupported();
    virtual Boolean IsOSSupported();

    ULONG    GetOSPlatform();
    StrCLASS GetOSName();
    void     GetOSVersion(WORD* pwMajor, WORD* pwMinor);
    StrCLASS GetOSVersionString();
    ULONG    GetCPUType();
    StrCLASS GetCPUName();

    static const CHAR* OSNameOf(ULONG ulPlatform);
    static const CHAR* CPUNameOf(ULONG ulCPU);
    static ULONG       CPUTypeOf(ULONG ulProcessorType);
};
