#pragma once

#include <memory>

#include "lib/core/PointCLASS.h"
#include "engine/kernel/tContextUse.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class EngineElementCLASS;
class GameTimerListCLASS;
class SLEngineAppCLASS;
struct PlayAssetRecord;
class MessageListCLASS;
class SLActionCLASS;
class SLAssetRefCLASS;
class SLCharViewCLASS;
class SLConversationCLASS;
class SLExplorableCLASS;
class SLIFaceLayoutCLASS;
class SLIconCLASS;
class SLNavCLASS;
class SLViewCLASS;
class VarEnAssocCLASS;

// What performing actions needs of the modules built above it: the script
// functions, the game object's four game actions, and the presentation's
// engine classes (play assets, views, interface layouts and items, icons,
// inventory, conversations). Every factory answers a new element that the
// caller posts for activation, or null when none can be made (nothing is
// posted then). The program's services live as long as its engine context;
// the answers below are the neutral ones (nothing is made, nothing
// happens). The defaults that reach the application reach it through the
// context the services were made with. Main thread only.
class EngineActionServicesCLASS {
public:
    // The context is borrowed and outlives the services.
    explicit EngineActionServicesCLASS(EngineContextCLASS& context);
    EngineActionServicesCLASS(const EngineActionServicesCLASS&) = delete;
    EngineActionServicesCLASS& operator=(const EngineActionServicesCLASS&) = delete;
    virtual ~EngineActionServicesCLASS();

    // The game timers that Timer actions started; they go with the
    // services.
    GameTimerListCLASS& GameTimers() { return *m_pGameTimers; }

    // The run-time enable state: by default the application's; null when
    // there is none (every object then counts as enabled).
    virtual VarEnAssocCLASS* GetEnableState();

    // The script functions, which the module above lends to a context (the
    // program to its application's) while the token of UseScriptFunctions
    // lives: the dispatcher of "C++ Function" actions, and the start-over at
    // every game reset and the letting go at exit of what they keep over a
    // game. Without them such actions do nothing and nothing is kept.
    struct ScriptFunctions {
        void (*pfnExecute)(EngineContextCLASS& context, SLActionCLASS* pAction, MessageListCLASS* pList);
        void (*pfnResetState)(EngineContextCLASS& context);
        void (*pfnReleaseState)(EngineContextCLASS& context);
    };
    [[nodiscard]] static tContextUse<const ScriptFunctions> UseScriptFunctions(EngineContextCLASS&    context,
                                                                               const ScriptFunctions* pFunctions);
    // Calls the script function a "C++ Function" action names, in the
    // context of whoever runs it: by default through the dispatcher lent to
    // that context, nothing without one.
    virtual void ExecuteUdf(EngineContextCLASS& context, SLActionCLASS& action, MessageListCLASS& list);
    // Starts the script functions' state of the services' context over, and
    // lets it go; nothing without script functions lent to it.
    void ResetScriptState();
    void ReleaseScriptState();
    // The game object's actions: by default the application's game object,
    // nothing without one.
    virtual void NewGame(MessageListCLASS& list);
    virtual void LoadGameDialog(MessageListCLASS& list);
    virtual void SaveGameDialog(MessageListCLASS& list);
    virtual void QuitGame(MessageListCLASS& list);

