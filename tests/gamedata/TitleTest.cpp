// The title across a reopen: its texts, versions, date, trigger lists, start
// media, directories and current-inventory variable.

#include <gtest/gtest.h>

#include <string>

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/gamedata/GameDataTexts.h"

namespace {

using gdtest::GameWorld;

// The version numbers differ, 5 and 2, so swapping major and minor would be noticed.
TEST(Title, FieldsComeBackAfterReopen)
{
    GameWorld                    world;
    // Made with the constructor that takes a name and the game data; the other tests start from
    // Create.
    tPersistentRef<SLTitleCLASS> title(new SLTitleCLASS("TestTitle", "", &world.Data()));
    title->SetCodeName("CodeName");
    title->SetVersionType("VersionType");
    title->SetReleaseDate(DateCLASS(1997, 10, 13));
    title->SetCopyrightInfo("(c) the authors");
    title->SetMajorVersion(5);
    title->SetMinorVersion(2);
    const QuorID id = world.Add(title);
    // Drops the title that was filled in, so the checks run on the one found by ID after the
    // reopen.
    title.Release();
    world.Reopen();
    title = world.Find<SLTitleCLASS>(kSLTitleClass, id);
    ASSERT_NE(title.m_pObject, nullptr);
    EXPECT_EQ(title->getID(), id);
    EXPECT_EQ(Text(title->GetName()), "TestTitle");
    EXPECT_EQ(Text(title->GetCodeName()), "CodeName");
    EXPECT_EQ(Text(title->GetVersionType()), "VersionType");
    EXPECT_EQ(title->GetReleaseDate(), DateCLASS(1997, 10, 13));
    EXPECT_EQ(Text(title->GetCopyrightInfo()), "(c) the authors");
    EXPECT_EQ(title->GetMajorVersion(), 5);
    EXPECT_EQ(title->GetMinorVersion(), 2);
}

// The asset directories take an empty text; the streaming ones ignore it.
TEST(Title, DirectoriesKeepTextsThroughNameObjects)
{
    GameWorld                    world;
    tPersistentRef<SLTitleCLASS> title(SLTitleCLASS::Create());
    const QuorID                 id = world.Add(title);
    // Set to a real text first, so that emptying it later replaces something.
    title->SetAssetDirectory0("Movies");
    title->SetAssetDirectory2("Sounds");
    title->SetRtspDirectory("rtsp.host/");
    // Had no text before, so the ID check below can tell whether an empty text made a name object.
    title->SetHttpDirectory("");
    // Ignored, so "rtsp.host/" set above must still be there after the reopen.
    title->SetRtspDirectory("");
    title->SetAssetDirectory0("");
    // Still 0: the empty text created nothing to refer to.
    EXPECT_EQ(title->GetHttpDirectoryDbId(), 0u);
    title.Release();
    world.Reopen();
    title = world.Find<SLTitleCLASS>(kSLTitleClass, id);
    ASSERT_NE(title.m_pObject, nullptr);
    // The emptied directory keeps its name object. Directory 1, which was not set at all, also
    // reads as an empty text, so the ID is what shows the difference.
    EXPECT_NE(title->GetAssetDirectory0DbId(), 0u);
    EXPECT_EQ(Text(title->GetAssetDirectory0()), "");
    EXPECT_EQ(Text(title->GetAssetDirectory1()), "");
    EXPECT_EQ(Text(title->GetAssetDirectory2()), "Sounds");
    EXPECT_EQ(Text(title->GetRtspDirectory()), "rtsp.host/");
    EXPECT_EQ(Text(title->GetHttpDirectory()), "");
    EXPECT_EQ(Text(title->GetFtpDirectory()), "");
}

// Tags 107 and 115 find their own lists; any other tag answers null and
// stores nothing.
TEST(Title, TriggerListsStartMediaAndInventory)
{
    GameWorld                          world;
    tPersistentRef<SLTitleCLASS>       title(SLTitleCLASS::Create());
    tPersistentRef<SLTriggerListCLASS> own(SLTriggerListCLASS::Create());
    tPersistentRef<SLTriggerListCLASS> startup(SLTriggerListCLASS::Create());
    // The lists are added before they are linked, as the title refers to them by ID.
    world.Add(title);
    world.Add(own);
    world.Add(startup);
    title->SetTriggerListDbId(own->getID(), SLTitleCLASS::Tag_TriggerListId);
    title->SetTriggerListDbId(startup->getID(), SLTitleCLASS::Tag_StartupTriggerListId);
    // Neither of the two known tags. It comes after both valid calls, so the loop would also
    // notice if it overwrote one of them.
    title->SetTriggerListDbId(own->getID(), 108);
    struct Case {
        ULONG  tag;
        QuorID id;
    };
    // The last row expects 0, the ID for no list.
    const Case cases[] = {{SLTitleCLASS::Tag_TriggerListId, own->getID()},
                          {SLTitleCLASS::Tag_StartupTriggerListId, startup->getID()},
                          {108, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(title->GetTriggerListDbId(c.tag), c.id);
        tPersistentRef<SLTriggerListCLASS> list(title->GetTriggerList(c.tag));
        // A null list counts as ID 0, so one comparison covers both the found lists and the
        // refused tag. The tag is printed on failure to tell the rows apart.
        EXPECT_EQ(list.m_pObject != nullptr ? list->getID() : 0u, c.id) << c.tag;
    }

    EXPECT_EQ(title->GetStartAssetRefList(), nullptr);
    // With no list set, asking for its first entry must answer null as well.
    EXPECT_EQ(title->GetFirstStartAssetRef(), nullptr);
    tPersistentRef<SLAssetRefListCLASS> media(SLAssetRefListCLASS::Create());
    tPersistentRef<SLAssetRefCLASS>     movie(SLAssetRefCLASS::Create());
    world.Add(media);
    world.Add(movie);
    // The stash list holds the movie and the title holds the list, so the first start asset is
    // reached in two steps.
    EXPECT_TRUE(media->GetStashList().Add(movie.m_pObject));
    title->SetStartAssetRefListDbId(media->getID());
    // Goes from the stored list ID to the list and then to its first entry, which is the movie.
    tPersistentRef<SLAssetRefCLASS> first(title->GetFirstStartAssetRef());
    ASSERT_NE(first.m_pObject, nullptr);
    EXPECT_EQ(first->getID(), movie->getID());

    // Asked before any ID is set, to show that an unset inventory answers null.
    EXPECT_EQ(title->GetCurrInventory(), nullptr);
    tPersistentRef<SLVariableCLASS> inventory(SLVariableCLASS::Create());
    inventory->SetName("CurrInventory");
    // Added with the title as its second argument, unlike the objects above, which went in through
    // world.Add.
    EXPECT_TRUE(world.Data().AddSLObject(inventory.m_pObject, title.m_pObject));
    // The title finds the variable by this ID, so it is set once the variable has been added.
    title->SetCurrInventoryDbId(inventory->getID());
    tPersistentRef<SLVariableCLASS> found(title->GetCurrInventory());
    ASSERT_NE(found.m_pObject, nullptr);
    EXPECT_EQ(found->getID(), inventory->getID());
}

}  // namespace
