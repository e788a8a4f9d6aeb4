#pragma once

#include "lib/core/Types.h"

class ImageLayerCLASS;
class TransparencyCLASS;

// An inventory tool in hand as the graphics sees it: its shown flag and the
// picture it puts into the tool-view layer.
class EngineToolViewCLASS {
public:
    virtual ~EngineToolViewCLASS() = default;
    virtual Boolean IsShown() const = 0;
    virtual void    SetShown(Boolean bShown) = 0;
    virtual void    AddPicture(ImageLayerCLASS& layer) = 0;
    virtual void    RemovePicture(ImageLayerCLASS& layer) = 0;
    // The blend the tool lays over the letterbox; null when it has none.
    virtual const TransparencyCLASS* GetBlendTransparency() const { return nullptr; }
};
