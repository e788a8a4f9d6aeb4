/*
 * Builds small worlds of live elements around a controller, asks it which element a message of a
 * given type hits at a point, and compares the answer by name. Each HitCase row pairs a set-up
 * function with a point, a message type and the expected name, and runs in a HitWorld of its own,
 * so nothing carries over between rows. The recording host supplies what the controller asks of
 * the application, such as the dialog rectangles and the cursor. The later tests leave HitWorld
 * aside and drive the controller directly, for its element table and for dimming.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/KernelTestSupport.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

// Live elements made for one hit-test case, found again by name.
class HitWorld {
public:
    // Takes the elements out of the controller while they still exist. The members die in reverse
    // order, elements before host, so without this the controller would briefly hold pointers to
    // deleted elements.
    ~HitWorld()
    {
        for (auto& element : m_elements)
            host.controller.Remove(element.get(), nullptr);
    }
    // Registers in call order, which matters where the controller takes the first or last element
    // of a kind. The reference lets a set-up change fields such as id or items afterwards, since
    // Hit reads them later.
    RecordingElement& Add(const char* name, LONG kind, const RectCLASS& rect)
    {
        m_elements.push_back(std::make_unique<RecordingElement>(host.ctx, name, kind, log));
        RecordingElement& element = *m_elements.back();
        element.rect = rect;
        element.hasRect = TRUE;
        element.MakeLive(host.controller);
        element.SetShown(TRUE);
        m_names[&element] = name;
        return element;
    }
    // The lookup goes by address, so the element has to come from Add; an unknown one would read
    // as an empty name.
    std::string Hit(const PointCLASS& pt, ULONG type)
    {
        EngineElementCLASS* pElement = host.controller.HitTest(pt, type);
        return pElement == nullptr ? "none" : m_names[pElement];
    }

    // Host and log stand before the elements because each element is made with the host's context
    // and writes a last line into the log when it is deleted.
    RecordingHost host;
    Log           log;

private:
    std::vector<std::unique_ptr<RecordingElement>>   m_elements;
    std::map<const EngineElementCLASS*, std::string> m_names;
};

// As this rectangle covers the whole screen, geometry cannot tell candidates apart; kind, state
// and order decide.
const RectCLASS kAll(0, 0, 640, 480);

struct HitCase {
    const char*                    name;
    std::function<void(HitWorld&)> setup;
    PointCLASS                     pt;
    ULONG                          type;
    const char*                    expected;
};

// Icons above, links in and action icons below the view, all covering the
// whole screen: the band of the point decides.
void Bands(HitWorld& w)
{
    w.Add("idea", Kind_IdeaIcon, kAll);
    w.Add("nav", Kind_Nav, kAll);
    w.Add("action", Kind_ActionIcon, kAll);
}

// The conversation's id 55 equals the entry the host reports, which is how the hit gets from the
// dialog to a conversation. With the box at y 0 to 300 and the history at y 0 to 50, y 100 belongs
// to the dialog, y 20 to its history and y 310 to neither.
void Dialog(HitWorld& w)
{
    Bands(w);
    w.Add("dialog", Kind_ConvList, kAll);
    w.Add("conversation", Kind_Conversation, kAll).id = 55;
    w.host.dialogBox = RectCLASS(0, 0, 640, 300);
    w.host.dialogHistory = RectCLASS(0, 0, 640, 50);
    w.host.dialogEntry = 55;
}

TEST(HitTest, SourcesInOrder)
{
    // The first four rows pin the edges of the view: its top, y 90, belongs to it and its bottom,
    // y 330, does not.
    const HitCase cases[] = {
        {"above the view", Bands, {10, 89}, MsgType_LButtonDown, "idea"},
        {"y 90 is in the view", Bands, {10, 90}, MsgType_LButtonDown, "nav"},
        {"y 329 is in the view", Bands, {10, 329}, MsgType_LButtonDown, "nav"},
        {"y 330 is below the view", Bands, {10, 330}, MsgType_LButtonDown, "action"},
        {"a suspended candidate hides what lies behind",
         [](HitWorld& w) {
             Bands(w);
             // The asset is found first and, being suspended, yields no hit at all; the action
             // icon under the same point is not tried.
             w.Add("asset", Kind_PlayAsset, kAll).SetSuspended(TRUE);
         },
         {10, 340},
         MsgType_LButtonDown,
         "none"},
        {"an inactive candidate is passed over",
         [](HitWorld& w) {
             Bands(w);
             RecordingElement& tool = w.Add("tool", Kind_SelInv, kAll);
             tool.toolMode = 1;
             MessageListCLASS  list;
             // Goes through the regular release, unlike the suspended case above, and the walk
             // then continues to the action icon. Deactivate needs a list to post into, which is
             // emptied here as nobody delivers it.
             MessageType1CLASS release(&tool);
             tool.Deactivate(release, list);
             kerneltest::DeleteMessages(list);
         },
         {10, 340},
         MsgType_LButtonDown,
         "action"},
        {"a moving hot spot in view coordinates",
         [](HitWorld& w) {
             Bands(w);
             // The point (30, 100) lies outside this rectangle as it stands, so the hit comes
             // about only if the point is first moved into the view's coordinates.
             w.Add("hotspot", Kind_MovingHotSpot, RectCLASS(0, 0, 20, 20));
         },
         {30, 100},
         MsgType_LButtonDown,
         "hotspot"},
        {"a right click never hits a moving hot spot",
         [](HitWorld& w) {
             // Same world and point as the row before; only the message type differs, and the hit
             // falls through to the link.
             Bands(w);
             w.Add("hotspot", Kind_MovingHotSpot, RectCLASS(0, 0, 20, 20));
         },
         {30, 100},
         MsgType_RButtonDown,
         "nav"},
        {"a link without a hot spot ends the walk over links",
         [](HitWorld& w) {
             // Registered ahead of a link that would match. The missing rectangle stops the
             // search, so the answer is none and not the second link.
             w.Add("bare", Kind_Nav, kAll).hasRect = FALSE;
             w.Add("nav", Kind_Nav, kAll);
         },
         {10, 100},
         MsgType_LButtonDown,
         "none"},
        {"the front-most layout item, the first on a tie",
         [](HitWorld& w) {
             Bands(w);
             RecordingElement& back = w.Add("back", Kind_InterfaceItem, kAll);
             RecordingElement& front = w.Add("front", Kind_InterfaceItem, kAll);
             RecordingElement& tie = w.Add("tie", Kind_InterfaceItem, kAll);
             // A smaller z is nearer the front: 3 beats 5, and of the two items at 3 the one
             // listed earlier wins.
             w.Add("layout", Kind_IFaceLayout, kAll).items = {
                 {kAll, 5, &back}, {kAll, 3, &front}, {kAll, 3, &tie}};
         },
         {10, 100},
         MsgType_LButtonDown,
         "front"},
        {"the last registered layout first",
         [](HitWorld& w) {
             RecordingElement& first = w.Add("first", Kind_InterfaceItem, kAll);
             RecordingElement& second = w.Add("second", Kind_InterfaceItem, kAll);
             // Depth counts within one layout only. The item at z 9 in the later layout wins over
             // the item at z 1 in the earlier one.
             w.Add("layout1", Kind_IFaceLayout, kAll).items = {{kAll, 1, &first}};
             w.Add("layout2", Kind_IFaceLayout, kAll).items = {{kAll, 9, &second}};
         },
         {10, 100},
         MsgType_LButtonDown,
         "second"},
        {"an item without an element ends the layouts",
         [](HitWorld& w) {
             Bands(w);
             // A null item ends the search of layouts but not the hit test, which goes on to the
             // link.
             w.Add("layout", Kind_IFaceLayout, kAll).items = {{kAll, 1, nullptr}};
         },
         {10, 100},
         MsgType_LButtonDown,
         "nav"},
        {"the dialog's conversation under a press", Dialog, {10, 100}, MsgType_LButtonDown, "conversation"},
        {"the dialog itself without an entry",
         [](HitWorld& w) {
             Dialog(w);
             // With entry 0 there is no conversation to look up, so the dialog element is the
             // answer.
             w.host.dialogEntry = 0;
         },
         {10, 100},
         MsgType_MouseMove,
         "dialog"},
        {"the dialog's history is not the dialog", Dialog, {10, 20}, MsgType_LButtonDown, "idea"},
        {"outside the dialog box", Dialog, {10, 310}, MsgType_LButtonDown, "nav"},
        {"a hidden dialog is passed over",
         [](HitWorld& w) {
             Dialog(w);
             // The host still reports entry 55, yet the conversation is not hit either: hiding the
             // list element takes the whole dialog out.
             w.host.controller.GetFirstOfKind(Kind_ConvList)->SetShown(FALSE);
         },
         {10, 100},
         MsgType_LButtonDown,
         "nav"},
        {"the evidence kit behind its open icons",
         [](HitWorld& w) {
             Bands(w);
             w.Add("kit", Kind_EvidenceKit, kAll);
             // A kit state of 0 marks the icon as not open; it is skipped although it covers the
             // point, and the kit behind it is hit.
             w.Add("closed", Kind_EvidenceIcon, kAll).kitState = 0;
         },
         {10, 100},
         MsgType_LButtonDown,
         "kit"},
    };
    for (const HitCase& c : cases) {
        HitWorld w;
        c.setup(w);
        EXPECT_EQ(w.Hit(c.pt, c.type), c.expected) << c.name;
    }
}

TEST(HitTest, DialogQueriesFollowTheMessageType)
{
    using Query = EngineKernelHostCLASS::DialogQuery;
    struct Case {
        ULONG              type;
        std::vector<Query> queries;
    };
    // Comparing the whole list of queries also proves that one hit test asks the host exactly
    // once.
    for (const Case& c : {Case{MsgType_LButtonDown, {Query::TabAndResponse}},
                          Case{MsgType_LButtonUp, {Query::ResponseList}},
                          Case{MsgType_MouseMove, {Query::Response}}}) {
        HitWorld w;
        Dialog(w);
        EXPECT_EQ(w.Hit(PointCLASS(10, 100), c.type), "conversation") << c.type;
        EXPECT_EQ(w.host.queries, c.queries) << c.type;
    }
}

TEST(Controller, TableOperations)
{
    RecordingHost          host;
    Log                    log;
    RecordingElement       a(host.ctx, "a", Kind_View, log);
    RecordingElement       b(host.ctx, "b", Kind_View, log);
    EngineControllerCLASS& controller = host.controller;
    // Kinds without elements answer with null or an empty list, so callers need no test
    // beforehand.
    EXPECT_EQ(controller.GetFirstOfKind(25), nullptr);
    EXPECT_TRUE(controller.GetList(99).IsEmpty());
    controller.Add(&a);
    controller.Add(&b);
    EXPECT_EQ(controller.GetFirstOfKind(Kind_View), &a);
    EXPECT_TRUE(controller.Contains(&b));
    MessageListCLASS list;
    list.PostType15Message(&a);
    list.PostType15Message(&b);
    // Without a list, removal leaves the posted messages alone. With one, as for b below, the
    // messages aimed at the removed element are marked as discarded but keep their places, so the
    // indexes stay valid.
    controller.Remove(&a, nullptr);
    EXPECT_FALSE(list.PeekAt(0)->IsDiscarded());
    EXPECT_FALSE(controller.Contains(&a));
    controller.Remove(&b, &list);
    EXPECT_TRUE(list.PeekAt(1)->IsDiscarded());
    EXPECT_FALSE(list.PeekAt(0)->IsDiscarded());
    kerneltest::DeleteMessages(list);
    // The controller's end leaves registered elements alive.
    {
        EngineControllerCLASS other(host);
        other.Add(&a);
    }
    EXPECT_EQ(a.GetKind(), Kind_View);
}

TEST(Controller, UndimmingSparesTheInventoryUnderTheCursor)
{
    RecordingHost   host;
    Log             log;
    // Records each dim request and does not pass it on, so the order and number of calls can be
    // compared.
    struct Dimmable final : RecordingElement {
        using RecordingElement::RecordingElement;
        void SetDimmed(Boolean bDimmed, const RgbColorCLASS&, MessageListCLASS&) override
        {
            dims.push_back(bDimmed);
        }
        std::vector<Boolean> dims;
    };
    Dimmable         item(host.ctx, "item", Kind_InterfaceInv, log);
    Dimmable         view(host.ctx, "view", Kind_View, log);
    RecordingElement panel(host.ctx, "panel", Kind_InventoryPanel, log);
    panel.rect = RectCLASS(0, 400, 640, 480);
    panel.hasRect = TRUE;
    for (EngineElementCLASS* e : std::initializer_list<EngineElementCLASS*>{&item, &view, &panel})
        host.controller.Add(e);
    host.inventoryPref = 'V';
    // The panel covers y 400 to 480, so y 450 puts the cursor on it. Dimming reaches both
    // elements, but the undimming that follows skips the inventory item.
    host.cursor = PointCLASS(10, 450);
    MessageListCLASS list;
    host.controller.DimAll(TRUE, list);
    host.controller.DimAll(FALSE, list);
    EXPECT_EQ(item.dims, (std::vector<Boolean>{TRUE}));
    EXPECT_EQ(view.dims, (std::vector<Boolean>{TRUE, FALSE}));
    host.cursor = PointCLASS(10, 100);
    host.controller.DimAll(FALSE, list);
    EXPECT_EQ(item.dims, (std::vector<Boolean>{TRUE, FALSE}));
    // Asked the other way round, the items undim only with the cursor on
    // the panel.
    item.dims.clear();
    // The cursor is still at y 100, off the panel, so this call leaves the item alone; the next
    // one, at y 450, supplies the single FALSE.
    host.controller.DimAll(FALSE, list, TRUE);
    host.cursor = PointCLASS(10, 450);
    host.controller.DimAll(FALSE, list, TRUE);
    EXPECT_EQ(item.dims, (std::vector<Boolean>{FALSE}));
    // The elements die before the host, so they leave its controller first.
    for (EngineElementCLASS* e : std::initializer_list<EngineElementCLASS*>{&item, &view, &panel})
        host.controller.Remove(e, nullptr);
}

}  // namespace
