/*
 * Holds the player's options, save names and install details in memory, moves them to and from the
 * stored preferences, and applies two of the options to live elements and media. One table gives
 * each option its stored name, its way of being held and its initial value, and the option number
 * less one is the index into it. SetOption and ReadPrefFile pass values through the same
 * conversion, so held values keep the same limits whichever way they came. RegisterPreferences
 * joins the script's values with the stored ones, as the registration state tells it.
 */
#include "engine/app/EnginePrefCLASS.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineModules.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "host/Host.h"
#include "host/Registry.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/PlatformText.h"

namespace {

constexpr const CHAR* pszSECTION = "Preferences";
constexpr const CHAR* pszCOMPANY = "Quillfeather Studios";

// How an option is held and stored.
enum class OptionKind { Volume,
                        Long,
                        Byte };

// One row of the option table. A row's position fixes its option number, so moving or inserting a
// row renumbers those after it for GetOption, SetOption and the script.
struct OptionField {
    const CHAR* pszName;
    OptionKind  kind;
    LONG        lInitial;  // the value before the first read or the script's defaults
};

// Options 1 to 24 in their stored order: read, written and handed to the
// script in this order.
constexpr OptionField aOPTIONS[EnginePrefCLASS::ulNUM_OPTIONS] = {
    {"Volume Dialog", OptionKind::Volume, 0},
    {"Volume Music", OptionKind::Volume, 0},
    {"Volume Effect", OptionKind::Volume, 0},
    {"Volume Game", OptionKind::Volume, 0},
    {"3D Sound", OptionKind::Long, 1},
    {"Auto Set Depth", OptionKind::Byte, 0},
    {"Auto Set Resolution", OptionKind::Byte, 0},
    {"Rollover Text", OptionKind::Long, 1},
    {"Inventory", OptionKind::Byte, 0},
    {"Closed Captioning", OptionKind::Long, 0},
    {"Subliminal Messages", OptionKind::Long, 0},
    {"Transitions", OptionKind::Long, 0},
    {"Translucency", OptionKind::Long, 0},
    {"Smooth Text", OptionKind::Long, 0},
    {"Flashlight Brightness", OptionKind::Byte, 0},
    {"Flashlight Beam", OptionKind::Byte, 0},
    {"Gleamsense", OptionKind::Long, 1},
    {"ActionSceneDifficulty", OptionKind::Byte, 0},
    {"Auto Rewind", OptionKind::Long, 0},
    {"Save Game On Exit", OptionKind::Byte, 0},
    {"Skip Intro", OptionKind::Long, 0},
    {"Skip Clips", OptionKind::Long, 0},
    {"High Quality Video", OptionKind::Long, 1},
    {"Live Environments", OptionKind::Long, 0},
};

constexpr const CHAR* pszINSTALL_LEVEL = "Install Level";
constexpr const CHAR* pszEXE_FULL_PATH = "Exe Full Path";
constexpr const CHAR* pszSCALED_ASSETS = "Scaled Assets";
constexpr const CHAR* pszPREVIOUS_GAME = "Previous Game";
constexpr const CHAR* pszGAME_SAVE_NAME = "Game Save Name";

// An 8-bit field: its low 8 bits, sign-extended as the field is stored.
LONG Low8(LONG lValue)
{
    // The cast to BYTE drops the high bits and the cast to signed char brings in the sign: 0x156
    // becomes 0x56, or 86, and 200 becomes -56.
    return static_cast<signed char>(static_cast<BYTE>(lValue & 0xFF));
}

// Brings a value into the form its kind allows: a volume goes through VolumeCLASS, which turns 250
// into 100, a byte keeps its low 8 bits, and a long stays as it is.
LONG Held(OptionKind kind, LONG lValue)
{
    switch (kind) {
    case OptionKind::Volume:
        return VolumeCLASS(lValue).Get();
    case OptionKind::Byte:
        return Low8(lValue);
    case OptionKind::Long:
        break;
    }
    return lValue;
}

StrCLASS SaveNameEntry(ULONG ulSlot)
{
    StrCLASS sc(pszGAME_SAVE_NAME);
    // Slot 2 gives "Game Save Name2". The sum yields one digit only, so the scheme holds for slots
    // 0 to 9.
    sc += static_cast<CHAR>('0' + ulSlot);
    return sc;
}

Boolean IsSlot(LONG lSlot)
{
    return lSlot >= 0 && lSlot < static_cast<LONG>(EnginePrefCLASS::ulNUM_SAVE_NAMES);
}

// The program file as a drive path where a drive holds it, else as it lies.
StrCLASS ProgramPath()
{
    std::error_code             ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the path is left empty instead of failing the construction.
    if (ec)
        return StrCLASS();
    std::string path;
    if (!host::GetDrives().ToDrivePath(exe, path))
        path = exe.string();
    return qfFromStd(path);
}

}  // namespace

