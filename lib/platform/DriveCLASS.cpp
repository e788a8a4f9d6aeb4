/*
 * Tells what kind of drive a root path names and how much space it has, in kilobytes or percent.
 * The member functions pass the stored root path to the static ones, which check that it is not
 * empty and then ask the host. Nothing is cached, so each call reflects the drive at that moment.
 * The space functions return 0 when the query fails, which callers cannot tell from a true zero.
 */
#include "lib/platform/DriveCLASS.h"

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/PlatformText.h"

namespace {

void CheckRoot(const StrCLASS& scRootPathName)
{
    if (scRootPathName.IsNull() || scRootPathName.IsEmpty())
        AssertFailed("!scRootPathName.IsNull() && !scRootPathName.IsEmpty()", __FILE__, __LINE__);
}

host::DriveType TypeOf(const StrCLASS& scRootPathName)
{
    CheckRoot(scRootPathName);
    return host::GetDrives().GetDriveType(qfToStd(scRootPathName));
}

bool SpaceOf(const StrCLASS& scRootPathName, host::DiskSpace& space)
{
    CheckRoot(scRootPathName);
    return host::GetDrives().GetDiskSpace(qfToStd(scRootPathName), space);
}

}  // namespace

// The root path starts empty and must be set before any query, or CheckRoot reports it.
DriveCLASS::DriveCLASS() : m_scRootPathName("") {}
DriveCLASS::DriveCLASS(const CHAR* pszRootPath) : m_scRootPathName(pszRootPath) {}
DriveCLASS::~DriveCLASS() = default;

void DriveCLASS::SetRootPath(const StrCLASS& scRootPath)
{
    m_scRootPathName = scRootPath;
}

void DriveCLASS::SetDriveLetter(CHAR chLetter)
{
    // Builds a full root with its separator and terminator: 'd' gives "d:\". The letter is used as
    // given, without a range check.
    const CHAR szRoot[4] = {chLetter, ':', '\\', '\0'};
    m_scRootPathName = szRoot;
}

Boolean DriveCLASS::IsFixed() const { return IsFixed(m_scRootPathName); }
Boolean DriveCLASS::IsRamDisk() const { return IsRamDisk(m_scRootPathName); }
ULONG   DriveCLASS::GetFreeKBytes() const { return GetFreeKBytes(m_scRootPathName); }
ULONG   DriveCLASS::GetTotalKBytes() const { return GetTotalKBytes(m_scRootPathName); }
ULONG   DriveCLASS::GetPercentFree() const { return GetPercentFree(m_scRootPathName); }
ULONG   DriveCLASS::GetPercentUsed() const { return GetPercentUsed(m_scRootPathName); }

Boolean DriveCLASS::IsFixed(const StrCLASS& scRootPathName)
{
    return TypeOf(scRootPathName) == host::DriveType::Fixed;
}

Boolean DriveCLASS::IsRamDisk(const StrCLASS& scRootPathName)
{
    return TypeOf(scRootPathName) == host::DriveType::RamDisk;
}

ULONG DriveCLASS::KBytesOf(ULLONG ullClusters, ULONG ulSectorsPerCluster, ULONG ulBytesPerSector)
{
    // Multiplied as DOUBLE because the byte count can exceed the integer types. 1000 clusters of 8
    // sectors of 512 bytes are 4096000 bytes, hence 4000 KB; a fraction is cut off, so a single
    // 512-byte sector gives 0.
    const DOUBLE dKBytes =
        static_cast<DOUBLE>(ullClusters) * ulSectorsPerCluster * static_cast<DOUBLE>(ulBytesPerSector) / 1024.0;
    // Held at the largest 32-bit size rather than wrapped: a huge free disk
    // must never read as a nearly full one.
    return dKBytes >= 4294967295.0 ? MAX_ULONG : static_cast<ULONG>(dKBytes);
}

ULONG DriveCLASS::GetFreeKBytes(const StrCLASS& scRootPathName)
{
    host::DiskSpace space;
    if (!SpaceOf(scRootPathName, space))
        return 0;
    return KBytesOf(space.freeClusters, space.sectorsPerCluster, space.bytesPerSector);
}

ULONG DriveCLASS::GetTotalKBytes(const StrCLASS& scRootPathName)
{
    host::DiskSpace space;
    if (!SpaceOf(scRootPathName, space))
        return 0;
    return KBytesOf(space.totalClusters, space.sectorsPerCluster, space.bytesPerSector);
}

ULONG DriveCLASS::GetPercentFree(const StrCLASS& scRootPathName)
{
    host::DiskSpace space;
    // A drive reporting no clusters would otherwise cause a division by zero.
    if (!SpaceOf(scRootPathName, space) || space.totalClusters == 0)
        return 0;
    // Rounded down: 1 free cluster of 3 gives 33. GetPercentUsed gives 66 for the same drive, so
    // the two need not add up to 100.
    return static_cast<ULONG>(static_cast<DOUBLE>(space.freeClusters) / static_cast<DOUBLE>(space.totalClusters) *
                              100.0);
}

ULONG DriveCLASS::GetPercentUsed(const StrCLASS& scRootPathName)
{
    host::DiskSpace space;
    if (!SpaceOf(scRootPathName, space) || space.totalClusters == 0)
        return 0;
    // Relies on the free count not exceeding the total, since the subtraction comes before the
    // conversion to DOUBLE.
    return static_cast<ULONG>(static_cast<DOUBLE>(space.totalClusters - space.freeClusters) * 100.0 /
                              static_cast<DOUBLE>(space.totalClusters));
}

Boolean DriveCLASS::Test()
{
    // Needs no drive, as KBytesOf only calculates. The second case is 2^40 clusters of 4096 bytes,
    // or 2^42 KB, which lies above the 32-bit limit and must be held at MAX_ULONG.
    const Boolean fOk = KBytesOf(1000, 8, 512) == 4000 && KBytesOf(ULLONG{1} << 40, 8, 512) == MAX_ULONG &&
                        KBytesOf(0, 8, 512) == 0;
    if (!fOk)
        AssertFailed("DriveCLASS::KBytesOf", __FILE__, __LINE__);
    return fOk;
}
