#pragma once

#include "engine/app/EngineGameLinksCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineGameStateCLASS;
class SLGameDataCLASS;
class SLTitleCLASS;
class SLVariableCLASS;

// The engine object of the title (kind 0), made by every reset. Its
// activation builds what play starts with: the place objects of the start
// place, or of the saved place with the saved presentation (screen,
// playing assets, timers, inventory, icons, evidence, hint, credits, tint,
// conversation). It queues them in a start list that travels inside a
// disc-swap request, so that play starts only with the right disc in.
// Ownership as for every element; main thread only.
class EngineTitleCLASS final : public EngineObjectCLASS {
public:
    // Wraps the title (null: none) with its trigger list; the game state
    // and the links are borrowed and outlive the title.
    EngineTitleCLASS(EngineContextCLASS& context, SLTitleCLASS* pTitle, EngineGameStateCLASS& gameState,
                     EngineGameLinksCLASS* pLinks, SLGameDataCLASS* pGameData);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Title; }
    void    Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;

    void BuildStartState(MessageListCLASS& list);
    void RestoreState(MessageListCLASS& start, Boolean bRestoring);

    // The game variable that holds the player's selected inventory item,
    // kept by the context: held (counted) until replaced; null lets go of
    // it.
    static void SetSelectionVariable(const EngineContextCLASS& context, SLVariableCLASS* pVariable);
    // The selection variable; null when none is held. Borrowed.
    static SLVariableCLASS* GetSelectionVariable(const EngineContextCLASS& context);
    // Stores the item in the selection variable, when there is one.
    static void SetSelectedItem(const EngineContextCLASS& context, QuorID idItem);

private:
    EngineGameStateCLASS& m_gameState;
    EngineGameLinksCLASS* m_pLinks;
    SLGameDataCLASS*      m_pGameData;
    // Answers for the links when none were given.
    EngineGameLinksCLASS m_NeutralLinks;
};
