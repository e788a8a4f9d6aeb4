/*
 * Declares free functions that take their script arguments first, then the engine context, the
 * message list to post on and the calling action.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of icons and characters. Main thread only.
void CharTeleportImpl(const SLEventKindCLASS&, const SLEventKindCLASS&, ULONG, ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Zero turns the display of evidence icons off, any other value on.
void DispEvIconsImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EnableKitIconImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EvKitIconClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void NukeAllIconsImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Asset id, then x and y; the coordinates are read as signed.
void PlayAssetAtImpl(ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PreloadEmIconImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Item id, then the switch: nonzero for rolling on, zero for rolling off.
void RollOnEvKitImpl(ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetGSGlowImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
