/*
 * Keeps one transparency form at a time, with its colours in m_range and its mask in m_pbsrfMask.
 * The loaders call Unload first, so no mask or colour of the former form remains, then store their
 * value and set m_eTrans last. The getters check m_eTrans before reading m_range, because key,
 * blend colour and level share its first colour.
 */
#include "lib/display/TransparencyCLASS.h"

TransparencyCLASS::TransparencyCLASS(Boolean bAlphaChannel)
    : m_eTrans(bAlphaChannel ? Trans_AlphaChannel : Trans_None)
{
}

TransparencyCLASS::TransparencyCLASS(const BppCLASS& /*bpp*/) : m_eTrans(Trans_Auto) {}

TransparencyCLASS::TransparencyCLASS(const RgbColorCLASS& rgbKey) : m_range(rgbKey, RgbColorCLASS()), m_eTrans(Trans_ColorKey)
{
}

TransparencyCLASS::TransparencyCLASS(const ColorRangeCLASS& range) : m_range(range), m_eTrans(Trans_ColorRange) {}

// Copy assigns all three members, so the mask surface is shared, not duplicated.
TransparencyCLASS::TransparencyCLASS(const TransparencyCLASS& trans) : RootCLASS()
{
    Copy(trans);
}

TransparencyCLASS& TransparencyCLASS::operator=(const TransparencyCLASS& trans)
{
    if (this != &trans)
        Copy(trans);
    return *this;
}

void TransparencyCLASS::LoadColor(const RgbColorCLASS& rgbBlend)
{
    Unload();
    m_range.SetFirst(rgbBlend);
    m_eTrans = Trans_BlendColor;
}

void TransparencyCLASS::LoadColorKey(const RgbColorCLASS& rgbKey)
{
    Unload();
    m_range.SetFirst(rgbKey);
    m_eTrans = Trans_ColorKey;
}

void TransparencyCLASS::LoadColorRange(const ColorRangeCLASS& range)
{
    Unload();
    m_range = range;
    m_eTrans = Trans_ColorRange;
}

void TransparencyCLASS::LoadLevel(BYTE byLevel)
{
    Unload();
    // The level goes into all four channels, and GetAlphaLevel reads it back from the reserved
    // one: 128 is stored as (128, 128, 128, 128) and returned as 128.
    m_range.SetFirst(RgbColorCLASS(byLevel, byLevel, byLevel, byLevel));
    m_eTrans = Trans_Level;
}

void TransparencyCLASS::LoadAlphaChannel()
{
    Unload();
    m_eTrans = Trans_AlphaChannel;
}

void TransparencyCLASS::LoadAuto()
{
    Unload();
    m_eTrans = Trans_Auto;
}

void TransparencyCLASS::Unload()
{
    if (m_eTrans == Trans_None)
        return;
    m_pbsrfMask.reset();
    m_range = ColorRangeCLASS(RgbColorCLASS(RgbColorCLASS::Rgb_Black), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
    m_eTrans = Trans_None;
}

// Unlike Unload, this leaves the colours in m_range, where the getters no longer report them.
void TransparencyCLASS::Forget()
{
    m_pbsrfMask.reset();
    m_eTrans = Trans_None;
}

TransparencyCLASS& TransparencyCLASS::Copy(const TransparencyCLASS& trans)
{
    m_eTrans = trans.m_eTrans;
    m_pbsrfMask = trans.m_pbsrfMask;
    m_range = trans.m_range;
    return *this;
}

Boolean TransparencyCLASS::IsEqual(const TransparencyCLASS& trans) const
{
    // Masks compare by pointer, so two loaded separately from the same surface are unequal.
    return m_eTrans == trans.m_eTrans && m_pbsrfMask == trans.m_pbsrfMask && m_range == trans.m_range;
}

RgbColorCLASS TransparencyCLASS::GetKeyColor() const
{
    return m_eTrans == Trans_ColorKey || m_eTrans == Trans_ColorRange ? m_range.GetFirst() : RgbColorCLASS(0, 0, 0, 0);
}

RgbColorCLASS TransparencyCLASS::GetBlendColor() const
{
    return m_eTrans == Trans_BlendColor ? m_range.GetFirst() : RgbColorCLASS(0, 0, 0, 0);
}

ColorRangeCLASS TransparencyCLASS::GetColorRange() const
{
    return m_eTrans == Trans_ColorRange ? m_range : ColorRangeCLASS(RgbColorCLASS(0, 0, 0, 0), RgbColorCLASS(0, 0, 0, 0));
}

BYTE TransparencyCLASS::GetAlphaLevel() const
{
    return m_eTrans == Trans_Level ? m_range.GetFirst().GetReserved() : 0;
}
