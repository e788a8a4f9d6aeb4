#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions that register view variables. Main thread only.
void RegViewSpecialImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegViewStateImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
