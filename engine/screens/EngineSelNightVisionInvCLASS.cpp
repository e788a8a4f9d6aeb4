/*
 * Puts the registered picture over the view area while the tool is drawn and takes it off when the
 * tool stops or is deleted. The asset id lives in the context, so it can be registered before a
 * tool exists and serves each one made there. Draw, Stop and the destructor go through the
 * graphics, while AddPicture and RemovePicture change the layer. Timed texts are off from Activate
 * to Deactivate.
 */
#include "engine/screens/EngineSelNightVisionInvCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "lib/display/ImageLayerCLASS.h"

namespace {

// The registered picture, for as long as the context lives.
struct NightVisionState {
    QuorID idAsset = 0;
};

}  // namespace

void EngineSelNightVisionInvCLASS::RegAsset(const EngineContextCLASS& context, QuorID idAsset)
{
    context.States().Get<NightVisionState>().idAsset = idAsset;
}

QuorID EngineSelNightVisionInvCLASS::GetRegAsset(const EngineContextCLASS& context)
{
    return context.States().Get<NightVisionState>().idAsset;
}

QuorID EngineSelNightVisionInvCLASS::GetAssetId() const
{
    return GetRegAsset(Context());
}

EngineSelNightVisionInvCLASS::~EngineSelNightVisionInvCLASS()
{
    EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context());
    if (IsShown() && pGraphics != nullptr)
        pGraphics->ShowNightVisionView(this, FALSE);
}

void EngineSelNightVisionInvCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineToolSupport::SwitchTimedTexts(Context(), FALSE);
    EngineSelAssetInvCLASS::Activate(msg, list);
}

void EngineSelNightVisionInvCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineSelAssetInvCLASS::Deactivate(msg, list);
    EngineToolSupport::SwitchTimedTexts(Context(), TRUE);
}

void EngineSelNightVisionInvCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context());
    // Must come before the base's Stop, because the layer holds a picture borrowed from the asset.
    if (IsShown() && pGraphics != nullptr)
        pGraphics->ShowNightVisionView(this, FALSE);
    EngineSelAssetInvCLASS::Stop(msg, list);
}

void EngineSelNightVisionInvCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineSelAssetInvCLASS::Draw(msg, list);
    if (EngineGraphicsCLASS* pGraphics = EngineToolSupport::GetGraphics(Context()))
        pGraphics->ShowNightVisionView(this, msg.GetWord() != 0 ? TRUE : FALSE);
}

void EngineSelNightVisionInvCLASS::AddPicture(ImageLayerCLASS& layer)
{
    BitImageCLASS* pPicture = GetPicture();
    if (pPicture == nullptr)
        return;
    const RectCLASS& rcArea = EngineToolSupport::rcVIEW_AREA;
    layer.Insert(pPicture, PointCLASS(rcArea.Left(), rcArea.Top()));
    // Remembers exactly what was inserted, so that RemovePicture deletes that picture without
    // asking the asset for it again.
    m_pShownPicture = pPicture;
}

void EngineSelNightVisionInvCLASS::RemovePicture(ImageLayerCLASS& layer)
{
    if (m_pShownPicture != nullptr)
        (void)layer.Delete(m_pShownPicture);
    // Clearing the pointer makes a second removal do nothing, as does a removal after AddPicture
    // found no picture.
    m_pShownPicture = nullptr;
}
