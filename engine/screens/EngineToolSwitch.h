#pragma once

#include <functional>

#include "lib/core/Types.h"

class EngineContextCLASS;
class EngineSelInvCLASS;
class MessageListCLASS;

// Takes the tool of the mode in hand: nothing when that tool (other than an
// item) is in hand already; otherwise the tool in hand is hidden and its
// removal posted, the mode set, and the new tool made and posted to the
// list (which owns it from then on), all in the context.
void qfSwitchTool(EngineContextCLASS& context, LONG lMode, const std::function<EngineSelInvCLASS*()>& makeTool, MessageListCLASS& list);
