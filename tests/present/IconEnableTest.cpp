/*
 * Tests the steps that show, enable and select inventory items and icons, and the delayed message
 * lists that hold part of that work back. The steps answer with messages in a list, which the
 * tests turn into text and compare, while LoggedElement writes draws and releases to a shared log.
 * StepWorld runs an application on a virtual clock, for steps that finish later. StoredWorld puts
 * a game world and its enable state behind the context, for steps that look up stored icons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineIconEnableSteps.h"
#include "host/Host.h"
#include "host/Timers.h"
#include "lib/display/BlendFxCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLIconCLASS.h"
#include "tests/engine/ActionTestSupport.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/IconStandIns.h"
#include "tests/support/TestSupport.h"

namespace {

using Log = std::vector<std::string>;

// An element that logs what it is drawn with; the test owns it.
class LoggedElement final : public EngineElementCLASS, public EngineIconStateCLASS {
public:
    LoggedElement(EngineContextCLASS& context, std::string name, LONG lKind, Log& log, QuorID id = 0, LONG lKitState = 0)
        : EngineElementCLASS(context), name(std::move(name)), m_lKind(lKind), m_log(log), m_id(id), m_lKitState(lKitState)
    {
    }
    LONG    GetKind() const override { return m_lKind; }
    QuorID  GetID() const override { return m_id; }
    LONG    GetKitState() const override { return m_lKitState; }
    Boolean GetIconRect(RectCLASS& /*rc*/) const override { return FALSE; }
    void    Glow(Boolean /*bOn*/) override {}
    // Logs and frees nothing, so the owner can still use the element afterwards, and a second
    // release would show up as a second entry.
    void    Release() override { m_log.push_back(name + " released"); }
    void    Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/) override
    {
        // A nonzero word shows the element and 0 hides it; the word also goes into the log, as in
        // "item draw 1".
        SetShown(msg.GetWord() != 0);
        m_log.push_back(name + " draw " + std::to_string(msg.GetWord()));
    }
    std::unique_ptr<BlendFxCLASS>* GetEffectHolder() override { return &m_pfx; }
    // Started, active and in the controller, as delivery leaves it.
    void MakeLive(EngineControllerCLASS& controller)
    {
        MessageListCLASS   list;
        MessageType12CLASS start(this);
        MessageType0CLASS  activate(this);
        EngineElementCLASS::Start(start, list);
        EngineElementCLASS::Activate(activate, list);
        controller.Add(this);
    }

    std::string name;

private:
    LONG                          m_lKind;
    Log&                          m_log;
    QuorID                        m_id;
    LONG                          m_lKitState;
    std::unique_ptr<BlendFxCLASS> m_pfx;
};

// Serves tests that need no new elements: both creators return null, and deselecting the inventory
// leaves a log entry in place of any messages.
class RecordingObjects final : public EnableStepObjectsCLASS {
public:
    explicit RecordingObjects(Log& log) : m_log(log) {}
    EngineElementCLASS* CreateIdeaIcon(SLIconCLASS& /*icon*/) override { return nullptr; }
    EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& /*item*/) override { return nullptr; }
    Boolean             CanTakeIdeaIcon(EngineElementCLASS& /*convList*/, EngineElementCLASS& /*icon*/) override { return FALSE; }
    void                DeselectInventory(EngineElementCLASS& holder, MessageListCLASS& /*list*/) override
    {
        m_log.push_back("deselect in " + static_cast<LoggedElement&>(holder).name);
    }

private:
    Log& m_log;
};

// The kernel's view of the application for the steps: the controller and
// the inventory preference. In the test's context for its lifetime.
class StepHost final : public EngineKernelHostCLASS {
public:
    explicit StepHost(EngineControllerCLASS* pController) : m_pController(pController) {}
    EngineControllerCLASS* GetEngineController() override { return m_pController; }
    CHAR                   GetInventoryPref() override { return inventoryPref; }

    // 'H' stands for a horizontal inventory and 'V' for a vertical one. It is read when a step
    // asks, so a test may change it after the world is built.
    CHAR inventoryPref = 'H';

private:
    EngineControllerCLASS* m_pController;
};

