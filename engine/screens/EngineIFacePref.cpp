/*
 * Turns slider requests into volumes and screen items, and applies the presets, the beep and the
 * warning on leaving. The context keeps one position per slider, taken from the preferences by
 * Init or on first use. A request moves that position, swaps the item that is shown and then
 * writes the matching volume into the object the caller passed. The presets write straight to the
 * preferences and leave the kept positions alone, so the sliders follow them only at the next
 * Init, or on first use after a Release.
 */
#include "engine/screens/EngineIFacePref.h"

#include <array>
#include <memory>
#include <string>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFacePrefIDs.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/TextResourceCLASS.h"

namespace EngineIFacePref {

namespace {

constexpr CHAR  chDEPTH_HIGH = 'H';
constexpr CHAR  chDEPTH_LOW = 'L';
constexpr ULONG ulHIGH_DEPTH_BITS = 32;
constexpr ULONG ulLOW_DEPTH_BITS = 16;
// The number of "%s" places that DepthWarningText replaces; further ones stay as they are.
constexpr ULONG ulPLACEHOLDERS = 2;

// The context owns the beep through pBeep; GetBeep only lends it. The positions are indexed by
// Slider and must stay within 0 to lLAST_POSITION, because they pick the item in a slider's row.
struct State {
    std::unique_ptr<MediaCLASS>     pBeep;
    std::array<LONG, ulNUM_SLIDERS> alPositions{};
    // FALSE until the positions were taken from the preferences.
    Boolean bPositionsKnown = FALSE;
};

// Takes a const context yet returns state that can be changed, which is what lets PlayBeep,
// ReleaseBeep and Release work on a const context.
State& S(const EngineContextCLASS& context)
{
    return context.States().Get<State>();
}

EnginePrefCLASS* Prefs(EngineContextCLASS& context)
{
    return context.Preferences();
}

LONG PositionOf(const VolumeCLASS& vol)
{
    // Integer division rounds down: a volume just under three steps gives position 2. The volume
    // itself is not changed by reading it.
    return vol.Get() / lVOLUME_STEP;
}

// Each slider at the position of its preference volume.
void TakePositionsFromPrefs(EngineContextCLASS& context)
{
    State& s = S(context);
    // Set even when there are no preferences: the positions then keep their present values, 0 at
    // the start or after Release, and are not asked for again on each call.
    s.bPositionsKnown = TRUE;
    const EnginePrefCLASS* pPrefs = Prefs(context);
    if (pPrefs == nullptr)
        return;
    s.alPositions[Slider_Dialog] = PositionOf(pPrefs->GetDialogVolume());
    s.alPositions[Slider_Music] = PositionOf(pPrefs->GetMusicVolume());
    s.alPositions[Slider_Effect] = PositionOf(pPrefs->GetEffectVolume());
    s.alPositions[Slider_Game] = PositionOf(pPrefs->GetGameVolume());
}

// The position array is indexed before SetVolumePos checks the range, so ulSlider must be one of
// the Slider values; the four public setters pass constants.
void MoveSlider(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulSlider, ULONG ulRequest)
{
    State& s = S(context);
    if (!s.bPositionsKnown)
        TakePositionsFromPrefs(context);
    // The kept position is passed by reference and changed in place, so the volume set next uses
    // the new one. The volume is set even if the slider did not move, which brings a value between
    // two steps down to its step.
    SetVolumePos(context, s.alPositions[ulSlider], ulSlider, ulRequest);
    (void)vol.Set(s.alPositions[ulSlider] * lVOLUME_STEP);
}

}  // namespace

void LoadBeep(EngineContextCLASS& context)
{
    // The old beep goes first, so a failed load leaves no beep instead of the previous one.
    ReleaseBeep(context);
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idPREF_BEEP_ASSET));
    if (asset.m_pObject != nullptr)
        S(context).pBeep = EngineAssetRefCLASS::LoadAssetSimple(context, asset.m_pObject);
    // A beep that cannot be had is reported; the screen works on without it.
    Check(S(context).pBeep != nullptr, "EngineAssetRefCLASS::LoadFromFile(pARef,m_pqtPrefBeep,fsUnused,mtStart,mtEnd)");
}

