#pragma once

#include <memory>

#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/display/ColorRangeCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

class BitSurfaceCLASS;
class ClipCLASS;

// How a blit lays its source over the destination: opaquely, around a key
// colour, through a mask surface, by the source's alpha channel, mixed
// with a blend colour or a uniform level, or left for the image to decide.
// A value passed to every blit; the mask forms hold a mask surface that
// shares its pixels with the surface it was loaded from, and copies of a
// transparency share that mask surface. Main thread only.
class TransparencyCLASS : public RootCLASS {
public:
    enum TransType : ULONG {
        Trans_None = 0,
        Trans_ColorKey = 1,      // source pixels of the key colour are left out
        Trans_ColorRange = 2,    // keyed on the range's first colour
        Trans_AlphaChannel = 3,  // weighted by the source's alpha byte
        Trans_MonoMask = 4,      // a one-bit mask selects the source pixels
        Trans_Mask = 5,          // an 8-bit mask weighs each source pixel
        Trans_BlendColor = 6,    // each channel weighted by the blend colour's
        Trans_Level = 7,         // one weight for the whole source
        Trans_Auto = 8,          // the image chooses when it is given this form
        // The same forms under their other names.
        Trans_Color = Trans_ColorKey,
        Trans_AlphaMask = Trans_Mask,
        Trans_Blend = Trans_BlendColor,
        Trans_AlphaLevel = Trans_Level,
    };

    TransparencyCLASS() = default;
    explicit TransparencyCLASS(Boolean bAlphaChannel);
    explicit TransparencyCLASS(const BppCLASS& bpp);  // the automatic form; the depth is not read
    explicit TransparencyCLASS(const RgbColorCLASS& rgbKey);
    explicit TransparencyCLASS(const ColorRangeCLASS& range);
    // A mask loaded from a surface as Load does; a failed mono conversion
    // is reported to the assertion handler.
    TransparencyCLASS(const BitSurfaceCLASS& bsrfLoad, Boolean bMono);
    TransparencyCLASS(const BitSurfaceCLASS& bsrfLoad, const RgbColorCLASS& rgbTransparent, Boolean bMono);
    TransparencyCLASS(const TransparencyCLASS& trans);
    TransparencyCLASS& operator=(const TransparencyCLASS& trans);
    virtual ~TransparencyCLASS() = default;

    Boolean Test() override { return TRUE; }

    // The mask forms: Trans_MonoMask (converted to one bit per pixel, the
    // conversion's answer is the result) or Trans_Mask (the surface's
    // pixels themselves; TRUE).
    Boolean Load(const BitSurfaceCLASS& bsrfLoad, Boolean bMono);
    Boolean Load(const BitSurfaceCLASS& bsrfLoad, const RgbColorCLASS& rgbTransparent, Boolean bMono);
    // Each loader unloads first.
    void LoadColor(const RgbColorCLASS& rgbBlend);
    void LoadColorKey(const RgbColorCLASS& rgbKey);
    void LoadColorRange(const ColorRangeCLASS& range);
    void LoadLevel(BYTE byLevel);
    void LoadAlphaChannel();
    void LoadAuto();
    void LoadKeyColor(const RgbColorCLASS& rgbKey) { LoadColorKey(rgbKey); }
    void SetAlphaLevel(BYTE byLevel) { LoadLevel(byLevel); }
    void SetAlphaChannel() { LoadAlphaChannel(); }
    void SetAuto() { LoadAuto(); }

    // Back to Trans_None with both colours black and no mask; a
    // Trans_None object is left as it is.
    void Unload();
    // Drops the mask without deleting it (its new holder took it over) and
    // becomes Trans_None.
    void               Forget();
    TransparencyCLASS& Copy(const TransparencyCLASS& trans);

    // Same form, same mask surface and same colours.
    Boolean IsEqual(const TransparencyCLASS& trans) const;
    Boolean operator==(const TransparencyCLASS& trans) const { return IsEqual(trans); }
    Boolean operator!=(const TransparencyCLASS& trans) const { return !IsEqual(trans); }
    Boolean IsSet() const { return m_eTrans != Trans_None; }
    ULONG   GetMode() const { return m_eTrans; }
    ULONG   GetKind() const { return m_eTrans; }

    // The key colour (forms 1 and 2), blend colour (6), range (2) and level
    // (7); zero in every other form.
    RgbColorCLASS   GetKeyColor() const;
    RgbColorCLASS   GetBlendColor() const;
    ColorRangeCLASS GetColorRange() const;
    BYTE            GetAlphaLevel() const;

    BitSurfaceCLASS* GetMask() const { return m_pbsrfMask.get(); }
    // The mask's size in kilobytes and rectangle; 0 and empty without one.
    ULONG     GetKBytes() const;
    RectCLASS GetRect() const;
    ULONG     GetMaskKBytes() const { return GetKBytes(); }
    RectCLASS GetMaskRect() const { return GetRect(); }
    // Draws the mask itself, without transparency; FALSE without a mask.
    Boolean BlastTo(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                    const ClipCLASS& clip) const;

private:
    Boolean m_LoadMask(const BitSurfaceCLASS& bsrfLoad, const RgbColorCLASS* pRgbTransparent, Boolean bMono);

    std::shared_ptr<BitSurfaceCLASS> m_pbsrfMask;
    ColorRangeCLASS                  m_range;
    ULONG                            m_eTrans = Trans_None;
};
