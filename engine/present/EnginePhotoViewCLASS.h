#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/Types.h"

class MediaCLASS;

// The enlarged photo of the photo viewer as the graphics sees it.
class EnginePhotoViewCLASS {
public:
    virtual ~EnginePhotoViewCLASS() = default;
    virtual Boolean     IsShown() const = 0;
    virtual void        SetShown(Boolean bShown) = 0;
    virtual MediaCLASS* GetPhotoImage() = 0;
    virtual PointCLASS  GetPhotoPos() const = 0;
    virtual ULONG       GetPhotoZ() const = 0;
};
