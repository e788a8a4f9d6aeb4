/*
 * Finds CD-ROM drives by the volume label of the disc inside and opens their doors. Everything
 * works on one shared set of drive bits, where bit 0 is drive a, and which is rebuilt when the
 * host's drive configuration changes. Labels are not cached but read on every call, so a disc
 * change shows at once. Searches lead to GetCDDriveLetter and ejections to m_MciDoorOpen. A disc
 * without a label counts as absent throughout.
 */
#include "lib/platform/CdRomCLASS.h"

#include <string>

#include "host/Host.h"
#include "lib/containers/BitCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/PlatformText.h"

namespace {

// The CD-ROM drive set and the drive configuration it was read from.
struct DriveSet {
    BitCLASS<32>  bits;
    std::uint64_t source = 0;  // the Id of the host drives
};

BitCLASS<32>& CdDrives()
{
    static DriveSet set;
    host::Drives&   drives = host::GetDrives();
    // The set is rebuilt only when the host reports another Id. It starts from all logical drives
    // and drops those that are not CD-ROMs: with drives c and d, bits 2 and 3 are set, and if only
    // d is a CD-ROM, bit 3 remains.
    if (set.source != drives.Id()) {
        set.bits = DWORD{drives.LogicalDriveMask()};
        for (ULONG i = 0; i < 32; ++i) {
            const std::string root = std::string(1, static_cast<char>('a' + i)) + ":\\";
            if (set.bits.IsSet(i) && drives.GetDriveType(root) != host::DriveType::CdRom)
                set.bits.Clear(i);
        }
        set.source = drives.Id();
    }
    // Callers get the one shared set, not a copy, so a nested call that rebuilds it changes the
    // set they are looping over.
    return set.bits;
}

std::string DriveName(ULONG ulIndex)
{
    // Index 3 gives "d:". There is no trailing backslash; callers that need the root add it.
    return std::string(1, static_cast<char>('a' + ulIndex)) + ":";
}

}  // namespace

CdRomCLASS::CdRomCLASS(const CHAR* pszVolumeName) : m_scVolumeName(pszVolumeName) {}
CdRomCLASS::~CdRomCLASS() = default;

CHAR CdRomCLASS::GetDriveLetter() const
{
    return GetCDDriveLetter(m_scVolumeName, StrCLASS(""));
}

Boolean CdRomCLASS::IsInserted() const
{
    return GetDriveLetter() != 0;
}

Boolean CdRomCLASS::Eject() const
{
    return EjectCD(m_scVolumeName, StrCLASS(""));
}

// Answers the lower-case letter of the first matching drive in letter order, or 0 when there is
// none.
CHAR CdRomCLASS::GetCDDriveLetter(const StrCLASS& scVolumeName, const StrCLASS& scFileName)
{
    auto& set = CdDrives();
    // An empty name would otherwise match drives with no label, such as empty ones.
    if (scVolumeName.IsEmpty())
        return 0;
    for (ULONG i = 0; i < 32; ++i) {
        if (!set.IsSet(i))
            continue;
        StrCLASS scLabel = GetVolumeLabel(i);
        // The comparison ignores case.
        if (qfStrCmpNoCase(scLabel, scVolumeName) != 0)
            continue;
        if (scFileName.IsEmpty())
            return static_cast<CHAR>('a' + i);
        // The file tells apart discs that share a label. With GAME in both d and e and the file
        // only on e, drive d is passed over and the answer is 'e'.
        const std::string path = DriveName(i) + "\\" + qfToStd(scFileName);
        if (host::GetDrives().GetAttributes(path) != host::kAttrInvalid)
            return static_cast<CHAR>('a' + i);
    }
    return 0;
}

Boolean CdRomCLASS::IsCDInserted(const StrCLASS& scVolumeName)
{
    return GetCDDriveLetter(scVolumeName, StrCLASS("")) != 0;
}

StrCLASS CdRomCLASS::GetVolumeLabel(ULONG ulDriveIndex)
{
    std::string label;
    // Indexes from 32 up answer an empty label without asking the host. The index is not checked
    // against the CD-ROM set, so a hard disk's label can be read too.
    if (ulDriveIndex >= 32 || !host::GetDrives().GetVolumeLabel(DriveName(ulDriveIndex) + "\\", label))
        return StrCLASS("");
    return qfFromStd(label);
}

