/*
 * Fills an enabled-location entry: its counted location and its name picture, which must be loaded
 * before it is inserted in a layer.
 */
#include "engine/app/EnabledLocCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/ImageLayerCLASS.h"

void EnabledLocCLASS::SetLocation(SLLocationCLASS* pLocation)
{
    // Counted before the old location is let go, so setting the same one again can't destroy it.
    if (pLocation != nullptr)
        pLocation->addRef();
    m_location = pLocation;
}

Boolean EnabledLocCLASS::LoadName(const StrCLASS& scText, const FontCLASS& fntText)
{
    if (m_timLocationName.Load(scText, fntText))
        return TRUE;
    AssertFailed("m_timLocationName.Load(scText,fntText)", __FILE__, __LINE__);
    return FALSE;
}

void EnabledLocCLASS::InsertName(ImageLayerCLASS& layer, const PointCLASS& pt)
{
    // The layer gets the address of this entry's own image.
    layer.Insert(&m_timLocationName, pt);
}
