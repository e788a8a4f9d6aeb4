#include "engine/screens/EngineSelFlashlightInvCLASS.h"

#include <array>

#include "engine/app/EnginePrefCLASS.h"
#include "lib/core/AssertFailed.h"

QuorID                             EngineSelFlashlightInvCLASS::m_idAsset = 0;
EngineSelFlashlightInvCLASS::Props EngineSelFlashlightInvCLASS::m_props;

namespace {

// The mask-only form's shading by level: lighten (> 0), darken (< 0) with
// that grey, or neither.
constexpr std::array<LONG, 5> kMASK_SHADES = {238, 200, 0, -200, -238};
constexpr std::array<BYTE, 5> kEFFECT_GREYS = {80, 128, 160, 200, 220};
// The effect form darkens the mask with this grey first.
constexpr BYTE byEFFECT_DARKEN = 200;

struct Letters {
    CHAR chBeam = 'M';
    CHAR chBrightness = 'M';
};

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

}  // namespace

EngineSelFlashlightInvCLASS::EngineSelFlashlightInvCLASS(EngineContextCLASS& context)
    : EngineSelViewPortInvCLASS(context, TRUE)
{
}

EngineSelFlashlightInvCLASS::~EngineSelFlashlightInvCLASS()
{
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
    StoreProps(bMaskOnly, bLetterO, lBaseLevel);
    return GetCurrentToolMode(context) == Mode_Flashlight && GetSelectedItem(context) != nullptr ? TRUE : FALSE;
}

void EngineSelFlashlightInvCLASS::GetProps(Boolean& bMaskOnly, Boolean& bLetterO, LONG& lBaseLevel)
{
    bMaskOnly = m_props.bMaskOnly;
    bLetterO = m_props.bLetterO;
    lBaseLevel = m_props.lBaseLevel;
}

void EngineSelFlashlightInvCLASS::ResetStatics()
{
    m_idAsset = 0;
    m_props = Props();
}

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
    return kEFFECT_GREYS.at(std::size_t(lLevel));
}

void EngineSelFlashlightInvCLASS::Build()
{
    LoadViewPort();
    const Letters letters = PreferenceLetters(Context());
    if (!CopyMask(MaskScale(letters.chBeam, m_props.bLetterO)))
        return;
    const LONG lLevel = Level(m_props.lBaseLevel, letters.chBrightness);
    if (m_props.bMaskOnly) {
        const LONG lShade = kMASK_SHADES.at(std::size_t(lLevel));
        if (lShade > 0)
            EngineToolSupport::CreateLightenMask(GetMask(), BYTE(lShade));
        else if (lShade < 0)
            EngineToolSupport::CreateDarkenMask(GetMask(), BYTE(-lShade));
        ApplyMask();
        return;
    }
    EngineToolSupport::CreateDarkenMask(GetMask(), byEFFECT_DARKEN);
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
    if (!m_props.bMaskOnly && m_pfxLightenViewport != nullptr)
        Check(layer.AddFx(&sprite, m_pfxLightenViewport.get()), "imlyr.AddFx(&svpFlashlight,m_pfxLightenViewport)");
}

void EngineSelFlashlightInvCLASS::RemovePicture(ImageLayerCLASS& layer)
{
    (void)layer.Delete(&GetViewSprite());
}
