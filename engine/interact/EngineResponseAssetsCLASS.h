#pragma once

class MessageListCLASS;

// A conversation response (kind 9) as a moving hot spot sees it: the play
// assets it holds. The response's class implements it beside the element
// root; callers ask for it with a dynamic_cast of the element. Main thread
// only.
class EngineResponseAssetsCLASS {
public:
    virtual ~EngineResponseAssetsCLASS() = default;
    // Takes the play assets that are active but no longer shown out of the
    // response's list and posts their stop.
    virtual void DropStoppedAssets(MessageListCLASS& list) = 0;
};
