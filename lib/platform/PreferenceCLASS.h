#pragma once

#include "host/Registry.h"
#include "lib/containers/tOrderedSeq.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"

// Typed settings kept in the registry under the key
// root\Software\company\application\section, one named value per entry.
// Every call opens the keys it needs and closes them again; reads, tests
// and deletions never create a key. Holds only the two names; main thread
// only.
class PreferenceCLASS : public RootCLASS {
public:
    enum RootType : ULONG {
        Root_CurrUser = 0,
        Root_LocalMachine = 1,
    };

    static constexpr const CHAR* pszSOFTWARE = "Software";
    static constexpr const CHAR* pszDEFAULT_COMPANY = "Quillfeather Studios";

    // An empty application name takes the application's own name, an empty
    // company name "Quillfeather Studios".
    PreferenceCLASS(const StrCLASS& scAppName = StrCLASS(), const StrCLASS& scCompanyName = StrCLASS());
    PreferenceCLASS(const PreferenceCLASS& pref);
    PreferenceCLASS& operator=(const PreferenceCLASS& pref);

    Boolean Test() override;
    virtual ~PreferenceCLASS();

    Boolean operator==(const PreferenceCLASS& pref) const;
    Boolean operator!=(const PreferenceCLASS& pref) const { return !(*this == pref); }

    StrCLASS GetCompanyName() const { return m_scCompanyName; }
    StrCLASS GetAppName() const { return m_scAppName; }
    void     SetCompanyName(const StrCLASS& scName) { m_scCompanyName = scName; }
    void     SetAppName(const StrCLASS& scName) { m_scAppName = scName; }
    void     SetDefaultAppName();

    // --- reads: a missing level or value reads as 0, 0.0, "" or empty --------------
    SHORT     ReadShort(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    USHORT    ReadUShort(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    LONG      ReadLong(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    ULONG     ReadULong(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    StrCLASS  ReadString(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    DOUBLE    ReadDouble(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    RectCLASS ReadRect(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    void      ReadStrList(const StrCLASS& scSection, const StrCLASS& scEntry, tOrderedSeq<StrCLASS>& seqList,
                          ULONG eRoot = Root_CurrUser) const;
    // TRUE only when the stored value has exactly ulBytes bytes; a missing or
    // larger value leaves the buffer zero-filled.
    Boolean ReadBinary(const StrCLASS& scSection, const StrCLASS& scEntry, BYTE* pbyData, ULONG ulBytes,
                       ULONG eRoot = Root_CurrUser) const;
    ULONG   GetBinaryBytes(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;

    // --- writes: the keys are made as needed ---------------------------------------
    void WriteShort(const StrCLASS& scSection, const StrCLASS& scEntry, SHORT sValue, ULONG eRoot = Root_CurrUser);
    void WriteUShort(const StrCLASS& scSection, const StrCLASS& scEntry, USHORT usValue, ULONG eRoot = Root_CurrUser);
    void WriteLong(const StrCLASS& scSection, const StrCLASS& scEntry, LONG lValue, ULONG eRoot = Root_CurrUser);
    void WriteULong(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG ulValue, ULONG eRoot = Root_CurrUser);
    void WriteString(const StrCLASS& scSection, const StrCLASS& scEntry, const StrCLASS& scValue,
                     ULONG eRoot = Root_CurrUser);
    // Six decimals, never an exponent: -93457.3456 is "-93457.345600".
    void WriteDouble(const StrCLASS& scSection, const StrCLASS& scEntry, DOUBLE dValue, ULONG eRoot = Root_CurrUser);
    // "left top right bottom".
    void WriteRect(const StrCLASS& scSection, const StrCLASS& scEntry, const RectCLASS& rc,
                   ULONG eRoot = Root_CurrUser);
    // The items joined by the byte 0x7F (empty items kept, leading ones too).
    void WriteStrList(const StrCLASS& scSection, const StrCLASS& scEntry, const tOrderedSeq<StrCLASS>& seqList,
                      ULONG eRoot = Root_CurrUser);
    void WriteBinary(const StrCLASS& scSection, const StrCLASS& scEntry, const BYTE* pbyData, ULONG ulBytes,
                     ULONG eRoot = Root_CurrUser);

    // --- existence and deletion ----------------------------------------------------
    Boolean DoesEntryExist(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser) const;
    Boolean Win32DoesSectionExist(const StrCLASS& scSection, ULONG eRoot = Root_CurrUser) const;
    Boolean DoesPrefFileExist(ULONG eRoot = Root_CurrUser) const;
    Boolean Win32DoesCompanyExist(ULONG eRoot = Root_CurrUser) const;
    Boolean DeleteEntry(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot = Root_CurrUser);
    Boolean DeleteSection(const StrCLASS& scSection, ULONG eRoot = Root_CurrUser);
    Boolean DeletePrefFile(ULONG eRoot = Root_CurrUser);
    Boolean Win32DeleteCompany(ULONG eRoot = Root_CurrUser);

private:
    // Root_LocalMachine selects the local machine, every other value the user.
    static host::Hive m_Win32ConvertToHKey(ULONG eRoot);
    // Each finds (or with fCreate makes) its level's key; FALSE for none.
    Boolean m_Win32OpenCompanyKey(ULONG eRoot, Boolean fCreate, StrCLASS& scKey) const;
    Boolean m_Win32OpenAppKey(ULONG eRoot, Boolean fCreate, StrCLASS& scKey) const;
    Boolean m_Win32OpenSectionKey(ULONG eRoot, const StrCLASS& scSection, Boolean fCreate, StrCLASS& scKey) const;
    Boolean m_Win32DeleteKey(ULONG eRoot, const StrCLASS& scParent, const StrCLASS& scDelete) const;
    ULONG   m_ReadDword(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const;
    void    m_WriteDword(const StrCLASS& scSection, const StrCLASS& scEntry, DWORD dwValue, ULONG eRoot);
    void    m_WriteValue(const StrCLASS& scSection, const StrCLASS& scEntry, DWORD dwType, const void* pData,
                         ULONG ulBytes, ULONG eRoot);

    StrCLASS m_scCompanyName;
    StrCLASS m_scAppName;
};
