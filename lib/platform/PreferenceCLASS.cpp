/*
 * Stores typed values in the registry, addressed by a root, a section and an entry below the
 * company and application names held in the object. A read or write first builds the section's
 * path level by level, then hands that path to the registry together with the entry. Integers
 * travel as four little-endian bytes, while doubles, rectangles and lists travel as text through
 * WriteString and ReadString. No key or value is kept between calls, so objects with equal names
 * address the same settings. Failed writes return quietly, and failed reads give zero or empty
 * results.
 */
#include "lib/platform/PreferenceCLASS.h"

#include <cstdio>
#include <string>

#include "host/ByteWriter.h"
#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/MathCLASS.h"
#include "lib/platform/PlatformText.h"

namespace {

// List items must not contain this byte, since ReadStrList would split them there.
constexpr CHAR kListSeparator = '\x7F';

// Joins two levels with one backslash: "Software" and "Acme" give "Software\Acme". Neither part is
// checked, so an empty name leaves a path ending in a backslash.
std::string Key(const StrCLASS& scParent, const StrCLASS& scName)
{
    return qfToStd(scParent) + '\\' + qfToStd(scName);
}

// Gives the empty text while no application object is registered.
StrCLASS AppName()
{
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    return StrCLASS(pApp ? pApp->GetAppNameText() : "");
}

}  // namespace

// The defaults replace empty names only here; SetCompanyName and SetAppName store an empty name as
// it is.
PreferenceCLASS::PreferenceCLASS(const StrCLASS& scAppName, const StrCLASS& scCompanyName)
    : m_scCompanyName(scCompanyName.IsEmpty() ? StrCLASS(pszDEFAULT_COMPANY) : scCompanyName),
      m_scAppName(scAppName.IsEmpty() ? AppName() : scAppName)
{
}

PreferenceCLASS::PreferenceCLASS(const PreferenceCLASS& pref)
    : RootCLASS(), m_scCompanyName(pref.m_scCompanyName), m_scAppName(pref.m_scAppName)
{
}

PreferenceCLASS& PreferenceCLASS::operator=(const PreferenceCLASS& pref)
{
    if (this != &pref) {
        m_scCompanyName = pref.m_scCompanyName;
        m_scAppName = pref.m_scAppName;
    }
    return *this;
}

PreferenceCLASS::~PreferenceCLASS() = default;

// Compares the two names only, not the settings stored under them.
Boolean PreferenceCLASS::operator==(const PreferenceCLASS& pref) const
{
    return m_scAppName == pref.m_scAppName && m_scCompanyName == pref.m_scCompanyName;
}

// Looks the name up at the time of the call, so an object built before the application object
// existed can pick it up later.
void PreferenceCLASS::SetDefaultAppName()
{
    m_scAppName = AppName();
}

host::Hive PreferenceCLASS::m_Win32ConvertToHKey(ULONG eRoot)
{
    return eRoot == Root_LocalMachine ? host::Hive::LocalMachine : host::Hive::CurrentUser;
}

// --- the levels ------------------------------------------------------------------

// A key the registry refuses to make is no programming error: the registry
// cannot keep its hive (a file that cannot be read or written) and tells
// that once itself; the caller's values stay where they are held.
Boolean PreferenceCLASS::m_Win32OpenCompanyKey(ULONG eRoot, Boolean fCreate, StrCLASS& scKey) const
{
    auto&             registry = host::GetRegistry();
    const host::Hive  hive = m_Win32ConvertToHKey(eRoot);
    const std::string key = Key(StrCLASS(pszSOFTWARE), m_scCompanyName);
    // The parent key is made before the company key, and a failure at either leaves scKey
    // untouched.
    if (fCreate) {
        if (!registry.CreateKey(hive, pszSOFTWARE) || !registry.CreateKey(hive, key))
            return FALSE;
    } else if (!registry.KeyExists(hive, key)) {
        return FALSE;
    }
    // The result is a path below the hive, not an open handle, so callers have nothing to close
    // and pass the same root again with it.
    scKey = key.c_str();
    return TRUE;
}

