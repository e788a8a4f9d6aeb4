#pragma once

#include <memory>

#include "gamedata/SLLayoutConstants.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class BitImageCLASS;
class EngineAssetRefCLASS;
class EngineContextCLASS;
class EngineElementCLASS;
class EngineGraphicsCLASS;
class EnginePrefCLASS;
class MessageListCLASS;

// What the viewing tools share: the graphics and preferences they work
// with, the engine asset reference a tool holds, the timed texts they switch
// off while in hand, and the private mask pictures they build. Main thread
// only.
namespace EngineToolSupport {

// The view's inner area; tools place their pictures relative to its corner.
inline const RectCLASS& rcVIEW_AREA = rcVIEW_INSET;

// The graphics the tools show themselves through: the context's; null
// without one.
EngineGraphicsCLASS* GetGraphics(EngineContextCLASS& context);
// The game preferences of the context; null without them.
const EnginePrefCLASS* GetPreferences(EngineContextCLASS& context);
// The origin of the game view in the main window, as the context's kernel
// host has it; (0, 0) without an application.
PointCLASS GetViewOrigin(EngineContextCLASS& context);

// Switches the head credits' and subliminal texts' timers on or off;
// nothing without an application.
void SwitchTimedTexts(EngineContextCLASS& context, Boolean bOn);

// A counted hold on an engine asset reference: the hold adds one reference,
// dropping it gives that one back.
struct AssetRefRelease {
    void operator()(EngineAssetRefCLASS* pRef) const;
};
using AssetRefHold = std::unique_ptr<EngineAssetRefCLASS, AssetRefRelease>;
// Starts the asset reference of the id (posting its start and activation)
// and holds it in place of what the hold had; nothing is held for an
// unknown id.
void StartAndHold(EngineContextCLASS& context, QuorID idAsset, AssetRefHold& hold, MessageListCLASS& list);
// Holds the element when it is an engine asset reference (tests give one).
void Hold(EngineElementCLASS* pElement, AssetRefHold& hold);
// Posts the held reference's deactivation and stop and lets it go.
void StopAndDrop(AssetRefHold& hold, MessageListCLASS& list);
// The held reference's still image; null when none is held or its media is
// no still.
BitImageCLASS* GetStill(const AssetRefHold& hold);

// The size a mask of the size takes when scaled by the factor: each side
// truncated, and both one larger when the width comes out odd.
RectCLASS ScaledMaskRect(const RectCLASS& rcMask, double dFactor);
// Makes the tool's own copy of the mask (the asset's picture stays as it
// is), an 8-bit world scaled by the factor; a factor of 0 copies it at its
// size. FALSE when the copy cannot be made.
Boolean CopyMask(BitImageCLASS& bimMask, double dFactor, BitImageCLASS& bimCopy);
// Lays white weighted by (v, v, v) over the ellipse inscribed in the mask.
void CreateLightenMask(BitImageCLASS& bimMask, BYTE byGrey);
// Lays black weighted by (v, v, v) over the whole mask.
void CreateDarkenMask(BitImageCLASS& bimMask, BYTE byGrey);

}  // namespace EngineToolSupport