EnginePrefCLASS::EnginePrefCLASS() : m_scExeFullPath(ProgramPath())
{
    SetCompanyName(StrCLASS(pszCOMPANY));
    // The initial values are copied as they stand, without Held, so a new table row must already
    // be within its kind's range.
    for (ULONG i = 0; i < ulNUM_OPTIONS; ++i)
        m_alOptions[i] = aOPTIONS[i].lInitial;
}

EnginePrefCLASS::~EnginePrefCLASS() = default;

LONG EnginePrefCLASS::GetOption(ULONG ulOption) const
{
    // Option numbers start at 1: option 1 is index 0, and 0 or 25 answers 0, which cannot be told
    // from a stored 0.
    return ulOption >= 1 && ulOption <= ulNUM_OPTIONS ? m_alOptions[ulOption - 1] : 0;
}

void EnginePrefCLASS::SetOption(ULONG ulOption, LONG lValue)
{
    if (ulOption >= 1 && ulOption <= ulNUM_OPTIONS)
        m_alOptions[ulOption - 1] = Held(aOPTIONS[ulOption - 1].kind, lValue);
}

Boolean EnginePrefCLASS::SetGameSaveName(LONG lSlot, const StrCLASS& scName)
{
    if (!IsSlot(lSlot))
        return FALSE;
    m_ascGameSaveNames[static_cast<ULONG>(lSlot)] = scName;
    // Naming a slot also makes it the previous game, so GetPreviousGameName answers the name set
    // last. A refused slot changes neither.
    m_lPreviousGame = lSlot;
    return TRUE;
}

StrCLASS EnginePrefCLASS::GetGameSaveName(LONG lSlot) const
{
    return IsSlot(lSlot) ? m_ascGameSaveNames[static_cast<ULONG>(lSlot)] : StrCLASS();
}

StrCLASS EnginePrefCLASS::GetPreviousGameName() const
{
    // lNO_PREVIOUS_GAME is no valid slot, so the answer is then an empty string.
    return GetGameSaveName(m_lPreviousGame);
}

void EnginePrefCLASS::AttachGleamsenseVariable(SLVariableCLASS* pVariable)
{
    // m_refGleamsense takes over one reference, so it is added here and the caller keeps its own.
    // Adding it before the assignment also keeps the variable alive when the same one is attached
    // again. Null detaches.
    if (pVariable != nullptr)
        pVariable->addRef();
    m_refGleamsense = pVariable;
}

void EnginePrefCLASS::StoreGleamsenseVariable(LONG lValue)
{
    if (m_refGleamsense.m_pObject != nullptr)
        m_refGleamsense->SetLong(lValue, qfGameDataOr(nullptr));
}

const RgbColorCLASS EnginePrefCLASS::rgbGLEAMSENSE_DIM(60, 60, 60);

// Brings the icons in line with the option. Switched off, it queues the removal of the main icon
// and of the action icons; switched on, it makes the main icon if there is none and then matches
// its dimming to availability. Changes go through the list, and without a controller nothing
// happens.
void EnginePrefCLASS::ApplyGleamsense(EngineControllerCLASS* pController, MessageListCLASS& list)
{
    if (pController == nullptr)
        return;
    EngineElementCLASS* pIcon = pController->GetFirstOfKind(Kind_GSIcon);
    if (!GetGleamsense()) {
        auto takeAway = [&list](EngineElementCLASS* pElement) {
            list.PostType11Message(0, pElement);
            list.PostType1Message(pElement);
            return false;
        };
        if (pIcon != nullptr)
            (void)takeAway(pIcon);
        EngineControllerCLASS::ElementList actionIcons(pController->GetList(Kind_ActionIcon));
        qfEach(actionIcons, takeAway);
        return;
    }
    if (pIcon == nullptr) {
        pIcon = m_pGleamsenseIcons != nullptr ? m_pGleamsenseIcons->CreateGleamsenseIcon() : nullptr;
        if (pIcon == nullptr)
            return;
        list.PostObjectMessage(pIcon);
    }
    // Dimming applies only where the icon source has dimmed items; otherwise the icon stays as it
    // was made.
    if (m_pGleamsenseIcons == nullptr || !m_pGleamsenseIcons->HasDimmedItems())
        return;
    const Boolean bAvailable = m_pGleamsenseIcons->IsGleamsenseAvailable();
    const Boolean bDimmed = m_pGleamsenseIcons->IsDimmedItem(*pIcon);
    // A message is posted only when the two states disagree: available and dimmed clears the
    // dimming, unavailable and undimmed sets it. The other two cases already match, so repeated
    // calls do not repeat the change.
    if (bAvailable && bDimmed)
        pIcon->SetDimmed(FALSE, rgbGLEAMSENSE_DIM, list);
    else if (!bAvailable && !bDimmed)
        pIcon->SetDimmed(TRUE, rgbGLEAMSENSE_DIM, list);
}