    // A play asset (kind 27) of the reference, without a parent; the sound
    // position is given for a 3D sound only.
    virtual EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& /*ref*/, Boolean /*bLoop*/,
                                                const PointCLASS* /*pSoundPosition*/)
    {
        return nullptr;
    }
    // The play asset of a saved record: looping when the record's flag is
    // 1, going on from the record's time. By default the play asset that
    // CreatePlayAsset makes, looping as the record says.
    virtual EngineElementCLASS* CreateSavedPlayAsset(SLAssetRefCLASS& ref, const PlayAssetRecord& record);
    // The record a save keeps of a play asset (kind 27): its asset
    // reference's id, its media's time in milliseconds (its own start time
    // when the media keeps none) and its loop flag; FALSE when it plays
    // nothing that can be saved.
    virtual Boolean GetPlayAssetRecord(EngineElementCLASS& /*playAsset*/, PlayAssetRecord& /*record*/) { return FALSE; }
    // Clears a play asset's loop flag and stops its media.
    virtual void StopPlayAsset(EngineElementCLASS& /*playAsset*/) {}
    // Stops the media of an engine asset reference (kind 28).
    virtual void StopAssetRef(EngineElementCLASS& /*assetRef*/) {}
    // Where a view's movie starts when the view names no time: at its own
    // beginning.
    static constexpr ULONG ulNO_START_TIME = 0xFFFFFFFF;
    // An engine view (kind 4) with no transition, rectangle or point, whose
    // movie starts at the time in milliseconds (ulNO_START_TIME: none).
    virtual EngineElementCLASS* CreateView(SLViewCLASS& /*view*/, ULONG /*ulStartMs*/) { return nullptr; }
    // The record a save keeps of the view's movie: its asset reference's
    // id, its time in milliseconds and its loop flag; FALSE when the view
    // plays nothing that can be saved.
    virtual Boolean GetViewMovieRecord(EngineElementCLASS& /*view*/, PlayAssetRecord& /*record*/) { return FALSE; }
    // The inventory panel: the interface inventory's panel (kind 17) as the
    // game reset makes it; with bNoRolloverShow its roll-over shows and
    // hides nothing.
    virtual EngineElementCLASS* CreateInventoryPanel(Boolean /*bNoRolloverShow*/) { return nullptr; }
    // The idea-icon strip (kind 13) as the game reset makes it.
    virtual EngineElementCLASS* CreateRectIcon() { return nullptr; }
    // An engine interface layout (kind 30).
    virtual EngineElementCLASS* CreateIFaceLayout(SLIFaceLayoutCLASS& /*layout*/) { return nullptr; }
    // Marks the whole main draw surface for redrawing.
    virtual void RedrawMainSurface() {}
    // Whether a still picture is on screen.
    virtual Boolean IsStillPictureShown() { return FALSE; }

    // Engine objects of enabled game-data objects; a character view is
    // marked as the one the player arrives from.
    virtual EngineElementCLASS* CreateCharView(SLCharViewCLASS& /*charView*/, Boolean /*bArrival*/) { return nullptr; }
    virtual EngineElementCLASS* CreateNav(SLNavCLASS& /*nav*/) { return nullptr; }
    virtual EngineElementCLASS* CreateExplorable(SLExplorableCLASS& /*explorable*/) { return nullptr; }
    virtual EngineElementCLASS* CreateConversation(SLConversationCLASS& /*conversation*/) { return nullptr; }
    virtual EngineElementCLASS* CreateActionIcon(SLIconCLASS& /*icon*/) { return nullptr; }
    virtual EngineElementCLASS* CreateEmotionIcon(SLIconCLASS& /*icon*/) { return nullptr; }
    virtual EngineElementCLASS* CreateEvidenceIcon(SLIconCLASS& /*icon*/) { return nullptr; }
    virtual EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& /*item*/) { return nullptr; }
    // Creates and posts an idea icon, and an interface item, of the id.
    virtual void CreateIdeaIcon(SLActionCLASS& /*action*/, QuorID /*id*/, MessageListCLASS& /*list*/) {}
    virtual void CreateInterfaceItem(SLActionCLASS& /*action*/, QuorID /*id*/, MessageListCLASS& /*list*/) {}
    // Activates and shows a new inventory item in the interface inventory
    // (null when there is none).
    virtual void AddNewInventory(EngineElementCLASS& /*item*/, EngineElementCLASS* /*pInterfaceInv*/,
                                 MessageListCLASS& /*list*/)
    {
    }
    // A reset lets go of the selected inventory item.
    virtual void ClearInventorySelection(MessageListCLASS& /*list*/) {}
    // The removals of evidence icons, idea icons and inventory items.
    virtual void RemoveEvidenceIcon(SLIconCLASS& /*icon*/, MessageListCLASS& /*list*/) {}
    virtual void RemoveIdeaIcon(SLIconCLASS& /*icon*/, MessageListCLASS& /*list*/) {}
    virtual void RemoveInventory(SLIconCLASS& /*item*/, MessageListCLASS& /*list*/) {}
    // Takes the engine interface item out of the layout when the layout
    // holds the item's id; TRUE when it did.
    virtual Boolean RemoveLayoutItem(EngineElementCLASS& /*layout*/, EngineElementCLASS& /*item*/) { return FALSE; }
    // The element a conversation response (kind 9) belongs to; null when
    // none.
    virtual EngineElementCLASS* GetResponseParent(EngineElementCLASS& /*response*/) { return nullptr; }

    // The dialog box: opens the conversation list of the character view
    // (kind 6), and closes the current one.
    virtual void OpenConversationList(EngineElementCLASS& /*charView*/, MessageListCLASS& /*list*/) {}
    virtual void CloseConversationList(MessageListCLASS& /*list*/) {}
    // A conversation that plays at once when activated (an idea icon dropped
    // on its character), unlike the listed ones the dialog box makes.
    virtual EngineElementCLASS* CreateDirectConversation(SLConversationCLASS& /*conversation*/) { return nullptr; }

private:
    // The running application of the context; null without one.
    SLEngineAppCLASS* m_App() const;

    EngineContextCLASS&                 m_Context;  // borrowed
    std::unique_ptr<GameTimerListCLASS> m_pGameTimers;
};