// The application with its own message kernel, on the virtual clock.
struct StepWorld {
    StepWorld() : controller(*fixture.Kernel().GetController()), host(&controller) {}
    ~StepWorld()
    {
        // Lists still waiting go first, then the controller's elements. Both happen while the
        // context, the log and the elements exist, since members are destroyed after this body.
        EngineDelayedListCLASS::DeleteAll(ctx);
        controller.ReleaseAll();
    }
    // Runs the clock on 1 ms at a time, as the frames do.
    void RunFor(int ms)
    {
        // Each step moves the clock, fires the timers due and then lets the application deliver,
        // so a message due at 500 ms is drawn within the 500th step. One big jump would hide when
        // each link of a chain runs out.
        for (int i = 0; i < ms; ++i) {
            scoped.Clock().Advance(1);
            host::GetTimers().Pump();
            fixture.app.Idle();
        }
    }
    // Gives the list as text and then deletes its messages, so a list can be described once. An
    // entry holds the message type, the word of a draw message and the element's name:
    // 11:w0:carried hides carried, 11:w1:holder shows the holder.
    std::string Posted(MessageListCLASS& list, const std::vector<LoggedElement*>& elements)
    {
        std::vector<std::pair<EngineElementCLASS*, std::string>> names;
        for (LoggedElement* p : elements)
            names.emplace_back(p, p->name);
        std::string text = icontest::Describe(list, names);
        kerneltest::DeleteMessages(list);
        return text;
    }

    // A new element, released by the world when it ends.
    LoggedElement& Make(const std::string& name, LONG lKind, QuorID id = 0, LONG lKitState = 0)
    {
        // Each element has its own allocation, so references handed out earlier stay valid when
        // the vector grows.
        elements.push_back(std::make_unique<LoggedElement>(ctx, name, lKind, log, id, lKitState));
        return *elements.back();
    }

    // The order of the members counts: the virtual clock is in place before the application is
    // built, the controller is taken from that application, and the host is given the controller.
    testsupport::ScopedHost                     scoped;
    apptest::AppWithStandIns                    fixture{true};
    EngineControllerCLASS&                      controller;
    StepHost                                    host;
    EngineTestContext                           ctx;
    // Declared after the context and the objects put into it, so both uses end before any of those
    // is destroyed.
    tContextUse<EngineKernelHostCLASS>          useHost{ctx.context.Use(host)};
    tContextUse<SLEngineAppCLASS>               useApp{ctx.context.Use(&fixture.app)};
    Log                                         log;
    RecordingObjects                            objects{log};
    std::vector<std::unique_ptr<LoggedElement>> elements;
};

// The holder is live but not shown, which makes the inventory closed. Hiding the carried item and
// opening the holder are posted at once; the new item and the closing wait in a chain of two
// delayed links.
TEST(InventoryEnable, AClosedInventoryOpensShowsTheNewItemLaterAndClosesAgain)
{
    StepWorld      w;
    LoggedElement& holder = w.Make("holder", Kind_InventoryPanel);
    LoggedElement& carried = w.Make("carried", Kind_InterfaceInv, 7);
    LoggedElement& item = w.Make("item", Kind_InterfaceInv, 8);
    holder.MakeLive(w.controller);
    carried.MakeLive(w.controller);
    carried.SetShown(TRUE);
    MessageListCLASS list;
    ShowInventoryItem(w.ctx, &item, &holder, list, w.objects);
    EXPECT_EQ(w.Posted(list, {&holder, &carried, &item}), "11:w0:carried 11:w1:holder");
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(w.ctx), 1u) << "the first link holds the second";
    w.RunFor(499);
    EXPECT_TRUE(w.log.empty());
    w.RunFor(1);
    EXPECT_EQ(w.log, Log{"item draw 1"});
    EXPECT_TRUE(w.controller.Contains(&item)) << "its activation came with it";
    // The second link counts from the moment the first one fires: 499 + 1 + 999 = 1499 ms, one
    // short of the holder's closing at 1500 ms.
    w.RunFor(999);
    EXPECT_EQ(w.log.size(), 1u);
    w.RunFor(1);
    EXPECT_EQ(w.log, (Log{"item draw 1", "holder draw 0"}));
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(w.ctx), 0u);
}

