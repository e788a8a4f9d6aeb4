#pragma once

#include "engine/kernel/EngineObjectCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/persist/tPersistentRef.h"

class EngineGameLinksCLASS;
class MessageListCLASS;
class SLConvHistEntryCLASS;
class SLConversationCLASS;
class SLConversationHistoryCLASS;
class SLGameDataCLASS;
class SLAssetRefCLASS;
class SLGameStateCLASS;

// The engine object over the working database's game state (kind 10): it
// writes the running presentation (place, playing assets, inventory,
// evidence, timers, layout, enable records) into the game state before a
// save, answers the trigger mode and holds the restore flag and the place
// of a disc swap. Owned by the application for the whole run, never
// activated or released through messages; the game object makes it wrap
// each new working copy's game state. Main thread only.
class EngineGameStateCLASS final : public EngineObjectCLASS {
public:
    explicit EngineGameStateCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_GameState; }

    // The links it reads the presentation through; borrowed, null: neutral.
    void SetLinks(EngineGameLinksCLASS* pLinks) { m_pLinks = pLinks; }
    // Wraps the game state (null: none) of the container, forgetting the
    // place of an earlier disc swap.
    void              Wrap(SLGameStateCLASS* pState, SLGameDataCLASS* pGameData);
    SLGameStateCLASS* GetState() const;

    // Writes the presentation into the game state and commits the working
    // database. FALSE when the commit failed; TRUE without a game state.
    [[nodiscard]] Boolean SaveState(MessageListCLASS& list);

    Boolean IsRestoring() const { return m_bRestoring; }
    // Stores the new restore flag; answers the old one.
    Boolean ExchangeRestoring(Boolean bRestoring);
    // The place a disc swap goes to; it stands in for the live place while
    // the swap waits and, after a swap that set the disc without going
    // there, until the player stands at a place again.
    void    SetPendingPlace(Boolean bPending, QuorID idNode, QuorID idLocation, QuorID idViewPoint, QuorID idView);
    Boolean HasPendingPlace() const { return m_bPendingPlace; }
    // The ids of the game-data objects of the first live elements of kinds
    // 1 to 4; 0 for each absent.
    void GetCurrentPlaceIds(QuorID& idNode, QuorID& idLocation, QuorID& idViewPoint, QuorID& idView) const;
    // The photos taken with the camera this game; 0 (and nothing stored)
    // without a game state.
    ULONG GetPhotosTaken() const;
    void  SetPhotosTaken(ULONG ulTaken);
    // The game state's trigger mode; 1 without a game state.
    LONG GetTriggerMode() const;
    // The conversation history of the game state with one reference for
    // the caller; null without a game state or history.
    SLConversationHistoryCLASS* GetConversationHistory() const;
    // The history entry of the conversation, or null. The entry lives in
    // the history, which the holder keeps (it is filled even when the
    // conversation has no entry, so that one can be added).
    SLConvHistEntryCLASS* FindHistoryEntry(const SLConversationCLASS*                  pConversation,
                                           tPersistentRef<SLConversationHistoryCLASS>& history) const;

    // The mail and note lists of the device screens. Each finds the asset
    // reference by id (or takes it) and adds it to the game state's list;
    // FALSE when the reference, the game state or the list is missing. The
    // PDA notes hold a note once.
    Boolean AddToEmail(QuorID idEmail);
    Boolean MarkEmailRead(QuorID idEmail);
    Boolean AddPendingEmail(SLAssetRefCLASS* pAssetRef);
    Boolean AddToPDANotes(QuorID idNote);
    // Takes the message out of the pending mail; FALSE when the reference,
    // the game state or the list is missing.
    Boolean RemoveFromEmailPending(QuorID idEmail);
    // Adds the conversation to the history, asked once; FALSE without a
    // game state with a history.
    Boolean AddToConversationHistory(const SLConversationCLASS& conversation);

private:
    struct Place {
        QuorID ids[4] = {0, 0, 0, 0};  // node, location, view point, view
    };

    // The place and trigger mode, from the pending place, the live place
    // objects or the queued messages.
    SHORT m_TakePlace(MessageListCLASS& list, Place& place);
    void  m_SaveLists(SLGameStateCLASS& state);
    void  m_SaveTimers(SLGameStateCLASS& state);

    EngineGameLinksCLASS* m_pLinks = nullptr;
    SLGameDataCLASS*      m_pGameData = nullptr;
    Boolean               m_bRestoring = FALSE;
    Boolean               m_bPendingPlace = FALSE;
    Place                 m_pending;
};
