#pragma once

#include "engine/app/EngineActionServicesCLASS.h"

class InterfaceItemMakerCLASS;

// The engine actions' services of the presentation: play assets, engine
// views with their saved movie records, the stop of an engine asset
// reference's media and, when a maker of engine interface items is given,
// the enabling of interface items. Every other service keeps its neutral
// answer. The presentation factory makes it and the application installs
// it (EngineActionServicesCLASS::Install); main thread only.
class EnginePresentationServicesCLASS : public EngineActionServicesCLASS {
public:
    // The maker of engine interface items is borrowed; null: interface
    // items keep the neutral answer.
    explicit EnginePresentationServicesCLASS(InterfaceItemMakerCLASS* pItemMaker = nullptr) : m_pItemMaker(pItemMaker)
    {
    }

    // A play asset without owner, skippable, placed at the sound position
    // when one is given.
    EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop, const PointCLASS* pSoundPosition) override;
    // Clears the loop flag and stops the media; the play asset then ends at
    // the next frame as a finished clip does, so that the asset can be
    // played again.
    void StopPlayAsset(EngineElementCLASS& playAsset) override;
    // Stops the movie of an engine asset reference where it is; another
    // element is left alone.
    void                StopAssetRef(EngineElementCLASS& assetRef) override;
    EngineElementCLASS* CreateView(SLViewCLASS& view, ULONG ulStartMs) override;
    Boolean             GetViewMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record) override;
    // The first shown layout listing the id gets a new engine item, through
    // the maker; nothing without one.
    void CreateInterfaceItem(SLActionCLASS& action, QuorID id, MessageListCLASS& list) override;
    // The inventory panel over its rectangle at the bottom of the screen.
    EngineElementCLASS* CreateInventoryPanel(Boolean bNoRolloverShow) override;

private:
    InterfaceItemMakerCLASS* m_pItemMaker;
};
