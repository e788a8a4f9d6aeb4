#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"
#include "lib/core/VolumeCLASS.h"

class EngineContextCLASS;
class MediaCLASS;

// The preferences screen's share of the options screen: four volume
// sliders of ten positions, the confirmation beep, the two presets and the
// colour-depth warning on leaving. The options themselves live in the
// running application's preferences. The context keeps the beep and the
// slider positions; main thread only.
namespace EngineIFacePref {

// The sliders, in the order of their item rows.
enum Slider : ULONG {
    Slider_Dialog = 0,
    Slider_Music = 1,
    Slider_Effect = 2,
    Slider_Game = 3,
};
inline constexpr ULONG ulNUM_SLIDERS = 4;
inline constexpr LONG  lLAST_POSITION = 9;
// Slider requests: one step down, one step up; 1 to 10 jump to the
// position one lower.
inline constexpr ULONG ulREQUEST_DOWN = 0;
inline constexpr ULONG ulREQUEST_UP = 11;
// A slider position p stands for the volume p times this.
inline constexpr LONG lVOLUME_STEP = VolumeCLASS::lMAX_VOLUME / 9;

// Loads the beep movie, letting go of one loaded before; without the asset
// or when it cannot be loaded there is no beep, and the assertion handler
// is told.
void LoadBeep(EngineContextCLASS& context);
// Plays the beep from its start; nothing without one.
void PlayBeep(const EngineContextCLASS& context);
// Stops and lets go of the beep.
void    ReleaseBeep(const EngineContextCLASS& context);
Boolean HasBeep(const EngineContextCLASS& context);
// The beep movie, or null. Borrowed until ReleaseBeep or the next LoadBeep.
MediaCLASS* GetBeep(const EngineContextCLASS& context);

// Shows each slider's item at the position of its preference volume.
void Init(EngineContextCLASS& context);
// Moves the position by the request: down and up stop at the ends, a jump
// goes straight there; a move hides the old position's item and shows the
// new one's. Other requests change nothing.
void SetVolumePos(EngineContextCLASS& context, LONG& lVolumePos, ULONG ulSlider, ULONG ulRequest);
// Moves the slider, then the volume becomes its position's.
void SetDialogVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest);
void SetMusicVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest);
void SetEffectVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest);
void SetVolume(EngineContextCLASS& context, VolumeCLASS& vol, ULONG ulRequest);
// The slider's position: the last one shown, or before the first Init the
// position of its preference volume.
LONG GetVolumePos(EngineContextCLASS& context, ULONG ulSlider);

// The presets, written into the preferences.
void SetBestPerformance(EngineContextCLASS& context);
void SetBestQuality(EngineContextCLASS& context);

// On leaving the screen: warns, in the game's box, when the chosen colour
// depth is not the screen's ('H' below 32 bits, 'L' other than 16).
void AskReturnToMainMenu(EngineContextCLASS& context);
// The warning: the library text with its two "%s" replaced by the engine
// name; empty when the text is empty.
StrCLASS DepthWarningText(const StrCLASS& scPattern);

// Lets go of the beep and forgets the positions: at exit and between tests.
void Release(const EngineContextCLASS& context);

}  // namespace EngineIFacePref
