#pragma once

#include <memory>

#include "engine/screens/EngineSelViewIDs.h"
#include "engine/screens/EngineSelViewPortInvCLASS.h"
#include "lib/display/MagnifyFxCLASS.h"

// The binoculars in hand: the scene magnified twice through the binocular
// mask (scaled by the beam preference), with the letterbox blended around
// it. Putting them away restores the view's normal movie by the special-view
// value. Owned by the controller once posted; main thread only.
class EngineSelBinocularsInvCLASS final : public EngineSelViewPortInvCLASS {
public:
    static constexpr LONG lMAGNIFY_FACTOR = 2;

    explicit EngineSelBinocularsInvCLASS(EngineContextCLASS& context, LONG lVariant = 0);
    // A tool deleted while shown leaves the tool layer first.
    ~EngineSelBinocularsInvCLASS() override;

    Boolean Test() override { return TRUE; }
    // Timed texts off, then the root's activation.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The root's deactivation, the view's movie restored, timed texts on.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    LONG GetToolType() const override { return Type_Binoculars; }
    // Empty while the special-view value is 7878, else the view area.
    RectCLASS GetRect() const;
    // The view port, the mask scaled and placed; no transparency: the
    // magnify effect takes the mask.
    void   Build() override;
    QuorID GetAssetId() const override;

    // EngineToolViewCLASS.
    void                     AddPicture(ImageLayerCLASS& layer) override;
    void                     RemovePicture(ImageLayerCLASS& layer) override;
    const TransparencyCLASS* GetBlendTransparency() const override { return &m_transBlend; }

    // The mask asset, registered by the game data; the context keeps it.
    static void   RegAsset(const EngineContextCLASS& context, QuorID idAsset);
    static QuorID GetRegAsset(const EngineContextCLASS& context);
    // The mask's scale for the beam letter; 0 leaves it at its size.
    static double MaskScale(CHAR chBeam);
    // The swap for a special-view value; null when none is made.
    static const EngineSelViewIDs::SpecialViewSwap* FindSwap(LONG lSpecialView);
    // Swaps the movie (of the context's view) as the special-view value asks.
    static void RestoreViewMovie(EngineContextCLASS& context, LONG lSpecialView, MessageListCLASS& list);

    MagnifyFxCLASS* GetMagnify() const { return m_pfxMagnify.get(); }
    // The variant the tool was made as (always 0).
    LONG GetVariant() const { return m_lVariant; }

private:
    LONG                            m_lVariant;
    std::unique_ptr<MagnifyFxCLASS> m_pfxMagnify;
    TransparencyCLASS               m_transBlend;
};
