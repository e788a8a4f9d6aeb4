/*
 * Checks how an action record keeps its data in one byte block, and what the setters, getters,
 * type changes, evaluation and description text make of that block. The block holds an optional
 * 12-byte condition, then the fields of the action's type, with multi-byte values stored
 * big-endian; type and condition flag live outside it in a type byte. Tables of cases drive many
 * of the tests: a builder or raw bytes fill a fresh action, and the result is compared with
 * literal bytes or text. Tests that need stored records go through a GameWorld, where an action is
 * added, the world reopened and the record found again by its id.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using Action = SLActionCLASS;
using Bytes = std::vector<BYTE>;
using Op = SLOperandCLASS;

// The length comes from the string object rather than from a search for a 0 byte, so a stray 0
// inside the text would show up as a difference.
std::string Text(const StrCLASS& str)
{
    return {static_cast<const CHAR*>(str), str.GetLength()};
}

// Returns a copy, so a block can be saved and compared after the action has been changed, as the
// timer test does with its bytes.
Bytes BlobOf(const Action& action)
{
    const std::span<const BYTE> bytes = action.GetBlobBytes();
    return {bytes.begin(), bytes.end()};
}

// ---------------------------------------------------------------- the type table

struct TypeCase {
    // The plain type number, without the condition bit that shares the stored type byte with it.
    ULONG       type;
    const char* name;
    ULONG       group;
    const char* groupName;
    ULONG       size;  // block bytes without and, plus 12, with a condition
};

// The sizes follow from the fields: an asset is a 4-byte list id plus one operation byte, and a
// function call without arguments is a 15-byte name plus a count byte. Numbers 15 and 127 have no
// type, so they expect empty names, group 5 and no bytes. 127 is the largest number that fits
// beside the 0x80 condition bit.
const TypeCase kTypes[] = {
    {0, "Statement", 0, "Standard", 11},
    {1, "Asset", 0, "Standard", 5},
    {2, "Timer", 0, "Standard", 6},
    {3, "Enable", 0, "Standard", 9},
    {4, "Set View", 0, "Standard", 16},
    {5, "C++ Function", 0, "Standard", 16},
    {6, "3D Sound", 0, "Standard", 10},
    {7, "URL", 0, "Standard", 85},
    {8, "Interface", 1, "Interface", 5},
    {9, "Select Inventory", 2, "Inventory", 4},
    {10, "Deselect Inventory", 2, "Inventory", 4},
    {11, "New Game", 3, "Game", 0},
    {12, "Load Game Dialog", 3, "Game", 0},
    {13, "Save Game Dialog", 3, "Game", 0},
    {14, "Quit Game", 3, "Game", 0},
    {15, "", 5, "", 0},
    {127, "", 5, "", 0},
};

TEST(ActionTest, EachTypeHasItsNameGroupAndZeroedBlockWithAndWithoutCondition)
{
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.type);
        Action action;
        action.SetActionType(c.type);
        EXPECT_EQ(action.GetActionType(), c.type);
        EXPECT_EQ(Text(action.GetActionTypeName()), c.name);
        EXPECT_EQ(action.GetActionGroup(), c.group);
        EXPECT_EQ(Text(Action::GetActionGroupName(c.group)), c.groupName);
        // The last argument is the number of function arguments; it is 0 here, so the function row
        // shows its bare 16 bytes.
        EXPECT_EQ(Action::GetParamSize(c.type, FALSE, 0), c.size);
        EXPECT_EQ(Action::GetParamSize(c.type, TRUE, 0), c.size + 12);
        // The block is sized and zeroed by SetActionType alone, before any field setter has run.
        EXPECT_EQ(BlobOf(action), Bytes(c.size, 0));
        action.SetHasCondition(TRUE);
        EXPECT_EQ(BlobOf(action), Bytes(c.size + 12, 0));
        EXPECT_TRUE(action.HasCondition());
    }
    // An argument costs 5 bytes, four for its value and one for its kind, so the largest call
    // takes 16 + 1275 = 1291 bytes.
    EXPECT_EQ(Action::GetParamSize(Action::ActionType_Function, FALSE, 255), 16U + 5 * 255);
    EXPECT_EQ(Text(Action::GetActionGroupName(4)), "");
}

TEST(ActionTest, OperatorTablesNameTheirNumbersAndNothingOutside)
{
    struct Row {
        // The name functions share one signature, which lets a single loop check all the tables.
        StrNullCLASS (*name)(ULONG);
        std::vector<const char*> names;
    };
    const Row rows[] = {
        {Action::GetCompareOperatorName, {"=", "!=", ">", "<", ">=", "<=", "and", "or"}},
        {Action::GetAssignOperatorName, {"=", "++", "--", "+=", "-=", "*=", "/=", "%="}},
        {Action::GetAssetOperationName, {"Preload", "Play/Display (once)", "Play/Display (loop)", "Stop/Unshow", "Unload"}},
        {Action::GetTimerOperationName, {"Start", "Stop"}},
        {Action::GetInterfaceOperationName, {"Display", "Unshow"}},
    };
    for (const Row& row : rows) {
        for (ULONG i = 0; i < row.names.size(); ++i)
            EXPECT_EQ(Text(row.name(i)), row.names[i]);
        // The size of the list is the first number past the table. For the timer operations that
        // is 2, after Start (0) and Stop (1), and it must give an empty text.
        EXPECT_EQ(Text(row.name(ULONG(row.names.size()))), "");
    }
    EXPECT_EQ(Text(Action::GetTimerName(3)), "Timer 3");
    EXPECT_EQ(Action::GetTimerCount(), 26U);
    EXPECT_EQ(Action::GetMaxArgCount(), 255U);
}

// ---------------------------------------------------------------- stored bytes

struct StoredCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they get the
    // action to fill as their argument.
    void (*build)(Action&);
    Bytes stored;
};

// Most builders name no type, because setters such as SetTimerDuration or SetViewId switch the
// action to their own type. The quit game row has no fields and therefore calls SetActionType
// itself. A new field or a changed offset must be reflected in these literal bytes, which pin the
// stored layout.
const StoredCase kStored[] = {
    {"statement with condition",
     [](Action& a) {
         a.SetStatementOperand1(Op(0x0102, Op::Kind_Variable));
         a.SetStatementOperand2(Op(5, Op::Kind_Number));
         // Setting a condition operand also makes room for the condition. Its 12 bytes go in front
         // of the 11 statement bytes already written, so the block grows to 23 bytes and the
         // statement fields move up by 12.
         a.SetConditionOperand1(Op(0, Op::Kind_Local));
         a.SetConditionOperand2(Op(0x01020304, Op::Kind_Number));
         a.SetConditionOperator(Op::Compare_GreaterOrEqual);
     },
     {
         0x00, 0x00, 0x00, 0x00,  // condition left value: local key 0
         0x01, 0x02, 0x03, 0x04,  // condition right value
         0x01,                    // left kind: local
         0x02,                    // right kind: number
         0x04,                    // operator ">="
         0x00,                    // reserved
         0x00, 0x00, 0x01, 0x02,  // statement left value: variable 0x0102
         0x00, 0x00, 0x00, 0x05,  // statement right value 5
         0x00,                    // left kind: variable
         0x02,                    // right kind: number
         0x00,                    // operator "=" (no setter; stored data)
     }},
    {"timer",
     [](Action& a) {
         a.SetTimerDuration(MilliSecCLASS(5000));
         a.SetTimerNumber(3);
         // Flag and operation share one byte: periodic is the 0x80 bit and Stop is 1, giving 0x81.
         // Setting the operation afterwards must therefore leave the top bit alone.
         a.SetTimerPeriodic(TRUE);
         a.SetTimerOperation(1);
     },
     {
         0x00, 0x00, 0x13, 0x88,  // duration 5000 ms
         0x03,                    // timer number
         0x81,                    // periodic, operation Stop
     }},
    {"enable",
     [](Action& a) {
         a.SetEnableRecord(0x0A0B0C0D);
         a.SetEnableFlag(1);
     },
     {
         0x0A, 0x0B, 0x0C, 0x0D,  // enable record id
         0x00, 0x00, 0x00, 0x00,  // reserved
         0x01,                    // enable
     }},
    {"set view",
     [](Action& a) {
         a.SetViewId(0x101);
         a.SetNodeId(0x102);
         a.SetLocationId(0x103);
         a.SetViewPointId(0x104);
     },
     {
         0x00, 0x00, 0x01, 0x01,  // view
         0x00, 0x00, 0x01, 0x02,  // node
         0x00, 0x00, 0x01, 0x03,  // location
         0x00, 0x00, 0x01, 0x04,  // view point
     }},
    {"3D sound",
     [](Action& a) {
         // TRUE asks for the 3D sound form with its 10 bytes; FALSE, used in later tests, gives
         // the 5-byte asset form.
         a.SetAssetList(Op(0x1234, Op::Kind_AssetRefList), TRUE);
         a.SetAssetOperation(2);
         // The coordinates are signed 16-bit values, so -5 is stored as 0xFFFB.
         a.Set3DSoundPosition(PointCLASS(-5, 7));
     },
     {
         0x00, 0x00, 0x12, 0x34,  // asset list id
         0x02,                    // operation: loop
         0x00,                    // reserved
         0xFF, 0xFB,              // x -5
         0x00, 0x07,              // y 7
     }},
    {"interface",
     [](Action& a) {
         a.SetInterfaceLayout(0x55);
         a.SetInterfaceOperation(1);
     },
     {
         0x00, 0x00, 0x00, 0x55,  // layout id
         0x01,                    // Unshow
     }},
    {"select inventory", [](Action& a) { a.SetSelectInventory(7); }, {
                                                                         0x00, 0x00, 0x00, 0x07,  // inventory icon id
                                                                     }},
    {"quit game", [](Action& a) { a.SetActionType(Action::ActionType_QuitGame); }, {}},
};

TEST(ActionTest, SettersStoreBigEndianFieldsThatSurviveAReopen)
{
    gdtest::GameWorld   world;
    std::vector<QuorID> ids;
    for (const StoredCase& c : kStored) {
        SCOPED_TRACE(c.what);
        tPersistentRef<Action> action(Action::Create());
        c.build(*action.m_pObject);
        EXPECT_EQ(BlobOf(*action.m_pObject), c.stored);
        // The ids are collected in table order, so that ids[i] belongs to kStored[i] after the
        // reopen.
        ids.push_back(world.Add(action));
    }
    // Reopening makes the lookups below read the records back from storage instead of checking the
    // objects built above.
    world.Reopen();
    const std::string file = testsupport::ReadFileBytes(world.StaticPath());
    for (std::size_t i = 0; i < std::size(kStored); ++i) {
        SCOPED_TRACE(kStored[i].what);
        auto action = world.Find<Action>(kSLActionClass, ids[i]);
        ASSERT_NE(action.m_pObject, nullptr);
        EXPECT_EQ(BlobOf(*action.m_pObject), kStored[i].stored);
        // Only blocks of 6 bytes or more are searched for in the raw file. An empty string is
        // found in any file, and a very short one could match unrelated bytes by chance; this
        // leaves out the interface, inventory and quit game rows.
        if (kStored[i].stored.size() >= 6) {
            const std::string stored(kStored[i].stored.begin(), kStored[i].stored.end());
            EXPECT_NE(file.find(stored), std::string::npos);
        }
    }
}

TEST(ActionTest, AFunctionCallWithTwoArgumentsAndAConditionIs38BytesWithBigEndianValues)
{
    // The 38 bytes are 12 for the condition, 16 for name and count, and 2 * 5 for the arguments.
    // The argument values come first, all together, and their kind bytes follow after the last
    // value.
    const Bytes stored = {
        0x00, 0x00, 0x00, 0x00,  // condition left value
        0x00, 0x00, 0x00, 0x00,  // condition right value
        0x00, 0x00, 0x00, 0x00,  // kinds, operator, reserved
        'R', 'e', 'g', 'P', 'r', 'e', 'f', 'e', 'r', 'e', 'n', 'c', 'e', 's',
        0x00,                    // name field's last byte
        0x02,                    // two arguments
        0x00, 0x00, 0x00, 0x01,  // argument 0 value 1
        0x00, 0x00, 0x00, 0x02,  // argument 1 value 2
        0x02, 0x02,              // kinds: numbers
    };
    Action action;
    action.SetActionType(Action::ActionType_Function);
    action.SetHasCondition(TRUE);
    Bytes bytes = BlobOf(action);
    // The count is written into raw bytes because SetFunctionArg does not raise it. The block
    // starts at 12 + 16 = 28 bytes and is widened to 38 for two arguments.
    bytes.resize(38, 0);
    // The count is byte 15 of the function fields, which the condition shifts to index 27.
    bytes[12 + 15] = 2;
    action.SetStoredBytes(bytes);
    // Blanks are dropped wherever they stand, inside the name as well as at its ends.
    action.SetFunctionName("  Reg  Preferences ");
    action.SetFunctionArg(0, Op(1, Op::Kind_Number));
    action.SetFunctionArg(1, Op(2, Op::Kind_Number));
    action.SetFunctionArg(2, Op(3, Op::Kind_Number));  // beyond the count: ignored
    EXPECT_EQ(BlobOf(action), stored);
    EXPECT_EQ(Text(action.GetFunctionName()), "RegPreferences");
    EXPECT_EQ(action.GetFunctionArg(1), Op(2, Op::Kind_Number));
    // Reading past the count gives a default operand, matching the setter that ignored the same
    // index.
    EXPECT_EQ(action.GetFunctionArg(2), Op());
    // Removing the condition keeps the two arguments.
    action.SetHasCondition(FALSE);
    EXPECT_EQ(BlobOf(action), Bytes(stored.begin() + 12, stored.end()));
    // The name field has 15 bytes and its last one is kept for the terminating 0, so the 20
    // letters are cut to the first 14.
    action.SetFunctionName("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Text(action.GetFunctionName()), "ABCDEFGHIJKLMN");
}

// ---------------------------------------------------------------- byte order

struct SwapCase {
    // The type byte as stored, so it may carry the 0x80 condition bit, unlike the type in
    // TypeCase.
    BYTE               type;
    ULONG              size;
    std::vector<ULONG> swapped;  // (offset, width) pairs reversed by one swap
};

// Offsets count from the start of the block. With the 0x80 bit set, the two condition values at 0
// and 4 are reversed and the type's own fields start at 12, as the row for 0x80 | 9 shows. The
// condition is swapped even for number 20, which has no type. Single-byte fields such as kinds and
// operators stay put. Function calls are missing here because their fields depend on a count; the
// next test covers them.
const SwapCase kSwaps[] = {
    {0, 11, {0, 4, 4, 4}},
    {1, 5, {0, 4}},
    {2, 6, {0, 4}},
    {3, 9, {0, 4, 4, 4}},
    {4, 16, {0, 4, 4, 4, 8, 4, 12, 4}},
    {6, 10, {0, 4, 6, 2, 8, 2}},
    {7, 85, {0, 4}},
    {8, 5, {0, 4}},
    {9, 4, {0, 4}},
    {10, 4, {0, 4}},
    {11, 0, {}},
    {0x80 | 9, 16, {0, 4, 4, 4, 12, 4}},
    {0x80 | 14, 12, {0, 4, 4, 4}},
    {0x80 | 20, 12, {0, 4, 4, 4}},
};

TEST(ActionTest, SwapParamsReversesExactlyTheTypesMultiByteFieldsAndTwiceIsTheIdentity)
{
    for (const SwapCase& c : kSwaps) {
        SCOPED_TRACE(int(c.type));
        Bytes original(c.size);
        // The values 1 up to the size, 85 at most, are all different, so a field reversed at the
        // wrong offset or with the wrong width cannot go unnoticed.
        for (ULONG i = 0; i < c.size; ++i)
            original[i] = BYTE(i + 1);
        Bytes expected = original;
        for (std::size_t i = 0; i < c.swapped.size(); i += 2)
            std::reverse(expected.begin() + c.swapped[i], expected.begin() + c.swapped[i] + c.swapped[i + 1]);
        Bytes bytes = original;
        Action::SwapParams(bytes, c.type);
        EXPECT_EQ(bytes, expected);
        // The same call converts in both directions, so a second swap has to restore the block.
        Action::SwapParams(bytes, c.type);
        EXPECT_EQ(bytes, original);
    }
}

TEST(ActionTest, SwapParamsOfAFunctionCallTakesItsCountFromByte15AndStopsAtTheEnd)
{
    // Room for the 16 fixed bytes and a single argument value. A count of 200 would need 16 + 200
    // * 5 = 1016 bytes, so the swap has to stop at the end of the block and not trust the count.
    Bytes bytes(16 + 4, 0);
    bytes[15] = 200;  // far more arguments than bytes
    bytes[16] = 1;
    bytes[19] = 4;
    Action::SwapParams(bytes, Action::ActionType_Function);
    // The one value that fits, 1 0 0 4, is reversed to 4 0 0 1.
    EXPECT_EQ(bytes[16], 4);
    EXPECT_EQ(bytes[19], 1);
    // Seven bytes of value 9. The second field of a view block covers bytes 4 to 7, one byte more
    // than there is.
    Bytes shortBlock(7, 9);
    Action::SwapParams(shortBlock, Action::ActionType_SetView);  // nothing reaches past the end
    EXPECT_EQ(shortBlock[4], 9);
}

// ---------------------------------------------------------------- type changes

TEST(ActionTest, TypeChangesKeepOrDropTheBlockAsTheirSizesSay)
{
    // Select ↔ Deselect keeps the id.
    Action inventory;
    inventory.SetSelectInventory(7);
    inventory.SetActionType(Action::ActionType_DeselectInventory);
    EXPECT_EQ(inventory.GetInventoryId(), 7U);
    // The same type leaves a block alone.
    Action timer;
    timer.SetTimerNumber(4);
    timer.SetActionType(Action::ActionType_Timer);
    EXPECT_EQ(timer.GetTimerNumber(), 4U);
    // A condition added and removed around a timer.
    Action conditioned;
    conditioned.SetTimerDuration(MilliSecCLASS(5000));
    conditioned.SetTimerNumber(3);
    conditioned.SetTimerPeriodic(TRUE);
    // Saved before the condition is added, to prove that the timer fields come back unchanged once
    // it is removed.
    const Bytes timerBytes = BlobOf(conditioned);
    conditioned.SetHasCondition(TRUE);
    // A newly added condition is 12 zero bytes placed before the existing fields.
    Bytes withCondition(12, 0);
    withCondition.insert(withCondition.end(), timerBytes.begin(), timerBytes.end());
    EXPECT_EQ(BlobOf(conditioned), withCondition);
    conditioned.SetHasCondition(FALSE);
    EXPECT_EQ(BlobOf(conditioned), timerBytes);
    // A different size zeroes the block but keeps the condition.
    Action changed;
    changed.SetConditionOperand2(Op(9, Op::Kind_Number));
    // This switches the default statement to the enable type, and the condition set just before
    // must survive that change as well.
    changed.SetEnableRecord(5);
    changed.SetActionType(Action::ActionType_SetView);
    // 12 condition bytes plus the 16 of a view; only the part after the condition is zeroed.
    EXPECT_EQ(changed.GetBlobSize(), 28U);
    EXPECT_EQ(changed.GetConditionOperand2(), Op(9, Op::Kind_Number));
    EXPECT_EQ(changed.GetViewId(), 0U);
    // A setter without room (a type of size 0) writes nothing.
    Action game;
    game.SetActionType(Action::ActionType_NewGame);
    game.SetAssetOperation(3);
    EXPECT_EQ(game.GetBlobSize(), 0U);
    // With no byte to read, the operation falls back to 1, which is "Play/Display (once)", not to
    // 0.
    EXPECT_EQ(game.GetAssetOperation(), 1U);
}

TEST(ActionTest, AnAssetBecomingA3DSoundKeepsItsListAndTheWayBackDeletesIt)
{
    gdtest::GameWorld      world;
    const QuorID           listId = world.AddAssetRefList({world.AddAssetRef("A", "a.mov")});
    tPersistentRef<Action> action(Action::Create());
    world.Add(action);
    action->SetAssetList(Op(listId, Op::Kind_AssetRefList), FALSE);
    action->SetAssetOperation(2);
    action->SetActionType(Action::ActionType_3DSound);
    // The list id and operation fill the first 5 bytes in both types, so they are kept and 5 zero
    // bytes are added for the rest of the 3D sound. The expected bytes spell out only the low 16
    // bits of the id, which therefore has to stay below 65536.
    EXPECT_EQ(BlobOf(*action.m_pObject), (Bytes{0x00, 0x00, BYTE(listId >> 8), BYTE(listId), 0x02, 0, 0, 0, 0, 0}));
    EXPECT_NE(world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, listId).m_pObject, nullptr);
    // This direction is not the mirror of the first: the block is zeroed and the list record
    // itself is deleted from the world. Code that changes an action's type this way must not
    // expect its list to survive.
    action->SetActionType(Action::ActionType_Asset);
    // Round brackets mean five zero bytes here; with braces it would be a two-byte block holding 5
    // and 0.
    EXPECT_EQ(BlobOf(*action.m_pObject), Bytes(5, 0));
    EXPECT_EQ(world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, listId).m_pObject, nullptr);
}

// ---------------------------------------------------------------- older formats

struct FormatCase {
    ULONG format;
    BYTE  written;  // the type byte as the old format stored it
    BYTE  read;
};

// The 0x80 condition bit is carried over while the type number below it changes, so 0x85 becomes
// 0x89. In the format 6 rows, Interface moves from 7 to 8 and Quit Game from 13 to 14, making room
// for URL at 7. A number that had no type in its format is read as 0, a statement.
const FormatCase kFormats[] = {
    {5, 0x85, 0x89},  // old Select Inventory with condition
    {5, 0x06, 0x05},  // old function call
    {5, 0x07, 0x06},  // old 3D sound
    {5, 0x05, 0x09},  // old Select Inventory, through both renumberings
    {5, 0x09, 0x00},  // no type in the old numbering
    {6, 0x07, 0x08},  // Interface before the URL type
    {6, 0x8D, 0x8E},  // Quit Game with condition
    {6, 0x0E, 0x00},  // no type in format 6
    {7, 0x07, 0x07},  // URL stays
};

TEST(ActionTest, OlderFormatsRenumberTheTypeByteAndKeepTheBytes)
{
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " byte " << int(c.written));
        // The world writes in the older format given here, so the reopen further down has to
        // convert the record.
        gdtest::GameWorld      world("Old", c.format);
        tPersistentRef<Action> action(Action::Create());
        // A recognisable block; the old type byte is put into the file as it
        // is (the type byte ends the record).
        action->SetActionType(c.written & Action::byTYPE_MASK);
        action->SetHasCondition((c.written & Action::byCONDITION_BIT) != 0);
        // Written type 0x0E has no fields in the current numbering, so it gets 4 bytes to give the
        // comparison something to check.
        Bytes bytes(action->GetBlobSize() == 0 ? 4 : action->GetBlobSize());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = BYTE(0x10 + i);
        action->SetStoredBytes(bytes);
        const QuorID id = world.Add(action);
        // The record must have been written before its position in the file can be asked for.
        ASSERT_TRUE(world.Commit());
        // Start of the record plus its length in the format being written, minus one, is its last
        // byte, the type byte. This has to be worked out while the action is still held.
        const ULONG typeAt = action->getMark() + action->getFileLength(world.Data().GetStaticDb()->getWriteFormat()) - 1;
        action.Release();
        // The file is patched while the world is closed, so the reopen reads the changed type byte
        // from it.
        world.Close();
        std::string file = world.env.bytes("Old.hdb");
        ASSERT_LT(typeAt, file.size());
        file[typeAt] = char(c.written);
        world.env.dir.Write("Old.hdb", file);
        world.Reopen();
        auto read = world.Find<Action>(kSLActionClass, id);
        ASSERT_NE(read.m_pObject, nullptr);
        // The type byte is compared whole, so the condition bit is checked along with the number.
        EXPECT_EQ(read->GetTypeByte(), c.read);
        // Only the type is renumbered. The block is kept byte for byte, even where its length does
        // not match the size of the new type.
        EXPECT_EQ(BlobOf(*read.m_pObject), bytes);
    }
}

// ---------------------------------------------------------------- short blocks

TEST(ActionTest, BlocksShorterThanTheirTypeReadTheDefaultsForMissingFields)
{
    Action statement;
    statement.SetHasCondition(TRUE);
    // SetStoredBytes replaces the whole 23-byte block with these 9 bytes, yet the action still
    // counts as having a condition, since that flag is not part of the block.
    statement.SetStoredBytes(Bytes{
        0x00, 0x00, 0x00, 0x07,  // condition left value 7
        0x00, 0x00, 0x00, 0x07,  // condition right value 7
        0x02,                    // left kind: number; nothing after it
    });
    EXPECT_EQ(statement.GetConditionOperand1(), Op(7, Op::Kind_Number));
    EXPECT_EQ(statement.GetConditionOperand2(), Op(7, Op::Kind_Number));  // kind missing: number
    EXPECT_EQ(statement.GetConditionOperator(), 0U);
    // The missing operator reads as 0, which is "=", so 7 = 7 holds. Both operands are numbers,
    // and no trigger is given to look anything up in.
    EXPECT_TRUE(statement.EvaluateCondition(nullptr));
    EXPECT_EQ(statement.GetStatementOperand1(), Op());
    EXPECT_TRUE(statement.GetParams().empty());

    Action function;
    function.SetActionType(Action::ActionType_Function);
    // With 255 arguments the kinds would start at 16 + 4 * 255 = 1036, far past these 20 bytes.
    // Argument 0 still has its value and falls back to the number kind, while argument 1 has no
    // value and reads as a default operand.
    function.SetStoredBytes(Bytes{
        'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',  // name with no 0 byte
        0xFF,                                                                       // 255 arguments claimed
        0x00, 0x00, 0x00, 0x09,                                                     // one value, no kinds
    });
    // Without a 0 byte the name ends with its 15-byte field and does not run on into the count.
    EXPECT_EQ(Text(function.GetFunctionName()), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(function.GetArgCount(), 255U);
    EXPECT_EQ(function.GetFunctionArg(0), Op(9, Op::Kind_Number));
    EXPECT_EQ(function.GetFunctionArg(1), Op());
    // The text must still be built when the block claims far more arguments than it holds.
    EXPECT_FALSE(Text(function.GetDescription(0)).empty());

    Action url;
    url.SetActionType(Action::ActionType_URL);
    Bytes address(85, 'x');  // no terminator anywhere
    url.SetStoredBytes(address);
    // The 85 bytes are a 4-byte number and 81 bytes of address, so the text stops at the end of
    // the block.
    EXPECT_EQ(Text(url.GetURLText()), std::string(81, 'x'));

    Action sound;
    sound.SetActionType(Action::ActionType_3DSound);
    sound.SetStoredBytes(Bytes{0, 0, 0, 1, 2, 0, 0xFF, 0xFF});  // x there, y missing
    EXPECT_EQ(sound.Get3DSoundPosition().X(), -1);
    EXPECT_EQ(sound.Get3DSoundPosition().Y(), 0);
    // The setter leaves a block of the right type at its stored length: it writes the fields that
    // fit and does not grow the block.
    sound.Set3DSoundPosition(PointCLASS(3, 4));  // y has no room: only x written
    EXPECT_EQ(BlobOf(sound), (Bytes{0, 0, 0, 1, 2, 0, 0x00, 0x03}));
}

// ---------------------------------------------------------------- conditions and statements

struct ConditionCase {
    ULONG left;
    // An index into the comparison operator names: 0 is "=", 6 is "and", 7 is "or".
    ULONG op;
    ULONG right;
    bool  result;
};

// 0xFFFFFFFF > 1 is true only when compared unsigned; as a signed value it would be -1. "1 and 2"
// is true because the test is logical, while a bitwise and of the two would be 0. Operators 8 and
// 9 give false although both sides are equal.
const ConditionCase kConditions[] = {
    {3, 0, 3, true},
    {3, 0, 4, false},
    {3, 1, 4, true},
    {5, 2, 4, true},
    {0xFFFFFFFF, 2, 1, true},
    {4, 3, 5, true},
    {5, 4, 5, true},
    {6, 5, 5, false},
    {1, 6, 2, true},
    {0, 7, 0, false},
    {3, 8, 3, false},
    {3, 9, 3, false},
};

TEST(ActionTest, ConditionsCompareUnsignedAndAnOperatorAbove7IsFalse)
{
    for (const ConditionCase& c : kConditions) {
        SCOPED_TRACE(testing::Message() << c.left << " op " << c.op << " " << c.right);
        Action action;
        // New Game has no fields of its own, so the block consists of the condition alone.
        action.SetActionType(Action::ActionType_NewGame);
        action.SetConditionOperand1(Op(c.left, Op::Kind_Number));
        action.SetConditionOperand2(Op(c.right, Op::Kind_Number));
        action.SetConditionOperator(c.op);
        EXPECT_EQ(action.EvaluateCondition(nullptr) != FALSE, c.result);
    }
    Action none;
    none.SetStatementOperand1(Op(1, Op::Kind_Number));
    // An action without a condition counts as fulfilled, so it is not held back.
    EXPECT_TRUE(none.EvaluateCondition(nullptr));
}

TEST(ActionTest, ExecuteStatementChangesTheLocalOfTheTriggerByItsOperator)
{
    struct Case {
        BYTE  op;
        LONG  before;
        ULONG right;
        LONG  after;
    };
    // Operators 1 and 2 add or subtract one and ignore the 9 on the right. Dividing 9 by 0 leaves
    // the 9 in place, and operator 8, which has no name, changes nothing.
    const Case cases[] = {{0, 1, 9, 9}, {1, 1, 9, 2}, {2, 1, 9, 0}, {3, 1, 5, 6}, {4, 9, 5, 4}, {5, 3, 5, 15}, {6, 9, 2, 4}, {7, 9, 4, 1}, {6, 9, 0, 9}, {8, 1, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.op));
        SLTriggerCLASS trigger;
        trigger.SetLocalInteger(2, c.before);
        Action action;
        // The block is given as raw bytes because the statement operator has no setter. A new
        // action is already a statement, so no type is set first.
        action.SetStoredBytes(Bytes{
            0x00, 0x00, 0x00, 0x02,                                                       // left: local IntegerC
            BYTE(c.right >> 24), BYTE(c.right >> 16), BYTE(c.right >> 8), BYTE(c.right),  // right value
            Op::Kind_Local,                                                               // left kind
            Op::Kind_Number,                                                              // right kind
            c.op,                                                                         // operator
        });
        action.ExecuteStatement(&trigger);
        EXPECT_EQ(trigger.GetLocalInteger(2), c.after);
        action.SetActionType(Action::ActionType_Timer);
        action.ExecuteStatement(&trigger);  // another type does nothing
        EXPECT_EQ(trigger.GetLocalInteger(2), c.after);
    }
}

// ---------------------------------------------------------------- descriptions

struct DescriptionCase {
    // Serves both as the expected text and as the label of a failing case.
    const char* text;
    void (*build)(Action&);
};

// The texts are compared exactly, including blanks at the end: where no record is named, a text
// such as "Select " stops after its blank. The text can also differ from the type's name, as "Quit
// Game Dialog" does from "Quit Game".
const DescriptionCase kDescriptions[] = {
    {"Start Timer 3 expires: 5000 (periodic)",
     [](Action& a) {
         a.SetTimerNumber(3);
         a.SetTimerDuration(MilliSecCLASS(5000));
         a.SetTimerPeriodic(TRUE);
     }},
    {"Stop Timer 3",
     [](Action& a) {
         a.SetTimerNumber(3);
         // Expiry and periodic flag appear only when a timer is started, so the flag set here
         // leaves no trace in the text.
         a.SetTimerPeriodic(TRUE);
         a.SetTimerOperation(1);
     }},
    {"Start Timer 0 expires: 0", [](Action& a) { a.SetActionType(Action::ActionType_Timer); }},
    {"Local::IntegerA ++",
     [](Action& a) { a.SetStoredBytes(Bytes{0, 0, 0, 0, 0, 0, 0, 9, Op::Kind_Local, Op::Kind_Number, 1}); }},
    {"If 1 = 2 then Local::IntegerB = 7",
     [](Action& a) {
         // The condition is only written out, not evaluated: 1 = 2 is false, but the statement
         // still follows it.
         a.SetStatementOperand1(Op(1, Op::Kind_Local));
         a.SetStatementOperand2(Op(7, Op::Kind_Number));
         a.SetConditionOperand1(Op(1, Op::Kind_Number));
         a.SetConditionOperand2(Op(2, Op::Kind_Number));
     }},
    {"If 1 != 2 then ",
     [](Action& a) {
         // With an empty address only the condition prefix is left, including the blank after
         // "then".
         a.SetActionType(Action::ActionType_URL);
         a.SetConditionOperand1(Op(1, Op::Kind_Number));
         a.SetConditionOperand2(Op(2, Op::Kind_Number));
         a.SetConditionOperator(1);
     }},
    {"RegPreferences()", [](Action& a) { a.SetFunctionName("RegPreferences"); }},
    {"Deselect any selected inventory", [](Action& a) { a.SetDeselectInventory(0); }},
    {"Select ", [](Action& a) { a.SetSelectInventory(0); }},
    {"Play/Display (loop)  at -5, 7",
     [](Action& a) {
         // The position has to be set first, because it makes the action a 3D sound and the change
         // from an 11-byte statement zeroes the block. An operation stored earlier would be lost.
         // The two blanks before "at" enclose the list name, which is empty here.
         a.Set3DSoundPosition(PointCLASS(-5, 7));
         a.SetAssetOperation(2);
     }},
    {"Unshow ", [](Action& a) { a.SetInterfaceOperation(1); }},
    {"Disable ", [](Action& a) { a.SetEnableRecord(0); }},
    {"Set view ", [](Action& a) { a.SetActionType(Action::ActionType_SetView); }},
    {"New Game", [](Action& a) { a.SetActionType(Action::ActionType_NewGame); }},
    {"Load Game Dialog", [](Action& a) { a.SetActionType(Action::ActionType_LoadGameDialog); }},
    {"Save Game Dialog", [](Action& a) { a.SetActionType(Action::ActionType_SaveGameDialog); }},
    {"Quit Game Dialog", [](Action& a) { a.SetActionType(Action::ActionType_QuitGame); }},
    {"",
     [](Action& a) {
         // For a number without a type the description is empty even though there is a condition,
         // whereas the URL case above keeps its "If" prefix.
         a.SetActionType(20);
         a.SetHasCondition(TRUE);
     }},
};

TEST(ActionTest, DescriptionsGiveTheirExactTexts)
{
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.text);
        Action action;
        c.build(action);
        EXPECT_EQ(Text(action.GetDescription(0)), c.text);
    }
}

TEST(ActionTest, ATwoArgumentCallDescribesItsArgumentsWithoutBlanks)
{
    Action action;
    action.SetActionType(Action::ActionType_Function);
    Bytes bytes(16 + 10, 0);
    // The count has to be in place before the arguments are set, since SetFunctionArg ignores an
    // index beyond it.
    bytes[15] = 2;
    action.SetStoredBytes(bytes);
    action.SetFunctionName("RegPreferences");
    action.SetFunctionArg(0, Op(1, Op::Kind_Number));
    action.SetFunctionArg(1, Op(2, Op::Kind_Number));
    EXPECT_EQ(Text(action.GetDescription(0)), "RegPreferences(1,2)");
}

// ---------------------------------------------------------------- what an action names

TEST(ActionTest, RefersToMatchesTheFieldOfItsTypeOnly)
{
    gdtest::GameWorld       world;
    gdtest::GameWorldValues values(world);
    auto                    variable = values.AddVariable("v");
    const QuorID            assetId = world.AddAssetRef("A", "a.mov");
    const QuorID            listId = world.AddAssetRefList({assetId});
    auto                    list = world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, listId);
    auto                    asset = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, assetId);
    const QuorID            varId = variable->getID();

    Action viaCondition;
    viaCondition.SetActionType(Action::ActionType_NewGame);
    // The operand's kind decides the match: the same id stored as a plain number, as in the next
    // case, is no reference to the variable.
    viaCondition.SetConditionOperand1(Op(varId, Op::Kind_Variable));
    EXPECT_TRUE(viaCondition.RefersTo(variable.m_pObject));
    Action numberOnly;
    numberOnly.SetActionType(Action::ActionType_NewGame);
    numberOnly.SetConditionOperand1(Op(varId, Op::Kind_Number));
    EXPECT_FALSE(numberOnly.RefersTo(variable.m_pObject));
    Action statement;
    // The right side of a statement is searched as well, not only the operand being changed.
    statement.SetStatementOperand2(Op(varId, Op::Kind_Variable));
    EXPECT_TRUE(statement.RefersTo(variable.m_pObject));

    Action assetAction;
    assetAction.SetAssetList(Op(listId, Op::Kind_AssetRefList), FALSE);
    EXPECT_TRUE(assetAction.RefersTo(list.m_pObject));
    // The action stores only the list id, so finding the asset means looking through the list's
    // members.
    EXPECT_TRUE(assetAction.RefersTo(asset.m_pObject));
    Action interface;
    interface.SetInterfaceLayout(listId);  // the same number under another type
    EXPECT_FALSE(interface.RefersTo(list.m_pObject));
    EXPECT_FALSE(interface.RefersTo(nullptr));
}

}  // namespace
