/*
 * Builds a beam mask from the player's preferences and the properties kept in the context, then
 * hands it to the graphics as a picture. Build turns the beam letter into a scale and the
 * brightness letter into a level, and takes one of two paths: shading the mask itself, or making a
 * colour effect. Draw and Stop ask the graphics to show or hide this tool, and AddPicture and
 * RemovePicture do the work on the layer. The static setters only change the context's state, so a
 * picture already built keeps its old look until Build runs again.
 */
#include "engine/screens/EngineSelFlashlightInvCLASS.h"

#include <array>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// The mask-only form's shading by level: lighten (> 0), darken (< 0) with
// that grey, or neither.
constexpr std::array<LONG, 5> kMASK_SHADES = {238, 200, 0, -200, -238};
// Indexed by the same 0 to 4 that Level returns, so both tables must keep five entries.
constexpr std::array<BYTE, 5> kEFFECT_GREYS = {80, 128, 160, 200, 220};
// The effect form darkens the mask with this grey first.
constexpr BYTE byEFFECT_DARKEN = 200;

struct Letters {
    CHAR chBeam = 'M';
    CHAR chBrightness = 'M';
};

// Without preferences both letters stay 'M', which gives a scale of 0.72 (0.6 with the letter O)
// and one level above the base.
Letters PreferenceLetters(EngineContextCLASS& context)
{
    Letters                letters;
    const EnginePrefCLASS* pPrefs = EngineToolSupport::GetPreferences(context);
    if (pPrefs != nullptr) {
        letters.chBeam = pPrefs->GetFlashlightBeam();
        letters.chBrightness = static_cast<CHAR>(pPrefs->GetFlashlightBrightness());
    }
    return letters;
}

// The registered mask and the game data's properties, for as long as the
// context lives.
struct FlashlightState {
    QuorID                             idAsset = 0;
    EngineSelFlashlightInvCLASS::Props props;
};

FlashlightState& Registered(const EngineContextCLASS& context)
{
    return context.States().Get<FlashlightState>();
}

}  // namespace

EngineSelFlashlightInvCLASS::EngineSelFlashlightInvCLASS(EngineContextCLASS& context)
    : EngineSelViewPortInvCLASS(context, TRUE)
{
}

EngineSelFlashlightInvCLASS::~EngineSelFlashlightInvCLASS()
{
    // Runs before members and bases are destroyed, so virtual calls on this object still reach
    // this class while it leaves the layer.
    EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context());
    if (IsShown() && pGraphics != nullptr)
        pGraphics->ShowFlashlightView(this, FALSE);
}

void EngineSelFlashlightInvCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineToolSupport::SwitchTimedTexts(Context(), FALSE);
    EngineSelViewPortInvCLASS::Activate(msg, list);
}

void EngineSelFlashlightInvCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineSelViewPortInvCLASS::Deactivate(msg, list);
    EngineToolSupport::SwitchTimedTexts(Context(), TRUE);
}

void EngineSelFlashlightInvCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    // The layer must not keep an effect that is going.
    EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context());
    if (IsShown() && pGraphics != nullptr)
        pGraphics->ShowFlashlightView(this, FALSE);
    EngineSelViewPortInvCLASS::Stop(msg, list);
    // Freed only after the hide request above, because AddPicture lends the layer a raw pointer to
    // this effect.
    m_pfxLightenViewport.reset();
}

void EngineSelFlashlightInvCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineSelViewPortInvCLASS::Draw(msg, list);
    if (EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context()))
        pGraphics->ShowFlashlightView(this, msg.GetWord() != 0 ? TRUE : FALSE);
}

Boolean EngineSelFlashlightInvCLASS::SetProps(const EngineContextCLASS& context, Boolean bMaskOnly, Boolean bLetterO,
                                              LONG lBaseLevel)
{
    // The values are stored even when the result is FALSE; the next Build then picks them up.
    StoreProps(context, bMaskOnly, bLetterO, lBaseLevel);
    return GetCurrentToolMode(context) == Mode_Flashlight && GetSelectedItem(context) != nullptr ? TRUE : FALSE;
}

void EngineSelFlashlightInvCLASS::StoreProps(const EngineContextCLASS& context, Boolean bMaskOnly, Boolean bLetterO,
                                             LONG lBaseLevel)
{
    Registered(context).props = Props{bMaskOnly, bLetterO, lBaseLevel};
}

void EngineSelFlashlightInvCLASS::GetProps(const EngineContextCLASS& context, Boolean& bMaskOnly, Boolean& bLetterO,
                                           LONG& lBaseLevel)
{
    const Props& props = Registered(context).props;
    bMaskOnly = props.bMaskOnly;
    bLetterO = props.bLetterO;
    lBaseLevel = props.lBaseLevel;
}

