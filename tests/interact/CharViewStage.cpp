/*
 * Builds the game world that the character-view tests share. The constructor works from the
 * outside in: places first, then the character, cursors and icons, then the character views, and
 * last the clips, idea map, click trigger, variable, game state and fixed clips. The order matters
 * because later steps use the ids of earlier objects or hang new objects under them. AddCharView
 * serves the constructor, while AddItemReaction extends a finished world. Failed EXPECT checks
 * mark the running test but do not stop the construction.
 */
#include "tests/interact/CharViewStage.h"

#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "tools/titlewriter/TitleBuilder.h"

namespace chartest {

namespace {

// Wraps a plain number as an operand, for the ids in the teleport's arguments and for the value an
// item reaction compares with.
SLOperandCLASS Number(ULONG ulValue)
{
    SLOperandCLASS operand;
    operand.SetNumber(ulValue);
    return operand;
}

// The title builder's function actions, which set the argument count.
struct FunctionBuilder : titlewriter::TitleBuilder {
    using TitleBuilder::AddFunction;
    using TitleBuilder::TitleBuilder;
};

}  // namespace

CharWorld::CharWorld()
{
    tPersistentRef<SLTitleCLASS> title = places.AddTitle("Title");
    node1 = places.AddNode(*title.m_pObject, "Node 1");
    location1 = places.AddLocation(*node1.m_pObject, "Location 1");
    viewPoint1 = places.AddViewPoint(*location1.m_pObject, "View point 1");
    viewPoint2 = places.AddViewPoint(*location1.m_pObject, "View point 2");
    view1 = places.AddView(*viewPoint1.m_pObject, 1);
    view2 = places.AddView(*viewPoint2.m_pObject, 1);
    node2 = places.AddNode(*title.m_pObject, "Node 2");
    location2 = places.AddLocation(*node2.m_pObject, "Location 2");
    viewPoint3 = places.AddViewPoint(*location2.m_pObject, "View point 3");
    view3 = places.AddView(*viewPoint3.m_pObject, 1);
    // The character and the cursors must be in the world before their ids are read for the
    // rollover cursor and the character views below.
    world.Add(character);
    for (tPersistentRef<SLCursorCLASS>* pCursor : {&cursorA, &cursorB, &cursorItem})
        world.Add(*pCursor);
    world.Add(idea);
    world.Add(otherIdea);
    world.Add(item);
    item->SetRolloverCursorDbId(cursorItem->getID());

    // The last arguments are the conversation to fill in and its name. Views a and c share view 1,
    // but their hot spots lie apart: a spans 100 to 200 across, c 400 to 500.
    a = AddCharView(*view1.m_pObject, RectCLASS(lA_LEFT, lA_TOP, lA_RIGHT, lA_BOTTOM), cursorA->getID(), talkA, "a");
    b = AddCharView(*view2.m_pObject, RectCLASS(300, 60, 380, 160), cursorB->getID(), talkB, "b");
    d = AddCharView(*view3.m_pObject, RectCLASS(10, 10, 50, 50), 0, talkD, "d");
    c = AddCharView(*view1.m_pObject, RectCLASS(400, 40, 500, 140), 0, stockC, "c");

    // c's first conversation (disabled by the tests) holds the clips.
    for (int i = 0; i < 7; ++i)
        clips.push_back(world.AddAssetRef(("clip " + std::to_string(i)).c_str(), "clip.wav"));
    // Built from the same vector the tests see, so clips[i] is the id of "clip i", for i from 0 to
    // 6.
    stockC->SetAssetRefList4DbId(world.AddAssetRefList(clips));

    // a's idea map.
    tPersistentRef<SLIdeaMapCLASS> map(SLIdeaMapCLASS::Create());
    // The map goes in under a first, because the idea's conversation is then added under the map.
    EXPECT_TRUE(world.Data().AddSLObject(map.m_pObject, a.m_pObject));
    ideaTalk = tPersistentRef<SLConversationCLASS>(new SLConversationCLASS("idea", "", &world.Data()));
    EXPECT_TRUE(world.Data().AddSLObject(ideaTalk.m_pObject, map.m_pObject));
    map->SetIdeaIconDbId(idea->getID());

    // a's click: the teleport to b's view, at the click's point.
    a->SetTriggerListDbId(world.Add(triggersA));
    clickA = values.AddTrigger(*triggersA.m_pObject, SLEventKindCLASS::Event_MouseClick);
    tPersistentRef<SLActionListCLASS> clickActions = actions.AddActionList(*clickA.m_pObject);
    SLOperandCLASS                    x;
    // x and y name event parameters 0 and 1 instead of fixed numbers, so the point comes from the
    // click itself.
    x.SetEventParam(SLEventKindCLASS(0));
    SLOperandCLASS y;
    y.SetEventParam(SLEventKindCLASS(1));
    // The arguments are positional: the point, then the target from the outermost place inwards,
    // here node 1, location 1, view point 2, view 2. The builder is a temporary; the action it
    // returns is kept in teleportA.
    teleportA = FunctionBuilder(world).AddFunction(
        *clickActions.m_pObject, EngineCharViewCLASS::pszTELEPORT_FUNCTION,
        {x, y, Number(node1->getID()), Number(location1->getID()), Number(viewPoint2->getID()),
         Number(view2->getID())});

    itemVariable = values.AddVariable("SelectedItem");
    // The same 5 that AddItemReaction compares with, so both operands are equal until a test
    // changes the variable.
    itemVariable->SetLong(5, &world.Data());

    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    EXPECT_TRUE(world.Data().AddSLObject(state.m_pObject));
    // The state must already be in the data, since it is the history's parent.
    EXPECT_TRUE(world.Data().AddSLObject(history.m_pObject, state.m_pObject));

    // The two fixed clips, with ids above all others.
    for (QuorID id : {SLStockRepliesINTF::idFIXED_REPLY_2, SLStockRepliesINTF::idFIXED_REPLY_1}) {
        tPersistentRef<SLAssetRefCLASS> fixed(SLAssetRefCLASS::Create());
        fixed->SetFile("fixed.wav");
        // These clips are looked up by fixed ids, so getting any other id back counts as a
        // failure.
        EXPECT_EQ(world.AddWithID(fixed, id), id);
    }
}

// The conversation argument is an output: whatever it held is replaced by the new conversation.
// Objects are added parent first, the character view under its view, the list under the character
// view and the conversation under the list.
tPersistentRef<SLCharViewCLASS> CharWorld::AddCharView(SLViewCLASS& view, const RectCLASS& rc, QuorID idCursor,
                                                       tPersistentRef<SLConversationCLASS>& conversation,
                                                       const char*                          name)
{
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    charView->SetCharacterDbId(character->getID());
    EXPECT_TRUE(world.Data().AddSLObject(charView.m_pObject, &view));
    SLHotSpotStashCLASS stash;
    stash.SetRect(rc);
    stash.SetCursorDbId(idCursor, charView.m_pObject);
    charView->SetHotSpotStash(stash);
    tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
    EXPECT_TRUE(world.Data().AddSLObject(list.m_pObject, charView.m_pObject));
    conversation = tPersistentRef<SLConversationCLASS>(new SLConversationCLASS(name, "", &world.Data()));
    EXPECT_TRUE(world.Data().AddSLObject(conversation.m_pObject, list.m_pObject));
    return charView;
}

void CharWorld::AddItemReaction(SLCharViewCLASS& charView, LONG lKind)
{
    // An id of 0 means the view has no trigger list yet. View a already has one from the
    // constructor, so a reaction added to it joins the click trigger; the other views get a list
    // on the first call and reuse it later.
    if (charView.GetTriggerListDbId() == 0) {
        tPersistentRef<SLTriggerListCLASS> made(SLTriggerListCLASS::Create());
        charView.SetTriggerListDbId(world.Add(made));
    }
    tPersistentRef<SLTriggerListCLASS> triggers(charView.GetTriggerList());
    // On null this returns from the function, so the dereference below is not reached.
    ASSERT_NE(triggers.m_pObject, nullptr);
    // The cast keeps the low eight bits, so kinds must lie within 0 to 255; 256 would become 0.
    tPersistentRef<SLTriggerCLASS>    trigger = values.AddTrigger(*triggers.m_pObject, BYTE(lKind));
    tPersistentRef<SLActionListCLASS> list = actions.AddActionList(*trigger.m_pObject);
    tPersistentRef<SLActionCLASS>     action = actions.AddAction(*list.m_pObject, 0);
    SLOperandCLASS                    variable;
    variable.SetVariable(itemVariable->getID());
    // The condition sets the variable's current value against 5, which ties the reaction to the
    // selected item.
    action->SetHasCondition(TRUE);
    action->SetConditionOperand1(variable);
    action->SetConditionOperand2(Number(5));
}

}  // namespace chartest
