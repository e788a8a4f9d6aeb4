#include "engine/functions/InventoryFunctions.h"

// The inventory tools and the photo viewer are not built yet: until they
// are, these bodies do nothing.

void DeselectInvImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void OnCameraClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void OnGunClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void OnIntInvClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void OnInvClickImpl(MessageListCLASS&, SLActionCLASS&) {}

void SelectInvImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void TakePhotoImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}