EngineSelFlashlightInvCLASS::Props EngineSelFlashlightInvCLASS::GetProps(const EngineContextCLASS& context)
{
    return Registered(context).props;
}

void EngineSelFlashlightInvCLASS::RegAsset(const EngineContextCLASS& context, QuorID idAsset)
{
    Registered(context).idAsset = idAsset;
}

QuorID EngineSelFlashlightInvCLASS::GetRegAsset(const EngineContextCLASS& context)
{
    return Registered(context).idAsset;
}

QuorID EngineSelFlashlightInvCLASS::GetAssetId() const
{
    return GetRegAsset(Context());
}

// The letter O narrows 'M' from 0.72 to 0.6 and brings 'W' down from full size to the same 0.6,
// while 'S' is 0.45 either way.
double EngineSelFlashlightInvCLASS::MaskScale(CHAR chBeam, Boolean bLetterO)
{
    switch (chBeam) {
    case 'M':
        return bLetterO ? 0.6 : 0.72;
    case 'S':
        return 0.45;
    case 'W':
        return bLetterO ? 0.6 : 0;
    default:
        return 0;
    }
}

// A base of 0 to 2 plus an offset of 0 to 2 stays within 0 to 4, the range of the shade tables:
// base 2 with 'D' gives 4, base 0 with 'B' gives 0. A base outside the range gives the middle
// level 2, whatever the letter.
LONG EngineSelFlashlightInvCLASS::Level(LONG lBaseLevel, CHAR chBrightness)
{
    if (lBaseLevel < 0 || lBaseLevel > 2)
        return 2;
    const LONG lOffset = chBrightness == 'B' ? 0 : chBrightness == 'D' ? 2
                                                                       : 1;
    return lBaseLevel + lOffset;
}

BYTE EngineSelFlashlightInvCLASS::EffectGrey(LONG lLevel)
{
    // A level outside 0 to 4 throws std::out_of_range; a negative one becomes a huge index and
    // throws too.
    return kEFFECT_GREYS.at(std::size_t(lLevel));
}

void EngineSelFlashlightInvCLASS::Build()
{
    LoadViewPort();
    const Letters letters = PreferenceLetters(Context());
    const Props   props = GetProps(Context());
    if (!CopyMask(MaskScale(letters.chBeam, props.bLetterO)))
        return;
    const LONG lLevel = Level(props.lBaseLevel, letters.chBrightness);
    if (props.bMaskOnly) {
        // Base 1 with 'B' is level 1 and lightens with 200; base 1 with 'D' is level 3, whose -200
        // is negated before the cast to BYTE so that it darkens with 200. Level 2 leaves the mask
        // as copied.
        const LONG lShade = kMASK_SHADES.at(std::size_t(lLevel));
        if (lShade > 0)
            EngineToolSupport::CreateLightenMask(GetMask(), BYTE(lShade));
        else if (lShade < 0)
            EngineToolSupport::CreateDarkenMask(GetMask(), BYTE(-lShade));
        ApplyMask();
        return;
    }
    EngineToolSupport::CreateDarkenMask(GetMask(), byEFFECT_DARKEN);
    // Comes before the effect is made, since the effect takes the sprite's rectangles as they
    // stand at that moment.
    PlaceAtMask();
    const BYTE        byGrey = EffectGrey(lLevel);
    MediaSpriteCLASS& sprite = GetViewSprite();
    m_pfxLightenViewport = std::make_unique<ColorMaskFxCLASS>(sprite.GetRect(), sprite.GetDrawRect(), GetMask(),
                                                              RgbColorCLASS(byGrey, byGrey, byGrey));
}

void EngineSelFlashlightInvCLASS::AddPicture(ImageLayerCLASS& layer)
{
    MediaSpriteCLASS& sprite = GetViewSprite();
    layer.Insert(&sprite, PointCLASS(0, 0));
    // The effect is attached to the sprite, so the sprite goes in first. Without an effect, as
    // when CopyMask failed on the first Build, the sprite is shown plain.
    if (!GetProps(Context()).bMaskOnly && m_pfxLightenViewport != nullptr)
        Check(layer.AddFx(&sprite, m_pfxLightenViewport.get()), "imlyr.AddFx(&svpFlashlight,m_pfxLightenViewport)");
}

void EngineSelFlashlightInvCLASS::RemovePicture(ImageLayerCLASS& layer)
{
    (void)layer.Delete(&GetViewSprite());
}
