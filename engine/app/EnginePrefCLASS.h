#pragma once

#include <array>
#include <span>

#include "lib/core/StrCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/VolumeCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/PreferenceCLASS.h"

class AssetVolumeCLASS;
class EngineControllerCLASS;
class GleamsenseIconsCLASS;
class MessageListCLASS;
class TranslucentMediaCLASS;

// The player's options, kept in the registry as one value each under the
// current user's "Software\Quillfeather Studios\<application>\Preferences".
// The application owns the one object among its members; main thread only.
// Setters store without checks and without writing; values are read and
// written only by ReadPrefFile and WritePrefFile.
class EnginePrefCLASS : public PreferenceCLASS {
public:
    // The options the script hands over and the preference screen changes,
    // in their stored order; the first four are volumes (0 to 100).
    enum OptionID : ULONG {
        Opt_DialogVolume = 1,
        Opt_MusicVolume,
        Opt_EffectVolume,
        Opt_GameVolume,
        Opt_3DSound,
        Opt_AutoSetDepth,
        Opt_AutoSetResolution,
        Opt_RolloverText,
        Opt_Inventory,
        Opt_ClosedCaptioning,
        Opt_SubliminalMessages,
        Opt_Transitions,
        Opt_Translucency,
        Opt_SmoothText,
        Opt_FlashlightBrightness,
        Opt_FlashlightBeam,
        Opt_Gleamsense,
        Opt_ActionSceneDifficulty,
        Opt_AutoRewind,
        Opt_SaveGameOnExit,
        Opt_SkipIntro,
        Opt_SkipClips,
        Opt_HighQualityVideo,
        Opt_LiveEnvironments,
    };
    static constexpr ULONG ulNUM_OPTIONS = 24;
    static constexpr ULONG ulNUM_SAVE_NAMES = 3;
    static constexpr LONG  lNO_PREVIOUS_GAME = -1;
    // Registration states: at start-up, and after a reset or the defaults.
    static constexpr ULONG ulREG_STARTUP = 0;
    static constexpr ULONG ulREG_PLAYING = 5;
    // The colour the Gleamsense icon is dimmed in.
    static const RgbColorCLASS rgbGLEAMSENSE_DIM;

    EnginePrefCLASS();
    EnginePrefCLASS(const EnginePrefCLASS&) = delete;
    EnginePrefCLASS& operator=(const EnginePrefCLASS&) = delete;

    Boolean Test() override;
    ~EnginePrefCLASS() override;

    // The asset volume that decides the install level read as 0; borrowed,
    // null: the game counts as not installed.
    void SetAssetVolume(const AssetVolumeCLASS* pVolume) { m_pAssetVolume = pVolume; }

    // Option 1 to 24 as its stored number (8-bit options as their character
    // code, sign-extended); 0 for any other number.
    LONG GetOption(ULONG ulOption) const;
    // Stores the number as the option's field holds it: a volume clamped to
    // 0 to 100, an 8-bit option its low 8 bits. Other numbers do nothing.
    void SetOption(ULONG ulOption, LONG lValue);

