#pragma once

#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineToolSupport.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/MediaSpriteCLASS.h"

// A tool that shows a masked copy of the scene: a view port over the
// letterbox's surface, placed on the screen by a sprite, and the still image
// of its mask asset. The mask the tool works with is its own copy, so the
// asset's picture is never changed by a build. Owned by the controller once
// posted; main thread only.
class EngineSelViewPortInvCLASS : public EngineSelInvCLASS, public EngineToolViewCLASS {
public:
    EngineSelViewPortInvCLASS(EngineContextCLASS& context, Boolean bHasMaskAsset);

    // Loads the mask asset (when the tool has one).
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Lets the mask asset go.
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Builds the picture at the first draw message with its flag on.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // The view port, then the mask when the tool has one.
    virtual void   Build();
    virtual void   LoadViewPort();
    virtual void   ApplyMask();
    virtual QuorID GetAssetId() const = 0;

    // EngineToolViewCLASS: the element's shown flag; the tools put their
    // own pictures into the layer.
    Boolean IsShown() const override { return EngineElementCLASS::IsShown(); }
    void    SetShown(Boolean bShown) override { EngineElementCLASS::SetShown(bShown); }

    // Holds the element as the mask asset (an engine asset reference whose
    // media is loaded); for tests, which start it themselves.
    void                   HoldMaskAsset(EngineElementCLASS* pAssetRef) { EngineToolSupport::Hold(pAssetRef, m_pAsset); }
    BitImageViewPortCLASS& GetViewPort() { return m_bvpCurrView; }
    MediaSpriteCLASS&      GetViewSprite() { return m_svpView; }
    // The tool's own mask: a copy of the asset's, scaled or shaded by the
    // tool; empty until built.
    BitImageCLASS& GetMask() { return m_bimMask; }

protected:
    // The asset's still image; null without one.
    BitImageCLASS* GetAssetImage() const { return EngineToolSupport::GetStill(m_pAsset); }
    // Copies the asset's image into the tool's mask, scaled by the factor
    // (0 keeps its size); FALSE without an image.
    Boolean CopyMask(double dFactor);
    // The view port shows the mask's rectangle, and the sprite's hot spot is
    // the mask's centre plus the view area's corner and the game view
    // origin.
    void PlaceAtMask();

private:
    Boolean                         m_bHasMaskAsset;
    BitImageViewPortCLASS           m_bvpCurrView;
    MediaSpriteCLASS                m_svpView;
    EngineToolSupport::AssetRefHold m_pAsset;
    BitImageCLASS                   m_bimMask;
};
