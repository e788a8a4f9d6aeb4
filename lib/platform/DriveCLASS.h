#pragma once

#include "host/Drives.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"

// One drive named by its root path ("d:\"): its kind and its space in units
// of 1024 bytes. Every query exists on the object and on a root path. One
// thread at a time.
class DriveCLASS : public RootCLASS {
public:
    DriveCLASS();
    explicit DriveCLASS(const CHAR* pszRootPath);

    Boolean Test() override;
    virtual ~DriveCLASS();

    void SetRootPath(const StrCLASS& scRootPath);
    void SetDriveLetter(CHAR chLetter);

    Boolean IsFixed() const;
    Boolean IsRamDisk() const;
    ULONG   GetFreeKBytes() const;
    ULONG   GetTotalKBytes() const;
    ULONG   GetPercentFree() const;
    ULONG   GetPercentUsed() const;

    static Boolean IsFixed(const StrCLASS& scRootPathName);
    static Boolean IsRamDisk(const StrCLASS& scRootPathName);
    // 0 when the host cannot answer; sizes of 2^32 KB and more give 0xFFFFFFFF.
    static ULONG GetFreeKBytes(const StrCLASS& scRootPathName);
    static ULONG GetTotalKBytes(const StrCLASS& scRootPathName);
    static ULONG GetPercentFree(const StrCLASS& scRootPathName);
    static ULONG GetPercentUsed(const StrCLASS& scRootPathName);

    // clusters x sectors per cluster x bytes per sector / 1024, truncated,
    // held at 0xFFFFFFFF.
    static ULONG KBytesOf(ULLONG ullClusters, ULONG ulSectorsPerCluster, ULONG ulBytesPerSector);

private:
    StrCLASS m_scRootPathName;
};
