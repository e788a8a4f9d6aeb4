#include "engine/functions/IconFunctions.h"

// The evidence kit and the Gleamsense glow are not built yet: until they
// are, these bodies do nothing.

void DispEvIconsImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void EnableKitIconImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void EvKitIconClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void NukeAllIconsImpl(MessageListCLASS&, SLActionCLASS&) {}

void PlayAssetAtImpl(ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PreloadEmIconImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RollOnEvKitImpl(ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SetGSGlowImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}
