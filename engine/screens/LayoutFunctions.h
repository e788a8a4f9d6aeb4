#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;

// The script functions of the interface layouts' exception list.
//
// "AddIFLExcept": the layout id joins the exception list (duplicates kept).
void AddIFLExceptImpl(ULONG ulLayoutId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// "ClearIFLExcept": the exception list is emptied.
void ClearIFLExceptImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