ULONG CdRomCLASS::GetNumCDsInserted()
{
    auto& set = CdDrives();
    ULONG ulCount = 0;
    for (ULONG i = 0; i < 32; ++i) {
        if (set.IsSet(i) && !GetVolumeLabel(i).IsEmpty())
            ++ulCount;
    }
    return ulCount;
}

Boolean CdRomCLASS::IsAnyCDInserted()
{
    return GetNumCDsInserted() != 0;
}

void CdRomCLASS::GetCDVolumeNames(tOrderedSeq<StrCLASS>& seqNames)
{
    // Names are added to what the sequence already holds, in drive order, and two discs with the
    // same label give two entries.
    auto& set = CdDrives();
    for (ULONG i = 0; i < 32; ++i) {
        StrCLASS scLabel;
        if (set.IsSet(i) && !(scLabel = GetVolumeLabel(i)).IsEmpty())
            seqNames.Add(scLabel);
    }
}

Boolean CdRomCLASS::EjectCD(const StrCLASS& scVolumeName, const StrCLASS& scFileName)
{
    const CHAR chLetter = GetCDDriveLetter(scVolumeName, scFileName);
    if (chLetter == 0)
        return FALSE;
    // The letter becomes a name such as "d:", the form m_MciDoorOpen expects.
    const CHAR szName[3] = {chLetter, ':', '\0'};
    return m_MciDoorOpen(StrCLASS(szName));
}

Boolean CdRomCLASS::EjectAllCDs()
{
    auto&   set = CdDrives();
    Boolean fResult = FALSE;
    for (ULONG i = 0; i < 32; ++i) {
        if (!set.IsSet(i))
            continue;
        StrCLASS scLabel = GetVolumeLabel(i);
        if (!scLabel.IsEmpty() && GetCDDriveLetter(scLabel, StrCLASS("")) != 0)
            fResult = m_MciDoorOpen(qfFromStd(DriveName(i)));
    }
    return fResult;
}

Boolean CdRomCLASS::EjectOtherCDs(const StrCLASS& scVolumeName, const StrCLASS& scFileName)
{
    auto&      set = CdDrives();
    // When no disc matches, this is 0, which equals no drive letter, so every labelled disc is
    // ejected.
    const CHAR chKeep = GetCDDriveLetter(scVolumeName, scFileName);
    Boolean    fAny = FALSE;
    for (ULONG i = 0; i < 32; ++i) {
        if (!set.IsSet(i) || static_cast<CHAR>('a' + i) == chKeep || GetVolumeLabel(i).IsEmpty())
            continue;
        if (m_MciDoorOpen(qfFromStd(DriveName(i))))
            fAny = TRUE;
    }
    return fAny;
}

Boolean CdRomCLASS::m_MciDoorOpen(const StrCLASS& scDriveName)
{
    const std::string name = qfToStd(scDriveName);
    auto&             drives = host::GetDrives();
    // The name needs at least a letter and a colon; the backslash turns "d:" into the root that
    // the type query takes. Any drive but a CD-ROM is reported to the assertion handler and
    // refused.
    if (name.size() < 2 || drives.GetDriveType(name + "\\") != host::DriveType::CdRom) {
        AssertFailed("mciWrap.OpenDevice(MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS | MCI_WAIT)", __FILE__,
                     __LINE__);
        return FALSE;
    }
    // An empty drive's door opens too; only a disc, when there is one, leaves.
    drives.EjectDisc(name[0]);
    return TRUE;
}

Boolean CdRomCLASS::Test()
{
    CdRomCLASS    cd("no such disc label");
    // These checks need no drive or disc: an empty name finds nothing, the name is kept as given,
    // and index 40 lies outside the 32 drives.
    const Boolean fOk = GetCDDriveLetter(StrCLASS(""), StrCLASS("")) == 0 &&
                        cd.GetVolumeName() == "no such disc label" && GetVolumeLabel(40).IsEmpty();
    if (!fOk)
        AssertFailed("CdRomCLASS lookups", __FILE__, __LINE__);
    return fOk;
}
