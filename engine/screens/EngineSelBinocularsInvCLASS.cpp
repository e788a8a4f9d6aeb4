/*
 * Builds and shows the binoculars: a sprite of the scene, a mask and a magnify effect that joins
 * them. The mask's id is kept in the context's states, so it must be registered before a tool asks
 * for its asset. Build scales and places the mask, the first showing Draw makes the effect from
 * it, and AddPicture puts sprite and effect into a layer. Deactivate then brings back the movie
 * that belongs to the special-view value.
 */
#include "engine/screens/EngineSelBinocularsInvCLASS.h"

#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/AssertFailed.h"

namespace {

// The registered mask, for as long as the context lives.
struct BinocularsState {
    QuorID idAsset = 0;
};

// A missing variable reads as 0 and goes through the same lookups as a real value.
LONG SpecialViewValue(const EngineContextCLASS& context)
{
    SLVariableCLASS* pVariable = EngineViewCLASS::GetViewSpecialVariable(context);
    return pVariable != nullptr ? pVariable->GetLong() : 0;
}

}  // namespace

void EngineSelBinocularsInvCLASS::RegAsset(const EngineContextCLASS& context, QuorID idAsset)
{
    context.States().Get<BinocularsState>().idAsset = idAsset;
}

QuorID EngineSelBinocularsInvCLASS::GetRegAsset(const EngineContextCLASS& context)
{
    return context.States().Get<BinocularsState>().idAsset;
}

QuorID EngineSelBinocularsInvCLASS::GetAssetId() const
{
    return GetRegAsset(Context());
}

EngineSelBinocularsInvCLASS::EngineSelBinocularsInvCLASS(EngineContextCLASS& context, LONG lVariant)
    : EngineSelViewPortInvCLASS(context, TRUE), m_lVariant(lVariant)
{
    SetRect(rcVIEW);
    // Black is the key colour of the blend that GetBlendTransparency hands out.
    m_transBlend.LoadColorKey(RgbColorCLASS::Rgb_Black);
}

// Draw gave the graphics a pointer to this tool. It has to be withdrawn here, while the sprite and
// the effect still exist.
EngineSelBinocularsInvCLASS::~EngineSelBinocularsInvCLASS()
{
    EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context());
    if (IsShown() && pGraphics != nullptr)
        pGraphics->ShowBinocularsView(this, FALSE);
}

void EngineSelBinocularsInvCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineToolSupport::SwitchTimedTexts(Context(), FALSE);
    EngineSelViewPortInvCLASS::Activate(msg, list);
}

// Timed texts return last, after the tool is inactive and the movie swap has been asked for, which
// mirrors Activate switching them off first.
void EngineSelBinocularsInvCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineSelViewPortInvCLASS::Deactivate(msg, list);
    RestoreViewMovie(Context(), SpecialViewValue(Context()), list);
    EngineToolSupport::SwitchTimedTexts(Context(), TRUE);
}

const EngineSelViewIDs::SpecialViewSwap* EngineSelBinocularsInvCLASS::FindSwap(LONG lSpecialView)
{
    for (const EngineSelViewIDs::SpecialViewSwap& swap : EngineSelViewIDs::kSPECIAL_VIEW_SWAPS)
        if (swap.lValue == lSpecialView)
            return &swap;
    // Most callers' values need no swap entry to be valid: null simply leaves the movie alone in
    // RestoreViewMovie.
    return nullptr;
}

void EngineSelBinocularsInvCLASS::RestoreViewMovie(EngineContextCLASS& context, LONG lSpecialView,
                                                   MessageListCLASS& list)
{
    const EngineSelViewIDs::SpecialViewSwap* pSwap = FindSwap(lSpecialView);
    if (pSwap == nullptr)
        return;
    EngineControllerCLASS* pController = context.Controller();
    // There are two kinds of swap. A play asset is looked up by its old id and replaced by the new
    // one; otherwise the first view takes the new movie and the old id plays no part.
    if (pSwap->bPlayAsset) {
        if (pController != nullptr)
            EnginePlayAssetCLASS::SwapMovie(*pController, pSwap->idOld, pSwap->idNew, list);
        return;
    }
    auto* pView = pController != nullptr ? dynamic_cast<EngineViewCLASS*>(pController->GetFirstOfKind(Kind_View))
                                         : nullptr;
    if (pView != nullptr)
        pView->SwapMovie(pSwap->idNew, list);
}

// The variable is read on each call, so the answer changes with it and should not be kept.
RectCLASS EngineSelBinocularsInvCLASS::GetRect() const
{
    return SpecialViewValue(Context()) == EngineSelViewIDs::lSPECIAL_VIEW_NO_RECT ? RectCLASS() : EngineSelInvCLASS::GetRect();
}

double EngineSelBinocularsInvCLASS::MaskScale(CHAR chBeam)
{
    switch (chBeam) {
    case 'M':
        return 0.75;
    case 'S':
        return 0.53;
    default:
        return 0;
    }
}

void EngineSelBinocularsInvCLASS::Build()
{
    LoadViewPort();
    // Without preferences the beam counts as 'M', which gives a scale of 0.75.
    const EnginePrefCLASS* pPrefs = EngineToolSupport::GetPreferences(Context());
    if (!CopyMask(MaskScale(pPrefs != nullptr ? pPrefs->GetFlashlightBeam() : 'M')))
        return;
    PlaceAtMask();
}

void EngineSelBinocularsInvCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineSelViewPortInvCLASS::Draw(msg, list);
    const Boolean bOn = msg.GetWord() != 0 ? TRUE : FALSE;
    // The effect is made once, at the first show, and kept for later ones. If the mask is not
    // loaded, the show ends here and the graphics hear nothing; a hide skips this block and still
    // reaches them.
    if (bOn && m_pfxMagnify == nullptr) {
        if (!GetMask().IsLoaded())
            return;
        MediaSpriteCLASS& sprite = GetViewSprite();
        m_pfxMagnify =
            std::make_unique<MagnifyFxCLASS>(sprite.GetRect(), sprite.GetDrawRect(), lMAGNIFY_FACTOR, GetMask());
    }
    if (EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context()))
        pGraphics->ShowBinocularsView(this, bOn);
}

void EngineSelBinocularsInvCLASS::AddPicture(ImageLayerCLASS& layer)
{
    MediaSpriteCLASS& sprite = GetViewSprite();
    // The sprite goes in first because the effect is attached to it within the layer. The layer
    // gets only a plain pointer to the effect, which stays owned by this tool.
    layer.Insert(&sprite, PointCLASS(0, 0));
    if (m_pfxMagnify != nullptr)
        Check(layer.AddFx(&sprite, m_pfxMagnify.get()), "imlyr.AddFx(&svpBinoculars,m_pfxMagnify)");
}

void EngineSelBinocularsInvCLASS::RemovePicture(ImageLayerCLASS& layer)
{
    (void)layer.Delete(&GetViewSprite());
}