// A delayed list whose timer the timer service refuses is told on standard
// error, and nothing waits for it.
TEST(DelayedList, ARefusedTimerIsToldAndNothingWaits)
{
    testsupport::ScopedHost scoped;
    EngineTestContext       ctx;
    host::GetTimers().RefuseNewEvents(true);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(EngineDelayedListCLASS::StartChain(std::make_unique<EngineDelayedListCLASS>(
        ctx, MilliSecCLASS(500), std::make_unique<OwningMessageListCLASS>(), nullptr)));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "skyloom: the timer of delayed messages (500 ms) could not be started and will not fire\n");
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(ctx), 0u);
}

// The waiting links are their context's: another context does not count
// them, and they go with theirs, their lists undelivered.
TEST(DelayedList, TheWaitingLinksGoWithTheirContext)
{
    testsupport::ScopedHost          scoped;
    EngineTestContext                other;
    std::optional<EngineTestContext> ctx(std::in_place);
    Log                              log;
    LoggedElement                    item(*ctx, "item", Kind_InterfaceInv, log);
    auto                             pList = std::make_unique<OwningMessageListCLASS>();
    // The object message carries the element, so dropping the list undelivered must release it.
    // That release, with no draw beside it, is what the log is checked for.
    pList->PostObjectMessage(&item);
    ASSERT_TRUE(EngineDelayedListCLASS::StartChain(
        std::make_unique<EngineDelayedListCLASS>(*ctx, MilliSecCLASS(500), std::move(pList), nullptr)));
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(*ctx), 1u);
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(other), 0u);
    ctx.reset();
    EXPECT_EQ(log, Log{"item released"});
}

// The inventory is closed, so the item still sits in a delayed link when the game ends 100 ms into
// its 500 ms wait.
TEST(InventoryEnable, AGameEndingBeforeTheNewItemShowsReleasesTheItemOnce)
{
    StepWorld      w;
    LoggedElement& holder = w.Make("holder", Kind_InventoryPanel);
    LoggedElement& item = w.Make("item", Kind_InterfaceInv, 8);
    holder.MakeLive(w.controller);
    MessageListCLASS list;
    ShowInventoryItem(w.ctx, &item, &holder, list, w.objects);
    kerneltest::DeleteMessages(list);
    w.RunFor(100);
    // The world's destructor makes the same call again and finds nothing waiting. The log is read
    // before that destructor releases the holder.
    EngineDelayedListCLASS::DeleteAll(w.ctx);
    EXPECT_EQ(w.log, Log{"item released"}) << "the holder stays the controller's";
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(w.ctx), 0u);
}

