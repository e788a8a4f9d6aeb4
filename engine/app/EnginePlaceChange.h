#pragma once

#include <functional>

#include "lib/core/Types.h"

class EngineContextCLASS;
class EngineControllerCLASS;
class EngineElementCLASS;
class MessageListCLASS;
class SLLocationCLASS;
class SLNodeCLASS;
class SLViewCLASS;
class SLViewPointCLASS;

// The one move to a place, for links, teleports and the Set View action.
// What changes is decided top-down against the live place elements (a
// missing one counts as no object): the node when its game data is not the
// target node; the location when the node changes or its game data differs;
// the view point likewise under the location, the view under the view point.
// The live elements of the changing levels are released, view first and
// node last; then new ones are made in the context and posted, node first
// and the view last, the view by the maker, which may answer null. The
// callers' own rules (where a move may go, what it cancels, the cursor
// afterwards) stay theirs. Answers the new view, or null when the view did
// not change or the maker made none. Main thread only.
EngineElementCLASS* qfChangePlace(EngineContextCLASS& context, EngineControllerCLASS& controller, SLNodeCLASS* pNode,
                                  SLLocationCLASS* pLocation, SLViewPointCLASS* pViewPoint, SLViewCLASS* pView,
                                  const std::function<EngineElementCLASS*()>& makeView, MessageListCLASS& list);