void PlayBeep(const EngineContextCLASS& context)
{
    MediaCLASS* pBeep = S(context).pBeep.get();
    if (pBeep == nullptr)
        return;
    // Stopped and rewound before starting, so a beep that is still playing begins again from its
    // start.
    pBeep->Stop();
    pBeep->SetActive(FALSE);
    pBeep->GoToStart();
    pBeep->Start(TRUE);
}

void ReleaseBeep(const EngineContextCLASS& context)
{
    std::unique_ptr<MediaCLASS>& pBeep = S(context).pBeep;
    // Stopped while it still exists, then destroyed. With no beep loaded this does nothing, so
    // LoadBeep and Release can call it at any time.
    if (pBeep != nullptr)
        pBeep->Stop();
    pBeep.reset();
}

Boolean HasBeep(const EngineContextCLASS& context)
{
    return S(context).pBeep != nullptr;
}

MediaCLASS* GetBeep(const EngineContextCLASS& context)
{
    return S(context).pBeep.get();
}

void Init(EngineContextCLASS& context)
{
    // Reads the preferences even when the positions are already known, which is how volumes
    // changed elsewhere reach the sliders.
    TakePositionsFromPrefs(context);
    for (ULONG ulSlider : {Slider_Dialog, Slider_Effect, Slider_Music, Slider_Game})
        EngineIFaceGeneral::EnableItem(context, aidPREF_SLIDER_ITEMS[ulSlider][S(context).alPositions[ulSlider]], TRUE);
}

void SetVolumePos(EngineContextCLASS& context, LONG& lVolumePos, ULONG ulSlider, ULONG ulRequest)
{
    // Both values index the item table, so a slider or position out of range is refused before
    // anything is shown or hidden.
    if (ulSlider >= ulNUM_SLIDERS || lVolumePos < 0 || lVolumePos > lLAST_POSITION)
        return;
    LONG lNew = lVolumePos;
    if (ulRequest == ulREQUEST_DOWN)
        lNew = lVolumePos > 0 ? lVolumePos - 1 : lVolumePos;
    else if (ulRequest == ulREQUEST_UP)
        lNew = lVolumePos < lLAST_POSITION ? lVolumePos + 1 : lVolumePos;
    else if (ulRequest <= ulREQUEST_UP)
        lNew = static_cast<LONG>(ulRequest) - 1;
    // True for requests 1 to 10. A jump to the present position still goes on and shows its item
    // again, while a step at either end returns.
    const Boolean bJump = ulRequest != ulREQUEST_DOWN && ulRequest < ulREQUEST_UP;
    if (lNew == lVolumePos && !bJump)
        return;
    // Hide first, then show: when a jump lands on the present position both calls name the same
    // item, and the other order would leave it hidden.
    EngineIFaceGeneral::EnableItem(context, aidPREF_SLIDER_ITEMS[ulSlider][lVolumePos], FALSE);
    EngineIFaceGeneral::EnableItem(context, aidPREF_SLIDER_ITEMS[ulSlider][lNew], TRUE);
    lVolumePos = lNew;
}

void SetDialogVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest)
{
    MoveSlider(context, vol, Slider_Dialog, ulRequest);
}

void SetMusicVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest)
{
    MoveSlider(context, vol, Slider_Music, ulRequest);
}

void SetEffectVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest)
{
    MoveSlider(context, vol, Slider_Effect, ulRequest);
}

void SetVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest)
{
    MoveSlider(context, vol, Slider_Game, ulRequest);
}

LONG GetVolumePos(EngineContextCLASS& context, ULONG ulSlider)
{
    if (!S(context).bPositionsKnown)
        TakePositionsFromPrefs(context);
    // An unknown slider gives 0, which is also a valid position.
    return ulSlider < ulNUM_SLIDERS ? S(context).alPositions[ulSlider] : 0;
}

// Of the volumes only the music is changed, to 0; the dialog, effect and game volumes stay as the
// player set them.
void SetBestPerformance(EngineContextCLASS& context)
{
    EnginePrefCLASS* pPrefs = Prefs(context);
    if (pPrefs == nullptr)
        return;
    pPrefs->SetAutoSetDepth('L');
    pPrefs->SetClosedCaptioning(FALSE);
    pPrefs->SetSubliminalMessages(FALSE);
    pPrefs->SetTransitions(FALSE);
    pPrefs->SetTranslucency(FALSE);
    pPrefs->SetSmoothText(FALSE);
    pPrefs->SetHighQualityVideo(FALSE);
    pPrefs->SetLiveEnvironments(FALSE);
    pPrefs->SetFlashlightBeam('S');
    pPrefs->SetMusicVolume(VolumeCLASS(0));
    pPrefs->Set3DSound(FALSE);
}