    VolumeCLASS GetDialogVolume() const { return VolumeCLASS(GetOption(Opt_DialogVolume)); }
    void        SetDialogVolume(VolumeCLASS vol) { SetOption(Opt_DialogVolume, vol.Get()); }
    VolumeCLASS GetMusicVolume() const { return VolumeCLASS(GetOption(Opt_MusicVolume)); }
    void        SetMusicVolume(VolumeCLASS vol) { SetOption(Opt_MusicVolume, vol.Get()); }
    VolumeCLASS GetEffectVolume() const { return VolumeCLASS(GetOption(Opt_EffectVolume)); }
    void        SetEffectVolume(VolumeCLASS vol) { SetOption(Opt_EffectVolume, vol.Get()); }
    VolumeCLASS GetGameVolume() const { return VolumeCLASS(GetOption(Opt_GameVolume)); }
    void        SetGameVolume(VolumeCLASS vol) { SetOption(Opt_GameVolume, vol.Get()); }
    Boolean     Get3DSound() const { return GetOption(Opt_3DSound); }
    void        Set3DSound(Boolean b) { SetOption(Opt_3DSound, b); }
    CHAR        GetAutoSetDepth() const { return static_cast<CHAR>(GetOption(Opt_AutoSetDepth)); }
    void        SetAutoSetDepth(CHAR ch) { SetOption(Opt_AutoSetDepth, ch); }
    CHAR        GetAutoSetResolution() const { return static_cast<CHAR>(GetOption(Opt_AutoSetResolution)); }
    void        SetAutoSetResolution(CHAR ch) { SetOption(Opt_AutoSetResolution, ch); }
    Boolean     GetRolloverText() const { return GetOption(Opt_RolloverText); }
    void        SetRolloverText(Boolean b) { SetOption(Opt_RolloverText, b); }
    CHAR        GetInventory() const { return static_cast<CHAR>(GetOption(Opt_Inventory)); }
    void        SetInventory(CHAR ch) { SetOption(Opt_Inventory, ch); }
    Boolean     GetClosedCaptioning() const { return GetOption(Opt_ClosedCaptioning); }
    void        SetClosedCaptioning(Boolean b) { SetOption(Opt_ClosedCaptioning, b); }
    Boolean     GetSubliminalMessages() const { return GetOption(Opt_SubliminalMessages); }
    void        SetSubliminalMessages(Boolean b) { SetOption(Opt_SubliminalMessages, b); }
    Boolean     GetTransitions() const { return GetOption(Opt_Transitions); }
    void        SetTransitions(Boolean b) { SetOption(Opt_Transitions, b); }
    Boolean     GetTranslucency() const { return GetOption(Opt_Translucency); }
    void        SetTranslucency(Boolean b) { SetOption(Opt_Translucency, b); }
    Boolean     GetSmoothText() const { return GetOption(Opt_SmoothText); }
    void        SetSmoothText(Boolean b) { SetOption(Opt_SmoothText, b); }
    BYTE        GetFlashlightBrightness() const { return static_cast<BYTE>(GetOption(Opt_FlashlightBrightness)); }
    void        SetFlashlightBrightness(BYTE by) { SetOption(Opt_FlashlightBrightness, by); }
    CHAR        GetFlashlightBeam() const { return static_cast<CHAR>(GetOption(Opt_FlashlightBeam)); }
    void        SetFlashlightBeam(CHAR ch) { SetOption(Opt_FlashlightBeam, ch); }
    Boolean     GetGleamsense() const { return GetOption(Opt_Gleamsense); }
    void        SetGleamsense(Boolean b) { SetOption(Opt_Gleamsense, b); }
    CHAR        GetActionSceneDifficulty() const { return static_cast<CHAR>(GetOption(Opt_ActionSceneDifficulty)); }
    void        SetActionSceneDifficulty(CHAR ch) { SetOption(Opt_ActionSceneDifficulty, ch); }
    Boolean     GetAutoRewind() const { return GetOption(Opt_AutoRewind); }
    void        SetAutoRewind(Boolean b) { SetOption(Opt_AutoRewind, b); }
    Boolean     GetSaveGameOnExit() const { return GetOption(Opt_SaveGameOnExit); }
    void        SetSaveGameOnExit(Boolean b) { SetOption(Opt_SaveGameOnExit, b); }
    Boolean     GetSkipIntro() const { return GetOption(Opt_SkipIntro); }
    void        SetSkipIntro(Boolean b) { SetOption(Opt_SkipIntro, b); }
    Boolean     GetSkipClips() const { return GetOption(Opt_SkipClips); }
    void        SetSkipClips(Boolean b) { SetOption(Opt_SkipClips, b); }
    Boolean     GetHighQualityVideo() const { return GetOption(Opt_HighQualityVideo); }
    void        SetHighQualityVideo(Boolean b) { SetOption(Opt_HighQualityVideo, b); }
    Boolean     GetLiveEnvironments() const { return GetOption(Opt_LiveEnvironments); }
    void        SetLiveEnvironments(Boolean b) { SetOption(Opt_LiveEnvironments, b); }

