#include "lib/display/ImageCLASS.h"

Boolean ImageCLASS::Test()
{
    return TRUE;
}

ImageCLASS::~ImageCLASS() = default;

Boolean ImageCLASS::SupportsLoad()
{
    return TRUE;
}

Boolean ImageCLASS::SupportsInvalidate()
{
    return TRUE;
}

void ImageCLASS::Invalidate(const RegionCLASS& rgn)
{
    Invalidate(rgn.GetBoundRect());
}

// An empty rectangle changes nothing; otherwise the dirty rectangle grows
// to hold it.
void ImageCLASS::Invalidate(const RectCLASS& rc)
{
    m_rcDirty.Union(rc);
}

Boolean ImageCLASS::IsDirty()
{
    return !m_rcDirty.IsEmpty();
}

void ImageCLASS::Validate()
{
    m_rcDirty.SetEmpty();
}

RegionCLASS ImageCLASS::GetDirtyRegion()
{
    return RegionCLASS(m_rcDirty);
}

// The dirty rectangle stays set; the compositor validates after drawing.
Boolean ImageCLASS::GetDirtyClip(ClipCLASS& clip)
{
    if (!IsDirty())
        return FALSE;
    clip |= m_rcDirty;
    return TRUE;
}

Boolean ImageCLASS::SupportsRect()
{
    return TRUE;
}

Boolean ImageCLASS::SupportsBpp()
{
    return TRUE;
}

MediaType ImageCLASS::GetMediaType()
{
    return MType_Image;
}

Boolean ImageCLASS::SupportsDraw()
{
    return TRUE;
}