// Sets all four volumes, unlike the other preset. Subliminal messages are turned off in both.
void SetBestQuality(EngineContextCLASS& context)
{
    EnginePrefCLASS* pPrefs = Prefs(context);
    if (pPrefs == nullptr)
        return;
    pPrefs->Set3DSound(TRUE);
    pPrefs->SetAutoSetDepth('H');
    pPrefs->SetAutoSetResolution('Y');
    pPrefs->SetFlashlightBeam('W');
    pPrefs->SetHighQualityVideo(TRUE);
    pPrefs->SetLiveEnvironments(TRUE);
    pPrefs->SetRolloverText(TRUE);
    pPrefs->SetSmoothText(TRUE);
    pPrefs->SetSubliminalMessages(FALSE);
    pPrefs->SetTransitions(TRUE);
    pPrefs->SetTranslucency(TRUE);
    pPrefs->SetDialogVolume(VolumeCLASS(80));
    pPrefs->SetEffectVolume(VolumeCLASS(80));
    pPrefs->SetMusicVolume(VolumeCLASS(40));
    pPrefs->SetGameVolume(VolumeCLASS(70));
}

StrCLASS DepthWarningText(const StrCLASS& scPattern)
{
    // The text comes from a file the player can edit: it is never used as a
    // format, only its two placeholders are replaced.
    if (scPattern.IsEmpty())
        return StrCLASS();
    std::string       text(static_cast<const CHAR*>(scPattern));
    const std::string name(pszENGINE_NAME);
    std::size_t       from = 0;
    for (ULONG i = 0; i < ulPLACEHOLDERS; ++i) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, name);
        // The search goes on after the inserted name, so a "%s" within the name would not be taken
        // for the second placeholder. A pattern with one placeholder ends the loop early.
        from = at + name.size();
    }
    return StrCLASS(text.c_str());
}

void AskReturnToMainMenu(EngineContextCLASS& context)
{
    // The screen's depth and the error texts are the application's own.
    SLEngineAppCLASS* pApp = context.App();
    EnginePrefCLASS*  pPrefs = Prefs(context);
    if (pApp == nullptr || pPrefs == nullptr)
        return;
    const ULONG   ulBits = pApp->Screen().GetBpp().GetBits();
    const CHAR    chDepth = pPrefs->GetAutoSetDepth();
    // 'H' warns at 16 or 24 bits but not at 32; 'L' warns at 24 or 32 but not at 16. Any other
    // letter gives no warning.
    const Boolean bWarn = (chDepth == chDEPTH_HIGH && ulBits < ulHIGH_DEPTH_BITS) ||
                          (chDepth == chDEPTH_LOW && ulBits != ulLOW_DEPTH_BITS);
    StrCLASS scPattern;
    // The tests run from left to right: the text is read only when a warning is due and the error
    // texts exist. Without a text the screen is left silently.
    if (!bWarn || pApp->GameErrorText() == nullptr ||
        !pApp->GameErrorText()->ReadText(ErrText_PrefReturnToMenu, scPattern) || scPattern.IsEmpty())
        return;
    const StrCLASS scText = DepthWarningText(scPattern);
    SystemBoxCLASS box(context, scText);
    // Button_None means the box ended without its OK button, so the same text is then put in a
    // plain message box.
    if (box.Run(SystemBoxCLASS::Button_OK, SystemBoxCLASS::Button_None, SystemBoxCLASS::Button_None) ==
        SystemBoxCLASS::Button_None)
        (void)qfMessageBox(scText, 0);
}

// Clearing the flag makes the next GetVolumePos or slider move read the preferences again, so the
// zeros are not taken for real positions.
void Release(const EngineContextCLASS& context)
{
    ReleaseBeep(context);
    State& s = S(context);
    s.alPositions.fill(0);
    s.bPositionsKnown = FALSE;
}

}  // namespace EngineIFacePref
