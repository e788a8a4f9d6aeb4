#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/InventoryHover.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/IconStandIns.h"

namespace inventory_panel_test {

namespace {

using Log = std::vector<std::string>;

// An inventory item that logs its dimming and checks the colour.
class StandInItem final : public EngineElementCLASS {
public:
    StandInItem(EngineContextCLASS& context, std::string name, Log& log)
        : EngineElementCLASS(context), m_name(std::move(name)), m_log(log)
    {
    }
    LONG GetKind() const override { return Kind_InterfaceInv; }
    void SetDimmed(Boolean bDimmed, const RgbColorCLASS& rgb, MessageListCLASS& /*list*/) override
    {
        EXPECT_EQ(rgb, rgbINTERFACE_GREY);
        // Any non-zero value logs as "dim", so a call with 2 reads the same as one with TRUE.
        m_log.push_back((bDimmed ? "dim " : "undim ") + m_name);
    }

private:
    std::string m_name;
    Log&        m_log;
};

// The inventory's side: a tool mode, the item in hand, and the log of the
// deselections.
class StandInLinks final : public InventoryPanelLinksCLASS {
public:
    // Installs itself in the context for as long as m_use lives; constructing the object is enough
    // to make the context answer with it.
    StandInLinks(EngineContextCLASS& context, Log& log) : m_log(log), m_use(Install(context, this)) {}
    // The context is given this object's address, so a copy would not be the installed one.
    StandInLinks(const StandInLinks&) = delete;
    StandInLinks& operator=(const StandInLinks&) = delete;

    LONG GetCurrentToolMode(EngineElementCLASS& /*panel*/) override { return toolMode; }
    void Deselect(EngineElementCLASS& panel, MessageListCLASS& /*list*/) override
    {
        EXPECT_EQ(panel.GetKind(), Kind_InventoryPanel);
        m_log.emplace_back("deselect");
    }
    // Compares addresses, so with pInHand left null no item is in hand.
    Boolean IsItemInHand(EngineElementCLASS& item) override { return &item == pInHand ? TRUE : FALSE; }

    LONG                toolMode = lNO_TOOL_MODE;
    EngineElementCLASS* pInHand = nullptr;

private:
    Log&                                  m_log;
    // Declared last and so destroyed first: the links are withdrawn while the log reference and
    // the settings still exist.
    tContextUse<InventoryPanelLinksCLASS> m_use;
};

// Two inventory items and a panel over the bottom band in the controller,
// with the inventory's links and the hover switch on.
struct PanelWorld {
    // TRUE makes a panel that does not show or hide itself on roll-over.
    explicit PanelWorld(Boolean bNoRolloverShow)
        : panel(context, EngineInventoryPanelCLASS::rcPANEL, bNoRolloverShow), links(context, log)
    {
        // The order of adding matters: the expected strings name a before b. The casts give the
        // braced list a single pointer type.
        for (EngineElementCLASS* p : {static_cast<EngineElementCLASS*>(&a), static_cast<EngineElementCLASS*>(&b),
                                      static_cast<EngineElementCLASS*>(&panel)})
            kernel.controller.Add(p);
    }
    // The elements are members of this struct and die before the controller in kernel, so they are
    // taken out first. The messages go while the elements they may name still exist.
    ~PanelWorld()
    {
        for (EngineElementCLASS* p : {static_cast<EngineElementCLASS*>(&a), static_cast<EngineElementCLASS*>(&b),
                                      static_cast<EngineElementCLASS*>(&panel)})
            kernel.controller.Remove(p, nullptr);
        kerneltest::DeleteMessages(list);
    }
    PanelWorld(const PanelWorld&) = delete;
    PanelWorld& operator=(const PanelWorld&) = delete;

    // The calls in order, then the posted messages.
    std::string Result()
    {
        // A tool rolling in off the panel under H gives "deselect; | 17:? 11:w1:panel"; with no
        // calls and no messages the text is just "| ".
        std::string text;
        for (const std::string& entry : log)
            text += entry + "; ";
        return text + "| " + icontest::Describe(list, {{&panel, "panel"}, {&a, "a"}, {&b, "b"}});
    }

