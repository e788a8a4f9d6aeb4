#pragma once

#include "gamedata/SLCharacterCLASS.h"

// The player (class 68): a character under a class id of its own, so that it
// is found and deleted apart from the other characters.
class SLPlayerCLASS final : public SLCharacterCLASS {
public:
    SLPlayerCLASS() = default;
    // The name object is made in the current container.
    SLPlayerCLASS(const StrCLASS& strName, const StrCLASS& strDescription)
        : SLCharacterCLASS(strName, strDescription, nullptr)
    {
    }

    static SLPlayerCLASS* Create() { return qfNewGameObject<SLPlayerCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLPlayerClass; }
};