    // 'N' installed to the hard disk, 'M' otherwise; 0 until known.
    CHAR            GetInstallLevel() const { return m_chInstallLevel; }
    void            SetInstallLevel(CHAR ch) { m_chInstallLevel = ch; }
    const StrCLASS& GetExeFullPath() const { return m_scExeFullPath; }
    void            SetExeFullPath(const StrCLASS& scPath) { m_scExeFullPath = scPath; }
    BYTE            GetScaledAssets() const { return m_byScaledAssets; }
    void            SetScaledAssets(BYTE by) { m_byScaledAssets = by; }
    // How long a subliminal text shows (the presentation halves it, in
    // milliseconds) and its grey; fixed, never stored.
    ULONG GetSubliminalTime() const { return m_ulSubliminalTime; }
    BYTE  GetSubliminalLevel() const { return m_bySubliminalLevel; }

    // Stores the name in slot 0 to 2 and makes it the previous game; FALSE
    // and nothing changed for any other slot.
    Boolean SetGameSaveName(LONG lSlot, const StrCLASS& scName);
    // The name in the slot; empty for a slot outside 0 to 2.
    StrCLASS GetGameSaveName(LONG lSlot) const;
    // The name of the previous game; empty when there is none (a stored slot
    // outside 0 to 2 counts as none).
    StrCLASS GetPreviousGameName() const;
    LONG     GetPreviousGame() const { return m_lPreviousGame; }

    // Holds the script's Gleamsense variable (one reference), letting go of
    // the one held before; null holds none.
    void AttachGleamsenseVariable(SLVariableCLASS* pVariable);
    // Stores the number in the held variable; nothing without one.
    void                   StoreGleamsenseVariable(LONG lValue);
    const SLVariableCLASS* GetGleamsenseVariable() const { return m_refGleamsense.m_pObject; }

    ULONG GetRegistrationState() const { return m_ulRegistrationState; }
    void  SetRegistrationState(ULONG ulState) { m_ulRegistrationState = ulState; }

    // Reads every value; a missing or unreadable one reads as 0 (an empty
    // text). An install level read as 0 is taken from the asset volume.
    Boolean ReadPrefFile();
    // Writes every value, making the keys as needed.
    Boolean WritePrefFile();
    // TRUE when the application key exists; creates nothing.
    Boolean DoesPrefFileExist() const { return PreferenceCLASS::DoesPrefFileExist(Root_CurrUser); }

    // The engine's side of the script's preference registration, with the
    // script's values of options 1 to 24. At start-up (state 0) the first
    // run takes the values as the defaults and writes them all; a later
    // start reads the stored ones. In play (state 5) the values receive the
    // current options. FALSE when the span does not hold 24 values.
    Boolean RegisterPreferences(std::span<LONG> alValues);

    // The presentation that the options below are applied to; borrowed,
    // null: none (nothing is made or changed then).
    void SetGleamsenseIcons(GleamsenseIconsCLASS* pIcons) { m_pGleamsenseIcons = pIcons; }
    void SetTranslucentMedia(TranslucentMediaCLASS* pMedia) { m_pTranslucentMedia = pMedia; }
    // Shows the Gleamsense icon, dimmed while no hint is available, or
    // takes it and the action icons away, among the controller's elements
    // (nothing without one); the messages go into the list.
    void ApplyGleamsense(EngineControllerCLASS* pController, MessageListCLASS& list);
    // Draws the controller's cursors, the talk and the history translucent
    // or keyed by the Translucency option.
    void ApplyTranslucency(EngineControllerCLASS* pController);

private:
    void m_SetInstallLevelIfUnknown();

    ULONG                                  m_ulRegistrationState = 6;
    std::array<LONG, ulNUM_OPTIONS>        m_alOptions{};  // option n at n - 1
    CHAR                                   m_chInstallLevel = 0;
    StrCLASS                               m_scExeFullPath;
    BYTE                                   m_byScaledAssets = 0;
    ULONG                                  m_ulSubliminalTime = 10;
    BYTE                                   m_bySubliminalLevel = 50;
    LONG                                   m_lPreviousGame = 0;
    std::array<StrCLASS, ulNUM_SAVE_NAMES> m_ascGameSaveNames;
    tPersistentRef<SLVariableCLASS>        m_refGleamsense;
    const AssetVolumeCLASS*                m_pAssetVolume = nullptr;
    GleamsenseIconsCLASS*                  m_pGleamsenseIcons = nullptr;
    TranslucentMediaCLASS*                 m_pTranslucentMedia = nullptr;
};
