#include "lib/display/BitImageViewPortCLASS.h"

#include "lib/core/AssertFailed.h"

BitImageViewPortCLASS::BitImageViewPortCLASS(const BitImageViewPortCLASS& bvpCopy) : BitImageCLASS()
{
    *this = bvpCopy;
}

BitImageViewPortCLASS& BitImageViewPortCLASS::operator=(const BitImageViewPortCLASS& bvpCopy)
{
    if (this == &bvpCopy)
        return *this;
    if (!Load(bvpCopy.m_bsrf))
        AssertFailed("Load(bvpCopy.GetBitSurface())", __FILE__, __LINE__);
    if (!SetTransparency(bvpCopy.m_tp))
        AssertFailed("SetTransparency(bvpCopy.GetTransparency())", __FILE__, __LINE__);
    m_rcViewPort = bvpCopy.m_rcViewPort;
    return *this;
}

RectCLASS BitImageViewPortCLASS::GetRect()
{
    RectCLASS rc = m_rcViewPort;
    if (!rc.Intersect(GetFullRect()))
        return RectCLASS(0, 0, 0, 0);
    return rc;
}

Boolean BitImageViewPortCLASS::SetRect(const RectCLASS& rc)
{
    Invalidate();
    m_rcViewPort = rc;
    Invalidate();
    return TRUE;
}

Boolean BitImageViewPortCLASS::Test()
{
    return TRUE;
}
