#pragma once

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EngineIconEnableSteps.h"
#include "engine/present/EnginePresentationServicesCLASS.h"

// The presentation's engine-action services with the engine classes the
// player interacts with: character views, explorables, conversations,
// icons and cursors. They are also the objects the enable steps of the icons
// make. They own the interaction's run state and put it into the context
// while they live. The interaction factory makes them; main thread only.
class EngineInteractionServicesCLASS : public EnginePresentationServicesCLASS, public EnableStepObjectsCLASS {
public:
    // As the presentation's services; the context must outlive them.
    explicit EngineInteractionServicesCLASS(EngineContextCLASS&        context,
                                            InterfaceItemMakerCLASS*   pItemMaker = nullptr,
                                            InterfaceLayoutMakerCLASS* pLayoutMaker = nullptr)
        : EnginePresentationServicesCLASS(context, pItemMaker, pLayoutMaker)
    {
    }

    // The context's services as the enable steps' objects; null when they
    // are not these.
    static EnableStepObjectsCLASS* GetEnableStepObjects(const EngineContextCLASS& context);

    // Icons.
    EngineElementCLASS* CreateActionIcon(SLIconCLASS& icon) override;
    EngineElementCLASS* CreateEmotionIcon(SLIconCLASS& icon) override;
    // An ordinary evidence icon (kit state 0).
    EngineElementCLASS* CreateEvidenceIcon(SLIconCLASS& icon) override;
    // The enable step of idea icons with the id.
    void CreateIdeaIcon(SLActionCLASS& action, QuorID id, MessageListCLASS& list) override;
    void RemoveEvidenceIcon(SLIconCLASS& icon, MessageListCLASS& list) override;
    void RemoveIdeaIcon(SLIconCLASS& icon, MessageListCLASS& list) override;
    // The idea-icon strip.
    EngineElementCLASS* CreateRectIcon() override;

    // The enable steps' objects.
    EngineElementCLASS* CreateIdeaIcon(SLIconCLASS& icon) override;
    EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& /*item*/) override { return nullptr; }
    // TRUE when the character view whose conversation list is open has a
    // conversation for the idea icon.
    Boolean CanTakeIdeaIcon(EngineElementCLASS& convList, EngineElementCLASS& ideaIcon) override;
    void    DeselectInventory(EngineElementCLASS& /*holder*/, MessageListCLASS& /*list*/) override {}

    // Talk: the dialog box, conversations and their responses.
    void                OpenConversationList(EngineElementCLASS& charView, MessageListCLASS& list) override;
    void                CloseConversationList(MessageListCLASS& list) override;
    EngineElementCLASS* CreateDirectConversation(SLConversationCLASS& conversation) override;
    EngineElementCLASS* CreateConversation(SLConversationCLASS& conversation) override;
    EngineElementCLASS* GetResponseParent(EngineElementCLASS& response) override;

    // Character views and explorables.
    EngineElementCLASS* CreateCharView(SLCharViewCLASS& charView, Boolean bArrival) override;
    EngineElementCLASS* CreateExplorable(SLExplorableCLASS& explorable) override;
};
