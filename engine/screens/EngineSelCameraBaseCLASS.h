#pragma once

#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineToolAssetCLASS.h"
#include "lib/display/ClippedSpriteCLASS.h"

// The camera's base: a viewfinder picture (one still asset) that follows
// the mouse over the view, clipped to the view's rectangle. Ownership as for
// every element; main thread only.
class EngineSelCameraBaseCLASS : public EngineSelInvCLASS, public EngineToolViewCLASS {
public:
    // The view's rectangle on the screen.
    static const RectCLASS rcVIEW;

    explicit EngineSelCameraBaseCLASS(EngineContextCLASS& context) : EngineSelInvCLASS(context) {}
    // Takes a viewfinder still in the tool-view layer out of it.
    ~EngineSelCameraBaseCLASS() override;

    // The element's start, then the viewfinder asset is held.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // The element's stop, then the viewfinder asset goes.
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Shown for the first time: the viewfinder still becomes the sprite's
    // one frame, centred on the mouse.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // The viewfinder asset's id.
    virtual QuorID GetAssetId() const = 0;

    // The viewfinder sprite.
    ClippedSpriteCLASS& GetViewfinder() { return m_sprite; }
    // The viewfinder still; null when none is loaded.
    BitImageCLASS* GetViewfinderImage() const { return m_viewfinder.GetStill(); }

    // EngineToolViewCLASS
    Boolean IsShown() const override { return EngineElementCLASS::IsShown(); }
    void    SetShown(Boolean bShown) override { EngineElementCLASS::SetShown(bShown); }
    void    AddPicture(ImageLayerCLASS& layer) override;
    void    RemovePicture(ImageLayerCLASS& layer) override;

protected:
    // The graphics the tools show themselves through; null without one.
    EngineGraphicsCLASS* Graphics() const;

private:
    EngineToolAssetCLASS m_viewfinder;
    ClippedSpriteCLASS   m_sprite{TRUE, RectCLASS(), 1000};
};
