#pragma once

#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineToolSupport.h"

// A tool that shows one asset, held while the tool is started. Owned by the
// controller once posted; main thread only.
class EngineSelAssetInvCLASS : public EngineSelInvCLASS, public EngineToolViewCLASS {
public:
    explicit EngineSelAssetInvCLASS(EngineContextCLASS& context) : EngineSelInvCLASS(context) {}

    // Loads the asset.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Lets the asset go.
    void           Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    virtual QuorID GetAssetId() const = 0;

    // EngineToolViewCLASS: the element's shown flag.
    Boolean IsShown() const override { return EngineElementCLASS::IsShown(); }
    void    SetShown(Boolean bShown) override { EngineElementCLASS::SetShown(bShown); }

    // Holds the element as the asset (tests, which start it themselves).
    void HoldAsset(EngineElementCLASS* pAssetRef) { EngineToolSupport::Hold(pAssetRef, m_pAsset); }
    // The asset's picture: its still image, or null.
    BitImageCLASS* GetPicture() const { return EngineToolSupport::GetStill(m_pAsset); }

private:
    EngineToolSupport::AssetRefHold m_pAsset;
};
