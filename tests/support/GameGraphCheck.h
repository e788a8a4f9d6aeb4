/*
 * Walks the stored objects of a game world class by class and reports ids that lead nowhere. Run
 * calls Each with a lambda per class, and the lambda hands the object's fields to Ref, Entries,
 * List, Triggers or Assets, which look the target up through m_gd and add a text to m_breaches
 * when it fails. A check goes one step along an id; the target's own fields are checked when its
 * class has its turn, so cycles in the graph do no harm. The order of the blocks only decides the
 * order of the texts, and a new field goes unchecked until it gets a line in Run.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLPlayerCLASS.h"
#include "gamedata/SLStdActionCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"

namespace gdtest {

// Checks that the object graph of a game world is whole: every id in every
// field and list entry of every object of both databases names an object of
// the expected class, and no owner holds an empty list of a kind that the
// container deletes when it empties (link, character-view, explorable,
// trigger, action and asset lists). Enable records of hot spots may stay
// after the hot spot goes. Each breach is one text naming class, id, field
// and the bad value; an empty answer means the graph is whole.
class GameGraphCheck {
public:
    // Only a reference is kept, so the game data has to outlive the checker.
    explicit GameGraphCheck(SLGameDataCLASS& gameData) : m_gd(gameData) {}

    std::vector<std::string> Run()
    {
        // Starting from an empty list lets a test call Run again after changing the world and see
        // only the breaches that remain.
        m_breaches.clear();
        Each<SLTitleCLASS>(kSLTitleClass, [&](SLTitleCLASS& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            Entries(o, "nodes", o.GetStashList(), {kSLNodeClass});
            // The title holds two trigger lists behind one getter, told apart by the field's tag,
            // so each is asked for separately.
            Triggers(o, "trigger list", o.GetTriggerListDbId(SLTitleCLASS::Tag_TriggerListId));
            Triggers(o, "start-up trigger list", o.GetTriggerListDbId(SLTitleCLASS::Tag_StartupTriggerListId));
            Ref(o, "start node", o.GetStartNodeDbId(), {kSLNodeClass});
            Ref(o, "start location", o.GetStartLocationDbId(), {kSLLocationClass});
            Ref(o, "start view point", o.GetStartViewPointDbId(), {kSLViewPointClass});
            Ref(o, "start view", o.GetStartViewDbId(), {kSLViewClass});
            Assets(o, "start asset list", o.GetStartAssetRefListDbId());
            Ref(o, "inventory variable", o.GetCurrInventoryDbId(), {kSLVariableClass});
        });
        // The places form a chain: a node's children are locations, a location's are view points,
        // and a view point's are views. Places checks what the three levels share, with the child
        // class as the second argument.
        Places<SLNodeCLASS>(kSLNodeClass, kSLLocationClass);
        Places<SLLocationCLASS>(kSLLocationClass, kSLViewPointClass);
        // Locations are walked a second time for their asset list, which the shared check in
        // Places does not cover.
        Each<SLLocationCLASS>(kSLLocationClass,
                              [&](SLLocationCLASS& o) { Assets(o, "asset list", o.GetAssetRefListDbId()); });
        Places<SLViewPointCLASS>(kSLViewPointClass, kSLViewClass);
        Each<SLViewCLASS>(kSLViewClass, [&](SLViewCLASS& o) {
            // The name field of a view holds either a direction constant, up to lDIRECTION_LAST,
            // or the id of a name object. Only values above the constants are looked up; a
            // direction would otherwise be reported as a missing name.
            if (o.GetNameDbId() > SLViewCLASS::lDIRECTION_LAST)
                Ref(o, "name", QuorID(o.GetNameDbId()), {kSLNameClass});
            Assets(o, "asset list", o.GetAssetRefListDbId());
            // These calls check that each list exists and is not empty. What the lists contain is
            // checked once, in the blocks of the list classes further down.
            List<SLCharViewListCLASS>(o, "character views", o.GetCharViewListDbId(), kSLCharViewListClass);
            List<SLNav_ListCLASS>(o, "links", o.GetNavListDbId(), kSLNavListClass);
            List<SLExplorableListCLASS>(o, "explorables", o.GetExplorableListDbId(), kSLExplorableListClass);
            Triggers(o, "trigger list", o.GetTriggerListDbId());
        });
        Each<SLNavCLASS>(kSLNavClass, [&](SLNavCLASS& o) {
            // A link without a destination or hot spot holds 0 there and passes; only an id that
            // names nothing is a breach.
            Ref(o, "destination", o.GetDestViewDbId(), {kSLViewClass});
            Ref(o, "hot spot", o.GetHotSpotDbId(), {kSLHotSpotClass});
            Triggers(o, "trigger list", o.GetTriggerListDbId());
        });
        Each<SLHotSpotCLASS>(kSLHotSpotClass, [&](SLHotSpotCLASS& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            Ref(o, "cursor", o.GetCursorDbId(), {kSLCursorClass});
        });
        // Two stored class ids share one C++ class. The walk goes by class id, so each needs its
        // own pass.
        for (const LONG classID : {kSLHotSpotListClass, kSLStdHotSpotListClass})
            Each<SLHotSpotListCLASS>(classID, [&](SLHotSpotListCLASS& o) {
                Entries(o, "hot spots", o.GetStashList(), {kSLHotSpotClass});
            });
        Each<SLDefaultHotSpotsCLASS>(kSLDefaultHotSpotsClass, [&](SLDefaultHotSpotsCLASS& o) {
            // Slots are numbered from 0 to ulSLOT_COUNT - 1, and a slot left at 0 passes.
            for (ULONG slot = 0; slot < SLDefaultHotSpotsCLASS::ulSLOT_COUNT; ++slot)
                Ref(o, "slot", o.GetHotSpotDbId(slot), {kSLHotSpotClass});
        });
        Each<SLCursorCLASS>(kSLCursorClass, [&](SLCursorCLASS& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            Assets(o, "image list", o.GetAssetRefListId());
        });
        Each<SLDefaultCursorsCLASS>(kSLDefaultCursorsClass, [&](SLDefaultCursorsCLASS& o) {
            for (ULONG slot = 0; slot < SLDefaultCursorsCLASS::ulSLOT_COUNT; ++slot)
                Ref(o, "slot", o.GetCursorId(slot), {kSLCursorClass});
        });
        Each<SLCharViewCLASS>(kSLCharViewClass, [&](SLCharViewCLASS& o) {
            // Either class will do: an id that names a player fails the first lookup and passes on
            // the second, without a breach.
            Ref(o, "character", o.GetCharacterDbId(), {kSLCharacterClass, kSLPlayerClass});
            // This hot spot is reached through the character view itself and not by an id, so its
            // cursor is checked here, apart from the walk over stored hot spots.
            Ref(o, "cursor", o.GetHotSpotStash().GetCursorDbId(), {kSLCursorClass});
            Assets(o, "asset list", o.GetAssetRefListDbId());
            Triggers(o, "trigger list", o.GetTriggerListDbId());
            List<SLConversationListCLASS>(o, "conversations", o.GetConversationListDbId(), kSLConversationListClass);
            List<SLIdeaMapListCLASS>(o, "idea maps", o.GetIdeaMapListDbId(), kSLIdeaMapListClass);
        });
        Each<SLConversationCLASS>(kSLConversationClass, [&](SLConversationCLASS& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            // Stepping with ++tag relies on the four tags having consecutive values. A tag
            // inserted between them would be checked as an asset list as well.
            for (ULONG tag = SLConversationCLASS::Tag_AssetRefList1; tag <= SLConversationCLASS::Tag_AssetRefList4;
                 ++tag)
                Assets(o, "asset list", o.GetAssetRefListDbId(tag));
            Triggers(o, "trigger list", o.GetTriggerListDbId());
        });
        Each<SLConversationListCLASS>(kSLConversationListClass, [&](SLConversationListCLASS& o) {
            Entries(o, "conversations", o.GetStashList(), {kSLConversationClass});
        });
        Each<SLIdeaMapCLASS>(kSLIdeaMapClass, [&](SLIdeaMapCLASS& o) {
            // The icon must be of the idea class: an icon of one of the other four icon classes is
            // a breach here, although all five share SLIconCLASS.
            Ref(o, "idea icon", o.GetIdeaIconDbId(), {kSLIdeaIconClass});
            Ref(o, "conversation", o.GetConversationDbId(), {kSLConversationClass});
        });
        Each<SLIdeaMapListCLASS>(kSLIdeaMapListClass, [&](SLIdeaMapListCLASS& o) {
            Entries(o, "idea maps", o.GetStashList(), {kSLIdeaMapClass});
        });
        Each<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, [&](SLIFaceLayoutCLASS& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            Entries(o, "items", o.GetStashList(), {kSLInterfaceItemClass});
        });
        Each<SLInterfaceItemCLASS>(kSLInterfaceItemClass, [&](SLInterfaceItemCLASS& o) {
            Ref(o, "cursor", o.GetHotSpotStash().GetCursorDbId(), {kSLCursorClass});
            Assets(o, "asset list", o.GetAssetRefListDbId());
            Triggers(o, "trigger list", o.GetTriggerListDbId());
        });
        // The game state's own lists (its place and other ids name what the
        // saved game last showed, which authoring does not follow).
        Each<SLGameStateCLASS>(kSLGameStateClass, [&](SLGameStateCLASS& o) {
            // Ref and not List is used for these, so an empty history or mail list is no breach as
            // long as its id resolves.
            Ref(o, "history", o.GetConversationHistoryDbId(), {kSLConversationHistoryClass});
            Ref(o, "PDA notes", o.GetPDANotesDbId(), {kSLPDANotesClass});
            Ref(o, "e-mail", o.GetEmailDbId(), {kSLEmailClass});
            Ref(o, "e-mail read", o.GetEmailReadDbId(), {kSLEmailReadClass});
            Ref(o, "e-mail pending", o.GetEmailPendingDbId(), {kSLEmailPendingClass});
        });
        Each<SLExplorableCLASS>(kSLExplorableClass, [&](SLExplorableCLASS& o) {
            Ref(o, "cursor", o.GetHotSpotStash().GetCursorDbId(), {kSLCursorClass});
            Triggers(o, "trigger list", o.GetTriggerListDbId());
        });
        Each<SLCharViewListCLASS>(kSLCharViewListClass, [&](SLCharViewListCLASS& o) {
            Entries(o, "character views", o.GetStashList(), {kSLCharViewClass});
        });
        Each<SLExplorableListCLASS>(kSLExplorableListClass, [&](SLExplorableListCLASS& o) {
            Entries(o, "explorables", o.GetStashList(), {kSLExplorableClass});
        });
        Each<SLNav_ListCLASS>(kSLNavListClass,
                              [&](SLNav_ListCLASS& o) { Entries(o, "links", o.GetStashList(), {kSLNavClass}); });
        // Five icon classes are stored under their own ids but read through the same C++ class, so
        // one lambda serves them all.
        for (const LONG classID : {kSLActionIconClass, kSLEmotionIconClass, kSLEvidenceIconClass, kSLIdeaIconClass,
                                   kSLInventoryClass})
            Each<SLIconCLASS>(classID, [&](SLIconCLASS& o) {
                Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
                Assets(o, "list 102", o.GetAssetRefList1DbId());
                Assets(o, "list 103", o.GetAssetRefList2DbId());
                Assets(o, "list 105", o.GetAssetRefList3DbId());
                Ref(o, "cursor 104", o.GetIconRolloverCursorDbId(), {kSLCursorClass});
                Ref(o, "cursor 107", o.GetRolloverCursorDbId(), {kSLCursorClass});
                Triggers(o, "trigger list", o.GetTriggerListDbId());
            });
        // Characters and players share the name check through SLCharacterCLASS, again with one
        // pass for each stored class id.
        for (const LONG classID : {kSLCharacterClass, kSLPlayerClass})
            Each<SLCharacterCLASS>(classID,
                                   [&](SLCharacterCLASS& o) { Ref(o, "name", o.GetNameDbId(), {kSLNameClass}); });
        Each<SLAssetRefCLASS>(kSLAssetRefClass, [&](SLAssetRefCLASS& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            Triggers(o, "trigger list", o.GetTriggerListDbId());
        });
        Each<SLAssetRefListCLASS>(kSLAssetRefListClass, [&](SLAssetRefListCLASS& o) {
            // An asset reference may stand in several lists; the entries are only resolved, and
            // duplicates are not reported.
            Entries(o, "asset references", o.GetStashList(), {kSLAssetRefClass});
        });
        Each<SLAssetCategoryCLASS>(kSLAssetCategoryClass,
                                   [&](SLAssetCategoryCLASS& o) { Ref(o, "name", o.GetNameDbId(), {kSLNameClass}); });
        Each<SLTriggerListCLASS>(kSLTriggerListClass, [&](SLTriggerListCLASS& o) {
            Entries(o, "triggers", o.GetStashList(), {kSLTriggerClass});
        });
        Each<SLTriggerCLASS>(kSLTriggerClass, [&](SLTriggerCLASS& o) {
            // This closes the path from a trigger to its actions: the trigger names an action
            // list, the list's entries name actions, and Action follows each of those.
            List<SLActionListCLASS>(o, "action list", o.GetActionListId(), kSLActionListClass);
        });
        Each<SLActionListCLASS>(kSLActionListClass, [&](SLActionListCLASS& o) {
            Entries(o, "actions", o.GetStashList(), {kSLActionClass});
        });
        Each<SLActionCLASS>(kSLActionClass, [&](SLActionCLASS& o) { Action(o); });
        Each<SLStdActionCLASS>(kSLStdActionClass, [&](SLStdActionCLASS& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            Ref(o, "action", o.GetActionId(), {kSLActionClass});
        });
        Each<SLStdActionListCLASS>(kSLStdActionListClass, [&](SLStdActionListCLASS& o) {
            Entries(o, "standard actions", o.GetStashList(), {kSLStdActionClass});
        });
        Each<SLEnabledCLASS>(kSLEnabledClass, [&](SLEnabledCLASS& o) {
            // The expected class comes from the record itself, so a target that exists under
            // another class is still a breach. Hot spot targets are left out because their records
            // may outlive them.
            if (o.GetTargetClassId() != kSLHotSpotClass)
                Ref(o, "target", o.GetTargetDbId(), {o.GetTargetClassId()});
        });
        Each<SLVariableCLASS>(kSLVariableClass, [&](SLVariableCLASS& o) {
            // Owner class 0 means that no owner is recorded, and the owner id is then not looked
            // at. The cast is needed because a braced list of LONG accepts no narrowing
            // conversion.
            if (o.GetOwnerClassId() != 0)
                Ref(o, "owner", o.GetOwnerId(), {LONG(o.GetOwnerClassId())});
            // Only these three types keep an object's id as their value. For the other types the
            // lookup is skipped, since a plain number read as an id would give false breaches.
            switch (o.GetVariableType()) {
            case SLVariableCLASS::VType_String:
                Ref(o, "string value", o.GetStringId(), {kSLStringClass});
                break;
            case SLVariableCLASS::VType_Blob:
                Ref(o, "blob value", o.GetBlobId(), {kSLBlobClass});
                break;
            case SLVariableCLASS::VType_PersistentList:
                Ref(o, "list value", o.GetPersistentListId(), {kSLPersistentListClass});
                break;
            default:
                break;
            }
        });
        // Answers a copy, so the texts stay with the caller when Run is called again.
        return m_breaches;
    }

private:
    template <class T, class F>
    void Each(LONG classID, F f)
    {
        // The class id picks the objects and T only says how they are read, so a caller must pair
        // the two correctly; the blocks above rely on this where several ids share one T.
        qfForEachObject<T>(&m_gd, classID, f);
    }

    template <class T>
    void Places(LONG classID, LONG childClassID)
    {
        // T has to offer a name, a child list and a trigger list. The children are checked with
        // Entries alone, so a place without children is no breach.
        Each<T>(classID, [&](T& o) {
            Ref(o, "name", o.GetNameDbId(), {kSLNameClass});
            Entries(o, "children", o.GetStashList(), {childClassID});
            Triggers(o, "trigger list", o.GetTriggerListDbId());
        });
    }

    // The objects an action names by its type, and the variables of its
    // operands.
    void Action(SLActionCLASS& o)
    {
        // The condition is separate from the action's type, so it is checked before the switch and
        // for each type alike. Without a condition its operands are not looked at.
        if (o.HasCondition()) {
            Operand(o, "condition", o.GetConditionOperand1());
            Operand(o, "condition", o.GetConditionOperand2());
        }
        // Only the fields that belong to the action's type are followed. An id left in a field of
        // another type is no breach.
        switch (o.GetActionType()) {
        case SLActionCLASS::ActionType_Statement:
            Operand(o, "statement", o.GetStatementOperand1());
            Operand(o, "statement", o.GetStatementOperand2());
            break;
        // Both types name their assets by an operand, which can be a list or a variable; Operand
        // tells the two apart.
        case SLActionCLASS::ActionType_Asset:
        case SLActionCLASS::ActionType_3DSound:
            Operand(o, "asset list", o.GetAssetList());
            break;
        case SLActionCLASS::ActionType_Enable:
            Ref(o, "enable record", o.GetEnableRecord(), {kSLEnabledClass});
            break;
        // The four ids are checked one by one, and each may be 0. Whether the view lies under the
        // named node, location and view point is not compared.
        case SLActionCLASS::ActionType_SetView:
            Ref(o, "view", o.GetViewId(), {kSLViewClass});
            Ref(o, "node", o.GetNodeId(), {kSLNodeClass});
            Ref(o, "location", o.GetLocationId(), {kSLLocationClass});
            Ref(o, "view point", o.GetViewPointId(), {kSLViewPointClass});
            break;
        case SLActionCLASS::ActionType_Interface:
            Ref(o, "layout", o.GetInterfaceLayoutId(), {kSLIFaceLayoutClass});
            break;
        // Selecting and deselecting use the same field, and only an icon of the inventory class
        // passes.
        case SLActionCLASS::ActionType_SelectInventory:
        case SLActionCLASS::ActionType_DeselectInventory:
            Ref(o, "inventory", o.GetInventoryId(), {kSLInventoryClass});
            break;
        default:
            break;
        }
    }
    void Operand(const CQuorPersist& owner, const char* field, const SLOperandCLASS& operand)
    {
        // The operand's kind decides how its value is read: as a variable's id or as an asset
        // list's id. Values of other kinds are not ids and pass unchecked.
        if (operand.GetKind() == SLOperandCLASS::Kind_Variable)
            Ref(owner, field, operand.GetValue(), {kSLVariableClass});
        else if (operand.GetKind() == SLOperandCLASS::Kind_AssetRefList)
            Assets(owner, field, operand.GetValue());
    }

    void Breach(const CQuorPersist& owner, const char* field, QuorID id, const char* what)
    {
        // With owner class 5, owner id 7, field "cursor" and bad id 12, a failed Ref gives "class
        // 5 id 7 cursor: 12 names no object of its class".
        m_breaches.push_back("class " + std::to_string(owner.getClassID()) + " id " + std::to_string(owner.getID()) +
                             " " + field + ": " + std::to_string(id) + " " + what);
    }

    // The id names a stored object of one of the classes (0 names nothing
    // and passes).
    bool Ref(const CQuorPersist& owner, const char* field, QuorID id, std::initializer_list<LONG> classes)
    {
        // Optional fields rely on this early answer. Where 0 is not allowed, the caller has to
        // test for it first, as Entries does.
        if (id == 0)
            return true;
        for (const LONG classID : classes) {
            tPersistentRef<CQuorPersist> target(SLGameDataCLASS::FindObject(classID, id, &m_gd));
            // The object's own class is compared as well, so a lookup that answers an object of
            // another class does not count as a match.
            if (target.m_pObject != nullptr && target->getClassID() == classID)
                return true;
        }
        // Reached only after all the allowed classes have failed, so one bad id gives one text,
        // however many classes were tried.
        Breach(owner, field, id, "names no object of its class");
        return false;
    }

    template <class E>
    void Entries(const CQuorPersist& owner, const char* field, tStashList<E>& list,
                 std::initializer_list<LONG> classes)
    {
        // A bad entry does not stop the loop. The entries 5, 0 and 9, with 5 stored and 9 missing,
        // give two breaches: one for the empty entry and one for 9.
        for (LONG i = 0; i < LONG(list.GetCount()); ++i) {
            const QuorID id = list.GetPartRef().getIDAt(i);
            // Tested before Ref is called, because Ref would let the 0 pass.
            if (id == 0)
                Breach(owner, field, id, "is an empty entry");
            else
                Ref(owner, field, id, classes);
        }
    }

    // A list the owner holds by id: it resolves and is not empty.
    template <class L>
    void List(const CQuorPersist& owner, const char* field, QuorID id, LONG listClassID)
    {
        // Ref has already reported an id that does not resolve, so stopping here keeps it at one
        // breach and leaves the emptiness test to lists that exist.
        if (id == 0 || !Ref(owner, field, id, {listClassID}))
            return;
        // Ref answers only yes or no, so the list is looked up again as its own type to reach its
        // entries. An empty list held by two owners is reported once for each of them.
        tPersistentRef<L> list(FindSLObject<L>(listClassID, id, &m_gd));
        if (list.m_pObject != nullptr && list->GetStashList().IsEmpty())
            Breach(owner, field, id, "is an empty list");
    }

    void Triggers(const CQuorPersist& owner, const char* field, QuorID id)
    {
        // Triggers and Assets fix the pairing of list type and class id in one place, so the many
        // callers cannot mix them up.
        List<SLTriggerListCLASS>(owner, field, id, kSLTriggerListClass);
    }
    void Assets(const CQuorPersist& owner, const char* field, QuorID id)
    {
        List<SLAssetRefListCLASS>(owner, field, id, kSLAssetRefListClass);
    }

    SLGameDataCLASS&         m_gd;
    // Shared by all the checks of one run; Breach alone adds to it, in the order in which the
    // objects are walked.
    std::vector<std::string> m_breaches;
};

}  // namespace gdtest
