#pragma once

#include "lib/containers/tOrderedSeq.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrNullCLASS.h"

// The CD-ROM drives and the discs in them, found by volume label. Stands for
// the disc of one label. The set of CD-ROM drives is read once per drive
// configuration of the host. Main thread only.
class CdRomCLASS : public RootCLASS {
public:
    explicit CdRomCLASS(const CHAR* pszVolumeName);

    Boolean Test() override;
    virtual ~CdRomCLASS();

    StrCLASS GetVolumeName() const { return m_scVolumeName; }
    void     SetVolumeName(const StrCLASS& scVolumeName) { m_scVolumeName = scVolumeName; }

    CHAR    GetDriveLetter() const;
    Boolean IsInserted() const;
    Boolean Eject() const;

    // The lower-case letter of the first CD-ROM drive whose disc has the
    // label (any case) and, when a file name is given, holds that file in
    // its root; 0 when none does or the label is empty.
    static CHAR    GetCDDriveLetter(const StrCLASS& scVolumeName, const StrCLASS& scFileName);
    static Boolean IsCDInserted(const StrCLASS& scVolumeName);
    // The label of the disc in drive 'a' + index; empty without a disc.
    static StrCLASS GetVolumeLabel(ULONG ulDriveIndex);
    static ULONG    GetNumCDsInserted();
    static Boolean  IsAnyCDInserted();
    static void     GetCDVolumeNames(tOrderedSeq<StrCLASS>& seqNames);
    static Boolean  EjectCD(const StrCLASS& scVolumeName, const StrCLASS& scFileName);
    static Boolean  EjectAllCDs();
    static Boolean  EjectOtherCDs(const StrCLASS& scVolumeName, const StrCLASS& scFileName);

private:
    // Opens the door of a drive ("d:"); the host's virtual drive gives up its
    // disc. FALSE for a drive that is no CD-ROM drive.
    static Boolean m_MciDoorOpen(const StrCLASS& scDriveName);

    StrNullCLASS m_scVolumeName;
};
