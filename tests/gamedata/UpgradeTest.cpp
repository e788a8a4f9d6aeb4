/*
 * Each test builds a world in an older format, reopens it, and then looks at both the objects and
 * the raw file bytes. Objects are found again by the ids noted before the reopen, since references
 * are dropped first. FileKind tells the format a file is in, and NodesOf lists what hangs on a
 * title. Where an upgrade must not run twice, the bytes of a later open are compared as well,
 * which would show a change that leaves the object counts the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "tests/support/GameWorldBuilder.h"

// Older game databases opened as the program opens them: a static file of
// format 1 gets its nodes hooked to the title, a dynamic file before format
// 6 gets the variable of the selected inventory item; each only once.
namespace {

using gdtest::GameWorld;
using gdtest::GameWorldPlaces;

// Reads the first four bytes as a big-endian number: 00 00 00 08 gives 8. The cast to BYTE keeps a
// char above 127 from being sign-extended into the higher bits. A file shorter than four bytes
// gives 0, which matches no format expected here.
ULONG FileKind(const std::string& bytes)
{
    return bytes.size() < 4 ? 0 : ULONG(BYTE(bytes[0])) << 24 | ULONG(BYTE(bytes[1])) << 16 | ULONG(BYTE(bytes[2])) << 8 | BYTE(bytes[3]);
}

// The ids come in list order, so comparing them with the ids in creation order also checks the
// order of hooking. A missing title gives an empty result, which then fails against a non-empty
// expectation.
std::vector<QuorID> NodesOf(GameWorld& world, QuorID titleID)
{
    std::vector<QuorID>          ids;
    tPersistentRef<SLTitleCLASS> title = world.Find<SLTitleCLASS>(kSLTitleClass, titleID);
    if (title.m_pObject == nullptr)
        return ids;
    tDbListIterator<SLNodeCLASS> it(&title->GetStashList());
    for (tPersistentRef<SLNodeCLASS> node(it.First()); node.m_pObject; node = it.Next())
        ids.push_back(node->getID());
    return ids;
}

TEST(GameDataUpgrade, FormatOneHooksEveryNodeToTheTitleOnce)
{
    GameWorld                    world("World", 1);
    tPersistentRef<SLTitleCLASS> title = GameWorldPlaces(world).AddTitle("Title");
    const QuorID                 titleID = title->getID();
    title.Release();
    std::vector<QuorID> nodes;
    for (const char* name : {"n1", "n2", "n3"}) {
        tPersistentRef<SLNodeCLASS> node(SLNodeCLASS::Create());
        nodes.push_back(world.Add(node));
        node->SetName(name);
    }
    world.Close();
    // The closed file is still in format 1, which shows that the step to 8 happens while opening
    // and not while writing.
    EXPECT_EQ(FileKind(world.env.bytes("World.hdb")), 1u);

    world.Reopen();
    EXPECT_EQ(FileKind(world.env.bytes("World.hdb")), 8u);
    EXPECT_EQ(NodesOf(world, titleID), nodes);

    world.Reopen();
    // The bytes are taken after the second reopen, when the upgrade is already behind; one more
    // open must then leave the file exactly as it is.
    const std::string bytes = world.env.bytes("World.hdb");
    world.Reopen();
    EXPECT_EQ(NodesOf(world, titleID), nodes);
    EXPECT_EQ(world.env.bytes("World.hdb"), bytes);
}

TEST(GameDataUpgrade, FormatOneWithoutATitleIsOnlyCommitted)
{
    GameWorld                   world("World", 1);
    tPersistentRef<SLNodeCLASS> node(SLNodeCLASS::Create());
    world.Add(node);
    node.Release();
    world.Reopen();
    EXPECT_EQ(FileKind(world.env.bytes("World.hdb")), 8u);
    EXPECT_EQ(world.Data().GetObjectCount(kSLNodeClass, FALSE), 1u);
}

TEST(GameDataUpgrade, FormatFiveGainsExactlyOneInventoryVariable)
{
    GameWorld    world("World", 5);
    const QuorID titleID = GameWorldPlaces(world).AddTitle("Title")->getID();
    world.Reopen();
    // The title that names the variable is written with it.
    EXPECT_FALSE(world.Data().GetStaticDb()->isDirty());
    EXPECT_EQ(FileKind(world.env.bytes("World.gam")), 8u);
    ASSERT_EQ(world.Data().GetObjectCount(kSLVariableClass, FALSE), 1u);
    // The new variable's id isn't known in advance, so a scan over its class fetches it. The count
    // checked above makes the first object found the only one.
    SLObjectLoaderCLASS             scan(kSLVariableClass);
    tPersistentRef<SLVariableCLASS> variable(dynamic_cast<SLVariableCLASS*>(scan.GetObject()));
    ASSERT_NE(variable.m_pObject, nullptr);
    EXPECT_EQ(variable->GetName(), "CurrInventory");
    EXPECT_EQ(variable->GetVariableType(), SLVariableCLASS::VType_Inventory);
    tPersistentRef<SLTitleCLASS> title = world.Find<SLTitleCLASS>(kSLTitleClass, titleID);
    ASSERT_NE(title.m_pObject, nullptr);
    // The upgrade touches two files: the variable is counted after the dynamic file is upgraded,
    // and the title must name that same variable by id.
    EXPECT_EQ(title->GetCurrInventoryDbId(), variable->getID());
    variable.Release();
    title.Release();

    world.Reopen();
    const std::string staticBytes = world.env.bytes("World.hdb");
    const std::string dynamicBytes = world.env.bytes("World.gam");
    world.Reopen();
    EXPECT_EQ(world.Data().GetObjectCount(kSLVariableClass, FALSE), 1u);
    EXPECT_EQ(world.env.bytes("World.hdb"), staticBytes);
    EXPECT_EQ(world.env.bytes("World.gam"), dynamicBytes);
}

TEST(GameDataUpgrade, FormatsSixAndSevenGainNoVariable)
{
    // A title is present here, so the missing variable can only come from the format, unlike the
    // test below where the title is what is missing.
    for (ULONG format : {6u, 7u}) {
        SCOPED_TRACE(format);
        GameWorld world("World", format);
        GameWorldPlaces(world).AddTitle("Title");
        world.Reopen();
        EXPECT_EQ(FileKind(world.env.bytes("World.gam")), 8u);
        EXPECT_EQ(world.Data().GetObjectCount(kSLVariableClass, FALSE), 0u);
    }
}

TEST(GameDataUpgrade, FormatFiveWithoutATitleGainsNoVariable)
{
    GameWorld world("World", 5);
    world.Reopen();
    EXPECT_EQ(FileKind(world.env.bytes("World.gam")), 8u);
    EXPECT_EQ(world.Data().GetObjectCount(kSLVariableClass, FALSE), 0u);
}

// An action written in an older format carries that format's type number,
// so that the upgrade's renumbering gives back the type it was made with.
TEST(GameDataUpgrade, ActionTypesWrittenInAnOlderFormatComeBackTheSame)
{
    using A = SLActionCLASS;
    const struct {
        ULONG format;
        ULONG type;
    } cases[] = {
        {7, A::ActionType_URL},
        {7, A::ActionType_Interface},
        {6, A::ActionType_Function},
        {6, A::ActionType_3DSound},
        {6, A::ActionType_Interface},
        {6, A::ActionType_DeselectInventory},
        {6, A::ActionType_QuitGame},
        {5, A::ActionType_Timer},
        {5, A::ActionType_SelectInventory},
        {5, A::ActionType_Function},
        {5, A::ActionType_3DSound},
        {1, A::ActionType_SetView},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " type " << c.type);
        GameWorld         world("World", c.format);
        tPersistentRef<A> action(A::Create());
        action->SetActionType(c.type);
        // The flag is stored along with the type, so the last check shows that renumbering the
        // type leaves it set.
        action->SetHasCondition(TRUE);
        const QuorID id = world.Add(action);
        action.Release();
        world.Close();
        world.Reopen();
        tPersistentRef<A> read = world.Find<A>(kSLActionClass, id);
        ASSERT_NE(read.m_pObject, nullptr);
        EXPECT_EQ(read->GetActionType(), c.type);
        EXPECT_TRUE(read->HasCondition());
    }
}

}  // namespace