    // The order of the members is needed: the items, panel and links are built from the context
    // and the log, so those come earlier and are destroyed later.
    kerneltest::RecordingHost          kernel;
    EngineTestContext                  context;
    tContextUse<EngineKernelHostCLASS> useKernel{context.context.Use(kernel)};
    Log                                log;
    StandInItem                        a{context, "a", log};
    StandInItem                        b{context, "b", log};
    EngineInventoryPanelCLASS          panel;
    StandInLinks                       links;
    MessageListCLASS                   list;
};

// The panel's band runs from y 420 to 480, so y 200 lies above it and y 450 within it.
const PointCLASS ptOUT(300, 200);
const PointCLASS ptIN(300, 450);
// The panel's corners: left and top inside, right and bottom outside.
const PointCLASS ptTOP_LEFT(0, 420);
const PointCLASS ptBOTTOM_RIGHT(640, 480);

// Rolling in shows the panel only if ptPrev is outside it, and rolling out hides it only if pt is
// outside. With a tool, pt also decides whether rolling in deselects.
struct RollCase {
    const char* name;
    CHAR        chInventory;
    LONG        lToolMode;
    ULONG       ulHover;
    Boolean     bDrag;
    Boolean     bInto;
    PointCLASS  ptPrev;
    PointCLASS  pt;
    const char* expected;
};

// A panel of preference V is made with its roll-over show off; of any
// other preference with it on.
const RollCase kRollCases[] = {
    {"V, no tool: rolling in undims the items", 'V', 7, 1, FALSE, TRUE, ptOUT, ptIN, "undim a; undim b; | 17:?"},
    {"V, no tool: rolling out dims them", 'V', 7, 1, FALSE, FALSE, ptIN, ptOUT, "dim a; dim b; | "},
    {"H, no tool: rolling in shows the panel", 'H', 7, 1, FALSE, TRUE, ptOUT, ptIN, "| 17:? 11:w1:panel"},
    {"H, no tool: rolling out hides it", 'H', 7, 1, FALSE, FALSE, ptIN, ptOUT, "| 11:w0:panel"},
    {"the top-left corner is inside", 'H', 7, 1, FALSE, TRUE, ptTOP_LEFT, ptIN, "| 17:?"},
    {"the bottom-right corner is outside", 'H', 7, 1, FALSE, TRUE, ptBOTTOM_RIGHT, ptIN, "| 17:? 11:w1:panel"},
    {"hover off: nothing at all", 'V', 7, 0, FALSE, TRUE, ptOUT, ptIN, "| "},
    {"hover off, H: nothing at all", 'H', 7, 0, FALSE, TRUE, ptOUT, ptIN, "| "},
    {"coming from an item on the panel: no show", 'H', 7, 1, FALSE, TRUE, ptIN, ptIN, "| 17:?"},
    {"leaving onto an item on the panel: no hide", 'H', 7, 1, FALSE, FALSE, ptOUT, ptIN, "| "},
    {"a drag item: the base does nothing", 'H', 7, 1, TRUE, TRUE, ptOUT, ptIN, "| "},
    {"a drag item under V: only the dimming", 'V', 7, 1, TRUE, TRUE, ptOUT, ptIN, "undim a; undim b; | "},
    {"a tool, rolling in over the panel", 'V', 0, 1, FALSE, TRUE, ptOUT, ptIN, "| 17:?"},
    {"a tool, rolling in off the panel", 'V', 0, 1, FALSE, TRUE, ptOUT, ptOUT, "deselect; undim a; undim b; | 17:?"},
    {"a tool, rolling in off the panel under H", 'H', 4, 1, FALSE, TRUE, ptOUT, ptOUT,
     "deselect; | 17:? 11:w1:panel"},
    {"a tool, rolling out: nothing", 'H', 0, 1, FALSE, FALSE, ptIN, ptOUT, "| "},
};

class InventoryPanelRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(InventoryPanelRoll, FollowsTheSwitchThePreferenceAndTheToolMode)
{
    const RollCase& c = GetParam();
    // The constructor flag and the host's preference below both come from chInventory, so they
    // agree.
    PanelWorld      world(c.chInventory == 'V' ? TRUE : FALSE);
    world.kernel.inventoryPref = c.chInventory;
    world.links.toolMode = c.lToolMode;
    qfSetInventoryHover(world.context, c.ulHover);
    // Declared after world, so it is destroyed first and has to leave the controller before the
    // test ends.
    kerneltest::RecordingElement drag(world.context, "drag", Kind_Drag, world.log);
    if (c.bDrag)
        world.kernel.controller.Add(&drag);
    RollMessageCLASS msg(world.kernel, &world.panel, c.ptPrev, c.pt, c.bInto);
    world.panel.OnRollover(msg, world.list);
    if (c.bDrag)
        world.kernel.controller.Remove(&drag, nullptr);
    EXPECT_EQ(world.Result(), c.expected);
    world.log.clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryPanelRoll, ::testing::ValuesIn(kRollCases),
                         [](const ::testing::TestParamInfo<RollCase>& info) {
                             // Test names may not hold the spaces and punctuation of the case
                             // texts, so the index is used: case3 is H rolling out with no tool.
                             return "case" + std::to_string(info.index);
                         });

TEST(InventoryPanel, AnswersItsKindRectangleAndTheControllersPanel)
{
    PanelWorld world(FALSE);
    EXPECT_TRUE(world.panel.Test());
    EXPECT_EQ(world.panel.GetKind(), Kind_InventoryPanel);
    EXPECT_EQ(world.panel.GetMemberKind(), Kind_InterfaceInv);
    RectCLASS rc;
    EXPECT_TRUE(world.panel.GetScreenRect(rc));
    EXPECT_EQ(rc, RectCLASS(0, 420, 640, 480));
    EXPECT_EQ(world.panel.GetRolloverTarget(), &world.panel);
}

// Showing posts 11:w1 for both items, even b in hand; hiding posts 11:w0 for a alone.
TEST(InventoryPanel, DrawShowsEveryItemAndHidesAllButTheOneInHand)
{
    PanelWorld world(FALSE);
    world.links.pInHand = &world.b;
    MessageType11CLASS show(1, &world.panel);
    world.panel.Draw(show, world.list);
    EXPECT_TRUE(world.panel.IsShown());
    EXPECT_EQ(world.Result(), "| 11:w1:a 11:w1:b");
    // Result reads the whole list, so without this the show messages would appear again before the
    // hide message.
    kerneltest::DeleteMessages(world.list);
    MessageType11CLASS hide(0, &world.panel);
    world.panel.Draw(hide, world.list);
    EXPECT_FALSE(world.panel.IsShown());
    EXPECT_EQ(world.Result(), "| 11:w0:a");
}

TEST(InventoryPanel, DimInventoryItemsWalksTheItemsInOrder)
{
    PanelWorld world(FALSE);
    DimInventoryItems(world.context, TRUE, world.list);
    DimInventoryItems(world.context, FALSE, world.list);
    // A value other than TRUE or FALSE still dims.
    DimInventoryItems(world.context, 2, world.list);
    EXPECT_EQ(world.Result(), "dim a; dim b; undim a; undim b; dim a; dim b; | ");
}

// The four pairs cover staying hidden, appearing, staying shown and disappearing; the check is on
// the state afterwards.
TEST(InventoryPanel, SetShownIfChangedStoresOnlyANewValue)
{
    EngineTestContext context;
    Log               log;
    StandInItem       item(context, "item", log);
    const struct {
        Boolean bBefore;
        Boolean bShown;
    } cases[] = {{FALSE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}, {TRUE, FALSE}};
    for (const auto& c : cases) {
        item.SetShown(c.bBefore);
        SetShownIfChanged(item, c.bShown);
        EXPECT_EQ(item.IsShown(), c.bShown);
    }
}

TEST(InventoryPanel, InstalledLinksAnswerInTheirContextUntilTheTokenGoes)
{
    EngineTestContext         first;
    EngineTestContext         second;
    Log                       log;
    // Taken before anything is installed, so the last check can prove that this same object
    // answers again.
    InventoryPanelLinksCLASS& neutral = InventoryPanelLinksCLASS::Get(first);
    {
        // The inner block ends the life of the links, and with it their token, before the final
        // check.
        StandInLinks links(first, log);
        EXPECT_EQ(&InventoryPanelLinksCLASS::Get(first), &links);
        EXPECT_NE(&InventoryPanelLinksCLASS::Get(second), &links);
    }
    EXPECT_EQ(&InventoryPanelLinksCLASS::Get(first), &neutral);
}

// Switching the first context off must leave the second at its starting value of 1.
TEST(InventoryPanel, EachContextHasItsOwnHoverSwitchStartingOn)
{
    EngineTestContext first;
    EngineTestContext second;
    EXPECT_EQ(qfGetInventoryHover(first), 1u);
    qfSetInventoryHover(first, 0);
    EXPECT_EQ(qfGetInventoryHover(first), 0u);
    EXPECT_EQ(qfGetInventoryHover(second), 1u);
}

}  // namespace

}  // namespace inventory_panel_test
