#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of icons and characters. Main thread only.
void CharTeleportImpl(const SLEventKindCLASS&, const SLEventKindCLASS&, ULONG, ULONG, ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void DispEvIconsImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void EnableKitIconImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void EvKitIconClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void NukeAllIconsImpl(MessageListCLASS& list, SLActionCLASS& action);
void PlayAssetAtImpl(ULONG, ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PreloadEmIconImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void RollOnEvKitImpl(ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SetGSGlowImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
