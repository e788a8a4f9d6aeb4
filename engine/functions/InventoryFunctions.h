#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of the inventory tools and the photo viewer. Main thread only.
void DeselectInvImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void OnBinocClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void OnCameraClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void OnFLightClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void OnGunClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void OnIntInvClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void OnInvClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void OnNVisionClickImpl(MessageListCLASS& list, SLActionCLASS& action);
void PhotoCloseImpl(MessageListCLASS& list, SLActionCLASS& action);
void PhotoDeleteImpl(MessageListCLASS& list, SLActionCLASS& action);
void PhotoDownloadImpl(MessageListCLASS& list, SLActionCLASS& action);
void PhotoEnlargeImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PhotoInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void PhotoScrollImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SelectInvImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SetFLightPropsImpl(ULONG, CHAR, CHAR, MessageListCLASS& list, SLActionCLASS& action);
void TakePhotoImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
