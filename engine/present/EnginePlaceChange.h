#pragma once

#include <functional>

#include "lib/core/Types.h"

class EngineContextCLASS;
class EngineControllerCLASS;
class EngineElementCLASS;
class MessageListCLASS;
class SLLocationCLASS;
class SLViewCLASS;
class SLViewPointCLASS;

// A move within the current node: each live place level (view, view point,
// location) whose game data differs from the new one's is released, in
// that order; then the changed levels are made anew and posted, in the
// order location, view point, view (the view by the maker, which may answer
// null); the new levels are made in the context. Answers the new view, or
// null when the view did not change. Main thread only.
EngineElementCLASS* qfChangePlace(EngineContextCLASS& context, EngineControllerCLASS& controller, SLLocationCLASS* pLocation,
                                  SLViewPointCLASS* pViewPoint, SLViewCLASS* pView,
                                  const std::function<EngineElementCLASS*()>& makeView, MessageListCLASS& list);