// Adds the application level to the company's path. The company level is opened with the same
// fCreate, so creating makes the missing parents too, and reading stops at the first missing
// level.
Boolean PreferenceCLASS::m_Win32OpenAppKey(ULONG eRoot, Boolean fCreate, StrCLASS& scKey) const
{
    StrCLASS scCompany;
    if (!m_Win32OpenCompanyKey(eRoot, fCreate, scCompany))
        return FALSE;
    auto&             registry = host::GetRegistry();
    const host::Hive  hive = m_Win32ConvertToHKey(eRoot);
    const std::string key = Key(scCompany, m_scAppName);
    if (fCreate) {
        // Success of CreateKey alone is not enough here: the key must also be found afterwards
        // before its path is handed out.
        if (!registry.CreateKey(hive, key) || !registry.KeyExists(hive, key))
            return FALSE;
    } else if (!registry.KeyExists(hive, key)) {
        return FALSE;
    }
    scKey = key.c_str();
    return TRUE;
}

// Last step of the chain used by the value methods: "Software\Company" grows to
// "Software\Company\App" and then to "Software\Company\App\Section". With fCreate FALSE it only
// looks, which is why reads and existence tests leave the registry unchanged.
Boolean PreferenceCLASS::m_Win32OpenSectionKey(ULONG eRoot, const StrCLASS& scSection, Boolean fCreate,
                                               StrCLASS& scKey) const
{
    StrCLASS scApp;
    if (!m_Win32OpenAppKey(eRoot, fCreate, scApp))
        return FALSE;
    auto&             registry = host::GetRegistry();
    const host::Hive  hive = m_Win32ConvertToHKey(eRoot);
    const std::string key = Key(scApp, scSection);
    if (fCreate) {
        if (!registry.CreateKey(hive, key))
            return FALSE;
    } else if (!registry.KeyExists(hive, key)) {
        return FALSE;
    }
    scKey = key.c_str();
    return TRUE;
}

// Deletes a key with everything below it, depth first: the method calls itself for the sub-keys
// and removes the key itself last. There is no rollback, so after a FALSE some sub-keys may
// already be gone.
Boolean PreferenceCLASS::m_Win32DeleteKey(ULONG eRoot, const StrCLASS& scParent, const StrCLASS& scDelete) const
{
    auto&             registry = host::GetRegistry();
    const host::Hive  hive = m_Win32ConvertToHKey(eRoot);
    const std::string key = Key(scParent, scDelete);
    // Callers are expected to name an existing key; a missing one is reported as a failed
    // assertion besides returning FALSE.
    if (!registry.KeyExists(hive, key)) {
        AssertFailed("RegOpenKeyExA(hkParent, scDelete)", __FILE__, __LINE__);
        return FALSE;
    }
    Boolean     fAllDeleted = TRUE;
    std::string sub;
    // Sub-key 0 again and again: each deletion moves the next one to the
    // front. A sub-key that cannot be deleted ends the walk, which would
    // otherwise meet it forever.
    while (fAllDeleted && registry.EnumSubKey(hive, key, 0, sub))
        fAllDeleted = m_Win32DeleteKey(eRoot, StrCLASS(key.c_str()), StrCLASS(sub.c_str()));
    return fAllDeleted && registry.DeleteKey(hive, key);
}

// --- values ----------------------------------------------------------------------

void PreferenceCLASS::m_WriteValue(const StrCLASS& scSection, const StrCLASS& scEntry, DWORD dwType,
                                   const void* pData, ULONG ulBytes, ULONG eRoot)
{
    StrCLASS scKey;
    // A section key that cannot be made drops the value without a report, as does a failing
    // SetValue below; the write methods return nothing, so a caller that must know has to read the
    // value back.
    if (!m_Win32OpenSectionKey(eRoot, scSection, TRUE, scKey))
        return;
    // The length is given explicitly, so zero bytes inside the data are kept.
    host::RegValue value{dwType, std::string(static_cast<const char*>(pData), ulBytes)};
    (void)host::GetRegistry().SetValue(m_Win32ConvertToHKey(eRoot), qfToStd(scKey), qfToStd(scEntry), value);
}

