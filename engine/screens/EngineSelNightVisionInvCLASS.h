#pragma once

#include "engine/screens/EngineSelAssetInvCLASS.h"

// The night-vision goggles in hand: their picture over the view area while
// the graphics tints the letterbox. Owned by the controller once posted;
// main thread only.
class EngineSelNightVisionInvCLASS final : public EngineSelAssetInvCLASS {
public:
    explicit EngineSelNightVisionInvCLASS(EngineContextCLASS& context) : EngineSelAssetInvCLASS(context) {}
    // A tool deleted while shown leaves the tool layer first.
    ~EngineSelNightVisionInvCLASS() override;

    Boolean Test() override { return TRUE; }
    // Timed texts off, then the root's activation.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The root's deactivation, then timed texts on.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The picture leaves the screen before the asset goes.
    void   Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    void   Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    LONG   GetToolType() const override { return Type_NightVision; }
    QuorID GetAssetId() const override;

    // EngineToolViewCLASS: the picture at the view area's corner.
    void AddPicture(ImageLayerCLASS& layer) override;
    void RemovePicture(ImageLayerCLASS& layer) override;

    // The night-vision picture, registered by the game data; the context
    // keeps it.
    static void   RegAsset(const EngineContextCLASS& context, QuorID idAsset);
    static QuorID GetRegAsset(const EngineContextCLASS& context);

private:
    MediaCLASS* m_pShownPicture = nullptr;  // the picture in the layer; borrowed from the asset
};
