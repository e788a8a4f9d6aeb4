/*
 * Fills a game world with one connected set of objects, so that a test has linked records of
 * several classes to work on. Parents go in before their children, because a child is added by
 * handing its parent to the container. One asset reference is shared by the notes, the e-mail, the
 * photo and two asset lists. The function makes no commit call, so a caller that needs the records
 * on disk sees to that itself. The local references hold the objects only until the function
 * returns.
 */
#pragma once

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "gamedata/SLURLCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "tests/support/GameWorldBuilder.h"

namespace gdtest {

// A saved game and its dialogue: the game state with its lists, history,
// notes, e-mail and a photo; a character view with a conversation and an
// idea map; an interface layout with an item; an address record.
inline void AddSavedGame(GameWorld& world)
{
    SLGameDataCLASS&                 gd = world.Data();
    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    gd.AddSLObject(state.m_pObject);
    tLinkedList<TimerRecord> timers;
    timers.InsertLast({3, 5000, 1});
    state->SetTimers(timers);
    tLinkedList<LONG> inventory;
    inventory.InsertLast(300);
    state->SetInventory(inventory);
    tPersistentRef<SLConversationHistoryCLASS> history(SLConversationHistoryCLASS::Create());
    gd.AddSLObject(history.m_pObject, state.m_pObject);
    tPersistentRef<SLPDANotesCLASS> notes(SLPDANotesCLASS::Create());
    gd.AddSLObject(notes.m_pObject, state.m_pObject);
    tPersistentRef<SLEmailCLASS> email(SLEmailCLASS::Create());
    gd.AddSLObject(email.m_pObject, state.m_pObject);
    // The helper answers an id, so the object itself is looked up next: the hooks and the photo
    // take the object, while the asset lists further down take the id.
    const QuorID                    idAsset = world.AddAssetRef("Clip", "clip.mov");
    tPersistentRef<SLAssetRefCLASS> asset = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idAsset);
    gd.HookSLObject(asset.m_pObject, notes.m_pObject);
    gd.HookSLObject(asset.m_pObject, email.m_pObject);
    tPersistentRef<SLPhotoCLASS> photo(
        new SLPhotoCLASS(*asset.m_pObject, FileSpecCLASS("clip.mov"), RectCLASS(0, 0, 320, 240), 40, 1));
    const BYTE picture[] = {0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x50};
    photo->SetStoredPicture(picture);
    gd.AddSLObject(photo.m_pObject);

    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    world.Add(charView);
    tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
    gd.AddSLObject(list.m_pObject, charView.m_pObject);
    tPersistentRef<SLConversationCLASS> conversation(new SLConversationCLASS("Talk", "", &gd));
    // The conversation gets an asset list of its own and the interface item gets a second one,
    // though both lists name the same asset.
    conversation->SetAssetRefList4DbId(world.AddAssetRefList({idAsset}));
    gd.AddSLObject(conversation.m_pObject, list.m_pObject);
    // The entry is built from the conversation's id, which is set by adding the conversation, so
    // this call has to follow that add. The 1 is the play count the entry starts with.
    gd.AddToHistory(SLConvHistEntryCLASS(conversation->getID(), 1), history.m_pObject);
    tPersistentRef<SLIdeaMapCLASS> map(SLIdeaMapCLASS::Create());
    gd.AddSLObject(map.m_pObject, charView.m_pObject);
    // An idea is a conversation object too; it differs from the one above in its parent, the map
    // instead of the list.
    tPersistentRef<SLConversationCLASS> idea(new SLConversationCLASS("Idea", "", &gd));
    gd.AddSLObject(idea.m_pObject, map.m_pObject);

    tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS("Screen", "", &gd));
    gd.AddSLObject(layout.m_pObject);
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    item->SetZOrder(10);
    item->SetAssetRefListDbId(world.AddAssetRefList({idAsset}));
    gd.AddSLObject(item.m_pObject, layout.m_pObject);
    tPersistentRef<SLURLCLASS> url(new SLURLCLASS("http://example.invalid/", &gd));
    world.Add(url);
}

}  // namespace gdtest