void PreferenceCLASS::m_WriteDword(const StrCLASS& scSection, const StrCLASS& scEntry, DWORD dwValue, ULONG eRoot)
{
    // The byte order is fixed: 0x12345678 is stored as 78 56 34 12, the order m_ReadDword expects.
    BYTE abData[4];
    host::PutLE(abData, 0, dwValue);
    m_WriteValue(scSection, scEntry, host::kRegDword, abData, 4, eRoot);
}

// Shared by the four integer reads. A missing entry, a value longer than four bytes and a stored 0
// all give 0; DoesEntryExist tells the first from the last. The stored type is not looked at, only
// the size.
ULONG PreferenceCLASS::m_ReadDword(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    StrCLASS       scKey;
    host::RegValue value;
    if (!m_Win32OpenSectionKey(eRoot, scSection, FALSE, scKey) ||
        !host::GetRegistry().QueryValue(m_Win32ConvertToHKey(eRoot), qfToStd(scKey), qfToStd(scEntry), value) ||
        value.data.size() > 4)
        return 0;
    // Shorter data reads as the number its bytes make, the missing high bytes 0.
    ULONG ulValue = 0;
    // Runs from the last byte to the first, so the highest byte enters first: the bytes 78 56 give
    // 0x56, then 0x5678. The cast to BYTE keeps a byte above 0x7F from being sign-extended into
    // the higher bits.
    for (std::size_t i = value.data.size(); i-- > 0;)
        ulValue = (ulValue << 8) | static_cast<BYTE>(value.data[i]);
    return ulValue;
}

SHORT PreferenceCLASS::ReadShort(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    // Only the low 16 bits count: -32767 is stored as 0xFFFF8001, whose low half 0x8001 is -32767
    // again as a SHORT.
    return static_cast<SHORT>(m_ReadDword(scSection, scEntry, eRoot) & 0xFFFF);
}

USHORT PreferenceCLASS::ReadUShort(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    return static_cast<USHORT>(m_ReadDword(scSection, scEntry, eRoot) & 0xFFFF);
}

LONG PreferenceCLASS::ReadLong(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    return static_cast<LONG>(m_ReadDword(scSection, scEntry, eRoot));
}

ULONG PreferenceCLASS::ReadULong(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    return m_ReadDword(scSection, scEntry, eRoot);
}

void PreferenceCLASS::WriteShort(const StrCLASS& scSection, const StrCLASS& scEntry, SHORT sValue, ULONG eRoot)
{
    // Going through LONG extends the sign, so ReadLong on the same entry gives the same negative
    // number.
    m_WriteDword(scSection, scEntry, static_cast<DWORD>(static_cast<LONG>(sValue)), eRoot);
}

void PreferenceCLASS::WriteUShort(const StrCLASS& scSection, const StrCLASS& scEntry, USHORT usValue, ULONG eRoot)
{
    // Widened with zeros: 65535 is stored as 0x0000FFFF, which ReadLong also reads as 65535.
    m_WriteDword(scSection, scEntry, usValue, eRoot);
}

void PreferenceCLASS::WriteLong(const StrCLASS& scSection, const StrCLASS& scEntry, LONG lValue, ULONG eRoot)
{
    m_WriteDword(scSection, scEntry, static_cast<DWORD>(lValue), eRoot);
}

void PreferenceCLASS::WriteULong(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG ulValue, ULONG eRoot)
{
    m_WriteDword(scSection, scEntry, ulValue, eRoot);
}

// A missing entry and a stored empty text both give the empty text; use DoesEntryExist where the
// difference matters.
StrCLASS PreferenceCLASS::ReadString(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    StrCLASS       scKey;
    host::RegValue value;
    if (!m_Win32OpenSectionKey(eRoot, scSection, FALSE, scKey) ||
        !host::GetRegistry().QueryValue(m_Win32ConvertToHKey(eRoot), qfToStd(scKey), qfToStd(scEntry), value))
        return StrCLASS("");
    // The text ends at the first zero byte, or with the data when none is
    // stored: a terminator is always put after what was read.
    return qfFromStd(value.data.substr(0, value.data.find('\0')));
}

