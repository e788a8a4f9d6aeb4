#pragma once

#include "lib/core/Types.h"

class EngineElementCLASS;
class MessageListCLASS;

// A character view (kind 6) as a dropped idea icon sees it: whether it has
// a conversation for the idea, and the idea taken. The character view's
// class implements it beside the element root; callers ask for it with a
// dynamic_cast of the element. Main thread only.
class EngineIdeaTakerCLASS {
public:
    virtual ~EngineIdeaTakerCLASS() = default;
    virtual Boolean HasIdeaConversation(EngineElementCLASS& ideaIcon) = 0;
    virtual void    DropIdeaIcon(EngineElementCLASS& ideaIcon, MessageListCLASS& list) = 0;
};
