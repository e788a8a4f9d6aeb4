#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"

// An icon as the hit test, the icon rows and the tools see it: its
// rectangle, its place in or out of the evidence kit, and its glow. The
// icon classes implement it beside the element root; callers ask for it
// with a dynamic_cast of the element. Main thread only.
class EngineIconStateCLASS {
public:
    virtual ~EngineIconStateCLASS() = default;
    // FALSE when the icon has no rectangle yet.
    virtual Boolean GetIconRect(RectCLASS& rc) const = 0;
    // The kit state: 1 for an evidence icon inside the kit, 0 otherwise.
    virtual LONG GetKitState() const { return 0; }
    // On while the icon is highlighted (under the mouse, or a held idea
    // icon over a character that can take it).
    virtual void Glow(Boolean bOn) = 0;
};

// The element's icon rectangle; FALSE without an icon or a rectangle.
inline Boolean qfIconRect(const EngineElementCLASS* pElement, RectCLASS& rc)
{
    const auto* pIcon = dynamic_cast<const EngineIconStateCLASS*>(pElement);
    return pIcon != nullptr && pIcon->GetIconRect(rc);
}

// The element's kit state; 0 for an element that is not an icon.
inline LONG qfKitState(const EngineElementCLASS* pElement)
{
    const auto* pIcon = dynamic_cast<const EngineIconStateCLASS*>(pElement);
    return pIcon != nullptr ? pIcon->GetKitState() : 0;
}

// Turns an icon's glow on or off; nothing for another element.
inline void qfGlow(EngineElementCLASS* pElement, Boolean bOn)
{
    if (auto* pIcon = dynamic_cast<EngineIconStateCLASS*>(pElement))
        pIcon->Glow(bOn);
}