void PreferenceCLASS::WriteString(const StrCLASS& scSection, const StrCLASS& scEntry, const StrCLASS& scValue,
                                  ULONG eRoot)
{
    const std::string text = qfToStd(scValue);
    // The terminating zero is stored as well: "abc" takes 4 bytes, and an empty text takes 1 byte,
    // so its entry still exists.
    m_WriteValue(scSection, scEntry, host::kRegString, text.c_str(), static_cast<ULONG>(text.size() + 1), eRoot);
}

DOUBLE PreferenceCLASS::ReadDouble(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    return ReadString(scSection, scEntry, eRoot).ToDouble();
}

void PreferenceCLASS::WriteDouble(const StrCLASS& scSection, const StrCLASS& scEntry, DOUBLE dValue, ULONG eRoot)
{
    // Digits beyond the sixth decimal are lost: 0.0000001 is stored as "0.000000" and reads back
    // as 0.
    WriteString(scSection, scEntry, StrCLASS(dValue, 6), eRoot);
}

RectCLASS PreferenceCLASS::ReadRect(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    const StrCLASS scText = ReadString(scSection, scEntry, eRoot);
    if (scText.IsEmpty())
        return RectCLASS(0, 0, 0, 0);
    LONG  alValues[4] = {};
    ULONG ulPos = 0;
    // Cuts one field per pass at the next blank. For "10 20 50 100" the fields start at 0, 3, 6
    // and 9; the last has no blank after it and takes the rest of the text. Text after a fourth
    // blank is ignored.
    for (auto& lValue : alValues) {
        const ULONG ulBlank = scText.FindNext(' ', ulPos);
        StrCLASS    scField;
        if (ulBlank != ulSTR_NOT_FOUND) {
            scField = scText.Mid(ulPos, ulBlank - ulPos);
            ulPos = ulBlank + 1;
        } else {
            scField = scText.Mid(ulPos, scText.GetLength() - ulPos);
        }
        lValue = scField.ToLong();
    }
    return RectCLASS(alValues[0], alValues[1], alValues[2], alValues[3]);
}

void PreferenceCLASS::WriteRect(const StrCLASS& scSection, const StrCLASS& scEntry, const RectCLASS& rc, ULONG eRoot)
{
    // Four 32-bit numbers need at most 11 characters each, which with three blanks and the
    // terminator makes 48, so 64 is enough.
    CHAR szText[64];
    std::snprintf(szText, sizeof szText, "%ld %ld %ld %ld", static_cast<long>(rc.Left()), static_cast<long>(rc.Top()),
                  static_cast<long>(rc.Right()), static_cast<long>(rc.Bottom()));
    WriteString(scSection, scEntry, StrCLASS(szText), eRoot);
}

void PreferenceCLASS::ReadStrList(const StrCLASS& scSection, const StrCLASS& scEntry, tOrderedSeq<StrCLASS>& seqList,
                                  ULONG eRoot) const
{
    // Emptied before reading, so a missing entry leaves an empty list rather than the caller's old
    // items.
    seqList.DeleteAll();
    const std::string text = qfToStd(ReadString(scSection, scEntry, eRoot));
    // Empty text stands for a list without items, not for one empty item.
    if (text.empty())
        return;
    std::size_t at = 0;
    for (;;) {
        // The piece after the last separator is added before the loop ends, so "a", separator,
        // separator, "b" gives "a", "" and "b", and a separator at the end gives a last empty
        // item.
        const std::size_t next = text.find(kListSeparator, at);
        seqList.InsertLast(qfFromStd(text.substr(at, next == std::string::npos ? std::string::npos : next - at)));
        if (next == std::string::npos)
            break;
        at = next + 1;
    }
}