// Sets the transparency of the cursors, the talk text and the history text from the option.
// Without a controller the cursors are left out but the two texts are still handled; without a
// media source nothing is.
void EnginePrefCLASS::ApplyTranslucency(EngineControllerCLASS* pController)
{
    if (m_pTranslucentMedia == nullptr)
        return;
    const Boolean bTranslucent = GetTranslucency();
    if (pController != nullptr) {
        EngineControllerCLASS::ElementList cursors(pController->GetList(Kind_Cursor));
        qfEach(cursors, [this, bTranslucent](EngineElementCLASS* pCursor) {
            TransparencyCLASS trans;
            // GetCursorMedia both picks the medium and fills in trans for it; a cursor that yields
            // no medium is skipped.
            if (MediaCLASS* pMedia = m_pTranslucentMedia->GetCursorMedia(*pCursor, bTranslucent, trans))
                (void)pMedia->SetTransparency(trans);
            return false;
        });
    }
    // The talk and history texts: keyed on their background colour, or
    // blended by their alpha.
    TransparencyCLASS transDialog;
    if (bTranslucent)
        transDialog.LoadAlphaChannel();
    else
        transDialog.LoadColorKey(RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    // A missing medium is a normal case and is passed over; only one that refuses the setting
    // raises the assertion.
    if (MediaCLASS* pTalk = m_pTranslucentMedia->GetTalkMedia(); pTalk != nullptr && !pTalk->SetTransparency(transDialog))
        AssertFailed("pmdTalk->SetTransparency(transDialog)", __FILE__, __LINE__);
    if (MediaCLASS* pHistory = m_pTranslucentMedia->GetHistoryMedia();
        pHistory != nullptr && !pHistory->SetTransparency(transDialog))
        AssertFailed("pmdHistory->SetTransparency(transDialog)", __FILE__, __LINE__);
}

void EnginePrefCLASS::m_SetInstallLevelIfUnknown()
{
    // Zero means that no level is known yet. A missing asset volume counts as not installed and
    // gives 'M'; a level already set is kept.
    if (m_chInstallLevel == 0)
        m_chInstallLevel = m_pAssetVolume != nullptr && m_pAssetVolume->IsInstalled() ? 'N' : 'M';
}

Boolean EnginePrefCLASS::ReadPrefFile()
{
    const StrCLASS scSection(pszSECTION);
    // Values are converted on reading too, so an edited entry of 250 for a volume is held as 100.
    for (ULONG i = 0; i < ulNUM_OPTIONS; ++i)
        m_alOptions[i] = Held(aOPTIONS[i].kind, ReadLong(scSection, StrCLASS(aOPTIONS[i].pszName)));
    // A slot outside 0 to 2 (an edited or damaged file) means no previous game.
    m_lPreviousGame = ReadLong(scSection, StrCLASS(pszPREVIOUS_GAME));
    if (!IsSlot(m_lPreviousGame))
        m_lPreviousGame = lNO_PREVIOUS_GAME;
    m_byScaledAssets = static_cast<BYTE>(ReadULong(scSection, StrCLASS(pszSCALED_ASSETS)) & 0xFF);
    for (ULONG ulSlot = 0; ulSlot < ulNUM_SAVE_NAMES; ++ulSlot)
        m_ascGameSaveNames[ulSlot] = ReadString(scSection, SaveNameEntry(ulSlot));
    m_chInstallLevel = static_cast<CHAR>(Low8(ReadLong(scSection, StrCLASS(pszINSTALL_LEVEL))));
    // The stored path replaces the one that the constructor took from the running program.
    m_scExeFullPath = ReadString(scSection, StrCLASS(pszEXE_FULL_PATH));
    // This has to follow the reading of the level, since it fills in only a level that came back
    // as zero.
    m_SetInstallLevelIfUnknown();
    return TRUE;
}

Boolean EnginePrefCLASS::WritePrefFile()
{
    // The values go into the registry as one change: its file is written
    // once, and not at all when every value is as stored. A file that
    // cannot be written is told by the registry itself, and the values
    // stay held here.
    host::RegistryBatch batch(host::GetRegistry());
    const StrCLASS      scSection(pszSECTION);
    for (ULONG i = 0; i < ulNUM_OPTIONS; ++i)
        WriteLong(scSection, StrCLASS(aOPTIONS[i].pszName), m_alOptions[i]);
    WriteString(scSection, StrCLASS(pszEXE_FULL_PATH), m_scExeFullPath);
    WriteLong(scSection, StrCLASS(pszINSTALL_LEVEL), static_cast<LONG>(m_chInstallLevel));
    WriteLong(scSection, StrCLASS(pszPREVIOUS_GAME), m_lPreviousGame);
    // The byte is written sign-extended: 200 goes out as -56, whose low 8 bits are still 200, and
    // the mask in ReadPrefFile keeps just those.
    WriteLong(scSection, StrCLASS(pszSCALED_ASSETS), Low8(m_byScaledAssets));
    for (ULONG ulSlot = 0; ulSlot < ulNUM_SAVE_NAMES; ++ulSlot)
        WriteString(scSection, SaveNameEntry(ulSlot), m_ascGameSaveNames[ulSlot]);
    return TRUE;
}

// What happens depends on the state. At startup the script's values serve as defaults if no
// preferences are stored; otherwise the stored ones are read, and alValues is left unchanged in
// both cases. While playing, the held options are copied out into alValues. In another state
// nothing moves and the answer is still TRUE. A span of the wrong length is refused before
// anything is touched.
Boolean EnginePrefCLASS::RegisterPreferences(std::span<LONG> alValues)
{
    if (alValues.size() != ulNUM_OPTIONS)
        return FALSE;
    if (m_ulRegistrationState == ulREG_STARTUP) {
        if (!DoesPrefFileExist()) {
            // SetOption counts from 1, hence i + 1; it also converts the script's values, so what
            // is written below may differ from what was passed in.
            for (ULONG i = 0; i < ulNUM_OPTIONS; ++i)
                SetOption(i + 1, alValues[i]);
            // The level is settled before writing, so the first stored preferences already hold
            // 'N' or 'M' and not zero.
            m_SetInstallLevelIfUnknown();
            if (!WritePrefFile())
                AssertFailed("(((SLEngineAppCLASS *)SLEngineAppCLASS::GetAppPtr())->GamePref()).WritePrefFile()",
                             __FILE__, __LINE__);
        } else if (!ReadPrefFile()) {
            AssertFailed("(((SLEngineAppCLASS *)SLEngineAppCLASS::GetAppPtr())->GamePref()).ReadPrefFile()", __FILE__,
                         __LINE__);
        }
    } else if (m_ulRegistrationState == ulREG_PLAYING) {
        for (ULONG i = 0; i < ulNUM_OPTIONS; ++i)
            alValues[i] = m_alOptions[i];
    }
    return TRUE;
}

// Checks a fresh object, not the one in use: 250 is limited to 100, 0x156 is cut to 0x56, which is
// 'V', slot 3 is refused while slot 2 becomes the previous game, and option numbers 0 and 25
// answer 0.
Boolean EnginePrefCLASS::Test()
{
    EnginePrefCLASS pref;
    pref.SetOption(Opt_MusicVolume, 250);
    pref.SetOption(Opt_Inventory, 0x156);
    const Boolean fOk = pref.GetMusicVolume().Get() == 100 && pref.GetInventory() == 'V' &&
                        !pref.SetGameSaveName(3, StrCLASS("x")) && pref.SetGameSaveName(2, StrCLASS("Two")) &&
                        pref.GetPreviousGameName() == "Two" && pref.GetRegistrationState() == 6 &&
                        pref.GetGleamsense() && pref.GetOption(0) == 0 && pref.GetOption(25) == 0;
    if (!fOk)
        AssertFailed("EnginePrefCLASS options", __FILE__, __LINE__);
    return fOk;
}
