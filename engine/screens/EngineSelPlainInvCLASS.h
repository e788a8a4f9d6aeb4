#pragma once

#include "engine/present/EngineSelInvCLASS.h"

// The plain item in hand (tool type 0): it draws nothing, the item shows
// itself as the cursor. Made by "OnInvClick"; ownership as for every
// element. Main thread only.
class EngineSelPlainInvCLASS final : public EngineSelInvCLASS {
public:
    explicit EngineSelPlainInvCLASS(EngineContextCLASS& context) : EngineSelInvCLASS(context) {}

    Boolean Test() override { return TRUE; }
    LONG    GetToolType() const override { return Type_Item; }
};