void PreferenceCLASS::WriteStrList(const StrCLASS& scSection, const StrCLASS& scEntry,
                                   const tOrderedSeq<StrCLASS>& seqList, ULONG eRoot)
{
    // A separator before every item but the first, so that empty items at
    // the front survive too.
    std::string text;
    // A flag is needed because the text can still be empty after the first item: the items "" and
    // "a" must give a separator followed by "a".
    bool        first = true;
    for (auto pos = seqList.GetFirstPos(); pos != seqList.NullPos(); pos = seqList.GetNextPos(pos)) {
        if (!first)
            text += kListSeparator;
        text += qfToStd(seqList.GetAtPos(pos));
        first = false;
    }
    WriteString(scSection, scEntry, qfFromStd(text), eRoot);
}

Boolean PreferenceCLASS::ReadBinary(const StrCLASS& scSection, const StrCLASS& scEntry, BYTE* pbyData, ULONG ulBytes,
                                    ULONG eRoot) const
{
    // Refused arguments return before the buffer is touched, so it is not zero-filled in this
    // case.
    if (scSection.IsEmpty() || scEntry.IsEmpty() || ulBytes == 0 || !pbyData)
        return FALSE;
    StrCLASS       scKey;
    host::RegValue value;
    if (m_Win32OpenSectionKey(eRoot, scSection, FALSE, scKey) &&
        host::GetRegistry().QueryValue(m_Win32ConvertToHKey(eRoot), qfToStd(scKey), qfToStd(scEntry), value) &&
        value.data.size() <= ulBytes) {
        // A shorter value is copied to the front of the buffer, the bytes behind it keep their old
        // contents, and the result is FALSE.
        for (std::size_t i = 0; i < value.data.size(); ++i)
            pbyData[i] = static_cast<BYTE>(value.data[i]);
        return value.data.size() == ulBytes;
    }
    for (ULONG i = 0; i < ulBytes; ++i)
        pbyData[i] = 0;
    return FALSE;
}

// Gives the size a buffer for ReadBinary must have. It counts the raw bytes whatever the type, so
// a text includes its terminator; 0 means either a missing or an empty value.
ULONG PreferenceCLASS::GetBinaryBytes(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    StrCLASS       scKey;
    host::RegValue value;
    if (!m_Win32OpenSectionKey(eRoot, scSection, FALSE, scKey) ||
        !host::GetRegistry().QueryValue(m_Win32ConvertToHKey(eRoot), qfToStd(scKey), qfToStd(scEntry), value))
        return 0;
    return static_cast<ULONG>(value.data.size());
}

void PreferenceCLASS::WriteBinary(const StrCLASS& scSection, const StrCLASS& scEntry, const BYTE* pbyData,
                                  ULONG ulBytes, ULONG eRoot)
{
    StrCLASS scKey;
    // The section is opened first, so its key is made even when there is no data to write.
    if (!m_Win32OpenSectionKey(eRoot, scSection, TRUE, scKey) || ulBytes == 0 || !pbyData)
        return;
    m_WriteValue(scSection, scEntry, host::kRegBinary, pbyData, ulBytes, eRoot);
}

// --- existence and deletion --------------------------------------------------------

Boolean PreferenceCLASS::DoesEntryExist(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot) const
{
    StrCLASS       scKey;
    host::RegValue value;
    // Presence alone counts; the type and size of the value do not matter.
    return m_Win32OpenSectionKey(eRoot, scSection, FALSE, scKey) &&
           host::GetRegistry().QueryValue(m_Win32ConvertToHKey(eRoot), qfToStd(scKey), qfToStd(scEntry), value);
}

Boolean PreferenceCLASS::Win32DoesSectionExist(const StrCLASS& scSection, ULONG eRoot) const
{
    StrCLASS scKey;
    return m_Win32OpenSectionKey(eRoot, scSection, FALSE, scKey);
}

Boolean PreferenceCLASS::DoesPrefFileExist(ULONG eRoot) const
{
    // What the name calls a file is the application's key, which may exist without sections.
    StrCLASS scKey;
    return m_Win32OpenAppKey(eRoot, FALSE, scKey);
}

