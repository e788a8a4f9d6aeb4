/*
 * Drives the character view's handlers directly and checks what they post, log or change. A
 * CharWorld supplies the game data, a CharHost owns the live elements and switches such as the set
 * of disabled ids, and CharServices, where present, logs the actions asked for. A test builds a
 * message, passes it with an empty list to a handler, and then has the host's Take turn the posted
 * messages into text and empty the list. The order of declarations matters, because locals are
 * destroyed in reverse and the live elements depend on the world and the graphics.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineExplorableCLASS.h"
#include "engine/interact/EngineInteractionFactoryCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/interact/CharViewStage.h"
#include "tests/present/GameWindowStage.h"

namespace char_view_test {

using namespace chartest;

namespace {

// The graphics the views show through, without a window of their own.
struct ViewGraphics {
    // Puts the graphics into the elements' context while the token lives.
    tContextUse<EngineGraphicsCLASS> Use(EngineContextCLASS& elements) { return elements.Use(stage.gfx.get()); }

    // Use hands out a bare pointer to this stage's graphics, so a ViewGraphics has to outlive the
    // token and the elements that show through it.
    GameWindowStage stage;
};

// Makes a view of the given character data and gives it to the host, so the returned reference is
// good only as long as the host keeps the element. The closing 0 is the view word, which the
// factory test at the end pairs with a view that is not an arrival.
EngineCharViewCLASS& LiveCharView(CharHost& host, SLCharViewCLASS& charView)
{
    return host.Add(std::make_unique<EngineCharViewCLASS>(host.ctx, &charView, 0));
}

// Activates the character view (its clips are taken); what it posts is
// dropped.
void Activate(CharHost& host, EngineCharViewCLASS& view)
{
    MessageListCLASS  list;
    MessageType0CLASS activate(&view);
    view.Activate(activate, list);
    (void)host.Take(list);
}

// The middle of a's rectangle. The teleport test uses the same point in other views, where it has
// to hit b in view 2 and d in view 3.
const PointCLASS kptInA((CharWorld::lA_LEFT + CharWorld::lA_RIGHT) / 2, (CharWorld::lA_TOP + CharWorld::lA_BOTTOM) / 2);

}  // namespace

// Runs one view through a table of tool modes and cursor sources. UpdateCursor must post a single
// draw message to the chosen cursor, or nothing at all, and must turn the gunsight on just in the
// rows that say so.
TEST(CharView, TheCursorRulesChooseOneCursorOrNone)
{
    CharWorld    w;
    ViewGraphics graphics;  // after the world, before the live elements
    CharHost     host;
    CharServices services{host.ctx};
    // The token needs a name, since an unnamed one would end at this statement. Declared after the
    // host, it is also released before the host and its elements go.
    auto         useGraphics = graphics.Use(host.ctx);
    auto         useServices = host.ctx.context.Use(services);
    // The reaction is added before the view is made, because the view reads its triggers at
    // construction and would otherwise miss it.
    w.AddItemReaction(*w.a.m_pObject, SLEventKindCLASS::Event_MouseClick);
    EngineCharViewCLASS&                             viewA = LiveCharView(host, *w.a.m_pObject);
    // Maps the address of a live cursor to a short name, so that the target of a posted message
    // can be compared with the table. The host owns the cursors and keeps those addresses valid
    // for the whole test.
    std::map<const EngineElementCLASS*, std::string> names = {
        {&host.Add(std::make_unique<EngineCursorCLASS>(host.ctx)), "default"},
        {&host.Add(std::make_unique<EngineCursorCLASS>(host.ctx, w.cursorA.m_pObject, 0)), "a"},
        {&host.Add(std::make_unique<EngineCursorCLASS>(host.ctx, w.cursorB.m_pObject, 0)), "b"},
        {&host.Add(std::make_unique<EngineCursorCLASS>(host.ctx, w.cursorItem.m_pObject, 0)), "item"},
    };
    tPersistentRef<SLConversationListCLASS> convList(w.a->GetConversationList());

    // One row of inputs and the cursor it must give. The teleport flag says whether b may be
    // reached from a, and the two cursor flags say whether a and the item have a cursor of their
    // own.
    struct Case {
        LONG        mode;
        bool        itemTriggers;
        bool        dialog;
        bool        teleport;
        bool        stashCursor;
        bool        itemCursor;
        const char* expected;  // "none": no answer
        bool        gunsight;
    };
    // The rows show which source wins. With mode 7 a reachable b beats a's own cursor, and a
    // without a cursor falls back to the default. With mode 0 an item reaction beats both a and b,
    // even with a dialog open, and if the item has no cursor the answer is none rather than a's
    // cursor. With mode 4 an item reaction gives the default cursor plus the gunsight; without
    // one, a or b is chosen as usual.
    const Case cases[] = {
        {7, false, false, false, true, true, "a", false},
        {7, false, false, false, false, true, "default", false},
        {7, true, true, true, true, true, "default", false},
        {7, false, false, true, true, true, "b", false},
        {0, true, false, true, true, true, "item", false},
        {0, true, false, false, true, false, "none", false},
        {0, true, true, false, true, true, "item", false},
        {0, false, false, false, true, true, "a", false},
        {0, false, false, true, false, true, "b", false},
        {4, true, false, false, true, true, "default", true},
        {4, true, true, true, true, false, "default", true},
        {4, false, false, false, true, true, "a", false},
        {4, false, false, true, true, true, "b", false},
    };
    // The rows share the world, the host and viewA, so every input is set again on each pass,
    // including the ones a row leaves off. A setting left over from the row before would change
    // the choice.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << c.itemTriggers << c.dialog << c.teleport << c.stashCursor
                                          << c.itemCursor);
        EngineSelInvCLASS::SetToolMode(host.ctx, c.mode);
        // An item counts as selected only in item mode; the other modes clear the one a previous
        // row may have set.
        EngineSelInvCLASS::SetSelectedItem(host.ctx, c.mode == EngineSelInvCLASS::Mode_Item ? w.item.m_pObject : nullptr);
        // The item's variable makes the reaction added above apply, and null makes it not apply,
        // so the triggers themselves can stay loaded for all rows.
        host.inventoryVariable = c.itemTriggers ? w.itemVariable.m_pObject : nullptr;
        // A live element of the conversation list kind stands for an open dialog. It is dropped at
        // the end of the pass so that the next row starts without one.
        const EngineElementCLASS* pDialog =
            c.dialog ? &host.Add(std::make_unique<DataElement>(host.ctx, Kind_ConvList, convList.m_pObject)) : nullptr;
        // b is where the teleport from a leads, so disabling b takes the teleport away without
        // touching a's triggers. The set is cleared first, or b would stay disabled after the
        // first row.
        host.disabled.clear();
        if (!c.teleport)
            host.disabled.insert(w.b->getID());
        // The stash is read, changed and written back as a whole, which keeps a's rectangle while
        // its cursor changes. A cursor id of 0 means a has none, as in the second row, which ends
        // at the default cursor.
        SLHotSpotStashCLASS stash(w.a->GetHotSpotStash());
        stash.SetCursorDbId(c.stashCursor ? w.cursorA->getID() : 0, w.a.m_pObject);
        w.a->SetHotSpotStash(stash);
        w.item->SetRolloverCursorDbId(c.itemCursor ? w.cursorItem->getID() : 0);
        // Turned off beforehand, so that a gunsight found on after the call was put there by this
        // row.
        graphics.stage.gfx->SetGunsight(FALSE);

        MessageListCLASS   list;
        MessageType17CLASS request(1, kptInA, &viewA);
        viewA.UpdateCursor(request, list);
        std::string chosen = "none";
        // Only draw messages aimed at a known cursor count. The check after the loop then wants
        // exactly one message in the list, so a second cursor or any stray message fails the row
        // even if the name fits.
        for (ULONG i = 0; i < list.GetCount(); ++i)
            if (list.PeekAt(i)->GetType() == MsgType_Draw && names.count(list.PeekAt(i)->GetTarget()) != 0)
                chosen = names[list.PeekAt(i)->GetTarget()];
        // The streamed Take runs only when the check fails, to show what was posted; the Take
        // after it empties the list in the normal case.
        EXPECT_EQ(list.GetCount(), chosen == "none" ? 0u : 1u) << host.Take(list);
        (void)host.Take(list);
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(graphics.stage.gfx->IsGunsight() != FALSE, c.gunsight);
        if (pDialog != nullptr)
            host.Drop(pDialog);
    }
}

// Checks which clip the view posts for a click or a roll with a given tool, and that an item
// reaction on the same event suppresses both the clip and the shot.
TEST(CharView, TheToolInHandPlaysTheCharactersReactionClips)
{
    CharWorld    w;
    ViewGraphics graphics;  // after the world, before the live elements
    CharHost     host;
    CharServices services{host.ctx};
    auto         useGraphics = graphics.Use(host.ctx);
    auto         useServices = host.ctx.context.Use(services);
    // Must come before the activation: the clips are taken at that moment, and only while c's
    // first conversation is disabled.
    host.disabled.insert(w.stockC->getID());
    TestGun&             gun = host.Add(std::make_unique<TestGun>(host.ctx));
    EngineCharViewCLASS& viewC = LiveCharView(host, *w.c.m_pObject);
    Activate(host, viewC);
    ASSERT_TRUE(viewC.HasClips());
    // The expected text of a play message ends in the id of the asset played. The names follow the
    // clip index, so clip7 is the first fixed reply, which comes after the seven clips taken from
    // the world.
    const std::string clip4 = "0:27@" + std::to_string(w.clips[4]);
    const std::string clip5 = "0:27@" + std::to_string(w.clips[5]);
    const std::string clip7 = "0:27@" + std::to_string(SLStockRepliesINTF::idFIXED_REPLY_1);

    // One event for the view with a given tool, the clip it must post and the number of shots the
    // gun must record.
    struct Case {
        LONG        mode;
        const char* event;  // "click", "into", "out"
        bool        itemTriggers;
        std::string clip;  // the play asset posted, "" for none
        size_t      shots;
    };
    // The rows run in order on the same view. Into, out and into again shows that clip 5 plays
    // anew once the cursor has left. A click with the gun plays clip 7 and fires once, and a click
    // with an item plays clip 4. The last three rows repeat clicks and a roll with the item
    // reaction on and must stay silent.
    const Case cases[] = {
        {EngineSelInvCLASS::Mode_Gun, "into", false, clip5, 0},
        {EngineSelInvCLASS::Mode_Gun, "out", false, "", 0},
        {EngineSelInvCLASS::Mode_Gun, "into", false, clip5, 0},
        {EngineSelInvCLASS::Mode_Gun, "click", false, clip7, 1},
        {EngineSelInvCLASS::Mode_Item, "click", false, clip4, 0},
        {EngineSelInvCLASS::Mode_Item, "into", false, "", 0},
        {EngineSelInvCLASS::Mode_None, "into", false, "", 0},
        {EngineSelInvCLASS::Mode_Gun, "click", true, "", 0},
        {EngineSelInvCLASS::Mode_Item, "click", true, "", 0},
        {EngineSelInvCLASS::Mode_Gun, "into", true, "", 0},
    };
    // Both events get a reaction, since the last rows test the suppression for clicks as well as
    // for rolling in.
    w.AddItemReaction(*w.c.m_pObject, SLEventKindCLASS::Event_MouseClick);
    w.AddItemReaction(*w.c.m_pObject, SLEventKindCLASS::Event_RollInto);
    // The view reads its triggers when it is made.
    viewC.LoadTriggers(w.c->GetTriggerListDbId());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.event << " " << c.itemTriggers);
        EngineSelInvCLASS::SetToolMode(host.ctx, c.mode);
        host.inventoryVariable = c.itemTriggers ? w.itemVariable.m_pObject : nullptr;
        // The log is emptied per row, so the count below covers this event alone.
        gun.shots.clear();
        MessageListCLASS list;
        if (std::string(c.event) == "click") {
            LButtonDownMessageCLASS click(host, PointCLASS(450, 90), &viewC);
            viewC.OnClick(click, list);
        } else {
            // Both directions use the same two points; only the last argument tells rolling in
            // from rolling out.
            RollMessageCLASS roll(host, &viewC, PointCLASS(0, 0), PointCLASS(450, 90), std::string(c.event) == "into");
            viewC.OnRollover(roll, list);
        }
        const std::string posted = host.Take(list);
        // A silent row must hold no play message of any kind, while a row with a clip only has to
        // contain it, so other messages may be posted beside it.
        if (c.clip.empty())
            EXPECT_EQ(posted.find("0:27"), std::string::npos) << posted;
        else
            EXPECT_NE(posted.find(c.clip), std::string::npos) << posted;
        // Builds as many FALSE entries as shots are expected: none for 0, and a single FALSE for
        // the gun's click.
        EXPECT_EQ(gun.shots, std::vector<Boolean>(c.shots, FALSE));
    }
    // None of the clicks may have opened a conversation, since that would appear in the services'
    // log.
    EXPECT_EQ(services.log, std::vector<std::string>{});
}

// Follows the clips from refused to loaded: none while c's first conversation is enabled, then
// nine usable indexes after loading, seven from the world and two fixed replies.
TEST(CharView, ClipsAreTakenOnlyFromAQualifyingFirstConversation)
{
    CharWorld    w;
    ViewGraphics graphics;  // after the world, before the live elements
    CharHost     host;
    auto         useGraphics = graphics.Use(host.ctx);
    // c's first conversation enabled: no clips.
    EngineCharViewCLASS& viewC = LiveCharView(host, *w.c.m_pObject);
    // Nothing is disabled yet, so this activation finds no clips to take and a lookup by index
    // gives null.
    Activate(host, viewC);
    EXPECT_FALSE(viewC.HasClips());
    EXPECT_EQ(viewC.GetClip(4), nullptr);
    host.disabled.insert(w.stockC->getID());
    // Asked about its own character, viewC still answers no, although the conversation now
    // qualifies, because it has loaded nothing. A view of another character answers yes for the
    // same c.
    EXPECT_TRUE(viewC.HasClips(w.c.m_pObject) == FALSE);
    EngineCharViewCLASS& other = LiveCharView(host, *w.a.m_pObject);
    EXPECT_TRUE(other.HasClips(w.c.m_pObject));
    // Loads the clips without a second activation.
    viewC.LoadClips(w.c.m_pObject);
    EXPECT_TRUE(viewC.HasClips());
    for (ULONG i = 0; i < 7; ++i)
        EXPECT_EQ(viewC.GetClip(i)->getID(), w.clips[i]) << i;
    EXPECT_EQ(viewC.GetClip(7)->getID(), SLStockRepliesINTF::idFIXED_REPLY_1);
    EXPECT_EQ(viewC.GetClip(8)->getID(), SLStockRepliesINTF::idFIXED_REPLY_2);
    // 9 is the first index past the last clip. The huge value checks that the bound also holds at
    // the far end of the range.
    for (ULONG i : {9u, 10u, 0xFFFFFFFFu})
        EXPECT_EQ(viewC.GetClip(i), nullptr) << i;
}

// Rolls two held icons in and out of two characters, which makes eight calls. Only the icon that a
// has an idea map for may glow, and only over a.
TEST(CharView, AHeldIdeaIconGlowsOnlyOverACharacterWithItsIdeaMap)
{
    CharWorld                w;
    ViewGraphics             graphics;  // after the world, before the live elements
    CharHost                 host;
    auto                     useGraphics = graphics.Use(host.ctx);
    std::vector<std::string> log;
    EngineCharViewCLASS&     viewA = LiveCharView(host, *w.a.m_pObject);
    EngineCharViewCLASS&     viewB = LiveCharView(host, *w.b.m_pObject);
    DataElement&             idea = host.Add(std::make_unique<DataElement>(host.ctx, Kind_IdeaIcon, w.idea.m_pObject, &log));
    DataElement&             other = host.Add(std::make_unique<DataElement>(host.ctx, Kind_IdeaIcon, w.otherIdea.m_pObject, &log));
    for (DataElement* pHeld : {&idea, &other}) {
        // The drag element marks which icon is held. It is dropped after both views have been
        // tried, so the two icons are never held at once.
        const DragElement& drag = host.Add(std::make_unique<DragElement>(host.ctx, pHeld));
        for (EngineCharViewCLASS* pView : {&viewA, &viewB}) {
            for (const Boolean bInto : {TRUE, FALSE}) {
                MessageListCLASS list;
                RollMessageCLASS roll(host, pView, PointCLASS(0, 0), kptInA, bInto);
                pView->OnRollover(roll, list);
                // Nothing else happens while an icon is held.
                EXPECT_EQ(host.Take(list), "");
            }
        }
        host.Drop(&drag);
    }
    // Both icons write to the same log, so one pair of entries from eight calls proves that the
    // other three combinations left the icons alone.
    EXPECT_EQ(log, (std::vector<std::string>{"glow on", "glow off"}));
    EXPECT_TRUE(viewA.HasIdeaConversation(idea));
    EXPECT_FALSE(viewA.HasIdeaConversation(other));
    EXPECT_FALSE(viewB.HasIdeaConversation(idea));
    // An element of the icon kind that carries no idea data must give a plain no.
    KindElement bare(host.ctx, Kind_IdeaIcon);
    EXPECT_FALSE(viewA.HasIdeaConversation(bare));
}

// Drops the same icon twice on a, which has a conversation for it, and then once on b, which has
// none.
TEST(CharView, ADroppedIdeaIconPlaysItsConversationAndCountsItInTheHistory)
{
    CharWorld                w;
    ViewGraphics             graphics;  // after the world, before the live elements
    CharHost                 host;
    CharServices             services{host.ctx};
    auto                     useGraphics = graphics.Use(host.ctx);
    auto                     useServices = host.ctx.context.Use(services);
    std::vector<std::string> log;
    EngineCharViewCLASS&     viewA = LiveCharView(host, *w.a.m_pObject);
    EngineCharViewCLASS&     viewB = LiveCharView(host, *w.b.m_pObject);
    DataElement&             idea = host.Add(std::make_unique<DataElement>(host.ctx, Kind_IdeaIcon, w.idea.m_pObject, &log));
    const std::string        direct = "direct " + std::to_string(w.ideaTalk->getID());
    // The second drop must raise the count in the existing history entry, from 1 to 2, and start
    // the conversation again rather than treat it as used up.
    for (int drop = 1; drop <= 2; ++drop) {
        MessageListCLASS list;
        DropMessageCLASS message(&idea, &viewA, kptInA);
        viewA.OnDrop(message, list);
        EXPECT_EQ(host.Take(list), "0:8") << drop;
        const SLConvHistEntryCLASS* pEntry = w.history->FindEntry(w.ideaTalk.m_pObject);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->GetPlayCount(), drop);
    }
    // One direct start per drop, and the icon's own log is still empty, so neither drop was
    // refused.
    EXPECT_EQ(services.log, (std::vector<std::string>{direct, direct}));
    EXPECT_TRUE(log.empty());
    // A character without an idea map for it refuses the icon.
    MessageListCLASS list;
    // The refusal goes to the icon itself. Nothing is posted, and the services' log stays at the
    // two starts from before.
    DropMessageCLASS message(&idea, &viewB, kptInA);
    viewB.OnDrop(message, list);
    EXPECT_EQ(host.Take(list), "");
    EXPECT_EQ(log, std::vector<std::string>{"refused"});
    EXPECT_EQ(services.log.size(), 2u);
}

// Clicks a and d in the same way; only a may open its conversations, because the one d has is
// disabled.
TEST(CharView, AClickOpensTheConversationsOfACharacterThatCanTalk)
{
    CharWorld            w;
    ViewGraphics         graphics;  // after the world, before the live elements
    CharHost             host;
    CharServices         services{host.ctx};
    auto                 useGraphics = graphics.Use(host.ctx);
    auto                 useServices = host.ctx.context.Use(services);
    EngineCharViewCLASS& viewA = LiveCharView(host, *w.a.m_pObject);
    EngineCharViewCLASS& viewD = LiveCharView(host, *w.d.m_pObject);
    // Done before the clicks, as the handler has to see d's conversation as disabled.
    host.disabled.insert(w.talkD->getID());
    for (EngineCharViewCLASS* pView : {&viewA, &viewD}) {
        MessageListCLASS        list;
        LButtonDownMessageCLASS click(host, kptInA, pView);
        pView->OnClick(click, list);
        (void)host.Take(list);
    }
    // a talks (and has an idea map); d's one conversation is disabled.
    EXPECT_EQ(services.log, std::vector<std::string>{"open " + std::to_string(w.a->getID())});
    // The search goes from a conversation list back to the live view of its character, and works
    // for d although its conversation is disabled. The temporary reference holds the list's data
    // until the call is done.
    EXPECT_EQ(EngineCharViewCLASS::FindOfConversationList(
                  host.ctx,
                  DataElement(host.ctx, Kind_ConvList, tPersistentRef<SLConversationListCLASS>(w.d->GetConversationList()).m_pObject)),
              &viewD);
    EXPECT_TRUE(EngineCharViewCLASS::HasEnabledConversation(host.ctx, w.a.m_pObject));
    EXPECT_FALSE(EngineCharViewCLASS::HasEnabledConversation(host.ctx, w.d.m_pObject));
}

// Goes from a in view 1 to b in view 2 of the same location, and then tries targets that must
// leave everything in place.
TEST(CharView, TheTeleportReplacesOnlyTheLevelsThatDifferWithinTheNode)
{
    CharWorld    w;
    ViewGraphics graphics;  // after the world, before the live elements
    CharHost     host;
    CharServices services{host.ctx};
    auto         useGraphics = graphics.Use(host.ctx);
    auto         useServices = host.ctx.context.Use(services);
    // These four elements make up the current place. The teleport compares the wanted ids with
    // them level by level to decide what to replace.
    host.Add(std::make_unique<DataElement>(host.ctx, Kind_Node, w.node1.m_pObject));
    host.Add(std::make_unique<DataElement>(host.ctx, Kind_Location, w.location1.m_pObject));
    host.Add(std::make_unique<DataElement>(host.ctx, Kind_ViewPoint, w.viewPoint1.m_pObject));
    host.Add(std::make_unique<DataElement>(host.ctx, Kind_View, w.view1.m_pObject));
    LiveCharView(host, *w.a.m_pObject);

    // The click at a's middle jumps to b in view 2: same location, so the
    // view and view point are replaced.
    SLEventParamsCLASS params;
    // The click position travels as event parameters: kind 0 holds x and kind 1 holds y. The same
    // two kinds are passed to Teleport below, so it knows where to read the point.
    params.Set(SLEventKindCLASS(0), ULONG(kptInA.X()));
    params.Set(SLEventKindCLASS(1), ULONG(kptInA.Y()));
    w.clickA->SetEventParams(params);
    // The teleport action reaches the click's parameters through its arguments, so this link is
    // needed before the call.
    w.teleportA->SetArguments(w.clickA.m_pObject);
    MessageListCLASS list;
    EngineCharViewCLASS::Teleport(host.ctx, SLEventKindCLASS(0), SLEventKindCLASS(1), w.node1->getID(), w.location1->getID(),
                                  w.viewPoint2->getID(), w.view2->getID(), list, *w.teleportA.m_pObject);
    // Node and location are the same, so only two levels change, with two messages for each. The
    // new view is the target of the last one and is inspected before Take empties the list.
    ASSERT_EQ(list.GetCount(), 4u);
    auto* pNewView = dynamic_cast<EngineViewCLASS*>(list.PeekAt(3)->GetTarget());
    ASSERT_NE(pNewView, nullptr);
    // The new view is told which character the player arrives at, here b, the one found under the
    // clicked point.
    EXPECT_EQ(pNewView->GetArrivalCharView(), ULONG(w.b->getID()));
    EXPECT_EQ(pNewView->GetGameData(), w.view2.m_pObject);
    EXPECT_EQ(host.Take(list), "1:4 1:3 0:3 0:4");

    struct Case {
        PointCLASS  pt;
        QuorID      node, location, viewPoint, view;
        bool        disabled;
        const char* expected;
    };
    const Case cases[] = {
        // Another node: nothing.
        {kptInA, w.node2->getID(), w.location2->getID(), w.viewPoint3->getID(), w.view3->getID(), false, ""},
        // Nobody under the point, or the character disabled there: nothing.
        {PointCLASS(5, 5), w.node1->getID(), w.location1->getID(), w.viewPoint2->getID(), w.view2->getID(), false, ""},
        {kptInA, w.node1->getID(), w.location1->getID(), w.viewPoint2->getID(), w.view2->getID(), true, ""},
        // A missing place: nothing.
        {kptInA, w.node1->getID(), 0, w.viewPoint2->getID(), w.view2->getID(), false, ""},
        // The same view: nothing changes.
        {kptInA, w.node1->getID(), w.location1->getID(), w.viewPoint1->getID(), w.view1->getID(), false, ""},
    };
    // The target is looked up first, as in a real jump. The rows for the empty spot and the
    // disabled b stop there; the others find a character and must be turned down by TeleportTo.
    for (const Case& c : cases) {
        host.disabled.clear();
        if (c.disabled)
            host.disabled.insert(w.b->getID());
        tPersistentRef<SLCharViewCLASS> target(EngineCharViewCLASS::FindTeleportTarget(host.ctx, c.pt, c.view));
        // TeleportTo takes a reference, so a failed search has to skip it; the list then stays
        // empty, which is what such a row expects.
        if (target.m_pObject != nullptr)
            EngineCharViewCLASS::TeleportTo(host.ctx, *target.m_pObject, c.node, c.location, c.viewPoint, c.view, list);
        EXPECT_EQ(host.Take(list), c.expected) << c.view << " " << c.disabled;
    }
    // d, the character in the other node, is found but not gone to.
    tPersistentRef<SLCharViewCLASS> inOtherNode(EngineCharViewCLASS::FindTeleportTarget(host.ctx, kptInA, w.view3->getID()));
    EXPECT_EQ(inOtherNode.m_pObject, w.d.m_pObject);
}

// Takes a character view and an explorable through show, suspend, resume and hide, first with the
// tracker off and then with it on.
TEST(CharView, OutlinesShowOnlyWithTheRectangleTrackerOn)
{
    CharWorld                         w;
    ViewGraphics                      graphics;  // after the world, before the live elements
    CharHost                          host;
    auto                              useGraphics = graphics.Use(host.ctx);
    tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
    SLHotSpotStashCLASS               stash;
    // The outline point expected below is the left and top of this rectangle, (30, 20).
    stash.SetRect(RectCLASS(30, 20, 90, 70));
    explorable->SetHotSpotStash(stash);
    EngineCharViewCLASS&   viewA = LiveCharView(host, *w.a.m_pObject);
    EngineExplorableCLASS& region = host.Add(std::make_unique<EngineExplorableCLASS>(host.ctx, explorable.m_pObject));
    EXPECT_EQ(viewA.GetOutline().GetColor(), RgbColorCLASS(255, 255, 0));
    EXPECT_EQ(region.GetOutline().GetColor(), RgbColorCLASS(0, 0, 255));
    EXPECT_EQ(viewA.GetOutlinePoint(), PointCLASS(CharWorld::lA_LEFT, CharWorld::lA_TOP));
    EXPECT_EQ(region.GetOutlinePoint(), PointCLASS(30, 20));
    ImageLayerCLASS& tracker = graphics.stage.gfx->RectTrackerLayer();
    // FALSE has to come first, because the loop only ever turns the tracker on.
    for (const Boolean bTracker : {FALSE, TRUE}) {
        if (bTracker)
            graphics.stage.gfx->ShowRectTracker();
        ASSERT_EQ(graphics.stage.gfx->IsRectTrackerShown(), bTracker);
        for (EngineOutlinedObjectCLASS* pObject : {static_cast<EngineOutlinedObjectCLASS*>(&viewA),
                                                   static_cast<EngineOutlinedObjectCLASS*>(&region)}) {
            // The layer is searched by the address of the object's own outline, so one object's
            // outline cannot pass for the other's.
            MediaCLASS*        pOutline = &pObject->GetOutline();
            MessageListCLASS   list;
            MessageType11CLASS show(1, pObject);
            pObject->Draw(show, list);
            EXPECT_EQ(tracker.Contains(pOutline), bTracker);
            // The word 1 suspends and 0 resumes. A suspended object loses its outline, and
            // resuming brings it back only if the tracker is on.
            MessageType16CLASS suspend(1, pObject);
            pObject->Suspend(suspend, list);
            EXPECT_FALSE(tracker.Contains(pOutline));
            MessageType16CLASS resume(0, pObject);
            pObject->Suspend(resume, list);
            EXPECT_EQ(tracker.Contains(pOutline), bTracker);
            // Hiding takes the outline off the layer again, so the second round starts from a
            // clean state.
            MessageType11CLASS hide(0, pObject);
            pObject->Draw(hide, list);
            EXPECT_FALSE(tracker.Contains(pOutline));
            (void)host.Take(list);
        }
    }
}

// Activates and deactivates a fresh view twice, once in normal play and once while a saved
// position is being restored.
TEST(CharView, ActivationPostsTheClipElementUnlessASavedPositionIsRebuilt)
{
    CharWorld    w;
    ViewGraphics graphics;  // after the world, before the live elements
    CharHost     host;
    CharServices services{host.ctx};
    auto         useGraphics = graphics.Use(host.ctx);
    auto         useServices = host.ctx.context.Use(services);
    for (const Boolean bRestoring : {FALSE, TRUE}) {
        host.restoring = bRestoring;
        // The view lives on the stack for one pass and is not given to the host, so the second
        // pass starts with a new one.
        EngineCharViewCLASS view(host.ctx, w.a.m_pObject, 1);
        MessageListCLASS    list;
        MessageType0CLASS   activate(&view);
        view.Activate(activate, list);
        // Both passes post the same first two messages; the third, 0:22, is left out while
        // restoring.
        EXPECT_EQ(host.Take(list), bRestoring ? "12:6 11:6" : "12:6 11:6 0:22") << bRestoring;
        // Deactivation closes an open dialog box.
        const DataElement& dialog = host.Add(std::make_unique<DataElement>(host.ctx, Kind_ConvList, nullptr));
        MessageType1CLASS  release(&view);
        view.Deactivate(release, list);
        (void)host.Take(list);
        // Without this the next pass would begin with a dialog already open.
        host.Drop(&dialog);
    }
    // One close per pass, so restoring makes no difference to deactivation.
    EXPECT_EQ(services.log, (std::vector<std::string>{"close", "close"}));
}

// Makes the elements through the factory and the action services it supplies. No host takes them
// here, so the test owns the results through unique pointers.
TEST(CharView, TheInteractionFactoryMakesCharacterViewsExplorablesAndCursors)
{
    CharWorld                         w;
    ViewGraphics                      graphics;
    EngineInteractionFactoryCLASS     factory;
    EngineTestContext                 context;
    auto                              pServices = factory.MakeActionServices(context);
    tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
    for (const Boolean bArrival : {FALSE, TRUE}) {
        std::unique_ptr<EngineElementCLASS> pView(pServices->CreateCharView(*w.a.m_pObject, bArrival));
        auto*                               pCharView = dynamic_cast<EngineCharViewCLASS*>(pView.get());
        ASSERT_NE(pCharView, nullptr);
        // The arrival flag ends up as the view word, 1 for an arrival and 0 otherwise.
        EXPECT_EQ(pCharView->GetViewWord(), bArrival ? 1u : 0u);
        EXPECT_EQ(pCharView->GetCharView(), w.a.m_pObject);
    }
    std::unique_ptr<EngineElementCLASS> pRegion(pServices->CreateExplorable(*explorable.m_pObject));
    EXPECT_EQ(pRegion->GetKind(), Kind_Explorable);
    std::unique_ptr<EngineElementCLASS> pCursor(factory.CreateCursor(w.cursorA.m_pObject));
    ASSERT_NE(dynamic_cast<EngineCursorCLASS*>(pCursor.get()), nullptr);
    EXPECT_EQ(pCursor->GetID(), w.cursorA->getID());
    EXPECT_EQ(dynamic_cast<EngineCursorCLASS*>(pCursor.get())->GetMarker(), 0u);
    // Without cursor data the factory returns null, not a default cursor.
    EXPECT_EQ(factory.CreateCursor(nullptr), nullptr);
}

}  // namespace char_view_test
