/*
 * Gives the script functions one common shape: the script's own arguments come first, then the
 * engine context, the message list and the action. All return void, so a body that has a value to
 * give back writes it through a reference argument such as the LONG& of SwapDiscImpl. The
 * arguments are unnamed here, so their order is fixed by the definitions.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of assets, cursors, the disc swap and the video text. Main thread only.
void PreloadCursorsImpl(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RefNVisionAssImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegBinocAssImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegCameraAssImpl(ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Ids in order: talk tab, history tab, first and second of the pair, upper, lower, history patch.
// They are set before the graphics load, and a load error is shown to the player.
void RegDlgAssImpl(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegFLightAssImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegGSIconImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The third argument is the gun cursor a shot at a moving hot spot shows.
void RegGunAssImpl(ULONG, ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegNavBeepAssImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The box comes first, then kind 1 before kind 0, then kinds 2, 3 and 4.
void RegSysBoxAssImpl(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list,
                      SLActionCLASS& action);
void RegUberVarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void StartVideoTextImpl(ULONG, LONG&, LONG&, LONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SwapDiscImpl(ULONG, ULONG, ULONG, ULONG, LONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Any non-zero value switches the timed texts on; 0 switches them off.
void TextOnImpl(LONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
