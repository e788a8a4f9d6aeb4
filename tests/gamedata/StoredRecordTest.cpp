/*
 * Checks how triggers, variables and trigger lists are laid out in the database files. The first
 * two tests commit an object, read its record straight from the file and compare it byte by byte;
 * the trigger is also read back after a reopen. The third checks that a list keeps its triggers'
 * order across a reopen. Triggers are looked for in the static file and variables in the dynamic
 * one, so the length and the path must come from the same database.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

// The bytes of an object's record in the file it was committed to.
std::vector<BYTE> CheckedRecordBytes(const std::string& path, const CQuorPersist& object, ULONG ulLength)
{
    const std::string bytes = testsupport::ReadFileBytes(path);
    // Reports a record that runs past the end of the file. The same test is repeated below because
    // EXPECT does not stop the function, and the copy would then read outside the string. The
    // empty result makes the caller's comparison fail too.
    EXPECT_LE(object.getMark() + ulLength, bytes.size());
    if (object.getMark() + ulLength > bytes.size())
        return {};
    return std::vector<BYTE>(bytes.begin() + object.getMark(), bytes.begin() + object.getMark() + ulLength);
}

TEST(StoredRecordTest, ATriggerStoresItsActionListAndKind)
{
    gdtest::GameWorld              world;
    tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
    // Four different bytes, so the expected record shows their order: highest first.
    trigger->SetActionListId(0x01020304);
    trigger->SetEventType(SLEventKindCLASS::Event_TimerExpiration);
    world.Add(trigger);
    // The file is read while the world is still open, so the record has to be written by now.
    ASSERT_TRUE(world.Commit());

    // 2 + 4 + 4 + 1 = 11 bytes, with no padding between the fields.
    const std::vector<BYTE> expected = {
        0xC0, 0x00,              // flag bytes (leaf, root) as stored
        0x00, 0x00, 0x00, 0x01,  // version 1
        0x01, 0x02, 0x03, 0x04,  // 101 action-list ID
        0x07,                    // 102 event kind
    };
    const ULONG ulLength = trigger->getFileLength(world.Data().GetStaticDb()->getWriteFormat());
    EXPECT_EQ(ulLength, expected.size());
    EXPECT_EQ(CheckedRecordBytes(world.StaticPath(), *trigger.m_pObject, ulLength), expected);

    const QuorID id = trigger->getID();
    // Lets go of the first object so that the checks below look at one found after the reopen.
    trigger.Release();
    world.Reopen();
    tPersistentRef<SLTriggerCLASS> found = world.Find<SLTriggerCLASS>(kSLTriggerClass, id);
    ASSERT_NE(found.m_pObject, nullptr);
    EXPECT_EQ(found->GetActionListId(), 0x01020304u);
    EXPECT_EQ(found->GetEventType(), SLEventKindCLASS::Event_TimerExpiration);
}

TEST(StoredRecordTest, AVariableStoresItsFieldsOutOfTagOrderWithTheConstFlag)
{
    gdtest::GameWorld               world;
    gdtest::GameWorldValues         values(world);
    tPersistentRef<SLVariableCLASS> owner = values.AddVariable("owner");
    // Given an owner so that the owner ID and class have real values in the record.
    tPersistentRef<SLVariableCLASS> variable = values.AddVariable("Vx", owner.m_pObject);
    variable->SetLong(0x0A0B0C0D, &world.Data());
    variable->SetConst(TRUE);
    ASSERT_TRUE(world.Commit());

    const ULONG             ulLength = variable->getFileLength(world.Data().GetDynamicDb()->getWriteFormat());
    const std::vector<BYTE> record = CheckedRecordBytes(world.DynamicPath(), *variable.m_pObject, ulLength);
    // Has to stop the test on a mismatch, since bytes 6 to 9 are indexed below. The length is 2 +
    // 4 + 4 + 4 + 4 + 4 + 1 + 1 = 24.
    ASSERT_EQ(record.size(), 24u);
    const ULONG ulOwner = owner->getID();
    // The name's block position is wherever the database put it.
    const std::vector<BYTE> expected = {
        0xC0, 0x00,                                                                   // flag bytes (leaf, root) as stored
        0x00, 0x00, 0x00, 0x01,                                                       // version 1
        record[6], record[7], record[8], record[9],                                   // 101 name: block position
        0x00, 0x00, 0x00, 0x03,                                                       // 101 name: 3 bytes, "Vx" and its zero
        0x0A, 0x0B, 0x0C, 0x0D,                                                       // 103 value
        BYTE(ulOwner >> 24), BYTE(ulOwner >> 16), BYTE(ulOwner >> 8), BYTE(ulOwner),  // 105 owner ID
        0x53,                                                                         // 104 owner class (83)
        0x81,                                                                         // 102 type Integer, const flag set
    };
    EXPECT_EQ(record, expected);
    // Puts the position together highest byte first: 00 00 12 34 gives 0x1234. The casts keep a
    // high first byte from being shifted into the sign bit of an int.
    const ULONG       ulName = (ULONG(record[6]) << 24) | (ULONG(record[7]) << 16) | (ULONG(record[8]) << 8) | record[9];
    const std::string file = testsupport::ReadFileBytes(world.DynamicPath());
    ASSERT_LE(ulName + 3, file.size());
    // The explicit length of 3 brings the closing zero into the comparison.
    EXPECT_EQ(file.substr(ulName, 3), std::string("Vx", 3));
}

TEST(StoredRecordTest, ATriggerListKeepsItsTriggersInOrder)
{
    gdtest::GameWorld   world;
    std::vector<QuorID> ids;
    // Declared outside the block so that it outlives the references made inside.
    QuorID              idList = 0;
    {
        tPersistentRef<SLTriggerListCLASS> list(SLTriggerListCLASS::Create());
        idList = world.Add(list);
        // Neither rising nor falling, so a list sorted by kind would not pass.
        for (BYTE byKind : {BYTE(3), BYTE(0), BYTE(9)})
            ids.push_back(gdtest::GameWorldValues(world).AddTrigger(*list.m_pObject, byKind)->getID());
    }
    world.Reopen();
    tPersistentRef<SLTriggerListCLASS> list = world.Find<SLTriggerListCLASS>(kSLTriggerListClass, idList);
    ASSERT_NE(list.m_pObject, nullptr);
    tStashList<SLTriggerCLASS>& triggers = list->GetStashList();
    // Checked first, so that indices 0 to 2 are known to exist.
    ASSERT_EQ(triggers.GetCount(), 3u);
    ASSERT_TRUE(triggers.CreateIterator());
    const std::vector<BYTE> kinds = {3, 0, 9};
    for (ULONG i = 0; i < 3; ++i) {
        SLTriggerCLASS* trigger = triggers.GetAtIndex(i);
        ASSERT_NE(trigger, nullptr);
        // The ID shows it is the same trigger, and the kind shows its content came back with it.
        EXPECT_EQ(trigger->getID(), ids[i]);
        EXPECT_EQ(trigger->GetEventType(), kinds[i]);
    }
}

}  // namespace
