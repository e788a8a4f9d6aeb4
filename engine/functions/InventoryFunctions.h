/*
 * Declares the entry points for inventory clicks, selection, flashlight properties and photo
 * handling as free functions without a return value. Script arguments come first, followed by
 * context, list and action as references, so a caller needs a real object for each of the three.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

// Forward declarations are enough because the functions take these classes by reference only; a
// source file that uses their members has to include the full definitions.
class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of the inventory tools and the photo viewer. Main thread only.
void DeselectInvImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void OnBinocClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void OnCameraClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void OnFLightClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void OnGunClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void OnIntInvClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void OnInvClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void OnNVisionClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhotoCloseImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhotoDeleteImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhotoDownloadImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhotoEnlargeImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhotoInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhotoScrollImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SelectInvImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The number and both characters convert to one another implicitly, so arguments given in the
// wrong order still compile.
void SetFLightPropsImpl(ULONG, CHAR, CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void TakePhotoImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
