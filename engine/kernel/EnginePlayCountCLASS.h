#pragma once

// An engine asset reference (kind 28) as the asset start sees it: started
// once more while it lives. Its element class implements it beside the
// element root; the start asks for it with a dynamic_cast of the element.
// Main thread only.
class EnginePlayCountCLASS {
public:
    virtual ~EnginePlayCountCLASS() = default;
    virtual void AddPlayCount() = 0;
};
