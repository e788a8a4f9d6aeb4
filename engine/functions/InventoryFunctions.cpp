#include "engine/functions/InventoryFunctions.h"

// The inventory tools and the photo viewer are not built yet: until they
// are, these bodies do nothing.

void OnBinocClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void OnFLightClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void OnNVisionClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void PhotoCloseImpl(MessageListCLASS&, SLActionCLASS&) {}

void PhotoDeleteImpl(MessageListCLASS&, SLActionCLASS&) {}

void PhotoDownloadImpl(MessageListCLASS&, SLActionCLASS&) {}

void PhotoEnlargeImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PhotoInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void PhotoScrollImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SetFLightPropsImpl(ULONG, CHAR, CHAR, MessageListCLASS&, SLActionCLASS&) {}