// Covers the ways that need no delay: an open inventory, no holder at all, and the item that
// stands for the whole inventory, with either preference.
TEST(InventoryEnable, WhatTheNewItemMeetsDecidesHowItIsShown)
{
    struct Case {
        const char* name;
        Boolean     bHolder;
        Boolean     bOpen;
        QuorID      idItem;
        CHAR        pref;
        const char* posted;
        Log         log;
    };
    // In the text, 0 brings an element in, 1 takes it away, 11 draws it and 22 dims it for a
    // vertical inventory. The whole-inventory rows first clear out carried, and the horizontal one
    // ends by hiding the open holder. Without a holder nothing is posted, and the item is released
    // at once so that it is not lost.
    const Case cases[] = {
        {"open inventory", TRUE, TRUE, 8, 'H', "0:item 11:w1:item", {}},
        {"no holder", FALSE, FALSE, 8, 'H', "", {"item released"}},
        {"whole inventory, horizontal", TRUE, TRUE, idWHOLE_INVENTORY_ITEM, 'H', "11:w0:carried 1:carried 0:item 11:w1:item 11:w0:holder", {"deselect in holder"}},
        {"whole inventory, vertical", TRUE, FALSE, idWHOLE_INVENTORY_ITEM, 'V', "11:w0:carried 1:carried 0:item 11:w1:item 22:item", {"deselect in holder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepWorld w;
        w.host.inventoryPref = c.pref;
        LoggedElement& holder = w.Make("holder", Kind_InventoryPanel);
        LoggedElement& carried = w.Make("carried", Kind_InterfaceInv, 7);
        LoggedElement& item = w.Make("item", Kind_InterfaceInv, c.idItem);
        holder.MakeLive(w.controller);
        holder.SetShown(c.bOpen);
        carried.MakeLive(w.controller);
        MessageListCLASS list;
        // The steps go by the pointer they are given: in the case without a holder the panel
        // element is still live in the controller, yet the item is released.
        ShowInventoryItem(w.ctx, &item, c.bHolder ? &holder : nullptr, list, w.objects);
        EXPECT_EQ(w.Posted(list, {&holder, &carried, &item}), c.posted);
        EXPECT_EQ(w.log, c.log);
        EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(w.ctx), 0u);
    }
}

// The cases share one world. Their messages are described and deleted but not delivered, so each
// case finds the same six live icons.
TEST(IconEnable, SelectingAnIconRemovesItAndShowsTheOthersAgain)
{
    StepWorld                         w;
    LoggedElement&                    ideaA = w.Make("ideaA", Kind_IdeaIcon, 1);
    LoggedElement&                    ideaB = w.Make("ideaB", Kind_IdeaIcon, 2);
    LoggedElement&                    ideaA2 = w.Make("ideaA2", Kind_IdeaIcon, 1);
    LoggedElement&                    first = w.Make("first", Kind_EvidenceIcon, 11);
    LoggedElement&                    second = w.Make("second", Kind_EvidenceIcon, 12);
    LoggedElement&                    inKit = w.Make("inKit", Kind_EvidenceIcon, 13, 1);
    const std::vector<LoggedElement*> all = {&ideaA, &ideaB, &ideaA2, &first, &second, &inKit};
    for (LoggedElement* p : all)
        p->MakeLive(w.controller);
    struct Case {
        const char* name;
        void (*select)(EngineContextCLASS&, QuorID, MessageListCLASS&);
        QuorID      id;
        const char* posted;
    };
    // Two icons share the id 1 and both go, after which ideaB is drawn again. Selecting 12 hides
    // first and second, removes second and shows first, which closes the row. The icon 13 lies in
    // the kit, so the row outside it is left alone.
    const Case cases[] = {
        {"idea icons of the id go", &SelectIdeaIcon, 1, "11:w0:ideaA 1:ideaA 11:w0:ideaA2 1:ideaA2 11:w1:ideaB"},
        {"an evidence icon leaves its row", &SelectEvidenceIcon, 12,
         "11:w0:first 11:w0:second 1:second 11:w1:first"},
        {"an evidence icon in the kit only goes", &SelectEvidenceIcon, 13, "1:inKit"},
        {"no evidence icon of the id", &SelectEvidenceIcon, 99, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageListCLASS list;
        c.select(w.ctx, c.id, list);
        EXPECT_EQ(w.Posted(list, all), c.posted);
    }
}

}  // namespace

namespace {

// A stored game world with an enable state over it, the kernel's recording
// host and the recording action services.
class StoredWorld {
public:
    // The services get a pointer to the state before it is filled; the tests call Init once their
    // icons and enable records are stored.
    StoredWorld() { services.enableState = &state; }
    ~StoredWorld()
    {
        kernel.controller.ReleaseAll();
        state.Close();
    }
    // A stored icon of the class with an enable record in the state.
    tPersistentRef<SLIconCLASS> AddIcon(LONG lClassID, Boolean bEnabled)
    {
        // The class table supplies the factory. The class must derive from SLIconCLASS, because
        // the new object is used as one; an id that is not in the table fails the test and gives
        // back an empty reference.
        for (const SLGameDataClassEntry& entry : GetGameDataClassTable()) {
            if (entry.classID != lClassID)
                continue;
            tPersistentRef<SLIconCLASS> icon(dynamic_cast<SLIconCLASS*>(entry.pfnFactory()));
            w.world.Add(icon.m_pObject);
            (void)w.actions.AddEnabled(*icon.m_pObject, bEnabled);
            return icon;
        }
        ADD_FAILURE() << lClassID;
        return tPersistentRef<SLIconCLASS>();
    }
    LoggedElement& Live(const std::string& name, LONG lKind, QuorID id = 0)
    {
        LoggedElement& element = Make(name, lKind, id);
        element.MakeLive(kernel.controller);
        return element;
    }
    LoggedElement& Make(const std::string& name, LONG lKind, QuorID id = 0)
    {
        elements.push_back(std::make_unique<LoggedElement>(context, name, lKind, log, id));
        return *elements.back();
    }
    // Takes the names from the elements present at the time of the call, so those that
    // WorldObjects makes during a step are named too.
    std::string Posted(MessageListCLASS& list)
    {
        std::vector<std::pair<EngineElementCLASS*, std::string>> names;
        for (auto& p : elements)
            names.emplace_back(p.get(), p->name);
        std::string text = icontest::Describe(list, names);
        kerneltest::DeleteMessages(list);
        return text;
    }

    Log                                         log;
    std::vector<std::unique_ptr<LoggedElement>> elements;
    kerneltest::RecordingHost                   kernel;
    actiontest::ActionWorld                     w;
    actiontest::RecordingServices               services{context};
    EngineContextCLASS                          context{kernel, services};
    VarEnAssocCLASS                             state;
};

// Makes the engine objects as named elements of the world.
class WorldObjects final : public EnableStepObjectsCLASS {
public:
    explicit WorldObjects(StoredWorld& world) : m_world(world) {}
    EngineElementCLASS* CreateIdeaIcon(SLIconCLASS& icon) override
    {
        // The world owns the new element; the steps get a plain pointer and release it when they
        // have no use for it.
        return &m_world.Make("idea", Kind_IdeaIcon, icon.getID());
    }
    EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& item) override
    {
        return &m_world.Make("inv" + std::to_string(item.getID()), Kind_InterfaceInv, item.getID());
    }
    Boolean CanTakeIdeaIcon(EngineElementCLASS& /*convList*/, EngineElementCLASS& /*icon*/) override
    {
        return canTake;
    }
    void DeselectInventory(EngineElementCLASS& /*holder*/, MessageListCLASS& /*list*/) override {}

    Boolean canTake = TRUE;

private:
    StoredWorld& m_world;
};

TEST(IconEnable, AnIdeaIconIsMadeOnlyForAnOpenDialogBoxThatCanTakeIt)
{
    struct Case {
        const char* name;
        Boolean     bDialogBox;
        Boolean     bCanTake;
        const char* posted;
        Log         log;
    };
    // The log separates the two empty results: a dialog box that cannot take the icon has it made
    // and then released, while with no dialog box it is not made at all.
    const Case cases[] = {
        {"dialog box that can take it", TRUE, TRUE, "0:idea 11:w1:idea", {}},
        {"dialog box without an idea map for it", TRUE, FALSE, "", {"idea released"}},
        {"no dialog box", FALSE, TRUE, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredWorld                 world;
        tPersistentRef<SLIconCLASS> idea = world.AddIcon(kSLIdeaIconClass, FALSE);
        ASSERT_TRUE(world.state.Init());
        if (c.bDialogBox)
            (void)world.Live("dialog", Kind_ConvList);
        WorldObjects objects(world);
        objects.canTake = c.bCanTake;
        MessageListCLASS list;
        EnableIdeaIcon(world.context, idea->getID(), list, objects);
        EXPECT_EQ(world.Posted(list), c.posted);
        EXPECT_EQ(world.log, c.log);
    }
}

// Starts with an old element for the first stored item. It is cleared away and a new one made in
// its place, the disabled item is passed over, and the whole-inventory item comes before the rest.
TEST(InventoryEnable, TheWholeInventoryShowsEveryEnabledItemAfresh)
{
    StoredWorld                 world;
    tPersistentRef<SLIconCLASS> kept = world.AddIcon(kSLInventoryClass, TRUE);
    tPersistentRef<SLIconCLASS> disabled = world.AddIcon(kSLInventoryClass, FALSE);
    tPersistentRef<SLIconCLASS> also = world.AddIcon(kSLInventoryClass, TRUE);
    ASSERT_TRUE(world.state.Init());
    world.kernel.inventoryPref = 'V';
    LoggedElement& holder = world.Live("holder", Kind_InventoryPanel);
    (void)world.Live("old", Kind_InterfaceInv, kept->getID());
    LoggedElement&   item = world.Make("item", Kind_InterfaceInv, idWHOLE_INVENTORY_ITEM);
    WorldObjects     objects(world);
    MessageListCLASS list;
    ShowWholeInventory(world.context, item, holder, list, objects);
    // The ids come from the stored icons, so the expected text is put together here. With the
    // vertical preference a 22 follows each item drawn.
    const std::string k = std::to_string(kept->getID());
    const std::string a = std::to_string(also->getID());
    EXPECT_EQ(world.Posted(list), "11:w0:old 1:old 0:item 11:w1:item 22:item 0:inv" + k + " 11:w1:inv" + k +
                                      " 22:inv" + k + " 0:inv" + a + " 11:w1:inv" + a + " 22:inv" + a);
    (void)disabled;
}

}  // namespace
