#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;

// The bodies of the presentation script functions: the end of the game,
// the fades, the dimming of the scene, the letterbox tint and the stopping
// of sounds and clips. Each takes its arguments as the script-function
// wrappers hand them over, then the message list it posts on and the
// calling action. A missing graphics, controller or play asset skips the
// step concerned. Main thread only.

// Blacks the letterbox out and suspends the view; then quits, or with a
// non-zero value and automatic rewind on asks whether to try again (the
// value becoming 0) and starts a new game on Yes.
void EndGameImpl(ULONG& ulValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Fades the letterbox to black and keeps it so, then holds the picture for
// 2000 ms on the engine's clock; the play asset the event parameter names
// is suspended meanwhile.
void FadeToBlackImpl(const SLEventKindCLASS& eventParam, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Dims (non-zero) or undims (0) the scene's objects.
void FadeBackImpl(LONG lValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetLBoxTintImpl(ULONG ulRed, ULONG ulGreen, ULONG ulBlue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void ClearLBoxTintImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Ends the playing sounds that have no picture.
void StopEnvSoundsImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Ends the playing picture clips; with 1 the messages waiting for play
// assets are cancelled first and the conversation responses drop their
// stopped clips.
void StopPlayAssetsImpl(LONG lValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