Boolean PreferenceCLASS::Win32DoesCompanyExist(ULONG eRoot) const
{
    StrCLASS scKey;
    return m_Win32OpenCompanyKey(eRoot, FALSE, scKey);
}

Boolean PreferenceCLASS::DeleteEntry(const StrCLASS& scSection, const StrCLASS& scEntry, ULONG eRoot)
{
    StrCLASS scKey;
    return m_Win32OpenSectionKey(eRoot, scSection, FALSE, scKey) &&
           host::GetRegistry().DeleteValue(m_Win32ConvertToHKey(eRoot), qfToStd(scKey), qfToStd(scEntry));
}

// Hands the section straight to the registry's DeleteKey, without the walk over sub-keys that
// m_Win32DeleteKey makes and without its assertion for a missing key.
Boolean PreferenceCLASS::DeleteSection(const StrCLASS& scSection, ULONG eRoot)
{
    StrCLASS scKey;
    return m_Win32OpenAppKey(eRoot, FALSE, scKey) &&
           host::GetRegistry().DeleteKey(m_Win32ConvertToHKey(eRoot), Key(scKey, scSection));
}

// Removes the application's key with all its sections. A missing company gives a quiet FALSE, but
// a missing application key below an existing company also raises the assertion in
// m_Win32DeleteKey.
Boolean PreferenceCLASS::DeletePrefFile(ULONG eRoot)
{
    StrCLASS scKey;
    return m_Win32OpenCompanyKey(eRoot, FALSE, scKey) && m_Win32DeleteKey(eRoot, scKey, m_scAppName);
}

// Reaches beyond this object's application: the settings of every application under the company go
// with it. Test for the company with Win32DoesCompanyExist first, as a missing one raises an
// assertion.
Boolean PreferenceCLASS::Win32DeleteCompany(ULONG eRoot)
{
    if (!host::GetRegistry().KeyExists(m_Win32ConvertToHKey(eRoot), pszSOFTWARE))
        return FALSE;
    return m_Win32DeleteKey(eRoot, StrCLASS(pszSOFTWARE), m_scCompanyName);
}

Boolean PreferenceCLASS::Test()
{
    // Round trips under a company of its own, removed again at the end.
    PreferenceCLASS pref(StrCLASS("Self-Test"), StrCLASS("Skyloom Self-Test Company"));
    const StrCLASS  scSection("Section"), scEntry("Entry");
    Boolean         fOk = TRUE;
    // All writes use the same entry, so each must replace the previous value even where the type
    // changes from number to text. The last read checks that a deleted company reads as 0.
    for (ULONG eRoot : {ULONG{Root_CurrUser}, ULONG{Root_LocalMachine}}) {
        pref.WriteShort(scSection, scEntry, -32767, eRoot);
        fOk = fOk && pref.ReadShort(scSection, scEntry, eRoot) == -32767;
        pref.WriteULong(scSection, scEntry, 4294967295u, eRoot);
        fOk = fOk && pref.ReadULong(scSection, scEntry, eRoot) == 4294967295u;
        pref.WriteDouble(scSection, scEntry, -93457.3456, eRoot);
        fOk = fOk && pref.ReadString(scSection, scEntry, eRoot) == "-93457.345600" &&
              MathCLASS::Compare(pref.ReadDouble(scSection, scEntry, eRoot), -93457.3456, 1e-9);
        pref.WriteRect(scSection, scEntry, RectCLASS(10, 20, 50, 100), eRoot);
        fOk = fOk && pref.ReadString(scSection, scEntry, eRoot) == "10 20 50 100";
        fOk = fOk && pref.Win32DeleteCompany(eRoot) && !pref.Win32DoesCompanyExist(eRoot) &&
              pref.ReadLong(scSection, scEntry, eRoot) == 0;
    }
    if (!fOk)
        AssertFailed("PreferenceCLASS round trips", __FILE__, __LINE__);
    return fOk;
}
