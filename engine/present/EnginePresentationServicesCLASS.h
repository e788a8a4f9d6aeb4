#pragma once

#include "engine/app/EngineActionServicesCLASS.h"

class EngineContextCLASS;
class InterfaceItemMakerCLASS;
class InterfaceLayoutMakerCLASS;

// The engine actions' services of the presentation, with the engine context
// they hand the elements they make: play assets and engine
// views with their saved records, navigation links, the stop of an
// engine asset reference's media and, when a maker of engine interface
// items is given, the enabling of interface items, and when a maker of
// interface layouts is given, the layouts and the removal of their items.
// Every other service
// keeps its neutral answer. The presentation factory makes it and the
// application installs it (EngineActionServicesCLASS::Install); main thread
// only.
class EnginePresentationServicesCLASS : public EngineActionServicesCLASS {
public:
    // The context and the makers are borrowed; null makers: interface
    // items, or layouts, keep the neutral answers.
    explicit EnginePresentationServicesCLASS(EngineContextCLASS&        context,
                                             InterfaceItemMakerCLASS*   pItemMaker = nullptr,
                                             InterfaceLayoutMakerCLASS* pLayoutMaker = nullptr)
        : EngineActionServicesCLASS(context), m_Context(context), m_pItemMaker(pItemMaker), m_pLayoutMaker(pLayoutMaker)
    {
    }

    EngineContextCLASS& Context() const { return m_Context; }

    // A play asset without owner, skippable, placed at the sound position
    // when one is given.
    EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop, const PointCLASS* pSoundPosition) override;
    // The same, looping as the record says, its media starting at the
    // record's time (which may be the "none" of a play asset's start).
    EngineElementCLASS* CreateSavedPlayAsset(SLAssetRefCLASS& ref, const PlayAssetRecord& record) override;
    Boolean             GetPlayAssetRecord(EngineElementCLASS& playAsset, PlayAssetRecord& record) override;
    // Clears the loop flag and stops the media; the play asset then ends at
    // the next frame as a finished clip does, so that the asset can be
    // played again.
    void StopPlayAsset(EngineElementCLASS& playAsset) override;
    // Stops the movie of an engine asset reference where it is; another
    // element is left alone.
    void                StopAssetRef(EngineElementCLASS& assetRef) override;
    EngineElementCLASS* CreateView(SLViewCLASS& view, ULONG ulStartMs) override;
    Boolean             GetViewMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record) override;
    EngineElementCLASS* CreateNav(SLNavCLASS& nav) override;
    // The first shown layout listing the id gets a new engine item, through
    // the maker; nothing without one.
    void CreateInterfaceItem(SLActionCLASS& action, QuorID id, MessageListCLASS& list) override;
    // The inventory panel over its rectangle at the bottom of the screen.
    EngineElementCLASS* CreateInventoryPanel(Boolean bNoRolloverShow) override;
    // Through the maker of layouts; the neutral answers without one.
    EngineElementCLASS* CreateIFaceLayout(SLIFaceLayoutCLASS& layout) override;
    Boolean             RemoveLayoutItem(EngineElementCLASS& layout, EngineElementCLASS& item) override;

private:
    EngineContextCLASS&        m_Context;
    InterfaceItemMakerCLASS*   m_pItemMaker;
    InterfaceLayoutMakerCLASS* m_pLayoutMaker;
};
