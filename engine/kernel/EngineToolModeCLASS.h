#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/Types.h"

// The selected inventory tool (kind 24) as the hit test and the key
// handling see it: its mode number. The tool modes' class implements it
// beside the element root; callers ask for it with a dynamic_cast of the
// element. Main thread only.
class EngineToolModeCLASS {
public:
    virtual ~EngineToolModeCLASS() = default;
    virtual LONG GetToolMode() const = 0;
};

// The element's tool mode; 0 (no tool mode) for any other element.
inline LONG qfToolMode(const EngineElementCLASS* pElement)
{
    const auto* pTool = dynamic_cast<const EngineToolModeCLASS*>(pElement);
    return pTool != nullptr ? pTool->GetToolMode() : 0;
}
