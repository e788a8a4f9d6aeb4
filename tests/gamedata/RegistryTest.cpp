/*
 * Checks the fixed table of game-data classes: which database a class ID belongs to, which IDs are
 * registered and under which stored names. The route list below is the expectation that the
 * routing, table and registration tests share. Registration works on process-wide records, so the
 * last test first clears them and then writes, closes, reopens and reads a name object to show
 * that registering the game-data classes is enough on its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "lib/core/BlobDataLinkCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "tests/support/DbTestSupport.h"

namespace {

// Routing and registration are separate matters: ID 69 has no class here and still routes to the
// dynamic database, while the IDs far outside the range route to the static one.
struct RouteCase {
    LONG        classID;
    const char* name;  // stored name; null for an ID without a class
    bool        dynamic;
};

// Every ID from 29 to 94 with its class and database, and a few far outside.
const RouteCase kRoutes[] = {
    {29, nullptr, false},
    {30, nullptr, true},  // the library's persistent list
    {31, nullptr, false},
    {38, nullptr, false},
    {39, "SLTitle", false},
    {40, "SLNode", false},
    {41, "SLLocaton", false},
    {42, "SLViewPoint", false},
    {43, "SLView", false},
    {44, "SLCharacter", false},
    {45, "SLCharView", false},
    {46, "SLCharViewList", false},
    {47, "SLName", false},
    {48, nullptr, false},
    {49, "SLConversation", false},
    {50, "SLConversationList", false},
    {51, "SLNav", false},
    {52, "SLNav_List", false},
    {53, "SLAssetRef", false},
    {54, "SLAssetRefList", false},
    {55, "SLExplorable", false},
    {56, "SLExplorableList", false},
    {57, "SLHotSpot", false},
    {58, "SLHotSpotList", false},
    {59, "SLStdHotSpotList", false},
    {60, "SLAssetCategory", false},
    {61, "SLCursor", false},
    {62, "SLDefaultCursors", false},
    {63, nullptr, false},
    {64, "SLDefaultHotSpots", false},
    {65, "SLAction", false},
    {66, "SLActionList", false},
    {67, "SLBlob", true},
    {68, "SLPlayer", false},
    {69, nullptr, true},
    {70, "SLEnabled", true},
    {71, "SLActionIcon", false},
    {72, "SLEmotionIcon", false},
    {73, "SLEvidenceIcon", false},
    {74, "SLIdeaIcon", false},
    {75, "SLInventory", false},
    {76, "SLIdeaMap", false},
    {77, "SLIdeaMapList", false},
    {78, "SLIFaceLayout", false},
    {79, "SLInterfaceItem", false},
    {80, "SLString", true},
    {81, "SLTrigger", false},
    {82, "SLTriggerList", false},
    {83, "SLVariable", true},
    {84, "SLStdAction", false},
    {85, "SLStdActionList", false},
    {86, "SLConversationHistory", true},
    {87, "SLGameState", true},
    {88, "SLPDANotes", true},
    {89, "SLPhoto", true},
    {90, "SLEmail", true},
    {91, "SLEmailRead", true},
    {92, "SLEmailPending", true},
    {93, "SLURL", false},
    {94, nullptr, false},
    {0, nullptr, false},
    {-1, nullptr, false},
    {255, nullptr, false},
    {0x7FFFFFFF, nullptr, false},
};

TEST(GameDataRouting, EveryClassIDGoesToItsDatabase)
{
    // No file is opened; choosing between the two databases depends on the class ID alone.
    SLGameDataCLASS data;
    for (const RouteCase& c : kRoutes) {
        SCOPED_TRACE(c.classID);
        EXPECT_EQ(SLGameDataCLASS::IsDynamicClass(c.classID), c.dynamic);
        EXPECT_EQ(data.GetDatabaseForClass(c.classID), c.dynamic ? data.GetDynamicDb() : data.GetStaticDb());
    }
}

TEST(GameDataRegistry, TableHoldsTheFiftyTwoClassesOnce)
{
    std::set<LONG> ids;
    // The set's insert reports false for an ID that is already in it, so a doubled table entry
    // fails with its ID.
    for (const SLGameDataClassEntry& entry : GetGameDataClassTable())
        EXPECT_TRUE(ids.insert(entry.classID).second) << entry.classID;
    // The named routes add up to the same number: 9 from 39 to 47, 14 from 49 to 62, 5 from 64 to
    // 68 and 24 from 70 to 93. Together with the loop below this leaves no room for a table entry
    // that has no route.
    EXPECT_EQ(ids.size(), 52u);
    for (const RouteCase& c : kRoutes)
        EXPECT_EQ(ids.count(c.classID) == 1, c.name != nullptr && c.classID != 30) << c.classID;
}

TEST(GameDataRegistry, RegisteringTwiceKeepsOneRecordPerClassWithItsName)
{
    dbtest::DbEnv env;
    // The second call must neither fail nor leave a second record under the same name.
    RegisterGameDataClasses();
    RegisterGameDataClasses();
    for (const RouteCase& c : kRoutes) {
        if (c.name == nullptr || c.classID == 30)
            continue;
        SCOPED_TRACE(c.classID);
        const CQuorClassInfo* info = CQuorClassInfo::getClassInfo(c.classID);
        // Stops the test here, because the next lines read through the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->fName, c.name);
        // Looking up by name and by ID must lead to the very same record, not merely to equal
        // ones.
        EXPECT_EQ(CQuorClassInfo::findClassByName(c.name), info);
    }
    // ID 30 is absent from the game-data table, yet it has a record after registration, under the
    // library's own name.
    ASSERT_NE(CQuorClassInfo::getClassInfo(30), nullptr);
    EXPECT_EQ(CQuorClassInfo::getClassInfo(30)->fName, "PersistentList");
}

// A program that registers only the game-data classes, none of the
// database's own beforehand, still stores texts whole: the name and the
// description of a name object read back after the files are reopened.
TEST(GameDataRegistry, RegisteringAloneStoresTextsWhole)
{
    dbtest::DbEnv env;
    // Drops the class records and the blob link that earlier tests in the same process may have
    // left. Without this the test could pass on their registrations instead of its own.
    CQuorClassInfo::releaseAll();
    BlobDataLinkCLASS::Register(nullptr, nullptr);
    RegisterGameDataClasses();
    const FileSpecCLASS dbFile(env.path("Alone.hdb").c_str());
    QuorID              id = 0;
    {
        SLGameDataCLASS data(dbFile);
        ASSERT_TRUE(data.Create());
        ASSERT_TRUE(data.Open(SLGameDataCLASS::DBMode_ReadWrite));
        tPersistentRef<SLNameCLASS> name(SLNameCLASS::Create());
        name->SetName("Hall");
        name->SetDescription("The front hall");
        ASSERT_TRUE(data.AddToDatabase(name.m_pObject));
        id = name->getID();
        // The object is let go before the files it belongs to are closed; the same order is kept
        // at the end of the test.
        name.Release();
        data.CloseFiles();
    }
    // A new data object on the same path, made after the first has gone out of scope, so the texts
    // have to come from the file.
    SLGameDataCLASS data(dbFile);
    ASSERT_TRUE(data.Open(SLGameDataCLASS::DBMode_ReadWrite)) << static_cast<const CHAR*>(data.GetOpenError());
    tPersistentRef<SLNameCLASS> name(FindSLObject<SLNameCLASS>(kSLNameClass, id, &data));
    ASSERT_NE(name.m_pObject, nullptr);
    EXPECT_EQ(std::string(name->GetName()), "Hall");
    EXPECT_EQ(std::string(name->GetDescription()), "The front hall");
    name.Release();
    data.CloseFiles();
}

}  // namespace
